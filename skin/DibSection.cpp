/*
 * Creates, reads and inspects 32-bit DIB sections, and refuses sizes outside the header's limits
 * before any memory is allotted. Create32 and ReadPixels both use a top-down header, so row 0 of
 * their pixel arrays is the top of the picture.
 */
#include "skin/DibSection.h"

#include "framework/ScopedHandle.h"

namespace DibSection {

bool IsAcceptableSize(long long width, long long height) {
    // The products are taken in 64 bits so they can't overflow: 16384 by 16384 passes each side
    // check, but its 268435456 pixels exceed MaxPixels.
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide &&
           width * height <= MaxPixels;
}

static BITMAPINFO TopDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height marks the rows as top-down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HBITMAP Create32(int width, int height, DWORD** bits) {
    *bits = nullptr;
    if (!IsAcceptableSize(width, height))
        return nullptr;
    BITMAPINFO info = TopDownInfo(width, height);
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    // A bitmap that came back without bits is deleted rather than returned.
    if (!bitmap || !pixels) {
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    *bits = static_cast<DWORD*>(pixels);
    return bitmap;
}

bool ReadPixels(HBITMAP bitmap, int width, int height, std::vector<DWORD>& pixels) {
    if (!bitmap || !IsAcceptableSize(width, height))
        return false;
    pixels.assign(size_t(width) * size_t(height), 0);
    BITMAPINFO info = TopDownInfo(width, height);
    MemoryDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return false;
    // Succeeds only when every row was copied; GetDIBits returns the number of scan lines it read.
    return GetDIBits(dc.Get(), bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS) ==
           height;
}

DWORD* PixelsOf(HBITMAP bitmap, int& width, int& height) {
    DIBSECTION section{};
    // A bitmap that is not a DIB section fills fewer bytes than a DIBSECTION and is refused, as is
    // any depth but 32 bits.
    if (GetObjectW(bitmap, sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBitsPixel != 32 || !section.dsBm.bmBits)
        return nullptr;
    width = section.dsBm.bmWidth;
    height = section.dsBm.bmHeight;
    return static_cast<DWORD*>(section.dsBm.bmBits);
}

} // namespace DibSection
