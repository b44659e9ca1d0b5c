/*
 * Validates a packed DIB or a BMP file in memory and builds a DIB section from it. ReadLayout
 * checks the header and works out where the colour masks, palette and pixels lie and how many
 * pixel bytes there are. CreateFromDib then writes a fresh short header with those masks and
 * palette, creates the section and copies the pixels in. The two public functions differ only in
 * where the pixels start: the file form passes the file header's offset, and the packed form lets
 * ReadLayout compute it.
 */
#include "skin/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "skin/DibSection.h"

namespace {

struct DibLayout {
    BITMAPINFOHEADER header{};
    size_t masksSize = 0;
    size_t paletteEntries = 0;
    // Deeper pixels may still be preceded by a colour table, which they do not use.
    size_t unusedTableEntries = 0;
    size_t pixelOffset = 0;
    size_t pixelSize = 0;
};

bool IsKnownBitCount(WORD bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

// pixelOffset, when not 0, is where a file header says the pixels start; it
// may leave a gap after the colour table but never overlap it.
bool ReadLayout(const BYTE* data, size_t size, size_t pixelOffset, DibLayout& layout) {
    if (size < sizeof(BITMAPINFOHEADER))
        return false;
    std::memcpy(&layout.header, data, sizeof(BITMAPINFOHEADER));
    const BITMAPINFOHEADER& header = layout.header;
    // Taken in 64 bits so that the smallest int height still has a magnitude. The sign only marks
    // top-down rows.
    const long long height = header.biHeight < 0 ? -(long long)header.biHeight : header.biHeight;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size ||
        !IsKnownBitCount(header.biBitCount) || header.biPlanes != 1 ||
        !DibSection::IsAcceptableSize(header.biWidth, height))
        return false;
    if (header.biCompression == BI_BITFIELDS) {
        if (header.biBitCount != 16 && header.biBitCount != 32)
            return false;
        layout.masksSize = 3 * sizeof(DWORD);
    } else if (header.biCompression != BI_RGB) {
        return false;
    }
    if (header.biBitCount <= 8) {
        const size_t maximum = size_t(1) << header.biBitCount;
        // A biClrUsed of 0 means the full table: a 4-bit image then has 16 entries, which is 64
        // bytes.
        layout.paletteEntries = header.biClrUsed ? header.biClrUsed : maximum;
        if (layout.paletteEntries > maximum)
            return false;
    } else {
        layout.unusedTableEntries = header.biClrUsed;
        if (layout.unusedTableEntries > 256)
            return false;
    }
    // Masks follow a short header and sit inside a longer one.
    const size_t headerEnd =
        std::max<size_t>(header.biSize, sizeof(BITMAPINFOHEADER) + layout.masksSize);
    // A 40-byte header with bitfields puts the pixels after 40 + 12 bytes of masks. A 108-byte
    // header already holds its masks, so max keeps 108.
    layout.pixelOffset =
        headerEnd + (layout.paletteEntries + layout.unusedTableEntries) * sizeof(RGBQUAD);
    if (pixelOffset) {
        if (pixelOffset < layout.pixelOffset)
            return false;
        layout.pixelOffset = pixelOffset;
    }
    // Rows are padded to 4 bytes. A width of 3 at 24 bits is 72 bits, rounded up to 96, which is
    // 12 bytes a row.
    const size_t stride = ((size_t(header.biWidth) * header.biBitCount + 31) / 32) * 4;
    layout.pixelSize = stride * size_t(height);
    // Subtracting from size instead of adding to the offset keeps the bounds check from
    // overflowing.
    return layout.pixelOffset <= size && layout.pixelSize <= size - layout.pixelOffset;
}

HBITMAP CreateFromDib(const BYTE* bytes, size_t size, size_t pixelOffset, bool& alpha) {
    alpha = false;
    DibLayout layout;
    if (!bytes || !ReadLayout(bytes, size, pixelOffset, layout))
        return nullptr;
    // A fresh header of the short form, the masks and the palette, with the
    // image size that was checked above.
    const size_t tableSize = layout.masksSize + layout.paletteEntries * sizeof(RGBQUAD);
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + tableSize);
    BITMAPINFOHEADER header = layout.header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biSizeImage = DWORD(layout.pixelSize);
    header.biClrUsed = DWORD(layout.paletteEntries);
    std::memcpy(info.data(), &header, sizeof(header));
    // With masks the table starts right after the 40-byte prefix, where a longer header also keeps
    // its masks. A palette follows the full header. Colour table entries that deeper pixels do not
    // use are left out, which is why biClrUsed is rewritten.
    const size_t tableOffset = layout.masksSize ? sizeof(BITMAPINFOHEADER) : layout.header.biSize;
    std::memcpy(info.data() + sizeof(header), bytes + tableOffset, tableSize);

    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()),
                                      DIB_RGB_COLORS, &pixels, nullptr, 0);
    // A bitmap without pixel memory is deleted so that nothing is left behind.
    if (!bitmap || !pixels) {
        if (bitmap)
            DeleteObject(bitmap);
        return nullptr;
    }
    std::memcpy(pixels, bytes + layout.pixelOffset, layout.pixelSize);
    alpha = header.biBitCount == 32;
    return bitmap;
}

} // namespace

HBITMAP CreateBitmapFromPackedDib(const void* data, size_t size, bool& alpha) {
    return CreateFromDib(static_cast<const BYTE*>(data), size, 0, alpha);
}

HBITMAP CreateBitmapFromBitmapFile(const void* data, size_t size, bool& alpha) {
    alpha = false;
    BITMAPFILEHEADER file{};
    if (!data || size < sizeof(file))
        return nullptr;
    std::memcpy(&file, data, sizeof(file));
    // bfOffBits counts from the start of the file, so it must lie past the file header and before
    // the end of the data.
    if (file.bfType != 0x4D42 || file.bfOffBits < sizeof(file) || file.bfOffBits >= size)
        return nullptr;
    // The offset is made relative to the packed DIB. A bfOffBits equal to the file header size
    // gives 0, which ReadLayout treats as no offset and replaces with the computed one.
    return CreateFromDib(static_cast<const BYTE*>(data) + sizeof(file), size - sizeof(file),
                         file.bfOffBits - sizeof(file), alpha);
}
