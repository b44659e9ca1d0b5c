/*
 * Draws a theme part's background according to its BGTYPE property. BORDERFILL goes to
 * DrawThemeBorderFill, and NONE draws nothing and succeeds. Any other value, with IMAGEFILE as the
 * default, is drawn from an image. The image path picks the file, splits the image into state
 * frames, places a true-size frame or uses the whole rectangle, then paints with sizing margins
 * and a key colour. A glyph of type IMAGEGLYPH is drawn over the image only after the image has
 * been drawn, and the class's own DrawThemeBackground forwards to its manager's schema.
 */
#include <windows.h>
#include <commctrl.h>
#include <vssym32.h>

#include <algorithm>
#include <string>

#include "skin/SkinImage.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"
#include "skin/ThemeBorderFill.h"
#include "skin/ThemeGlyph.h"
#include "skin/ThemeImageFrames.h"

namespace {

// A true-size image keeps the frame's size (shrunk to the rectangle when the
// skin gives a stretch mark), centred, and drops its sizing margins.
RECT TrueSizeDestination(const CXTPSkinManagerClass& themeClass, int partCode, int stateCode,
                         const RECT& rect, SIZE frame) {
    SIZE drawn = frame;
    if (themeClass.GetThemeInt(partCode, stateCode, TMT_TRUESIZESTRETCHMARK, 0) > 0) {
        drawn.cx = std::min<LONG>(drawn.cx, rect.right - rect.left);
        drawn.cy = std::min<LONG>(drawn.cy, rect.bottom - rect.top);
    }
    // Example: rect {0,0,100,40} and a 20x20 frame give left 40 and top 10, so {40,10,60,30}; with
    // VALIGN BOTTOM the top is 40-20=20. The max keeps a frame wider than the rectangle starting
    // at the rectangle's left edge, so it runs past the right edge.
    const int left = std::max<int>(rect.left, (rect.left + rect.right - drawn.cx) / 2);
    int top = std::max<int>(rect.top, (rect.top + rect.bottom - drawn.cy) / 2);
    if (themeClass.GetThemeEnumValue(partCode, stateCode, TMT_VALIGN, VA_TOP) == VA_BOTTOM)
        top = rect.bottom - drawn.cy;
    return RECT{left, top, left + drawn.cx, top + drawn.cy};
}

// The window's side and bottom frames must always cover their whole area: the
// frame drawing paints nothing under them.
bool BorderOnlyOf(const CXTPSkinManagerClass& themeClass, int partCode, int stateCode) {
    // Parts WP_FRAMELEFT to WP_SMALLFRAMEBOTTOM of the WINDOW class ignore BORDERONLY, while every
    // other part follows the property, which is FALSE when unset.
    const bool windowFrame =
        themeClass.GetClassCode() == CXTPSkinManagerSchema::ClassCodeOf(L"WINDOW") &&
        partCode >= WP_FRAMELEFT && partCode <= WP_SMALLFRAMEBOTTOM;
    return !windowFrame && themeClass.GetThemeBool(partCode, stateCode, TMT_BORDERONLY, FALSE);
}

bool DrawImageBackground(HDC dc, CXTPSkinManagerClass& themeClass, int partCode, int stateCode,
                         const RECT& rect) {
    const std::wstring file = BackgroundImageFileOf(themeClass, partCode, stateCode);
    // Without an image name the call fails, and DrawThemeBackground then skips the glyph too.
    if (file.empty())
        return false;
    // Margins are read first; the true-size case below replaces them with zeros.
    RECT margins = themeClass.GetThemeRect(partCode, stateCode, TMT_SIZINGMARGINS, {});
    CXTPSkinImage* image = themeClass.GetImage(file);
    if (!image)
        return false;

    const ImageStrip strip = ImageStripOf(themeClass, partCode, stateCode);
    const SIZE frame = FrameSizeOf({image->GetWidth(), image->GetHeight()}, strip);

    RECT destination = rect;
    const int sizingType =
        themeClass.GetThemeEnumValue(partCode, stateCode, TMT_SIZINGTYPE, ST_STRETCH);
    // Only true size changes the destination; every other sizing type, STRETCH by default, keeps
    // the whole rectangle.
    if (sizingType == ST_TRUESIZE) {
        destination = TrueSizeDestination(themeClass, partCode, stateCode, rect, frame);
        margins = RECT{};
    }
    const RECT source = SourceFrameOf(frame, strip, stateCode);
    const COLORREF transparentColor =
        TransparentColorOf(themeClass, partCode, stateCode, *image, TMT_TRANSPARENT);

    // Nothing is drawn into an empty or inverted destination.
    if (IsRectEmpty(&destination))
        return true;
    // The mirror flag is on unless the skin sets MIRRORIMAGE false, and it is set on the image
    // before each paint.
    image->SetMirrorImage(themeClass.GetThemeBool(partCode, stateCode, TMT_MIRRORIMAGE, TRUE));
    // The solid areas are analysed with this frame count, layout and margins just before painting,
    // so they match the paint that follows.
    image->AnalyseSolidAreas(strip.count, strip.horizontal, margins);
    image->PaintImage(dc, destination, source, margins, transparentColor, sizingType,
                      BorderOnlyOf(themeClass, partCode, stateCode));
    return true;
}

} // namespace

bool CXTPSkinManagerSchema::DrawThemeBackground(HDC dc, CXTPSkinManagerClass* themeClass,
                                                int partCode, int stateCode, const RECT& rect) {
    if (!themeClass)
        return false;
    switch (themeClass->GetThemeEnumValue(partCode, stateCode, TMT_BGTYPE, BT_IMAGEFILE)) {
    case BT_BORDERFILL:
        return DrawThemeBorderFill(dc, *themeClass, partCode, stateCode, rect);
    case BT_NONE:
        return true;
    default:
        break;
    }
    if (!DrawImageBackground(dc, *themeClass, partCode, stateCode, rect))
        return false;
    // An empty rectangle gets no glyph, although the image step above still returned true for it.
    if (!IsRectEmpty(&rect) &&
        themeClass->GetThemeEnumValue(partCode, stateCode, TMT_GLYPHTYPE, GT_NONE) == GT_IMAGEGLYPH)
        DrawThemeGlyph(dc, *themeClass, partCode, stateCode, rect);
    return true;
}

bool CXTPSkinManagerClass::DrawThemeBackground(HDC dc, int partCode, int stateCode,
                                               const RECT& rect) {
    // Without a manager or a schema nothing is drawn and the result is false.
    CXTPSkinManagerSchema* schema = m_manager ? m_manager->GetSchema() : nullptr;
    return schema && schema->DrawThemeBackground(dc, this, partCode, stateCode, rect);
}
