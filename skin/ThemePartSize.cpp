/*
 * Reports a part's size from its background image. TS_TRUE gives one frame. TS_DRAW gives the
 * frame for a true-size part, or else the given rectangle's size, with the width rescaled when
 * UNIFORMSIZING is set. Parts that are not image-file backgrounds, or whose image is missing,
 * report nothing.
 */
#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <string>

#include "skin/SkinImage.h"
#include "skin/SkinManagerClass.h"
#include "skin/ThemeImageFrames.h"

bool CXTPSkinManagerClass::GetThemePartSize(int partCode, int stateCode, const RECT* rect,
                                            int sizeKind, SIZE& size) {
    if (GetThemeEnumValue(partCode, stateCode, TMT_BGTYPE, BT_IMAGEFILE) != BT_IMAGEFILE)
        return false;
    const std::wstring file = BackgroundImageFileOf(*this, partCode, stateCode);
    CXTPSkinImage* image = file.empty() ? nullptr : GetImage(file);
    if (!image)
        return false;

    const SIZE frame = FrameSizeOf({image->GetWidth(), image->GetHeight()},
                                   ImageStripOf(*this, partCode, stateCode));
    if (sizeKind == TS_TRUE) {
        size = frame;
    } else if (sizeKind == TS_DRAW) {
        if (GetThemeEnumValue(partCode, stateCode, TMT_SIZINGTYPE, ST_STRETCH) == ST_TRUESIZE) {
            size = frame;
            return true;
        }
        // A null rectangle gives 0x0. Example for UNIFORMSIZING: a 20x10 frame and a rectangle 30
        // high give a width of 30*20/10 = 60.
        size = rect ? SIZE{rect->right - rect->left, rect->bottom - rect->top} : SIZE{};
        // A frame without height has no proportions to keep.
        if (GetThemeBool(partCode, stateCode, TMT_UNIFORMSIZING, FALSE) && frame.cy > 0)
            size.cx = MulDiv(size.cy, frame.cx, frame.cy);
    }
    // Any other size kind returns true with size left as the caller passed it.
    return true;
}
