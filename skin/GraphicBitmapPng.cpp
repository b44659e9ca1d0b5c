/*
 * Decodes PNG bytes with libpng through a memory read callback and copies the rows into a 32-bit
 * DIB section. LoadFromFile reads the file into a vector and passes it to LoadFromMemory, which
 * calls Decode. Decode checks the signature, creates the libpng structures and runs ReadRows under
 * setjmp. ToDibSection then packs the decoded RGB or RGBA rows into pixels. The decoded rows live
 * in a DecodedRows in the caller's frame, so they are freed whether decoding finished or libpng
 * jumped out.
 */
#include "skin/GraphicBitmapPng.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

#include "skin/DibSection.h"
#include "skin/FileBytes.h"

namespace {

// The read cursor over the caller's bytes. offset never passes size, because ReadFromMemory
// refuses any read longer than what remains.
struct MemoryStream {
    const png_byte* data;
    size_t size;
    size_t offset;
};

// What the decoder hands back. Plain memory from malloc, so that it can be
// released after libpng has left the decoding frame by longjmp.
struct DecodedRows {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
    png_bytep pixels = nullptr;
    png_bytepp rows = nullptr;

    // free on null does nothing, so a decode that failed before allocating has nothing to release.
    ~DecodedRows() {
        std::free(rows);
        std::free(pixels);
    }
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* stream = static_cast<MemoryStream*>(png_get_io_ptr(png));
    // Comparing against the remaining count, not offset + length, keeps the check from
    // overflowing. png_error does not return; it reaches OnPngError, which jumps back to ReadRows.
    if (length > stream->size - stream->offset)
        png_error(png, "truncated");
    std::memcpy(out, stream->data + stream->offset, length);
    stream->offset += length;
}

void OnPngError(png_structp png, png_const_charp) {
    // libpng expects its error handler not to return, so the message is dropped and control jumps
    // to the setjmp in ReadRows, which then returns false.
    png_longjmp(png, 1);
}
// Warnings are ignored and decoding goes on.
void OnPngWarning(png_structp, png_const_charp) {}

// Everything is brought to 8-bit RGB or RGBA; a background chunk composites the
// alpha away and a gamma chunk is corrected for a screen gamma of 2.2.
void RequestTransformations(png_structp png, png_infop info) {
    png_set_strip_16(png);
    const png_byte colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_color_16p background = nullptr;
    if (png_get_bKGD(png, info, &background))
        png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.2, fileGamma);
}

bool AllocateRows(png_structp png, png_infop info, DecodedRows* decoded) {
    decoded->width = png_get_image_width(png, info);
    decoded->height = png_get_image_height(png, info);
    decoded->channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // After png_read_update_info these values describe the transformed rows. A row must be exactly
    // width × channels bytes, which holds only for 8-bit samples: an RGBA width of 10 needs 40
    // bytes.
    if (decoded->channels != 3 && decoded->channels != 4)
        return false;
    if (rowBytes != size_t(decoded->width) * size_t(decoded->channels))
        return false;
    decoded->pixels = static_cast<png_bytep>(std::malloc(rowBytes * decoded->height));
    decoded->rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * decoded->height));
    if (!decoded->pixels || !decoded->rows)
        return false;
    // The row pointers index into one block, so pixels and rows are two allocations, freed
    // separately.
    for (png_uint_32 y = 0; y < decoded->height; ++y)
        decoded->rows[y] = decoded->pixels + rowBytes * y;
    return true;
}

// libpng leaves this frame by longjmp on any error: nothing in it may need a
// destructor, and whatever it allocates is kept in *decoded.
bool ReadRows(png_structp png, png_infop info, MemoryStream* stream, DecodedRows* decoded) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, stream, ReadFromMemory);
    // Only the chunks before the image data are read here, so the size is checked before any
    // buffer is allocated.
    png_read_info(png, info);
    if (!DibSection::IsAcceptableSize(png_get_image_width(png, info),
                                      png_get_image_height(png, info)))
        return false;
    RequestTransformations(png, info);
    // This must follow RequestTransformations so that the channels and row bytes seen by
    // AllocateRows reflect the output format.
    png_read_update_info(png, info);
    if (!AllocateRows(png, info, decoded))
        return false;
    png_read_image(png, decoded->rows);
    return true;
}

bool Decode(const void* data, size_t size, DecodedRows& decoded) {
    if (!CXTPGraphicBitmapPng::HasSignature(data, size))
        return false;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    MemoryStream stream{static_cast<const png_byte*>(data), size, 0};
    const bool read = info && ReadRows(png, info, &stream, &decoded);
    // info is null when its creation failed, and a null pointer is passed for it then.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return read;
}

HBITMAP ToDibSection(const DecodedRows& decoded) {
    DWORD* bits = nullptr;
    HBITMAP bitmap = DibSection::Create32(int(decoded.width), int(decoded.height), &bits);
    if (!bitmap)
        return nullptr;
    const bool alpha = decoded.channels == 4;
    for (png_uint_32 y = 0; y < decoded.height; ++y) {
        const png_byte* source = decoded.rows[y];
        // Pixels lie row after row, width DWORDs each. Red goes to bits 16–23 and blue to bits
        // 0–7, so memory order is B, G, R, A. Without an alpha channel the top byte is 0.
        DWORD* target = bits + size_t(y) * decoded.width;
        for (png_uint_32 x = 0; x < decoded.width; ++x, source += decoded.channels) {
            const DWORD pixelAlpha = alpha ? source[3] : 0;
            target[x] =
                (pixelAlpha << 24) | (DWORD(source[0]) << 16) | (DWORD(source[1]) << 8) | source[2];
        }
    }
    return bitmap;
}

} // namespace

bool CXTPGraphicBitmapPng::HasSignature(const void* data, size_t size) {
    return data && size >= SignatureSize &&
           png_sig_cmp(static_cast<png_const_bytep>(data), 0, SignatureSize) == 0;
}

bool CXTPGraphicBitmapPng::LoadFromFile(const wchar_t* path) {
    std::vector<BYTE> bytes;
    return ReadFileBytes(path, bytes) && LoadFromMemory(bytes.data(), bytes.size());
}

bool CXTPGraphicBitmapPng::LoadFromMemory(const void* data, size_t size) {
    // The old bitmap and flag are cleared first, so a failed load leaves the object empty rather
    // than holding the previous image.
    m_bitmap.Reset();
    m_alpha = false;
    DecodedRows decoded;
    if (!Decode(data, size, decoded))
        return false;
    m_bitmap.Reset(ToDibSection(decoded));
    // The alpha flag is set only when a bitmap was made and four channels survived the
    // transformations.
    m_alpha = m_bitmap && decoded.channels == 4;
    return bool(m_bitmap);
}
