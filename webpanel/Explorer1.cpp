#include "webpanel/Explorer1.h"

#include "framework/ScopedHandle.h"
#include "webpanel/BrowserHost.h"

namespace {

constexpr DISPID NavigateMethod = 0x68;

} // namespace

bool CExplorer1::RegisterHostClass(HINSTANCE instance) {
    static const bool registered = [instance] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = BrowserHostProc;
        windowClass.cbWndExtra = sizeof(void*);
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = HostClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

void CExplorer1::Navigate(const wchar_t* address) const {
    IDispatch* browser = HostedBrowser(m_hWnd);
    BString text(SysAllocString(address));
    if (!browser || !text)
        return;
    // Flags, target frame, post data and headers: each a reference to an
    // empty variant, which the control takes as "not given".
    VARIANT empty[4] = {};
    VARIANT arguments[5] = {};
    for (int index = 0; index < 4; ++index) {
        V_VT(&arguments[index]) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&arguments[index]) = &empty[index];
    }
    // Arguments go last first: the address is the method's first.
    V_VT(&arguments[4]) = VT_BSTR;
    V_BSTR(&arguments[4]) = text.Get();
    DISPPARAMS parameters{arguments, nullptr, 5, 0};
    browser->Invoke(NavigateMethod, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                    nullptr, nullptr, nullptr);
}
