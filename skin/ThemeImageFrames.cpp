/*
 * Works out how a part's image is split into state frames and which file and key colour it is
 * drawn with. ImageStripOf reads the frame count and layout. FrameSizeOf divides the image size by
 * the count along that layout, and SourceFrameOf picks the state's frame from the frame size. The
 * background and glyph drawing call them in that order.
 */
#include "skin/ThemeImageFrames.h"

#include <commctrl.h>
#include <vssym32.h>

#include "skin/SkinImage.h"
#include "skin/SkinManagerClass.h"

ImageStrip ImageStripOf(const CXTPSkinManagerClass& themeClass, int partCode, int stateCode) {
    ImageStrip strip;
    strip.count = themeClass.GetThemeInt(partCode, stateCode, TMT_IMAGECOUNT, 1);
    // A zero or negative IMAGECOUNT becomes 1, so FrameSizeOf never divides by zero.
    if (strip.count <= 0)
        strip.count = 1;
    // Any layout but HORIZONTAL, VERTICAL included, counts as vertical.
    strip.horizontal = themeClass.GetThemeEnumValue(partCode, stateCode, TMT_IMAGELAYOUT,
                                                    IL_HORIZONTAL) == IL_HORIZONTAL;
    return strip;
}

SIZE FrameSizeOf(SIZE imageSize, ImageStrip strip) {
    // Example: a 102x20 image with 4 horizontal frames gives 25x20 frames, so the last two columns
    // are never drawn.
    if (strip.horizontal)
        return SIZE{imageSize.cx / strip.count, imageSize.cy};
    return SIZE{imageSize.cx, imageSize.cy / strip.count};
}

RECT SourceFrameOf(SIZE frameSize, ImageStrip strip, int stateCode) {
    const int index = (stateCode <= 0 || stateCode > strip.count) ? 0 : stateCode - 1;
    if (strip.horizontal)
        return RECT{frameSize.cx * index, 0, frameSize.cx * (index + 1), frameSize.cy};
    return RECT{0, frameSize.cy * index, frameSize.cx, frameSize.cy * (index + 1)};
}

std::wstring BackgroundImageFileOf(const CXTPSkinManagerClass& themeClass, int partCode,
                                   int stateCode) {
    const bool choosesImage =
        themeClass.GetThemeEnumValue(partCode, stateCode, TMT_IMAGESELECTTYPE, IST_NONE) !=
            IST_NONE &&
        themeClass.GetThemeEnumValue(partCode, stateCode, TMT_GLYPHTYPE, GT_NONE) == GT_NONE;
    // Only a selecting part without a glyph tries IMAGEFILE1. A glyph part keeps IMAGEFILE for its
    // background, since the glyph draws from IMAGEFILE1 to IMAGEFILE5.
    if (choosesImage) {
        std::wstring first = themeClass.GetThemeString(partCode, stateCode, TMT_IMAGEFILE1, L"");
        if (!first.empty())
            return first;
    }
    return themeClass.GetThemeString(partCode, stateCode, TMT_IMAGEFILE, L"");
}

COLORREF TransparentColorOf(const CXTPSkinManagerClass& themeClass, int partCode, int stateCode,
                            const CXTPSkinImage& image, int transparentProperty) {
    // An image with alpha is never keyed, whatever the property says.
    if (image.IsAlpha() ||
        !themeClass.GetThemeBool(partCode, stateCode, transparentProperty, FALSE))
        return CLR_NONE;
    return themeClass.GetThemeColor(partCode, stateCode, TMT_TRANSPARENTCOLOR, RGB(255, 0, 255));
}
