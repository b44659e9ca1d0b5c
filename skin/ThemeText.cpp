/*
 * Draws text for a theme part with the part's caption margins, alignment, colour and an optional
 * single shadow. Any shadow is drawn first at its offset in the shadow colour, and the text is
 * then drawn over it. The device context is left with a transparent background mode and the part's
 * text colour.
 */
#include <windows.h>
#include <commctrl.h>
#include <vssym32.h>

#include "skin/SkinManagerClass.h"

namespace {

void DrawTextIn(HDC dc, const wchar_t* text, RECT rect, DWORD flags) {
    // The rectangle is a copy because DrawTextW takes a writable one; a count of -1 means the text
    // ends at its null.
    DrawTextW(dc, text, -1, &rect, flags);
}

} // namespace

bool CXTPSkinManagerClass::DrawThemeText(HDC dc, int partCode, int stateCode, const wchar_t* text,
                                         DWORD flags, const RECT& rect) {
    if (!text)
        return false;
    // The text is the caller's and may not be written to.
    flags &= ~DT_MODIFYSTRING;
    SetBkMode(dc, TRANSPARENT);

    const RECT margins = GetThemeRect(partCode, stateCode, TMT_CAPTIONMARGINS, {});
    // CAPTIONMARGINS narrow the rectangle only on the left and right; top and bottom stay the
    // caller's.
    const RECT textRect{rect.left + margins.left, rect.top, rect.right - margins.right,
                        rect.bottom};
    // CENTER adds DT_CENTER; other alignments keep whatever the caller's flags say.
    if (GetThemeEnumValue(partCode, stateCode, TMT_CONTENTALIGNMENT, CA_LEFT) == CA_CENTER)
        flags |= DT_CENTER;

    // Without TEXTCOLOR the DC's current colour is kept.
    const COLORREF textColor = GetThemeColor(partCode, stateCode, TMT_TEXTCOLOR, GetTextColor(dc));
    SetTextColor(dc, textColor);

    const POINT shadowOffset = GetThemePosition(partCode, stateCode, TMT_TEXTSHADOWOFFSET, {});
    const COLORREF shadowColor = GetThemeColor(partCode, stateCode, TMT_TEXTSHADOWCOLOR, CLR_NONE);
    // A shadow needs type SINGLE, a nonzero offset and a set colour.
    const bool shadow =
        GetThemeEnumValue(partCode, stateCode, TMT_TEXTSHADOWTYPE, TST_NONE) == TST_SINGLE &&
        (shadowOffset.x != 0 || shadowOffset.y != 0) && shadowColor != CLR_NONE;
    if (shadow) {
        RECT shadowRect = textRect;
        OffsetRect(&shadowRect, shadowOffset.x, shadowOffset.y);
        SetTextColor(dc, shadowColor);
        DrawTextIn(dc, text, shadowRect, flags);
        SetTextColor(dc, textColor);
    }
    DrawTextIn(dc, text, textRect, flags);
    return true;
}
