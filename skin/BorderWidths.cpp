/*
 * Computes how wide a window's non-client area is on each side, from its style bits and the skin
 * manager's metrics. A maximized top-level window with a caption takes the system's frame widths.
 * Any other window counts border units from its edge and frame styles, adds the caption height to
 * the top, and adds the client edge to every side. The schema methods forward to these functions
 * and give an empty rectangle when the manager or its metrics are missing.
 */
#include "skin/BorderWidths.h"

#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"

namespace {

bool HasCaption(DWORD style) {
    // WS_CAPTION is two bits (border and dialog frame), and both must be set.
    return (style & WS_CAPTION) == WS_CAPTION;
}

int CaptionHeightFor(const CXTPSkinManagerMetrics& metrics, DWORD exStyle) {
    return (exStyle & WS_EX_TOOLWINDOW) ? metrics.GetSmallCaptionHeight()
                                        : metrics.GetCaptionHeight();
}

// A maximized window hangs its borders off the screen, so they are as wide as
// the system makes them, whatever the skin's frame looks like.
RECT MaximizedBorderWidths(const CXTPSkinManagerMetrics& metrics, DWORD style, DWORD exStyle) {
    // Adjusting a 0..100 rectangle moves its left edge out by the frame width, so a left edge of
    // -8 means 8 pixels. The top uses the skin's caption height, not the system's.
    RECT frame{0, 0, 100, 100};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int border = -frame.left;
    return RECT{border, CaptionHeightFor(metrics, exStyle) + border, border, border};
}

} // namespace

int BorderCountOf(const CXTPSkinManagerMetrics& metrics, DWORD style, DWORD exStyle) {
    int count = 0;
    // Window edge and static edge are exclusive: the window edge wins and counts 2, the static
    // edge alone counts 1.
    if (exStyle & WS_EX_WINDOWEDGE)
        count = 2;
    else if (exStyle & WS_EX_STATICEDGE)
        count = 1;
    // A thin border, a dialog frame or a modal frame adds a single unit.
    if ((style & (WS_BORDER | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME))
        count += 1;
    // A sizing frame adds the skin's multiplier in units.
    if (style & WS_THICKFRAME)
        count += metrics.GetBorderMultiplier();
    return count;
}

RECT ComputeBorderWidths(const CXTPSkinManagerMetrics& metrics, DWORD style, DWORD exStyle) {
    // Only top-level captioned windows take the maximized path; a maximized child keeps its
    // counted borders.
    if (HasCaption(style) && (style & WS_MAXIMIZE) && !(style & WS_CHILD))
        return MaximizedBorderWidths(metrics, style, exStyle);

    const int count = BorderCountOf(metrics, style, exStyle);
    // Each unit is one system border pixel: a count of 3 with 1-pixel borders gives 3 on every
    // side before the caption and client edge are added.
    RECT widths{
        count * metrics.GetSystemMetric(SM_CXBORDER), count * metrics.GetSystemMetric(SM_CYBORDER),
        count * metrics.GetSystemMetric(SM_CXBORDER), count * metrics.GetSystemMetric(SM_CYBORDER)};
    if (HasCaption(style))
        widths.top += CaptionHeightFor(metrics, exStyle);
    if (exStyle & WS_EX_CLIENTEDGE) {
        const int edgeWidth = metrics.GetSystemMetric(SM_CXEDGE);
        const int edgeHeight = metrics.GetSystemMetric(SM_CYEDGE);
        widths.left += edgeWidth;
        widths.right += edgeWidth;
        widths.top += edgeHeight;
        widths.bottom += edgeHeight;
    }
    return widths;
}

RECT BorderWidthsOf(const CXTPSkinManagerMetrics& metrics, HWND window) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    return ComputeBorderWidths(metrics, style, exStyle);
}

RECT CXTPSkinManagerSchema::ComputeBorderWidths(DWORD style, DWORD exStyle) {
    // A missing manager or missing metrics gives all zero widths.
    const CXTPSkinManagerMetrics* metrics = m_manager ? m_manager->GetMetrics() : nullptr;
    return metrics ? ::ComputeBorderWidths(*metrics, style, exStyle) : RECT{};
}

RECT CXTPSkinManagerSchema::BorderWidthsOf(HWND window) {
    const CXTPSkinManagerMetrics* metrics = m_manager ? m_manager->GetMetrics() : nullptr;
    return metrics ? ::BorderWidthsOf(*metrics, window) : RECT{};
}
