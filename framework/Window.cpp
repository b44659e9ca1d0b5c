#include "framework/Window.h"

#include <mutex>
#include <unordered_map>

namespace {

// Windows of every thread are listed here; skinned or not, any thread may
// create windows, so the map is guarded.
struct PermanentMap {
    std::mutex lock;
    std::unordered_map<HWND, CWnd*> objects;
};

PermanentMap& Permanent() {
    static PermanentMap map;
    return map;
}

thread_local MSG currentMessage{};

// Keeps the outer message in the thread's record while a nested one is handled.
class CurrentMessageScope {
public:
    CurrentMessageScope(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        : m_saved(currentMessage) {
        currentMessage.hwnd = window;
        currentMessage.message = message;
        currentMessage.wParam = wParam;
        currentMessage.lParam = lParam;
    }
    ~CurrentMessageScope() { currentMessage = m_saved; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    MSG m_saved;
};

} // namespace

CWnd::~CWnd() {
    UnsubclassWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    PermanentMap& map = Permanent();
    std::lock_guard guard(map.lock);
    auto found = map.objects.find(window);
    return found == map.objects.end() ? nullptr : found->second;
}

bool CWnd::SubclassWindow(HWND window) {
    if (m_hWnd || !IsWindow(window))
        return false;
    {
        PermanentMap& map = Permanent();
        std::lock_guard guard(map.lock);
        if (!map.objects.emplace(window, this).second)
            return false;
    }
    m_hWnd = window;
    m_superProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWindowProc)));
    return true;
}

HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    if (!window)
        return nullptr;
    // The old procedure goes back while the window still exists, so that
    // nothing reaches this object once it is off the map.
    if (IsWindow(window))
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
    {
        PermanentMap& map = Permanent();
        std::lock_guard guard(map.lock);
        map.objects.erase(window);
    }
    m_hWnd = nullptr;
    m_superProc = nullptr;
    return window;
}

MSG* CWnd::GetCurrentMessage() {
    return &currentMessage;
}

LRESULT CWnd::Default() {
    const MSG& message = currentMessage;
    return CallWindowProcW(m_superProc, m_hWnd, message.message, message.wParam, message.lParam);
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

LRESULT CALLBACK CWnd::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = FromHandlePermanent(window);
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message != WM_NCDESTROY)
        return object->Dispatch(message, wParam, lParam);
    // The last message: the object lets go of the window before the old
    // procedure finishes it off.
    WNDPROC superProc = object->m_superProc;
    object->UnsubclassWindow();
    return CallWindowProcW(superProc, window, message, wParam, lParam);
}
