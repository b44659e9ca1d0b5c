#include "skin/ClassicWindowEdges.h"

#include <vssym32.h>

#include "framework/ScopedHandle.h"
#include "skin/FrameStrips.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"

namespace {

void FillWithColor(HDC dc, const RECT& rect, COLORREF color) {
    BrushHandle brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.Get());
}

// A frame of the given width just inside the rectangle, which then shrinks past it.
void DrawFrame(HDC dc, RECT& rect, int width, HBRUSH brush) {
    if (width <= 0)
        return;
    for (const RECT& strip : FrameStrips(rect, width))
        FillRect(dc, &strip, brush);
    InflateRect(&rect, -width, -width);
}

void DrawFrameInColor(HDC dc, RECT& rect, int width, COLORREF color) {
    BrushHandle brush(CreateSolidBrush(color));
    DrawFrame(dc, rect, width, brush.Get());
}

// One line of a 3-D edge, laid out as the system's own edges are: the right
// and bottom lines own the top-right and bottom-left corners.
void DrawBevel(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    FillWithColor(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    FillWithColor(dc, {rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, topLeft);
    FillWithColor(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillWithColor(dc, {rect.left, rect.bottom - 1, rect.right - 1, rect.bottom}, bottomRight);
    InflateRect(&rect, -1, -1);
}

void DrawOuterEdges(HDC dc, RECT& rect, DWORD exStyle, const CXTPSkinManagerMetrics& metrics) {
    const EdgeColors& edge = metrics.GetEdgeColors();
    if (exStyle & WS_EX_WINDOWEDGE) {
        DrawBevel(dc, rect, edge.light, edge.darkShadow);
        DrawBevel(dc, rect, edge.highlight, edge.shadow);
    } else if (exStyle & WS_EX_STATICEDGE) {
        DrawBevel(dc, rect, edge.shadow, edge.highlight);
    }
}

// A dialog or bordered window: a line of button face where the window has
// some other edge beside it, else of the window frame colour.
void DrawBorderLine(HDC dc, RECT& rect, DWORD style, DWORD exStyle,
                    const CXTPSkinManagerMetrics& metrics) {
    if (!(style & (WS_BORDER | WS_DLGFRAME)) && !(exStyle & WS_EX_DLGMODALFRAME))
        return;
    const DWORD edgedStyles =
        WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
    const bool beside = (exStyle & edgedStyles) || (style & WS_DLGFRAME);
    DrawFrameInColor(dc, rect, 1, metrics.GetColor(beside ? COLOR_BTNFACE : COLOR_WINDOWFRAME));
}

} // namespace

void DrawClassicWindowEdges(HDC dc, RECT& rect, const ClassicEdgeWindow& window,
                            const CXTPSkinManagerMetrics& metrics) {
    DrawOuterEdges(dc, rect, window.exStyle, metrics);
    DrawBorderLine(dc, rect, window.style, window.exStyle, metrics);
    if (window.style & WS_THICKFRAME)
        DrawFrameInColor(dc, rect, metrics.GetBorderMultiplier(), metrics.GetColor(COLOR_BTNFACE));
    if (window.exStyle & WS_EX_CLIENTEDGE)
        DrawClientEdge(dc, rect, window, metrics);
}

void DrawClientEdge(HDC dc, RECT& rect, const ClassicEdgeWindow& window,
                    const CXTPSkinManagerMetrics& metrics) {
    CXTPSkinManagerClass* themeClass = window.themeClass;
    if (themeClass &&
        themeClass->GetThemeEnumValue(0, 0, TMT_BGTYPE, BT_IMAGEFILE) == BT_BORDERFILL) {
        DrawFrameInColor(dc, rect, 1, themeClass->GetThemeColor(0, 0, TMT_BORDERCOLOR, 0));
        if (window.clientBrush)
            DrawFrame(dc, rect, 1, window.clientBrush);
        else
            DrawFrameInColor(dc, rect, 1, metrics.GetColor(COLOR_WINDOW));
        return;
    }
    const EdgeColors& edge = metrics.GetEdgeColors();
    DrawBevel(dc, rect, edge.shadow, edge.highlight);
    DrawBevel(dc, rect, edge.darkShadow, edge.light);
}
