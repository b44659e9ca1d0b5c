/*
 * Converts between 96-dpi layout units and screen pixels. The screen's DPI is read into a
 * function-local static at the first conversion, and every later call reuses it.
 */
#include "app/WindowLayout.h"

#include "framework/DeviceContext.h"

namespace {

struct ScreenResolution {
    int dpiX = 96;
    int dpiY = 96;
};

// A failed GetDC keeps 96 x 96 for the rest of the run.
ScreenResolution ReadScreenResolution() {
    ScreenResolution resolution;
    WindowDC screen(nullptr);
    if (screen) {
        resolution.dpiX = GetDeviceCaps(screen.Get(), LOGPIXELSX);
        resolution.dpiY = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    }
    return resolution;
}

const ScreenResolution& Resolution() {
    static const ScreenResolution resolution = ReadScreenResolution();
    return resolution;
}

} // namespace

int ScaleX(int value) {
    // MulDiv rounds the result; at 144 dpi, ScaleX(100) = 100 * 144 / 96 = 150, and UnscaleX(150)
    // gives 100 back.
    return MulDiv(value, Resolution().dpiX, 96);
}
int ScaleY(int value) {
    return MulDiv(value, Resolution().dpiY, 96);
}
int UnscaleX(int value) {
    return MulDiv(value, 96, Resolution().dpiX);
}
int UnscaleY(int value) {
    return MulDiv(value, 96, Resolution().dpiY);
}

void MoveControlScaled(HWND control, int x, int y, int width, int height) {
    if (!control)
        return;
    MoveWindow(control, ScaleX(x), ScaleY(y), ScaleX(width), ScaleY(height), TRUE);
}
