/*
 * Finds rectangles of a skin image whose pixels all hold one value and records each with its
 * colour, so that FindSolidArea can later say whether a source rectangle lies wholly inside one of
 * them. AnalyseSolidAreas reads the bitmap's pixels once, undoes a mirroring and splits a vertical
 * strip into equal frames. AnalyseFrame tries the whole frame first and, only if that is not solid
 * and margins are set, the four edge pieces and the centre, leaving the corners out. RecordIfSolid
 * does the pixel comparison and appends to m_solidAreas.
 */
#include "skin/SkinImage.h"

#include <algorithm>
#include <new>

#include "skin/DibSection.h"
#include "skin/RectExtent.h"

namespace {

// Edges are inclusive, so two equal rectangles contain each other.
bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Clamps to 0 through 16777216: -5 gives 0 and 1 << 30 gives 16777216, which keeps the offsets
// added in AnalyseFrame within a bounded range.
LONG SaneMargin(LONG margin) {
    constexpr LONG Limit = 1 << 24;
    return margin < 0 ? 0 : margin > Limit ? Limit : margin;
}

} // namespace

RECT CXTPSkinImage::SaneMargins(const RECT& margins) {
    return RECT{SaneMargin(margins.left), SaneMargin(margins.top), SaneMargin(margins.right),
                SaneMargin(margins.bottom)};
}

void CXTPSkinImage::AnalyseSolidAreas(int imageCount, bool horizontalLayout,
                                      const RECT& sizingMargins) {
    if (m_analysed || !m_bitmap || imageCount < 1 || m_filtered)
        return;
    // Set before the checks below, so a skipped or failed analysis is not tried again on later
    // calls.
    m_analysed = true;
    // A horizontal strip of several frames is left to copying.
    if (imageCount > 1 && horizontalLayout)
        return;
    try {
        std::vector<DWORD> pixels;
        if (!DibSection::ReadPixels(m_bitmap.Get(), m_size.cx, m_size.cy, pixels))
            return;
        // Areas are kept in the image's own orientation, whatever a drawing
        // into a right-to-left context has done to the pixels.
        if (m_mirrored)
            for (int y = 0; y < m_size.cy; ++y)
                std::reverse(pixels.begin() + std::ptrdiff_t(y) * m_size.cx,
                             pixels.begin() + std::ptrdiff_t(y + 1) * m_size.cx);
        // More frames than rows leaves every frame empty.
        const int frameHeight = m_size.cy / imageCount;
        // Integer division drops leftover rows: 10 rows in 3 frames give frames of 3 rows each,
        // and row 9 is never analysed.
        if (frameHeight == 0)
            return;
        const RECT margins = SaneMargins(sizingMargins);
        for (int i = 0; i < imageCount; ++i)
            AnalyseFrame(pixels, i * frameHeight, (i + 1) * frameHeight, margins);
    } catch (const std::bad_alloc&) {
        // Also drops the areas recorded for frames finished before the allocation failed.
        m_solidAreas.clear();
    }
}

void CXTPSkinImage::AnalyseFrame(const std::vector<DWORD>& pixels, int frameTop, int frameBottom,
                                 const RECT& margins) {
    const int width = m_size.cx;
    // A wholly solid frame is recorded once, and its pieces are not recorded separately.
    if (RecordIfSolid(pixels, RECT{0, frameTop, width, frameBottom}))
        return;
    if (margins.left == 0 && margins.top == 0 && margins.right == 0 && margins.bottom == 0)
        return;
    // With a 2-pixel top margin and a frame spanning rows 10 to 30, the centre and side pieces
    // start at row 12.
    const int innerTop = frameTop + margins.top;
    const int innerBottom = frameBottom - margins.bottom;
    const int innerLeft = margins.left;
    const int innerRight = width - margins.right;
    RecordIfSolid(pixels, RECT{0, innerTop, innerLeft, innerBottom});
    RecordIfSolid(pixels, RECT{innerLeft, frameTop, innerRight, innerTop});
    RecordIfSolid(pixels, RECT{innerRight, innerTop, width, innerBottom});
    RecordIfSolid(pixels, RECT{innerLeft, innerBottom, innerRight, frameBottom});
    RecordIfSolid(pixels, RECT{innerLeft, innerTop, innerRight, innerBottom});
}

bool CXTPSkinImage::RecordIfSolid(const std::vector<DWORD>& pixels, const RECT& area) {
    // Margins larger than the frame give pieces that reach outside the image.
    if (IsEmptyRect(area) || !Contains(RECT{0, 0, m_size.cx, m_size.cy}, area))
        return false;
    // Every pixel is compared with the area's top-left pixel; the first mismatch rejects the area.
    const DWORD first = pixels[size_t(area.top) * size_t(m_size.cx) + size_t(area.left)];
    for (int y = area.top; y < area.bottom; ++y) {
        const DWORD* row = pixels.data() + size_t(y) * size_t(m_size.cx);
        for (int x = area.left; x < area.right; ++x)
            if (row[x] != first)
                return false;
    }
    // Without m_alpha the colour's top byte is zero; with it, the pixel's own top byte is kept.
    const DWORD alpha = m_alpha ? first >> 24 : 0;
    m_solidAreas.push_back(SOLIDRECT{area, (alpha << 24) | DibSection::ToColorRef(first)});
    return true;
}

// Returns the first recorded area that covers the source, in recording order. The pointer refers
// into m_solidAreas and stops being valid once that vector grows or is cleared.
const SOLIDRECT* CXTPSkinImage::FindSolidArea(const RECT& source) const {
    for (const SOLIDRECT& solid : m_solidAreas)
        if (Contains(solid.rc, source))
            return &solid;
    return nullptr;
}
