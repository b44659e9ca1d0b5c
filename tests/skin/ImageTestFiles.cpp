/*
 * Builds test image bytes in memory: packed DIBs and bitmap files in 8, 24 or 32 bits, PNG streams
 * written through libpng from a PngDescription, a repeatable pixel pattern, and a copy of a module
 * with image resources added. Pixels are read as 0xAARRGGBB values in rows from the top. Each
 * writer converts them to its format's byte order, row order and padding, and builds a palette
 * from the distinct values in first-seen order where the format needs one. PNG writing prepares
 * every row and table in PngParts first, then hands them to WritePng, whose frame libpng may leave
 * by longjmp.
 */
#include "tests/skin/ImageTestFiles.h"

#include "tests/skin/SkinTestFiles.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace {

// Appends the object's raw bytes in memory order.
template <typename T> void Append(std::vector<std::uint8_t>& bytes, const T& value) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// Keeps each distinct value once, in the order it is first seen; a value's position here is the
// palette index the writers use. Each lookup is a linear search.
std::vector<DWORD> PaletteOf(const Pixels& pixels) {
    std::vector<DWORD> palette;
    for (DWORD pixel : pixels)
        if (std::find(palette.begin(), palette.end(), pixel) == palette.end())
            palette.push_back(pixel);
    return palette;
}

void AppendPixel(std::vector<std::uint8_t>& row, int bitCount, DWORD pixel,
                 const std::vector<DWORD>& palette) {
    // At 8 bits the byte is the pixel's index in the palette, so the pixel must be in the palette
    // and the palette must have no more than 256 entries.
    if (bitCount == 8) {
        row.push_back(
            std::uint8_t(std::find(palette.begin(), palette.end(), pixel) - palette.begin()));
        return;
    }
    // Other depths store blue, green and red, plus alpha at 32 bits, low byte first.
    row.push_back(std::uint8_t(pixel));
    row.push_back(std::uint8_t(pixel >> 8));
    row.push_back(std::uint8_t(pixel >> 16));
    if (bitCount == 32)
        row.push_back(std::uint8_t(pixel >> 24));
}

// This is the libpng write callback; its I/O pointer is the output vector that WritePng passes to
// png_set_write_fn.
void WriteToVector(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes into a vector, so a flush has nothing to do.
void FlushNothing(png_structp) {}

// Samples of one byte each, as the colour type orders them.
std::vector<png_byte> PngSamples(const PngDescription& description, int y,
                                 const std::vector<DWORD>& palette) {
    std::vector<png_byte> samples;
    for (int x = 0; x < description.width; ++x) {
        const DWORD pixel = description.pixels[size_t(y) * description.width + x];
        const png_byte r = png_byte(pixel >> 16), g = png_byte(pixel >> 8), b = png_byte(pixel),
                       a = png_byte(pixel >> 24);
        switch (description.colorType) {
        case PNG_COLOR_TYPE_RGB:
            for (png_byte channel : {r, g, b})
                samples.push_back(channel);
            break;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            for (png_byte channel : {r, g, b, a})
                samples.push_back(channel);
            break;
        // Grey samples take the red byte.
        case PNG_COLOR_TYPE_GRAY:
            samples.push_back(r);
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            samples.push_back(r);
            samples.push_back(a);
            break;
        // Any other colour type writes the pixel's palette index.
        default:
            samples.push_back(
                png_byte(std::find(palette.begin(), palette.end(), pixel) - palette.begin()));
        }
    }
    return samples;
}

// The samples at the description's bit depth: 16 bits repeat each byte, and
// fewer than 8 keep the top bits of grey samples, packed from the left.
std::vector<png_byte> PngRow(const PngDescription& description, int y,
                             const std::vector<DWORD>& palette) {
    const std::vector<png_byte> samples = PngSamples(description, y, palette);
    const int depth = description.bitDepth;
    std::vector<png_byte> row;
    if (depth >= 8) {
        // At 16 bits each byte is written twice, so 0xAB becomes 0xAB 0xAB.
        for (png_byte sample : samples)
            for (int i = 0; i < depth / 8; ++i)
                row.push_back(sample);
        return row;
    }
    // Below 8 bits, a row takes (samples*depth+7)/8 bytes, zero-filled so that samples can be ORed
    // in.
    row.assign((samples.size() * size_t(depth) + 7) / 8, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t bit = i * size_t(depth);
        // Keeps the top depth bits and shifts them into place counting from the most significant
        // bit. At depth 2, sample 0xC4 gives 3; sample i=1 starts at bit 2, so it is shifted left
        // by 4 to give 0x30.
        row[bit / 8] |= png_byte((samples[i] >> (8 - depth)) << (8 - depth - int(bit % 8)));
    }
    return row;
}

// Everything libpng is given is prepared before it runs: it leaves the
// writing frame by longjmp on error, so that frame owns nothing.
struct PngParts {
    std::vector<DWORD> palette;
    std::vector<png_color> colors;
    std::vector<png_byte> alphas;
    // Set when any palette entry is not fully opaque; it decides whether a tRNS chunk is written.
    bool translucent = false;
    std::vector<std::vector<png_byte>> rows;
    // Points into the rows' own buffers and is filled only after all rows are built, so rows must
    // outlive the write.
    std::vector<png_bytep> pointers;
    png_color_16 background{};
};

void PrepareParts(const PngDescription& description, PngParts& parts) {
    // A palette is built for every colour type, but only the palette type writes it out.
    parts.palette = PaletteOf(description.pixels);
    for (DWORD pixel : parts.palette) {
        parts.colors.push_back(
            png_color{png_byte(pixel >> 16), png_byte(pixel >> 8), png_byte(pixel)});
        parts.alphas.push_back(png_byte(pixel >> 24));
        parts.translucent |= parts.alphas.back() != 255;
    }
    for (int y = 0; y < description.height; ++y)
        parts.rows.push_back(PngRow(description, y, parts.palette));
    for (auto& row : parts.rows)
        parts.pointers.push_back(row.data());
    if (description.background) {
        const COLORREF color = *description.background;
        parts.background.red = GetRValue(color);
        parts.background.green = GetGValue(color);
        parts.background.blue = GetBValue(color);
        // The grey background takes the red byte, as grey samples do.
        parts.background.gray = GetRValue(color);
    }
}

bool WritePng(png_structp png, png_infop info, const PngDescription* description, PngParts* parts,
              std::vector<std::uint8_t>* out) {
    // setjmp returns non-zero when libpng jumps back here after an error, and the write then
    // reports failure. Everything used below is owned by EncodePng's frame.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(description->width), png_uint_32(description->height),
                 description->bitDepth, description->colorType,
                 description->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (description->colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, parts->colors.data(), int(parts->colors.size()));
        // The tRNS chunk gives an alpha for each palette entry.
        if (parts->translucent)
            png_set_tRNS(png, info, parts->alphas.data(), int(parts->alphas.size()), nullptr);
    }
    if (description->background)
        png_set_bKGD(png, info, &parts->background);
    if (description->gamma)
        png_set_gAMA(png, info, *description->gamma);
    png_set_rows(png, info, parts->pointers.data());
    // Writes the rows given to png_set_rows without transforms, so they must already be at the
    // final bit depth and in sample order.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> MakePackedDib(int width, int height, int bitCount, const Pixels& pixels) {
    const std::vector<DWORD> palette = bitCount == 8 ? PaletteOf(pixels) : std::vector<DWORD>{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitCount);
    header.biCompression = BI_RGB;
    header.biClrUsed = DWORD(palette.size());
    std::vector<std::uint8_t> bytes;
    Append(bytes, header);
    for (DWORD color : palette)
        Append(bytes, RGBQUAD{BYTE(color), BYTE(color >> 8), BYTE(color >> 16), 0});
    // A positive biHeight means bottom-up, so the last row of pixels is written first.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < width; ++x)
            AppendPixel(row, bitCount, pixels[size_t(y) * width + x], palette);
        // Rows are padded to a multiple of 4 bytes; 5 pixels at 24 bits take 15 bytes and get one
        // zero byte.
        row.resize((row.size() + 3) / 4 * 4, 0);
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

std::vector<std::uint8_t> MakeBitmapFile(int width, int height, int bitCount,
                                         const Pixels& pixels) {
    const std::vector<std::uint8_t> dib = MakePackedDib(width, height, bitCount, pixels);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfSize = DWORD(sizeof(file) + dib.size());
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    // The pixel data follows the header and the palette: 14 + 40 + 2*4 = 62 for an 8-bit image
    // with two colours.
    file.bfOffBits = DWORD(sizeof(file) + header->biSize + header->biClrUsed * sizeof(RGBQUAD));
    std::vector<std::uint8_t> bytes(sizeof(file) + dib.size());
    std::memcpy(bytes.data(), &file, sizeof(file));
    std::memcpy(bytes.data() + sizeof(file), dib.data(), dib.size());
    return bytes;
}

std::vector<std::uint8_t> EncodePng(const PngDescription& description) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // If png cannot be created, info stays null and written stays false without WritePng being
    // called.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngParts parts;
    // The parts are prepared before WritePng, so nothing is allocated inside the frame that libpng
    // may jump out of.
    PrepareParts(description, parts);
    const bool written = info && WritePng(png, info, &description, &parts, &out);
    // Runs on success and on failure alike, so the libpng structures are never left behind.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Any libpng error yields an empty vector, which callers can test for.
    return written ? out : std::vector<std::uint8_t>{};
}

// Red steps by 7 along x and green by 11 along y, while blue mixes both, each wrapped to a byte.
// Pixel (0,0) is 0x102000 under the given alpha.
Pixels DistinctPixels(int width, int height, DWORD alpha) {
    Pixels pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back((alpha << 24) | DWORD((0x10 + x * 7) & 0xFF) << 16 |
                             DWORD((0x20 + y * 11) & 0xFF) << 8 | DWORD((x * 13 + y * 5) & 0xFF));
    return pixels;
}

bool WriteImageModule(const wchar_t* basePath, const wchar_t* path,
                      const std::vector<ImageResource>& resources) {
    // FALSE lets the copy replace an existing file. A failed copy returns before any resource is
    // written.
    if (!CopyFileW(basePath, path, FALSE))
        return false;
    // Every resource is given the neutral language.
    std::vector<ModuleResource> neutral;
    for (const ImageResource& resource : resources)
        neutral.push_back({resource.type, resource.name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                           resource.bytes});
    return UpdateModuleResources(path, neutral);
}
