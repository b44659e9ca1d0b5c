/*
 * Implements alpha blending and colour-keyed copying between device contexts. Each first uses a
 * function looked up in msimg32 and, when that is missing or returns FALSE, falls back to a
 * software path. The software paths share PixelWorkspace. It copies the source and destination
 * rectangles into 32-bit DIB sections with BitBlt and maps each destination pixel to a source
 * pixel by nearest sampling. The caller then rewrites destination pixels, and Store copies them
 * back. The module and function lookups and the right-to-left measurement are each made once, in
 * function-local statics.
 */
#include "skin/ImageCopies.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/DibSection.h"
#include "skin/RectExtent.h"

namespace ImageCopies {

namespace {

using AlphaBlendFunction = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int,
                                         BLENDFUNCTION);
using TransparentBltFunction = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int,
                                             UINT);

// msimg32 is taken from the system folder by its full path, never from a
// folder a planted copy could sit in, and stays loaded for the life of the
// process once it has been asked for.
HMODULE LoadMsimg32() {
    wchar_t path[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    constexpr wchar_t name[] = L"\\msimg32.dll";
    // std::size(name) counts the terminating null, so this check leaves room for the separator,
    // file name and terminator, and the copy includes the terminator. A zero length means the
    // system folder could not be read.
    if (length == 0 || length + std::size(name) > MAX_PATH)
        return nullptr;
    std::copy(std::begin(name), std::end(name), path + length);
    return LoadLibraryW(path);
}

FARPROC Msimg32Function(const char* name) {
    // A function-local static, so the library is loaded on the first request only, even when
    // several threads ask at once, and is never freed.
    static const HMODULE module = LoadMsimg32();
    return module ? GetProcAddress(module, name) : nullptr;
}

AlphaBlendFunction PlatformAlphaBlend() {
    // Looked up once. A null result sends BlendAlpha straight to the software blend.
    static const auto function = reinterpret_cast<AlphaBlendFunction>(
        reinterpret_cast<void*>(Msimg32Function("AlphaBlend")));
    return function;
}

TransparentBltFunction PlatformTransparentBlt() {
    static const auto function = reinterpret_cast<TransparentBltFunction>(
        reinterpret_cast<void*>(Msimg32Function("TransparentBlt")));
    return function;
}

// Nearest source index for each destination index, sampled at pixel centres.
std::vector<int> SampleMap(int destinationLength, int sourceLength) {
    // The 64-bit products keep (2i + 1) × source from overflowing. Since 2i + 1 < 2 × destination,
    // each index stays below sourceLength. A destination of 4 and a source of 2 give 0, 0, 1, 1; a
    // destination of 2 and a source of 4 give 1, 3.
    std::vector<int> map(static_cast<size_t>(destinationLength));
    for (int i = 0; i < destinationLength; ++i)
        map[size_t(i)] = int((2LL * i + 1) * sourceLength / (2LL * destinationLength));
    return map;
}

// The source and destination pixels, brought into memory, mixed there and
// put back. The round trip through BitBlt keeps the platform's mapping of
// logical coordinates, mirroring included.
class PixelWorkspace {
public:
    PixelWorkspace(HDC destinationDC, const RECT& destination, HDC sourceDC, const RECT& source)
        : m_destinationDC(destinationDC), m_destination(destination),
          m_memory(CreateCompatibleDC(destinationDC)) {
        // A memory context may take the destination's layout; the copies
        // through it must not mirror on their own.
        if (m_memory)
            SetLayout(m_memory.Get(), 0);
        // The sample maps are built even when loading fails, but every caller checks Ready before
        // touching pixels.
        m_ready = m_memory && Load(m_sourceBitmap, m_sourcePixels, sourceDC, source) &&
                  Load(m_destinationBitmap, m_destinationPixels, destinationDC, destination);
        m_columns = SampleMap(RectWidth(destination), RectWidth(source));
        m_rows = SampleMap(RectHeight(destination), RectHeight(source));
        m_sourceWidth = RectWidth(source);
    }

    bool Ready() const { return m_ready; }
    int Columns() const { return int(m_columns.size()); }
    int Rows() const { return int(m_rows.size()); }
    DWORD SourceAt(int x, int y) const {
        // Source pixels are row-major with the source width per row, so the sampled row times that
        // width, plus the sampled column, finds the pixel.
        return m_sourcePixels[size_t(m_rows[size_t(y)]) * size_t(m_sourceWidth) +
                              size_t(m_columns[size_t(x)])];
    }
    DWORD& DestinationAt(int x, int y) {
        // Destination pixels have the destination width per row, which is Columns.
        return m_destinationPixels[size_t(y) * size_t(Columns()) + size_t(x)];
    }

    bool Store() {
        // The destination bitmap is selected into the memory context only for this copy, as Load
        // selects each bitmap only for its own copy.
        SelectedObject selected(m_memory.Get(), m_destinationBitmap.Get());
        return BitBlt(m_destinationDC, m_destination.left, m_destination.top, Columns(), Rows(),
                      m_memory.Get(), 0, 0, SRCCOPY) != FALSE;
    }

private:
    // Makes a 32-bit DIB of the rectangle's size and copies the rectangle into it from the given
    // context. If the copy fails, the new DIB already held in bitmap is released with the
    // workspace.
    bool Load(BitmapHandle& bitmap, DWORD*& pixels, HDC dc, const RECT& rect) {
        bitmap.Reset(DibSection::Create32(RectWidth(rect), RectHeight(rect), &pixels));
        if (!bitmap)
            return false;
        SelectedObject selected(m_memory.Get(), bitmap.Get());
        return BitBlt(m_memory.Get(), 0, 0, RectWidth(rect), RectHeight(rect), dc, rect.left,
                      rect.top, SRCCOPY) != FALSE;
    }

    HDC m_destinationDC;
    RECT m_destination;
    MemoryDC m_memory;
    BitmapHandle m_sourceBitmap;
    BitmapHandle m_destinationBitmap;
    DWORD* m_sourcePixels = nullptr;
    DWORD* m_destinationPixels = nullptr;
    std::vector<int> m_columns;
    std::vector<int> m_rows;
    int m_sourceWidth = 0;
    bool m_ready = false;
};

bool IsDrawable(const RECT& destination, const RECT& source) {
    return RectWidth(destination) > 0 && RectHeight(destination) > 0 && RectWidth(source) > 0 &&
           RectHeight(source) > 0;
}

BYTE BlendChannel(DWORD source, DWORD destination, int shift, DWORD inverseAlpha) {
    const DWORD s = (source >> shift) & 0xFF;
    const DWORD d = (destination >> shift) & 0xFF;
    // Source-over for premultiplied pixels: the source channel plus the destination scaled by 255
    // − alpha, rounded. Source 128, alpha 128 and destination 200 give 200 × 127 + 127 = 25527,
    // /255 = 100, so 228. The clamp catches sources whose channel exceeds their alpha.
    const DWORD value = s + (d * inverseAlpha + 127) / 255;
    return BYTE(value > 255 ? 255 : value);
}

DWORD BlendPixel(DWORD source, DWORD destination) {
    // Alpha itself goes through the same formula, so the resulting alpha is a + d(255 − a)/255.
    const DWORD inverseAlpha = 255 - (source >> 24);
    return (DWORD(BlendChannel(source, destination, 24, inverseAlpha)) << 24) |
           (DWORD(BlendChannel(source, destination, 16, inverseAlpha)) << 16) |
           (DWORD(BlendChannel(source, destination, 8, inverseAlpha)) << 8) |
           BlendChannel(source, destination, 0, inverseAlpha);
}

} // namespace

// Stretches by nearest sampling, not by the platform's scaling. Returns false on an empty
// rectangle or when the workspace could not be set up.
bool SoftwareBlendAlpha(HDC destinationDC, const RECT& destination, HDC sourceDC,
                        const RECT& source) {
    if (!IsDrawable(destination, source))
        return false;
    PixelWorkspace workspace(destinationDC, destination, sourceDC, source);
    if (!workspace.Ready())
        return false;
    for (int y = 0; y < workspace.Rows(); ++y)
        for (int x = 0; x < workspace.Columns(); ++x) {
            DWORD& pixel = workspace.DestinationAt(x, y);
            pixel = BlendPixel(workspace.SourceAt(x, y), pixel);
        }
    return workspace.Store();
}

bool BlendAlpha(HDC destinationDC, const RECT& destination, HDC sourceDC, const RECT& source) {
    if (!IsDrawable(destination, source))
        return false;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // A missing function and a failed call both fall through to the software blend.
    if (AlphaBlendFunction alphaBlend = PlatformAlphaBlend();
        alphaBlend &&
        alphaBlend(destinationDC, destination.left, destination.top, RectWidth(destination),
                   RectHeight(destination), sourceDC, source.left, source.top, RectWidth(source),
                   RectHeight(source), blend))
        return true;
    return SoftwareBlendAlpha(destinationDC, destination, sourceDC, source);
}

bool SoftwareCopyTransparent(HDC destinationDC, const RECT& destination, HDC sourceDC,
                             const RECT& source, COLORREF transparentColor) {
    if (!IsDrawable(destination, source))
        return false;
    PixelWorkspace workspace(destinationDC, destination, sourceDC, source);
    if (!workspace.Ready())
        return false;
    // The key is built with alpha 0 and source pixels are masked to their low 24 bits, so only
    // colour decides transparency. Kept pixels are written with alpha 0.
    const DWORD key = DibSection::ToPixel(transparentColor, 0);
    for (int y = 0; y < workspace.Rows(); ++y)
        for (int x = 0; x < workspace.Columns(); ++x) {
            const DWORD pixel = workspace.SourceAt(x, y) & 0x00FFFFFF;
            if (pixel != key)
                workspace.DestinationAt(x, y) = pixel;
        }
    return workspace.Store();
}

bool CopyTransparent(HDC destinationDC, const RECT& destination, HDC sourceDC, const RECT& source,
                     COLORREF transparentColor) {
    if (!IsDrawable(destination, source))
        return false;
    // As in BlendAlpha, a missing function or a FALSE result falls back to the software copy.
    if (TransparentBltFunction transparentBlt = PlatformTransparentBlt();
        transparentBlt &&
        transparentBlt(destinationDC, destination.left, destination.top, RectWidth(destination),
                       RectHeight(destination), sourceDC, source.left, source.top,
                       RectWidth(source), RectHeight(source), transparentColor))
        return true;
    return SoftwareCopyTransparent(destinationDC, destination, sourceDC, source, transparentColor);
}

bool BlendMirrorsOnRightToLeft() {
    // Evaluated once through a static lambda. A missing AlphaBlend or any failure to set up the
    // probe yields true, because the software blend goes through BitBlt and so mirrors as BitBlt
    // does.
    static const bool mirrors = [] {
        AlphaBlendFunction alphaBlend = PlatformAlphaBlend();
        if (!alphaBlend)
            return true;
        DWORD* sourcePixels = nullptr;
        DWORD* targetPixels = nullptr;
        BitmapHandle source(DibSection::Create32(2, 1, &sourcePixels));
        BitmapHandle target(DibSection::Create32(2, 1, &targetPixels));
        MemoryDC sourceDC(CreateCompatibleDC(nullptr));
        MemoryDC targetDC(CreateCompatibleDC(nullptr));
        if (!source || !target || !sourceDC || !targetDC)
            return true;
        // Two opaque pixels of different colours, so their order in the target shows whether the
        // blend reversed the row.
        sourcePixels[0] = 0xFF0000FF;
        sourcePixels[1] = 0xFFFF0000;
        SelectedObject selectedSource(sourceDC.Get(), source.Get());
        SelectedObject selectedTarget(targetDC.Get(), target.Get());
        // Only the target is right-to-left, as the context of a mirrored window would be.
        SetLayout(targetDC.Get(), LAYOUT_RTL);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        if (!alphaBlend(targetDC.Get(), 0, 0, 2, 1, sourceDC.Get(), 0, 0, 2, 1, blend))
            return true;
        // If the target's left pixel holds the source's right pixel, the blend mirrored the copy.
        return targetPixels[0] == sourcePixels[1];
    }();
    return mirrors;
}

} // namespace ImageCopies
