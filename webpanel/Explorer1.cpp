#include "webpanel/Explorer1.h"

bool CExplorer1::RegisterHostClass(HINSTANCE instance) {
    static const bool registered = [instance] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = HostClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}
