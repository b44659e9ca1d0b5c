#pragma once

#include <windows.h>

#include <cstddef>
#include <iterator>

// Message maps: each window class that handles messages keeps a constant table
// of "this message (or command, or notification from this control) goes to this
// member function", and chains to its base class's table. The table is written
// with the ON_... macros below between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, one
// line per entry, so that it reads like the list of handlers it is.
//
// Each entry holds a small "cracker" function made from the member function
// pointer at compile time: it turns WPARAM/LPARAM into the handler's typed
// arguments and the handler's answer into the message's LRESULT.

class CWnd;

using MessageCracker = LRESULT (*)(CWnd& window, WPARAM wParam, LPARAM lParam);

// message: the window message. For WM_COMMAND, code is the notification code
// (0 for menu commands and BN_CLICKED) and id the command or control id; for
// WM_NOTIFY, code is NMHDR::code and id NMHDR::idFrom. Other messages ignore both.
struct MessageMapEntry {
    UINT message;
    UINT code;
    UINT_PTR id;
    MessageCracker cracker;
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;
    std::size_t count;
};

// The first entry of the map, or of its bases in order, that takes this message.
const MessageMapEntry* FindMessageMapEntry(const MessageMap* map, UINT message, WPARAM wParam,
                                           LPARAM lParam);

namespace message_map_detail {

template <typename Member> struct MemberTraits;
template <typename Result, typename Class, typename... Arguments>
struct MemberTraits<Result (Class::*)(Arguments...)> {
    using Owner = Class;
};

template <auto Handler> auto& Owner(CWnd& window) {
    using Class = typename MemberTraits<decltype(Handler)>::Owner;
    return static_cast<Class&>(window);
}

// void Handler(NMHDR* header, LRESULT* result): the handler sets the answer.
template <auto Handler> LRESULT Notify(CWnd& window, WPARAM, LPARAM lParam) {
    LRESULT result = 0;
    (Owner<Handler>(window).*Handler)(reinterpret_cast<NMHDR*>(lParam), &result);
    return result;
}

// LRESULT Handler(WPARAM, LPARAM): raw access for messages without a cracker.
template <auto Handler> LRESULT Raw(CWnd& window, WPARAM wParam, LPARAM lParam) {
    return (Owner<Handler>(window).*Handler)(wParam, lParam);
}

// void Handler(): commands, and messages whose arguments say nothing.
template <auto Handler> LRESULT NoArguments(CWnd& window, WPARAM, LPARAM) {
    (Owner<Handler>(window).*Handler)();
    return 0;
}

template <auto Handler> LRESULT Size(CWnd& window, WPARAM wParam, LPARAM lParam) {
    (Owner<Handler>(window).*Handler)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

template <auto Handler> LRESULT SysCommand(CWnd& window, WPARAM wParam, LPARAM lParam) {
    (Owner<Handler>(window).*Handler)(static_cast<UINT>(wParam), lParam);
    return 0;
}

template <auto Handler> LRESULT QueryDragIcon(CWnd& window, WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>((Owner<Handler>(window).*Handler)());
}

template <auto Handler> LRESULT GetMinMaxInfo(CWnd& window, WPARAM, LPARAM lParam) {
    (Owner<Handler>(window).*Handler)(reinterpret_cast<MINMAXINFO*>(lParam));
    return 0;
}

template <auto Handler> LRESULT HelpInfo(CWnd& window, WPARAM, LPARAM lParam) {
    return (Owner<Handler>(window).*Handler)(reinterpret_cast<HELPINFO*>(lParam));
}

template <auto Handler> LRESULT Timer(CWnd& window, WPARAM wParam, LPARAM) {
    (Owner<Handler>(window).*Handler)(static_cast<UINT_PTR>(wParam));
    return 0;
}

} // namespace message_map_detail

// In the class: declares the map accessors.
#define DECLARE_MESSAGE_MAP()                                                                      \
public:                                                                                            \
    static const MessageMap* GetThisMessageMap();                                                  \
                                                                                                   \
protected:                                                                                         \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const MessageMap* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const MessageMap* theClass::GetThisMessageMap() {                                              \
        using ThisClass = theClass;                                                                \
        using BaseClass = baseClass;                                                               \
        static constexpr MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                          \
    }                                                                                              \
    ;                                                                                              \
    static constexpr MessageMap map{&BaseClass::GetThisMessageMap, entries, std::size(entries)};   \
    return &map;                                                                                   \
    }

// Commands and notifications: the handler is named.
#define ON_COMMAND(id, handler)                                                                    \
    {WM_COMMAND, 0, (id), &message_map_detail::NoArguments<&ThisClass::handler>},
// A command that a keyboard accelerator sends (notification code 1).
#define ON_ACCELERATOR(id, handler)                                                                \
    {WM_COMMAND, 1, (id), &message_map_detail::NoArguments<&ThisClass::handler>},
#define ON_BN_CLICKED(id, handler)                                                                 \
    {WM_COMMAND, BN_CLICKED, (id), &message_map_detail::NoArguments<&ThisClass::handler>},
#define ON_NOTIFY(code, id, handler)                                                               \
    {WM_NOTIFY, static_cast<UINT>(code), (id), &message_map_detail::Notify<&ThisClass::handler>},
#define ON_MESSAGE(message, handler)                                                               \
    {(message), 0, 0, &message_map_detail::Raw<&ThisClass::handler>},

// Window messages: the handler has the conventional name.
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, &message_map_detail::NoArguments<&ThisClass::OnClose>},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, &message_map_detail::NoArguments<&ThisClass::OnPaint>},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, &message_map_detail::Size<&ThisClass::OnSize>},
#define ON_WM_SYSCOMMAND()                                                                         \
    {WM_SYSCOMMAND, 0, 0, &message_map_detail::SysCommand<&ThisClass::OnSysCommand>},
#define ON_WM_QUERYDRAGICON()                                                                      \
    {WM_QUERYDRAGICON, 0, 0, &message_map_detail::QueryDragIcon<&ThisClass::OnQueryDragIcon>},
#define ON_WM_GETMINMAXINFO()                                                                      \
    {WM_GETMINMAXINFO, 0, 0, &message_map_detail::GetMinMaxInfo<&ThisClass::OnGetMinMaxInfo>},
#define ON_WM_HELPINFO() {WM_HELP, 0, 0, &message_map_detail::HelpInfo<&ThisClass::OnHelpInfo>},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, &message_map_detail::Timer<&ThisClass::OnTimer>},
