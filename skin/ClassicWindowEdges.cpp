/*
 * Draws the classic borders of a window without a full caption, from the outside in, in the skin's
 * colours: outer window or static edge, a one-pixel border line, the sizing frame, then the client
 * edge. Each helper draws just inside the rectangle and shrinks it past what it drew, so the order
 * of the calls decides which edge lies outermost, and the rectangle ends as the area left inside.
 */
#include "skin/ClassicWindowEdges.h"

#include <vssym32.h>

#include "framework/ScopedHandle.h"
#include "skin/FrameStrips.h"
#include "skin/SkinEdge.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"

namespace {

// A frame of the given width just inside the rectangle, which then shrinks past it.
void DrawFrame(HDC dc, RECT& rect, int width, HBRUSH brush) {
    // A zero or negative width draws nothing and leaves the rectangle as it is.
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

void DrawOuterEdges(HDC dc, RECT& rect, DWORD exStyle, const CXTPSkinManagerMetrics& metrics) {
    // A window edge takes precedence: with both bits set, only the raised edge is drawn.
    if (exStyle & WS_EX_WINDOWEDGE)
        DrawSkinEdge(dc, rect, EDGE_RAISED, BF_RECT | BF_ADJUST, metrics);
    else if (exStyle & WS_EX_STATICEDGE)
        DrawSkinEdge(dc, rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST, metrics);
}

// A dialog or bordered window: a line of button face where the window has
// some other edge beside it, else of the window frame colour.
void DrawBorderLine(HDC dc, RECT& rect, DWORD style, DWORD exStyle,
                    const CXTPSkinManagerMetrics& metrics) {
    if (!(style & (WS_BORDER | WS_DLGFRAME)) && !(exStyle & WS_EX_DLGMODALFRAME))
        return;
    const DWORD edgedStyles =
        WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
    // A dialog frame counts as an edge beside the line, so it gets button face too.
    const bool beside = (exStyle & edgedStyles) || (style & WS_DLGFRAME);
    DrawFrameInColor(dc, rect, 1, metrics.GetColor(beside ? COLOR_BTNFACE : COLOR_WINDOWFRAME));
}

} // namespace

void DrawClassicWindowEdges(HDC dc, RECT& rect, const ClassicEdgeWindow& window,
                            const CXTPSkinManagerMetrics& metrics) {
    DrawOuterEdges(dc, rect, window.exStyle, metrics);
    DrawBorderLine(dc, rect, window.style, window.exStyle, metrics);
    // The sizing frame is as many pixels wide as the border multiplier, in button face.
    if (window.style & WS_THICKFRAME)
        DrawFrameInColor(dc, rect, metrics.GetBorderMultiplier(), metrics.GetColor(COLOR_BTNFACE));
    if (window.exStyle & WS_EX_CLIENTEDGE)
        DrawClientEdge(dc, rect, window, metrics);
}

void DrawClientEdge(HDC dc, RECT& rect, const ClassicEdgeWindow& window,
                    const CXTPSkinManagerMetrics& metrics) {
    CXTPSkinManagerClass* themeClass = window.themeClass;
    // A border-fill background gets two one-pixel lines in place of the sunken edge: the class's
    // border colour outside, then the client brush, or the window colour when there is none,
    // inside.
    if (themeClass &&
        themeClass->GetThemeEnumValue(0, 0, TMT_BGTYPE, BT_IMAGEFILE) == BT_BORDERFILL) {
        DrawFrameInColor(dc, rect, 1, themeClass->GetThemeColor(0, 0, TMT_BORDERCOLOR, 0));
        if (window.clientBrush)
            DrawFrame(dc, rect, 1, window.clientBrush);
        else
            DrawFrameInColor(dc, rect, 1, metrics.GetColor(COLOR_WINDOW));
        return;
    }
    DrawSkinEdge(dc, rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST, metrics);
}
