#include "skin/ThemeBorderFill.h"

#include <commctrl.h>
#include <vssym32.h>

#include "framework/ScopedHandle.h"
#include "skin/SkinManagerClass.h"

namespace {

void FillWithColor(HDC dc, const RECT& rect, COLORREF color) {
    BrushHandle brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.Get());
}

} // namespace

bool DrawThemeBorderFill(HDC dc, const CXTPSkinManagerClass& themeClass, int partCode,
                         int stateCode, const RECT& rect) {
    const int borderSize = themeClass.GetThemeInt(partCode, stateCode, TMT_BORDERSIZE, 1);
    const COLORREF borderColor =
        themeClass.GetThemeColor(partCode, stateCode, TMT_BORDERCOLOR, CLR_NONE);
    const COLORREF fillColor =
        themeClass.GetThemeColor(partCode, stateCode, TMT_FILLCOLOR, CLR_NONE);
    const bool borderOnly = themeClass.GetThemeBool(partCode, stateCode, TMT_BORDERONLY, FALSE);

    RECT inside = rect;
    if (borderSize > 0 && borderColor != CLR_NONE) {
        FillWithColor(dc, {rect.left, rect.top, rect.right, rect.top + borderSize}, borderColor);
        FillWithColor(dc, {rect.left, rect.bottom - borderSize, rect.right, rect.bottom},
                      borderColor);
        FillWithColor(
            dc,
            {rect.left, rect.top + borderSize, rect.left + borderSize, rect.bottom - borderSize},
            borderColor);
        FillWithColor(
            dc,
            {rect.right - borderSize, rect.top + borderSize, rect.right, rect.bottom - borderSize},
            borderColor);
        InflateRect(&inside, -borderSize, -borderSize);
    }
    if (fillColor != CLR_NONE && !borderOnly)
        FillWithColor(dc, inside, fillColor);
    return true;
}
