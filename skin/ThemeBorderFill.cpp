/*
 * Draws a border-fill background: a solid border of BORDERSIZE in BORDERCOLOR around the
 * rectangle, then the remaining inside in FILLCOLOR unless BORDERONLY is set. Every strip is
 * clipped to the rectangle before it is filled.
 */
#include "skin/ThemeBorderFill.h"

#include <commctrl.h>
#include <vssym32.h>

#include <algorithm>

#include "framework/ScopedHandle.h"
#include "skin/FrameStrips.h"
#include "skin/SkinManagerClass.h"

namespace {

// A skin may give a border wider than the rectangle; nothing is drawn past it.
void FillWithin(HDC dc, const RECT& strip, const RECT& bounds, COLORREF color) {
    RECT clipped;
    // An empty intersection, as for an inside inverted by a wide border, fills nothing and creates
    // no brush.
    if (!IntersectRect(&clipped, &strip, &bounds))
        return;
    BrushHandle brush(CreateSolidBrush(color));
    FillRect(dc, &clipped, brush.Get());
}

} // namespace

bool DrawThemeBorderFill(HDC dc, const CXTPSkinManagerClass& themeClass, int partCode,
                         int stateCode, const RECT& rect) {
    const int width = std::max<int>(rect.right - rect.left, 0);
    const int height = std::max<int>(rect.bottom - rect.top, 0);
    // Example: a 10x4 rectangle with BORDERSIZE 20 gives a size of 10, and the strips are still
    // clipped to the rectangle.
    const int size = std::min(themeClass.GetThemeInt(partCode, stateCode, TMT_BORDERSIZE, 1),
                              std::max(width, height));
    const COLORREF borderColor =
        themeClass.GetThemeColor(partCode, stateCode, TMT_BORDERCOLOR, CLR_NONE);
    const COLORREF fillColor =
        themeClass.GetThemeColor(partCode, stateCode, TMT_FILLCOLOR, CLR_NONE);
    const bool borderOnly = themeClass.GetThemeBool(partCode, stateCode, TMT_BORDERONLY, FALSE);

    RECT inside = rect;
    // Without a border colour the inside is not shrunk, so the fill covers the whole rectangle.
    if (size > 0 && borderColor != CLR_NONE) {
        for (const RECT& strip : FrameStrips(rect, size))
            FillWithin(dc, strip, rect, borderColor);
        InflateRect(&inside, -size, -size);
    }
    if (fillColor != CLR_NONE && !borderOnly)
        FillWithin(dc, inside, rect, fillColor);
    return true;
}
