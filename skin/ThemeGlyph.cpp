/*
 * Draws a part's glyph image at its own size. The content rectangle is the given one less
 * CONTENTMARGINS. The file comes from GLYPHIMAGEFILE, or, when IMAGESELECTTYPE is SIZE, from a
 * search of IMAGEFILE5 down to IMAGEFILE1 against the content size. The state's frame is cut from
 * the image strip and painted true-size and centred, with no sizing margins; GLYPHTRANSPARENT
 * decides the key colour.
 */
#include "skin/ThemeGlyph.h"

#include <commctrl.h>
#include <vssym32.h>

#include <algorithm>
#include <optional>
#include <string>

#include "skin/SkinImage.h"
#include "skin/SkinManagerClass.h"
#include "skin/ThemeImageFrames.h"

namespace {

RECT ContentRectOf(const CXTPSkinManagerClass& themeClass, int partCode, int stateCode,
                   const RECT& rect) {
    const RECT margins = themeClass.GetThemeRect(partCode, stateCode, TMT_CONTENTMARGINS, {});
    return RECT{rect.left + margins.left, rect.top + margins.top, rect.right - margins.right,
                rect.bottom - margins.bottom};
}

// The file whose frame fits the content, from the largest size down; none when
// one of the images cannot be measured.
std::optional<std::wstring> GlyphFileBySize(CXTPSkinManagerClass& themeClass, int partCode,
                                            int stateCode, ImageStrip strip, const RECT& content) {
    // The property codes IMAGEFILE1 to IMAGEFILE5 are consecutive, so counting down visits the
    // largest image first; empty names are skipped.
    for (int property = TMT_IMAGEFILE5; property >= TMT_IMAGEFILE1; --property) {
        std::wstring file = themeClass.GetThemeString(partCode, stateCode, property, L"");
        if (file.empty())
            continue;
        const SIZE imageSize = themeClass.GetImageSize(file);
        // An image that cannot be measured stops the search, and DrawThemeGlyph then draws
        // nothing.
        if (imageSize.cx == 0 && imageSize.cy == 0)
            return std::nullopt;
        const SIZE frame = FrameSizeOf(imageSize, strip);
        const bool fits =
            frame.cx <= content.right - content.left && frame.cy <= content.bottom - content.top;
        // IMAGEFILE1 is taken even when its frame is larger than the content. Example: content
        // 16x16 with only IMAGEFILE5 at 32x32 and IMAGEFILE2 at 16x16, one frame each, picks
        // IMAGEFILE2.
        if (fits || property == TMT_IMAGEFILE1)
            return file;
    }
    // Only when all five names are empty does IMAGEFILE serve.
    return themeClass.GetThemeString(partCode, stateCode, TMT_IMAGEFILE, L"");
}

std::optional<std::wstring> GlyphFileOf(CXTPSkinManagerClass& themeClass, int partCode,
                                        int stateCode, ImageStrip strip, const RECT& content) {
    if (themeClass.GetThemeEnumValue(partCode, stateCode, TMT_IMAGESELECTTYPE, IST_NONE) ==
        IST_SIZE)
        return GlyphFileBySize(themeClass, partCode, stateCode, strip, content);
    // Any other select type, DPI included, uses GLYPHIMAGEFILE.
    return themeClass.GetThemeString(partCode, stateCode, TMT_GLYPHIMAGEFILE, L"");
}

} // namespace

bool DrawThemeGlyph(HDC dc, CXTPSkinManagerClass& themeClass, int partCode, int stateCode,
                    const RECT& rect) {
    const ImageStrip strip = ImageStripOf(themeClass, partCode, stateCode);
    const RECT content = ContentRectOf(themeClass, partCode, stateCode, rect);
    const std::optional<std::wstring> file =
        GlyphFileOf(themeClass, partCode, stateCode, strip, content);
    if (!file || file->empty())
        return false;
    CXTPSkinImage* image = themeClass.GetImage(*file);
    if (!image)
        return false;

    const SIZE frame = FrameSizeOf({image->GetWidth(), image->GetHeight()}, strip);
    const COLORREF transparentColor =
        TransparentColorOf(themeClass, partCode, stateCode, *image, TMT_GLYPHTRANSPARENT);

    // The top is clamped to the content but the left is not: content {0,0,10,10} and a 16x16 frame
    // give {-3,0,13,16}.
    const int left = (content.left + content.right - frame.cx) / 2;
    const int top = std::max<int>(content.top, (content.top + content.bottom - frame.cy) / 2);
    const RECT destination{left, top, left + frame.cx, top + frame.cy};
    image->PaintImage(dc, destination, SourceFrameOf(frame, strip, stateCode), RECT{},
                      transparentColor, ST_TRUESIZE, false);
    return true;
}
