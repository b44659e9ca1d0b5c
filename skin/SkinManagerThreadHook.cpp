// The per-thread window-creation hook through which new windows get their
// skin objects.
#include <iterator>

#include "skin/SkinManager.h"

// One per thread, made on first use; the hook goes when the thread ends.
struct XTP_SKINAMANGER_THREAD_STATE {
    HHOOK hHook = nullptr;

    XTP_SKINAMANGER_THREAD_STATE() = default;
    ~XTP_SKINAMANGER_THREAD_STATE() {
        if (hHook)
            UnhookWindowsHookEx(hHook);
    }
    XTP_SKINAMANGER_THREAD_STATE(const XTP_SKINAMANGER_THREAD_STATE&) = delete;
    XTP_SKINAMANGER_THREAD_STATE& operator=(const XTP_SKINAMANGER_THREAD_STATE&) = delete;
};

namespace {

thread_local XTP_SKINAMANGER_THREAD_STATE threadState;
// The manager that attaches objects: the first one made, until it goes.
// The hook never makes one.
CXTPSkinManager* hookedManager = nullptr;

LRESULT CALLBACK CreationHookProc(int code, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallNextHookEx(threadState.hHook, code, wParam, lParam);
    if (code != HCBT_CREATEWND || !hookedManager || !hookedManager->GetAutoApplyNewWindows())
        return result;
    HWND window = reinterpret_cast<HWND>(wParam);
    wchar_t className[50]{};
    if (!GetClassNameW(window, className, static_cast<int>(std::size(className))))
        return result;
    const auto* creation = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
    hookedManager->AttachNewWindow(window, className, creation ? creation->lpcs : nullptr, true);
    return result;
}

} // namespace

void CXTPSkinManager::EnableCurrentThread() {
    if (!hookedManager)
        hookedManager = this;
    if (threadState.hHook)
        return;
    threadState.hHook = SetWindowsHookExW(WH_CBT, &CreationHookProc, nullptr, GetCurrentThreadId());
}

void CXTPSkinManager::DisableCreationHooks() {
    if (hookedManager == this)
        hookedManager = nullptr;
}
