#include "framework/Window.h"

#include <commctrl.h>

namespace {

// The framework's entry in a window's subclass chain; other parties use
// other procedures, so the two never meet.
constexpr UINT_PTR FrameworkSubclassId = 1;
// The window's own record of its framework object, for lookups from outside
// a message (the chain entry's reference data is only handed to the entry's
// procedure).
constexpr const wchar_t* FrameworkObjectProperty = L"TalvoFrameworkWindow";

thread_local MSG currentMessage{};

} // namespace

CurrentMessageScope::CurrentMessageScope(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    : m_saved(currentMessage) {
    currentMessage.hwnd = window;
    currentMessage.message = message;
    currentMessage.wParam = wParam;
    currentMessage.lParam = lParam;
}

CurrentMessageScope::~CurrentMessageScope() {
    currentMessage = m_saved;
}

CWnd::~CWnd() {
    UnsubclassWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    return window ? static_cast<CWnd*>(GetPropW(window, FrameworkObjectProperty)) : nullptr;
}

bool CWnd::SubclassWindow(HWND window) {
    if (m_hWnd || !IsWindow(window) || FromHandlePermanent(window))
        return false;
    if (!SetPropW(window, FrameworkObjectProperty, this))
        return false;
    if (!SetWindowSubclass(window, &CWnd::SubclassProc, FrameworkSubclassId,
                           reinterpret_cast<DWORD_PTR>(this))) {
        RemovePropW(window, FrameworkObjectProperty);
        return false;
    }
    m_hWnd = window;
    m_subclassed = true;
    return true;
}

HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    if (!window || !m_subclassed)
        return nullptr;
    // Only this object's own chain entry goes: whoever subclassed the window
    // before or after it stays in the chain.
    if (IsWindow(window)) {
        RemoveWindowSubclass(window, &CWnd::SubclassProc, FrameworkSubclassId);
        RemovePropW(window, FrameworkObjectProperty);
    }
    m_hWnd = nullptr;
    m_subclassed = false;
    return window;
}

MSG* CWnd::GetCurrentMessage() {
    return &currentMessage;
}

LRESULT CWnd::Default() {
    const MSG& message = currentMessage;
    return DefWindowProc(message.message, message.wParam, message.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(m_hWnd, message, wParam, lParam);
}

void CWnd::ModifyStyleEx(DWORD remove, DWORD add) const {
    const LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, (style & ~static_cast<LONG_PTR>(remove)) | add);
}

const MessageMap* CWnd::GetThisMessageMap() {
    static constexpr MessageMap map{nullptr, nullptr, 0};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const MessageMapEntry* entry =
            FindMessageMapEntry(GetMessageMap(), message, wParam, lParam))
        return entry->cracker(*this, wParam, lParam);
    return Default();
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessageScope scope(m_hWnd, message, wParam, lParam);
    // No exception may unwind into the system's window manager: whatever a
    // handler lets escape becomes the default procedure's answer.
    try {
        return WindowProc(message, wParam, lParam);
    } catch (...) {
        return Default();
    }
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR objectData) {
    auto* object = reinterpret_cast<CWnd*>(objectData);
    if (message != WM_NCDESTROY)
        return object->Dispatch(message, wParam, lParam);
    // The last message. The object takes its own entry out of the chain
    // before it passes the message on, not after: its owner may delete it as
    // soon as it holds no window, and the parties below it (a skin object,
    // the class procedure) may run code during WM_NCDESTROY that reaches this
    // object's window again; with the entry gone nothing can call a freed
    // object. Every party leaves this way, taking out only its own entry, so
    // whichever of the framework and the skin attached first, the others'
    // entries stay linked.
    object->UnsubclassWindow();
    return DefSubclassProc(window, message, wParam, lParam);
}
