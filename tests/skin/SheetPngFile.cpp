/*
 * Writes a pixel sheet to disk as an 8-bit RGB PNG. WriteSheetPng unpacks the 0x..RRGGBB values
 * into one contiguous byte buffer and points a row table into it. WriteRows then hands the open
 * file and the row table to libpng. Any libpng error jumps back to WriteRows' setjmp and turns
 * into a false result. The file is closed on every path after it is opened.
 */
#include "tests/skin/SheetPngFile.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {

// Only plain locals live here: libpng reports errors by jumping back to setjmp.
bool WriteRows(FILE* file, png_bytep* rows, int width, int height) {
    // Passing null error and warning callbacks leaves libpng on its default handling, which is to
    // longjmp to the jump buffer set just below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // The setjmp must be armed before the first call that can fail. A later error returns here
    // with setjmp giving nonzero, and this branch frees both structs. png_destroy_write_struct
    // accepts a null info pointer, so the branch also covers the case where the info struct itself
    // could not be made.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Every sheet is written the same way: 8 bits per channel, three channels, no alpha and no
    // interlacing. This must match the three bytes per pixel that WriteSheetPng packs.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WriteSheetPng(const std::wstring& path, const DWORD* pixels, int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    // pixels must hold width * height values, row-major with the top row first. The row widths are
    // computed in size_t so that large sheets cannot overflow int.
    std::vector<png_byte> bytes(static_cast<size_t>(width) * height * 3);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) {
        rows[y] = &bytes[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            const DWORD pixel = pixels[static_cast<size_t>(y) * width + x];
            // The top byte of each value is dropped. For example, 0x00112233 becomes the bytes
            // 0x11, 0x22, 0x33.
            rows[y][x * 3] = static_cast<png_byte>(pixel >> 16);
            rows[y][x * 3 + 1] = static_cast<png_byte>(pixel >> 8);
            rows[y][x * 3 + 2] = static_cast<png_byte>(pixel);
        }
    }
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    // fclose runs even when writing failed, so the handle is never leaked. A failed close also
    // counts as failure, because buffered bytes may not have reached the file. After a failure the
    // partly written file is left in place.
    const bool written = WriteRows(file, rows.data(), width, height);
    return (fclose(file) == 0) && written;
}
