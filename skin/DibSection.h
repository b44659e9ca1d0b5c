#pragma once

#include <windows.h>

#include <vector>

// 32-bit pixels are DWORDs in the platform's B, G, R, A byte order
// (0xAARRGGBB as a number).
namespace DibSection {

// The largest image the skin code will hold; skins are downloaded files, and a
// header may claim any size.
constexpr int MaxSide = 16384;
constexpr long long MaxPixels = 16LL * 1024 * 1024;

bool IsAcceptableSize(long long width, long long height);

// A top-down 32-bit DIB section; its pixels start zeroed. None on failure.
HBITMAP Create32(int width, int height, DWORD** bits);

// The bitmap's pixels as 32-bit top-down rows; false on failure.
bool ReadPixels(HBITMAP bitmap, int width, int height, std::vector<DWORD>& pixels);

// The pixel array of a 32-bit DIB section, rows in either order, or none for
// any other bitmap.
DWORD* PixelsOf(HBITMAP bitmap, int& width, int& height);

inline COLORREF ToColorRef(DWORD pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
inline DWORD ToPixel(COLORREF color, DWORD alpha) {
    return (alpha << 24) | (DWORD(GetRValue(color)) << 16) | (DWORD(GetGValue(color)) << 8) |
           GetBValue(color);
}

} // namespace DibSection
