// The default window procedures hand the messages of skinned windows to their
// skin objects first.

#include "framework/Window.h"
#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/MessageRouting.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "skin/hooks/SystemAddress.h"

namespace {

// The function held in the hook table's slot, cast to the type of the platform function it stands
// for; its address also becomes the record's realFunction.
template <typename Function> Function Real(int slot) {
    return GetSkinApiHook()->CallableFunction<Function>(slot);
}

// Gives a function pointer the untyped form that RouteMessage and the record take.
template <typename Function> void* Address(Function function) {
    return reinterpret_cast<void*>(function);
}

// The object's default-procedure record and the framework's current message
// stand for this call while the object handles it.
class DefProcScope {
public:
    // m_current is bound to the framework's current-message record itself and copied into m_saved
    // before it is overwritten, so each nested call puts back its caller's message.
    DefProcScope(SkinObjectHookTarget& object, HWND window, UINT message, WPARAM wParam,
                 LPARAM lParam, DefWindowProcKind kind, void* realFunction, void* extra)
        : m_object(object), m_current(*CWnd::GetCurrentMessage()), m_saved(m_current) {
        m_current.hwnd = window;
        m_current.message = message;
        m_current.wParam = wParam;
        m_current.lParam = lParam;
        // The pushed record lets the object's DefWindowProc reach realFunction with extra, and
        // makes IsHandlingDefProcMessage true for this message while it is being handled.
        m_object.PushDefWindowProc(message, kind, reinterpret_cast<FARPROC>(realFunction), extra);
    }
    // Undoes the constructor in reverse order, on every return from RouteMessage after the scope
    // is built.
    ~DefProcScope() {
        m_object.PopDefWindowProc();
        m_current = m_saved;
    }
    DefProcScope(const DefProcScope&) = delete;
    DefProcScope& operator=(const DefProcScope&) = delete;

private:
    SkinObjectHookTarget& m_object;
    MSG& m_current;
    MSG m_saved;
};

template <typename Function>
LRESULT RouteWindowMessage(int slot, DefWindowProcKind kind, HWND window, UINT message,
                           WPARAM wParam, LPARAM lParam) {
    const auto real = Real<Function>(slot);
    LRESULT result = 0;
    // wParam and lParam are passed by reference, so changes the object made before declining reach
    // the real function below.
    if (RouteMessage(window, Address(real), kind, nullptr, message, wParam, lParam, result))
        return result;
    return real(window, message, wParam, lParam);
}

} // namespace

bool RouteMessage(HWND window, void* realFunction, DefWindowProcKind kind, void* previousProcedure,
                  UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) {
    SkinApiHookServices* manager = EnabledSkinManager();
    if (!manager)
        return false;
    SkinObjectHookTarget* object = manager->FindSkinObject(window);
    // No enabled manager, no object for the window, a paused object, or the same message already
    // innermost on the object's records (its own DefWindowProc calling down again) all leave the
    // message to the real function.
    if (!object || object->IsPaused() || object->IsHandlingDefProcMessage(message))
        return false;
    // An object attached without subclassing has no chain entry to see WM_NCDESTROY, so this
    // default-procedure call is where it is removed; the message still goes on to the real
    // function.
    if (message == WM_NCDESTROY && object->IsAttachedWithoutSubclassing()) {
        manager->RemoveSkinObject(window, true);
        return false;
    }
    // A procedure of the application's own that calls on to the previous
    // procedure gets the message to that procedure untouched; its default
    // procedure call is where the object steps in.
    if (kind == DefProcCallWindowProc && object->WantsDefProcMessage(message) &&
        previousProcedure && !IsSystemAddress(previousProcedure))
        return false;
    // The previous procedure (CallWindowProc) or the MDI client (DefFrameProc).
    DefProcScope scope(*object, window, message, wParam, lParam, kind, realFunction,
                       previousProcedure);
    // False means the object declined, and the caller then calls the real function itself.
    return object->HandleDefProcMessage(message, wParam, lParam, result);
}

// Each replacement only chooses its hook slot and record kind; the A and W forms differ only in
// the function type.
LRESULT WINAPI SkinnedDefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteWindowMessage<decltype(&DefWindowProcA)>(SlotDefWindowProcA, DefProcDefWindowProc,
                                                         window, message, wParam, lParam);
}

LRESULT WINAPI SkinnedDefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteWindowMessage<decltype(&DefWindowProcW)>(SlotDefWindowProcW, DefProcDefWindowProc,
                                                         window, message, wParam, lParam);
}

LRESULT WINAPI SkinnedDefDlgProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteWindowMessage<decltype(&DefDlgProcA)>(SlotDefDlgProcA, DefProcDefDlgProc, window,
                                                      message, wParam, lParam);
}

LRESULT WINAPI SkinnedDefDlgProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteWindowMessage<decltype(&DefDlgProcW)>(SlotDefDlgProcW, DefProcDefDlgProc, window,
                                                      message, wParam, lParam);
}

LRESULT WINAPI SkinnedDefMDIChildProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteWindowMessage<decltype(&DefMDIChildProcA)>(
        SlotDefMDIChildProcA, DefProcDefMDIChildProc, window, message, wParam, lParam);
}

LRESULT WINAPI SkinnedDefMDIChildProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RouteWindowMessage<decltype(&DefMDIChildProcW)>(
        SlotDefMDIChildProcW, DefProcDefMDIChildProc, window, message, wParam, lParam);
}

namespace {

// The MDI client passed to DefFrameProc becomes the record's extra, so the object's DefWindowProc
// can hand it back to the real function.
template <typename Function>
LRESULT RouteFrameMessage(int slot, HWND window, HWND mdiClient, UINT message, WPARAM wParam,
                          LPARAM lParam) {
    const auto real = Real<Function>(slot);
    LRESULT result = 0;
    if (RouteMessage(window, Address(real), DefProcDefFrameProc, mdiClient, message, wParam, lParam,
                     result))
        return result;
    return real(window, mdiClient, message, wParam, lParam);
}

// The procedure that CallWindowProc was asked to call is both what RouteMessage tests with
// IsSystemAddress and the record's extra.
template <typename Function>
LRESULT RouteCalledMessage(int slot, WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam) {
    const auto real = Real<Function>(slot);
    LRESULT result = 0;
    if (RouteMessage(window, Address(real), DefProcCallWindowProc, Address(procedure), message,
                     wParam, lParam, result))
        return result;
    return real(procedure, window, message, wParam, lParam);
}

} // namespace

LRESULT WINAPI SkinnedDefFrameProcA(HWND window, HWND mdiClient, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
    return RouteFrameMessage<decltype(&DefFrameProcA)>(SlotDefFrameProcA, window, mdiClient,
                                                       message, wParam, lParam);
}

LRESULT WINAPI SkinnedDefFrameProcW(HWND window, HWND mdiClient, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
    return RouteFrameMessage<decltype(&DefFrameProcW)>(SlotDefFrameProcW, window, mdiClient,
                                                       message, wParam, lParam);
}

LRESULT WINAPI SkinnedCallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) {
    return RouteCalledMessage<decltype(&CallWindowProcA)>(SlotCallWindowProcA, procedure, window,
                                                          message, wParam, lParam);
}

LRESULT WINAPI SkinnedCallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) {
    return RouteCalledMessage<decltype(&CallWindowProcW)>(SlotCallWindowProcW, procedure, window,
                                                          message, wParam, lParam);
}
