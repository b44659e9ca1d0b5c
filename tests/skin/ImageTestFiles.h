#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

// Image files made in memory for the image tests. Pixels are given top row
// first as 0xAARRGGBB.
using Pixels = std::vector<DWORD>;

// A bottom-up BMP file. 32 bits keep the alpha bytes; 24 bits drop them; 8
// bits build a palette of the distinct colours (at most 256).
std::vector<std::uint8_t> MakeBitmapFile(int width, int height, int bitCount, const Pixels& pixels);
// The same without its 14-byte file header: the form of an RT_BITMAP resource.
std::vector<std::uint8_t> MakePackedDib(int width, int height, int bitCount, const Pixels& pixels);

struct PngDescription {
    int width = 0;
    int height = 0;
    // PNG_COLOR_TYPE_RGB, _RGB_ALPHA, _GRAY, _GRAY_ALPHA or _PALETTE.
    int colorType = 0;
    int bitDepth = 8;
    Pixels pixels;
    std::optional<COLORREF> background;
    std::optional<double> gamma;
    bool interlaced = false;
};

// Encoded with libpng's writer. Grey types take the red channel; the palette
// type gets the distinct colours and a tRNS chunk when any alpha is below 255.
std::vector<std::uint8_t> EncodePng(const PngDescription& description);

// A strip of distinct colours: pixel (x, y) differs from every other pixel.
Pixels DistinctPixels(int width, int height, DWORD alpha = 0xFF);

// A binary resource for WriteImageModule: its type ("PNG" or RT_BITMAP), name
// and bytes.
struct ImageResource {
    const wchar_t* type;
    const wchar_t* name;
    std::vector<std::uint8_t> bytes;
};

// Copies the resource-only module at basePath to path and adds the resources.
bool WriteImageModule(const wchar_t* basePath, const wchar_t* path,
                      const std::vector<ImageResource>& resources);
