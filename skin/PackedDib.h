#pragma once

#include <windows.h>

#include <cstddef>

// Makes a bitmap from a packed DIB, the form of an RT_BITMAP resource: a
// BITMAPINFOHEADER (or a later, longer header), colour masks or palette, then
// the pixels. Data shorter than its header says is refused, as are
// compressed, absurdly large and malformed headers. alpha tells whether the
// pixels have 32 bits.
HBITMAP CreateBitmapFromPackedDib(const void* data, size_t size, bool& alpha);

// The same for a BMP file: its file header, then a packed DIB whose pixels
// start where the file header says.
HBITMAP CreateBitmapFromBitmapFile(const void* data, size_t size, bool& alpha);
