/*
 * Draws a 3-D edge in the skin's colours by filling thin rectangles instead of calling the
 * platform's DrawEdge. DrawSkinEdge takes the outer and inner parts of the edge and asks
 * OuterColors or InnerColors for each pass's top-left and bottom-right colours. It hands them to
 * DrawPass, which fills the sides named in the flags and shrinks a shared working rectangle, so
 * the inner pass lands inside the outer one. The metrics object supplies both the colours and the
 * line widths, and BF_MIDDLE fills whatever the passes leave.
 */
#include "skin/SkinEdge.h"

#include "framework/ScopedHandle.h"
#include "skin/SkinManagerMetrics.h"

namespace {

struct PassColors {
    COLORREF topLeft;
    COLORREF bottomRight;
};

struct LineWidths {
    int horizontal;
    int vertical;
};

// Empty or inverted rectangles return before a brush is created, so a side of zero width draws
// nothing.
void FillWithColor(HDC dc, const RECT& rect, COLORREF color) {
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    BrushHandle brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.Get());
}

// One pass: top and left first, then bottom and right over them, so that the
// bottom-right colour owns the top-right and bottom-left corners. The
// rectangle shrinks past the sides drawn.
void DrawPass(HDC dc, RECT& rect, UINT sides, const PassColors& colors, LineWidths width) {
    // All four fills are cut from the rectangle as it was on entry, and shrinking happens only
    // afterwards, so each line spans the full outer length. Example: widths 1 and 1 with rect
    // {0,0,10,10} fill the top {0,0,10,1} and the right {9,0,10,10}, and rect then becomes
    // {1,1,9,9}.
    const RECT outer = rect;
    if (sides & BF_TOP)
        FillWithColor(dc, {outer.left, outer.top, outer.right, outer.top + width.vertical},
                      colors.topLeft);
    if (sides & BF_LEFT)
        FillWithColor(dc, {outer.left, outer.top, outer.left + width.horizontal, outer.bottom},
                      colors.topLeft);
    if (sides & BF_BOTTOM)
        FillWithColor(dc, {outer.left, outer.bottom - width.vertical, outer.right, outer.bottom},
                      colors.bottomRight);
    if (sides & BF_RIGHT)
        FillWithColor(dc, {outer.right - width.horizontal, outer.top, outer.right, outer.bottom},
                      colors.bottomRight);
    if (sides & BF_LEFT)
        rect.left += width.horizontal;
    if (sides & BF_TOP)
        rect.top += width.vertical;
    if (sides & BF_RIGHT)
        rect.right -= width.horizontal;
    if (sides & BF_BOTTOM)
        rect.bottom -= width.vertical;
}

// Mono and flat give one colour for every side. Otherwise a raised outer edge is light at the
// top-left and darkest shadow at the bottom-right, and a sunken one is shadow over highlight.
// BF_SOFT chooses which light or shadow shade takes the top-left.
PassColors OuterColors(UINT edge, UINT flags, const CXTPSkinManagerMetrics& metrics) {
    auto color = [&](int index) { return metrics.GetColor(index); };
    if (flags & BF_MONO)
        return {color(COLOR_WINDOWFRAME), color(COLOR_WINDOWFRAME)};
    if (flags & BF_FLAT)
        return {color(COLOR_3DSHADOW), color(COLOR_3DSHADOW)};
    const bool soft = (flags & BF_SOFT) != 0;
    if (edge & BDR_RAISEDOUTER)
        return {color(soft ? COLOR_3DHIGHLIGHT : COLOR_3DLIGHT), color(COLOR_3DDKSHADOW)};
    return {color(soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW), color(COLOR_3DHIGHLIGHT)};
}

// Mono uses the window colour and flat uses the 3-D face. A raised inner edge is highlight (light
// when soft) over shadow, and a sunken one is darkest shadow (shadow when soft) over light.
PassColors InnerColors(UINT edge, UINT flags, const CXTPSkinManagerMetrics& metrics) {
    auto color = [&](int index) { return metrics.GetColor(index); };
    if (flags & BF_MONO)
        return {color(COLOR_WINDOW), color(COLOR_WINDOW)};
    if (flags & BF_FLAT)
        return {color(COLOR_3DFACE), color(COLOR_3DFACE)};
    const bool soft = (flags & BF_SOFT) != 0;
    if (edge & BDR_RAISEDINNER)
        return {color(soft ? COLOR_3DLIGHT : COLOR_3DHIGHLIGHT), color(COLOR_3DSHADOW)};
    return {color(soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW), color(COLOR_3DLIGHT)};
}

} // namespace

bool DrawSkinEdge(HDC dc, RECT& rect, UINT edge, UINT flags,
                  const CXTPSkinManagerMetrics& metrics) {
    // Diagonal edges return false before anything is drawn, leaving them to the platform.
    if (flags & BF_DIAGONAL)
        return false;
    // Mono edges are flat.
    if (flags & BF_MONO)
        flags |= BF_FLAT;
    const UINT outer = edge & BDR_OUTER;
    const UINT inner = edge & BDR_INNER;
    const bool flat = (flags & BF_FLAT) != 0;
    // The x border width thickens the left and right lines and the y width the top and bottom
    // ones; each pass is one such line thick.
    const LineWidths width{metrics.GetSystemMetric(SM_CXBORDER),
                           metrics.GetSystemMetric(SM_CYBORDER)};
    RECT inside = rect;
    if (outer) {
        // An outer part with both raised and sunken bits has no single 3-D look, so unless it is
        // flat it is declined before it is drawn.
        if (outer == BDR_OUTER && !flat)
            return false;
        // The whole flags word is passed as the sides; DrawPass reads only the BF_ side bits from
        // it.
        DrawPass(dc, inside, flags, OuterColors(outer, flags, metrics), width);
    }
    if (inner) {
        if (inner == BDR_INNER && !flat)
            return false;
        DrawPass(dc, inside, flags, InnerColors(inner, flags, metrics), width);
    }
    // The middle fill covers only what both passes left inside: the window colour for mono, else
    // the 3-D face.
    if (flags & BF_MIDDLE)
        FillWithColor(dc, inside,
                      metrics.GetColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    // The caller's rectangle shrinks to the inside only with BF_ADJUST; otherwise it is left
    // unchanged.
    if (flags & BF_ADJUST)
        rect = inside;
    return true;
}
