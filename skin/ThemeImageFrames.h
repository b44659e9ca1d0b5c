#pragma once

#include <windows.h>

#include <string>

class CXTPSkinImage;
class CXTPSkinManagerClass;

// How a part's image holds its states: IMAGECOUNT frames (at least 1) laid
// side by side or one above the other.
struct ImageStrip {
    int count = 1;
    bool horizontal = true;
};

ImageStrip ImageStripOf(const CXTPSkinManagerClass& themeClass, int partCode, int stateCode);

// The size of one frame of an image of that size; integer division.
SIZE FrameSizeOf(SIZE imageSize, ImageStrip strip);

// The frame of a state within the image. State 0, or a state past the last
// frame, is the first frame.
RECT SourceFrameOf(SIZE frameSize, ImageStrip strip, int stateCode);

// The colour keyed out of an opaque image whose part sets the boolean
// property (TRANSPARENT or GLYPHTRANSPARENT): TRANSPARENTCOLOR, magenta when
// the skin names none. CLR_NONE when nothing is keyed out, as for an image
// with alpha, which is blended instead.
COLORREF TransparentColorOf(const CXTPSkinManagerClass& themeClass, int partCode, int stateCode,
                            const CXTPSkinImage& image, int transparentProperty);

// The name of the image a background of this part and state is drawn from:
// IMAGEFILE1 for a part that chooses among images and has no glyph (IMAGEFILE
// when IMAGEFILE1 is empty), else IMAGEFILE. Empty when there is none.
std::wstring BackgroundImageFileOf(const CXTPSkinManagerClass& themeClass, int partCode,
                                   int stateCode);
