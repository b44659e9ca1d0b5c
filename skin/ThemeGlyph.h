#pragma once

#include <windows.h>

class CXTPSkinManagerClass;

// Draws the glyph image of a part at its own size, centred in the rectangle
// less CONTENTMARGINS. A part whose IMAGESELECTTYPE is SIZE takes the largest
// of IMAGEFILE5 to IMAGEFILE2 whose frame fits, else IMAGEFILE1.
bool DrawThemeGlyph(HDC dc, CXTPSkinManagerClass& themeClass, int partCode, int stateCode,
                    const RECT& rect);
