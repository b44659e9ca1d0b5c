/*
 * Loads a skin image from a file or a module resource into a bitmap, using the PNG decoder when
 * the bytes carry its signature and the bitmap parser otherwise. Every successful load ends in
 * FinishLoad. FinishLoad checks the size and premultiplies 32-bit pixels when the schema asks for
 * it and the alpha is really used. It then resets the cached state that drawing derives from the
 * pixels. ApplyColorFilters later rewrites the pixels once through the manager's filters,
 * redrawing an opaque bitmap as 32 bits when its pixels cannot be reached directly.
 */
#include "skin/SkinImage.h"

#include <cstring>
#include <new>

#include "skin/DibSection.h"
#include "skin/FileBytes.h"
#include "skin/GraphicBitmapPng.h"
#include "skin/PackedDib.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"
#include "skin/SkinResourceData.h"

namespace {

// Summary of the alpha bytes in a run of pixels: any value strictly between 0 and 255, any fully
// transparent pixel, and any pixel that is not fully transparent.
struct AlphaScan {
    bool partial = false;
    bool transparent = false;
    bool visible = false;
};

AlphaScan ScanAlpha(const DWORD* pixels, size_t count) {
    AlphaScan scan;
    for (size_t i = 0; i < count; ++i) {
        const DWORD alpha = pixels[i] >> 24;
        scan.partial |= alpha != 0 && alpha != 255;
        scan.transparent |= alpha == 0;
        scan.visible |= alpha != 0;
    }
    return scan;
}

// Each colour channel is scaled by alpha/255 with integer division, and the alpha byte is kept.
// Example: alpha 128 and red 200 give red 200*128/255 = 100.
DWORD Premultiplied(DWORD pixel) {
    const DWORD alpha = pixel >> 24;
    const auto channel = [&](int shift) {
        return (((pixel >> shift) & 0xFF) * alpha / 255) << shift;
    };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

CXTPSkinImage::CXTPSkinImage(SkinManagerServices* manager) : m_manager(manager) {}

CXTPSkinImage::~CXTPSkinImage() = default;

// Images are loaded while windows paint: running out of memory on a large
// image gives no image rather than an exception through the platform.
bool CXTPSkinImage::LoadFromFile(const wchar_t* path) try {
    std::vector<BYTE> bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    if (CXTPGraphicBitmapPng::HasSignature(bytes.data(), bytes.size()))
        return LoadPng(bytes.data(), bytes.size());
    return LoadBitmapFile(bytes);
} catch (const std::bad_alloc&) {
    return false;
}

bool CXTPSkinImage::LoadFromResource(HMODULE module, const wchar_t* resourceName) try {
    if (!module || !resourceName)
        return false;
    DWORD size = 0;
    // A resource of type "PNG" is tried first. When its data lacks the PNG signature, the same
    // name is looked up as RT_BITMAP.
    const void* data = LockSkinResource(module, FindResourceW(module, resourceName, L"PNG"), size);
    if (CXTPGraphicBitmapPng::HasSignature(data, size))
        return LoadPng(data, size);
    data = LockSkinResource(module, FindResourceW(module, resourceName, RT_BITMAP), size);
    bool alpha = false;
    HBITMAP bitmap = CreateBitmapFromPackedDib(data, size, alpha);
    return bitmap && FinishLoad(bitmap, alpha);
} catch (const std::bad_alloc&) {
    return false;
}

bool CXTPSkinImage::LoadPng(const void* data, size_t size) {
    CXTPGraphicBitmapPng png;
    if (!png.LoadFromMemory(data, size))
        return false;
    const bool alpha = png.IsAlpha();
    return FinishLoad(png.Detach(), alpha);
}

bool CXTPSkinImage::LoadBitmapFile(const std::vector<BYTE>& bytes) {
    bool alpha = false;
    HBITMAP bitmap = CreateBitmapFromBitmapFile(bytes.data(), bytes.size(), alpha);
    return bitmap && FinishLoad(bitmap, alpha);
}

// With no manager or no schema, premultiplication is assumed; otherwise the schema decides.
bool CXTPSkinImage::PremultiplyWanted() const {
    const CXTPSkinManagerSchema* schema = m_manager ? m_manager->GetSchema() : nullptr;
    return !schema || schema->GetPremultiplyImages();
}

bool CXTPSkinImage::FinishLoad(HBITMAP bitmap, bool alpha) {
    BitmapHandle loaded(bitmap);
    BITMAP info{};
    // A bitmap whose description cannot be read, or whose size DibSection rejects, is refused, and
    // the image loaded before stays in place.
    if (GetObjectW(loaded.Get(), sizeof(info), &info) != sizeof(info) ||
        !DibSection::IsAcceptableSize(info.bmWidth, info.bmHeight))
        return false;
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    if (alpha && PremultiplyWanted()) {
        std::vector<DWORD> pixels;
        if (!DibSection::ReadPixels(loaded.Get(), width, height, pixels))
            return false;
        // Example: pixels whose alpha is only 0 or 255 still count as alpha, because both
        // transparent and visible are set. Pixels that are all 255 do not count.
        const AlphaScan scan = ScanAlpha(pixels.data(), pixels.size());
        // Pixels that are all opaque or all transparent carry no alpha worth
        // blending; the colours are then drawn as they stand.
        alpha = scan.partial || (scan.transparent && scan.visible);
        // The premultiplied copy is a new 32-bit section written pixel by pixel. If it cannot be
        // created, the load fails and the earlier image stays.
        if (alpha) {
            DWORD* bits = nullptr;
            BitmapHandle premultiplied(DibSection::Create32(width, height, &bits));
            if (!premultiplied)
                return false;
            for (size_t i = 0; i < pixels.size(); ++i)
                bits[i] = Premultiplied(pixels[i]);
            loaded = std::move(premultiplied);
        }
    }
    m_bitmap = std::move(loaded);
    m_alpha = alpha;
    m_size = SIZE{width, height};
    // New pixels make everything derived from the old ones stale, so mirroring, filtering and
    // solid-area analysis start over and both caches are emptied.
    m_mirrored = m_filtered = m_analysed = false;
    m_solidAreas.clear();
    m_keyedPieces.clear();
    return true;
}

void CXTPSkinImage::ApplyColorFilters(COLORREF exemptColor) {
    // Filtering runs once per load. m_filtered is also set when there are no filters, so later
    // calls return at once.
    if (m_filtered || !m_bitmap)
        return;
    if (!m_manager || !m_manager->HasColorFilters()) {
        m_filtered = true;
        return;
    }
    // If memory for the copy runs out, the image is left unfiltered with m_filtered still false,
    // and a later call tries again.
    try {
        int width = 0;
        int height = 0;
        // An alpha bitmap whose pixels cannot be reached directly is left as it is.
        DWORD* pixels = DibSection::PixelsOf(m_bitmap.Get(), width, height);
        if (!pixels && !m_alpha) {
            // An opaque bitmap is redrawn as 32 bits so that its pixels can be reached.
            std::vector<DWORD> copy;
            if (!DibSection::ReadPixels(m_bitmap.Get(), m_size.cx, m_size.cy, copy))
                return;
            BitmapHandle redrawn(DibSection::Create32(m_size.cx, m_size.cy, &pixels));
            if (!redrawn)
                return;
            std::memcpy(pixels, copy.data(), copy.size() * sizeof(DWORD));
            m_bitmap = std::move(redrawn);
            width = m_size.cx;
            height = m_size.cy;
        }
        if (!pixels)
            return;
        // The pixel count is multiplied in size_t so that large images do not overflow int. Each
        // pixel keeps its alpha byte through the filter.
        for (size_t i = 0, count = size_t(width) * size_t(height); i < count; ++i) {
            COLORREF color = DibSection::ToColorRef(pixels[i]);
            // The exempt colour, such as a drawing's transparent key, is skipped so that its
            // pixels still match the key after filtering.
            if (color == exemptColor)
                continue;
            m_manager->FilterColor(color);
            pixels[i] = DibSection::ToPixel(color, pixels[i] >> 24);
        }
    } catch (const std::bad_alloc&) {
        return;
    }
    // Keyed pieces were found on the old colours, so they are forgotten; the solid areas are not
    // touched here.
    m_keyedPieces.clear();
    m_filtered = true;
}
