/*
 * Draws one frame of a skin image into a destination, cut into a nine-piece grid by the sizing
 * margins. PaintImage rejects absurd rectangles and lets a recorded solid area answer with a fill.
 * Otherwise it uses DrawNinePieces for alpha images or drawings with no transparent colour, and
 * PaintWithColorKey for the rest. DrawNinePieces filters colours once, mirrors alpha pixels for
 * right-to-left contexts and hands each piece from CutNineGrid to DrawPiece, which fills, copies,
 * stretches or tiles it. The colour-key path copies unkeyed pieces directly and keyed ones through
 * a canvas prefilled with the key, or else uses one canvas for everything.
 */
#include "skin/SkinImage.h"

#include <vssym32.h>

#include <algorithm>
#include <array>
#include <utility>

#include "framework/DeviceContext.h"
#include "skin/DibSection.h"
#include "skin/ImageCopies.h"
#include "skin/RectExtent.h"
#include "skin/SkinManagerServices.h"

namespace {

bool IsRightToLeft(HDC dc) {
    return (GetLayout(dc) & LAYOUT_RTL) != 0;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    BrushHandle brush(CreateSolidBrush(color));
    if (brush)
        FillRect(dc, &rect, brush.Get());
}

// Coordinates far beyond any screen would overflow the arithmetic below.
bool IsSaneRect(const RECT& rect) {
    // 2^28 leaves room in a 32-bit LONG for sums and differences of two coordinates.
    constexpr LONG Limit = 1 << 28;
    return rect.left > -Limit && rect.top > -Limit && rect.right < Limit && rect.bottom < Limit;
}

// Mirrors the pixels left to right by reversing each row in place; the order of the rows is kept.
void FlipRows(DWORD* pixels, int width, int height) {
    for (int y = 0; y < height; ++y) {
        DWORD* row = pixels + size_t(y) * size_t(width);
        for (int left = 0, right = width - 1; left < right; ++left, --right)
            std::swap(row[left], row[right]);
    }
}

// One length of the destination split between the two margins: in proportion
// to them when they do not fit, else the margins themselves.
struct Split {
    int first;
    int last;
    bool proportional;
};

// The margins are kept when they fit strictly inside the destination and the source is not made of
// margins alone; otherwise MulDiv shares out the destination. Example: destination 10, source 30,
// margins 8 and 8: 16 does not fit, so the parts are 10*8/16 = 5 and 5. With destination 100 and a
// source of exactly 16, they become 50 and 50. Zero margins give 0 and the whole length.
Split SplitLength(int destination, int source, int firstMargin, int lastMargin) {
    const int margins = firstMargin + lastMargin;
    if (margins < destination && source != margins)
        return Split{firstMargin, lastMargin, false};
    const int first = margins > 0 ? MulDiv(destination, firstMargin, margins) : 0;
    return Split{first, destination - first, true};
}

} // namespace

void CXTPSkinImage::PaintImage(HDC dc, const RECT& destination, const RECT& source,
                               const RECT& sizingMargins, COLORREF transparentColor, int sizingType,
                               bool borderOnly) {
    // Both checks come before any arithmetic is done on the coordinates.
    if (!IsSaneRect(destination) || !IsSaneRect(source))
        return;
    const RECT margins = SaneMargins(sizingMargins);
    // A source shorter than its top and bottom margins together has no room for them, so nothing
    // is drawn.
    if (!m_bitmap || RectHeight(source) < margins.top + margins.bottom)
        return;
    if (FillFromSolidArea(dc, destination, source, transparentColor))
        return;
    // Alpha images ignore the transparent colour and are blended instead.
    if (transparentColor == NoTransparentColor || m_alpha)
        DrawNinePieces(dc, destination, source, margins, sizingType, borderOnly);
    else
        PaintWithColorKey(dc, destination, source, margins, transparentColor, sizingType,
                          borderOnly);
}

// Reflects a rectangle across the image's width. Example: with width 100, {10,0,30,5} becomes
// {70,0,90,5}.
RECT CXTPSkinImage::MirroredRect(const RECT& rect) const {
    return RECT{m_size.cx - rect.right, rect.top, m_size.cx - rect.left, rect.bottom};
}

// The recorded colour is compared with the key before filtering, while the fill uses the filtered
// colour. An opaque image fills unless the area is the key colour, and then draws nothing. An
// alpha image draws nothing for an area whose pixel value is zero and fills only fully opaque
// areas. Any other alpha returns false and goes to the normal copy.
bool CXTPSkinImage::FillFromSolidArea(HDC dc, const RECT& destination, const RECT& source,
                                      COLORREF transparentColor) const {
    const SOLIDRECT* solid = FindSolidArea(source);
    if (!solid)
        return false;
    const COLORREF recorded = solid->clr & 0x00FFFFFF;
    COLORREF color = recorded;
    if (m_manager)
        m_manager->FilterColor(color);
    if (!m_alpha) {
        if (recorded != transparentColor)
            FillSolid(dc, destination, color);
        return true;
    }
    if (solid->clr == 0)
        return true;
    if (solid->clr >> 24 != 255)
        return false;
    FillSolid(dc, destination, color);
    return true;
}

// Only alpha images have their pixels flipped; opaque ones are mirrored through the image
// context's layout. The wanted state is compared with m_mirrored, so pixels flip only when the
// state changes, and flip back when a later context no longer wants them mirrored. GdiFlush lets
// pending drawing finish before the pixels are touched directly.
void CXTPSkinImage::MirrorForLayout(HDC dc) {
    if (!m_alpha)
        return;
    // A flip is needed exactly when the blending copy's own right-to-left mirroring disagrees with
    // whether this image may be mirrored.
    const bool flip =
        IsRightToLeft(dc) && m_mirrorImage != ImageCopies::BlendMirrorsOnRightToLeft();
    if (flip == m_mirrored)
        return;
    int width = 0;
    int height = 0;
    GdiFlush();
    if (DWORD* pixels = DibSection::PixelsOf(m_bitmap.Get(), width, height)) {
        FlipRows(pixels, width, height);
        m_mirrored = flip;
    }
}

DWORD CXTPSkinImage::ImageLayoutFor(HDC dc) const {
    // An opaque image is mirrored by the copy itself when its context and the
    // destination differ in layout.
    return !m_alpha && IsRightToLeft(dc) && !m_mirrorImage ? LAYOUT_RTL : 0;
}

void CXTPSkinImage::DrawNinePieces(HDC dc, const RECT& destination, const RECT& source,
                                   const RECT& sizingMargins, int sizingType, bool borderOnly) {
    // The same check as in PaintImage, since PaintThroughCanvas reaches this method directly.
    if (!m_bitmap || RectHeight(source) < sizingMargins.top + sizingMargins.bottom)
        return;
    // Filtering comes before the bitmap is selected because it may replace m_bitmap with a 32-bit
    // copy.
    ApplyColorFilters(NoTransparentColor);
    // COLORONCOLOR drops rows and columns rather than blending them when stretching.
    SetStretchBltMode(dc, COLORONCOLOR);
    if (IsEmptyRect(destination))
        return;
    MirrorForLayout(dc);
    MemoryDC imageDC(CreateCompatibleDC(dc));
    if (!imageDC)
        return;
    SelectedObject selected(imageDC.Get(), m_bitmap.Get());
    // Only an opaque image that must not be mirrored gets a right-to-left image context. It then
    // matches the destination's layout, so the copy does not mirror it.
    SetLayout(imageDC.Get(), ImageLayoutFor(dc));

    // Flipped pixels hold the frame mirrored, so its margins change sides.
    const RECT imageSource = m_mirrored ? MirroredRect(source) : source;
    RECT margins = sizingMargins;
    if (m_mirrored)
        std::swap(margins.left, margins.right);
    // Tiling applies only with ST_TILE; ST_TRUESIZE and ST_STRETCH both copy each piece stretched
    // to its destination here.
    Tiling tiling;
    tiling.across = tiling.down = sizingType == ST_TILE;
    // With no margins the whole frame is drawn as one piece.
    if (margins.left == 0 && margins.top == 0 && margins.right == 0 && margins.bottom == 0) {
        DrawPiece(dc, imageDC.Get(), destination, imageSource, tiling);
        return;
    }
    DrawNineGrid(dc, imageDC.Get(), destination, imageSource, margins, tiling, borderOnly);
}

std::array<CXTPSkinImage::Piece, 9> CXTPSkinImage::CutNineGrid(const RECT& destination,
                                                               const RECT& source,
                                                               const RECT& margins,
                                                               Tiling tiling) {
    Split rows =
        SplitLength(RectHeight(destination), RectHeight(source), margins.top, margins.bottom);
    // When rows are shared proportionally, the bottom part grows by one where its parity differs
    // from the bottom margin's, and the edges stop tiling. Example: destination 6 with margins 4
    // and 4 gives 3 and 3; 3 is odd and 4 even, so the bottom becomes 4 and overlaps the top by
    // one row, which PaintKeyedPieces watches for.
    if (rows.proportional) {
        if (rows.last > 0 && (rows.last & 1) != (margins.bottom & 1))
            ++rows.last;
        tiling.down = false;
    }
    const Split columns =
        SplitLength(RectWidth(destination), RectWidth(source), margins.left, margins.right);
    if (columns.proportional)
        tiling.across = false;

    // The lines between the pieces, outer edges included, in destination and source.
    const LONG destinationX[] = {destination.left, destination.left + columns.first,
                                 destination.right - columns.last, destination.right};
    const LONG destinationY[] = {destination.top, destination.top + rows.first,
                                 destination.bottom - rows.last, destination.bottom};
    // The source lines always use the margins as given, so a proportional split squeezes the
    // margin pieces into their shared space.
    const LONG sourceX[] = {source.left, source.left + margins.left, source.right - margins.right,
                            source.right};
    const LONG sourceY[] = {source.top, source.top + margins.top, source.bottom - margins.bottom,
                            source.bottom};
    // Row by row from the top left; corners are never tiled.
    std::array<Piece, 9> pieces{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool corner = row != 1 && column != 1;
            pieces[size_t(row * 3 + column)] =
                Piece{{destinationX[column], destinationY[row], destinationX[column + 1],
                       destinationY[row + 1]},
                      {sourceX[column], sourceY[row], sourceX[column + 1], sourceY[row + 1]},
                      corner ? Tiling{} : tiling};
        }
    }
    return pieces;
}

void CXTPSkinImage::DrawNineGrid(HDC dc, HDC imageDC, const RECT& destination, const RECT& source,
                                 const RECT& margins, Tiling tiling, bool borderOnly) const {
    const std::array<Piece, 9> pieces = CutNineGrid(destination, source, margins, tiling);
    for (size_t index = 0; index < pieces.size(); ++index) {
        // With borderOnly the middle piece is skipped and only the eight border pieces are drawn.
        if (index == MiddlePiece && borderOnly)
            continue;
        DrawPiece(dc, imageDC, pieces[index].destination, pieces[index].source,
                  pieces[index].tiling);
    }
}

void CXTPSkinImage::DrawPiece(HDC dc, HDC imageDC, const RECT& destination, const RECT& source,
                              Tiling tiling) const {
    if (IsEmptyRect(destination) || IsEmptyRect(source))
        return;
    // Solid areas are recorded in the image's own orientation, so a source taken from flipped
    // pixels is mirrored back for the lookup.
    if (FillFromSolidArea(dc, destination, m_mirrored ? MirroredRect(source) : source,
                          NoTransparentColor))
        return;
    if (!tiling.across && !tiling.down) {
        CopyPiece(dc, imageDC, destination, source);
        return;
    }
    const int sourceWidth = RectWidth(source), sourceHeight = RectHeight(source);
    // A one-pixel-wide or one-pixel-high source that already matches the destination in the other
    // dimension is stretched in one copy instead of tiled. Example: a 1x20 source into a 300x20
    // edge is one StretchBlt instead of 300 tiles.
    const bool stretchColumn =
        sourceWidth == 1 && (sourceHeight == 1 || sourceHeight == RectHeight(destination));
    const bool stretchRow =
        sourceHeight == 1 && (sourceWidth == 1 || sourceWidth == RectWidth(destination));
    if (stretchColumn || stretchRow)
        CopyPiece(dc, imageDC, destination, source);
    else
        DrawTiles(dc, imageDC, destination, source, tiling);
}

void CXTPSkinImage::DrawTiles(HDC dc, HDC imageDC, const RECT& destination, const RECT& source,
                              Tiling tiling) const {
    const RECT& d = destination;
    // Along a direction that is not tiled, the step is the whole destination and the source is
    // stretched into it. A tiled source at least as large as the destination is cropped to it.
    const int stepWidth =
        tiling.across && RectWidth(source) < RectWidth(d) ? RectWidth(source) : RectWidth(d);
    const int stepHeight =
        tiling.down && RectHeight(source) < RectHeight(d) ? RectHeight(source) : RectHeight(d);
    // Only the tiles that can show are copied, however large the destination.
    RECT visible{};
    if (GetClipBox(dc, &visible) == ERROR || !IntersectRect(&visible, &visible, &d))
        return;
    // The first tile is snapped back to the grid that starts at the destination's corner, so tiles
    // line up wherever the clip box lies. Example: left 0, step 16 and visible left 40 give firstX
    // = 32.
    const int firstX = d.left + (visible.left - d.left) / stepWidth * stepWidth;
    const int firstY = d.top + (visible.top - d.top) / stepHeight * stepHeight;
    for (int x = firstX; x < visible.right; x += stepWidth) {
        for (int y = firstY; y < visible.bottom; y += stepHeight) {
            RECT tile{x, y, x + stepWidth, y + stepHeight};
            RECT piece = source;
            if (tiling.down) {
                piece.bottom = piece.top + std::min(stepHeight, RectHeight(source));
                // The last tile is cut at the destination's edge, and its source by the same
                // amount, so it is cropped rather than squeezed.
                const int overhang = std::max<LONG>(0, tile.bottom - d.bottom);
                tile.bottom -= overhang;
                piece.bottom -= overhang;
            }
            if (tiling.across) {
                piece.right = piece.left + std::min(stepWidth, RectWidth(source));
                const int overhang = std::max<LONG>(0, tile.right - d.right);
                tile.right -= overhang;
                piece.right -= overhang;
            }
            CopyPiece(dc, imageDC, tile, piece);
        }
    }
}

void CXTPSkinImage::CopyPiece(HDC dc, HDC imageDC, const RECT& destination,
                              const RECT& source) const {
    // Alpha images always go through the blend; opaque ones use BitBlt at equal size and
    // StretchBlt otherwise.
    if (m_alpha) {
        ImageCopies::BlendAlpha(dc, destination, imageDC, source);
    } else if (RectWidth(destination) == RectWidth(source) &&
               RectHeight(destination) == RectHeight(source)) {
        BitBlt(dc, destination.left, destination.top, RectWidth(destination),
               RectHeight(destination), imageDC, source.left, source.top, SRCCOPY);
    } else {
        StretchBlt(dc, destination.left, destination.top, RectWidth(destination),
                   RectHeight(destination), imageDC, source.left, source.top, RectWidth(source),
                   RectHeight(source), SRCCOPY);
    }
}

void CXTPSkinImage::PaintWithColorKey(HDC dc, const RECT& destination, const RECT& source,
                                      const RECT& sizingMargins, COLORREF transparentColor,
                                      int sizingType, bool borderOnly) {
    // The key colour is exempt from filtering so that key pixels still match it afterwards.
    ApplyColorFilters(transparentColor);
    if (!PaintKeyedPieces(dc, destination, source, sizingMargins, transparentColor, sizingType,
                          borderOnly))
        PaintThroughCanvas(dc, destination, source, sizingMargins, transparentColor, sizingType,
                           borderOnly);
}

bool CXTPSkinImage::PaintKeyedPieces(HDC dc, const RECT& destination, const RECT& source,
                                     const RECT& sizingMargins, COLORREF transparentColor,
                                     int sizingType, bool borderOnly) {
    // A right-to-left context mirrors the canvas as a whole, and pieces that
    // overlap let a later key cut through an earlier piece: both keep the one
    // canvas.
    if (IsRightToLeft(dc) || IsEmptyRect(destination))
        return false;
    Tiling tiling;
    tiling.across = tiling.down = sizingType == ST_TILE;
    std::array<Piece, 9> pieces{};
    if (sizingMargins.left == 0 && sizingMargins.top == 0 && sizingMargins.right == 0 &&
        sizingMargins.bottom == 0) {
        // With no margins only the middle slot is used, and borderOnly is cleared so that this
        // single piece is still drawn.
        pieces[MiddlePiece] = Piece{destination, source, tiling};
        borderOnly = false;
    } else {
        pieces = CutNineGrid(destination, source, sizingMargins, tiling);
        // The left and right edges, or the top and bottom ones, overlap after a proportional
        // split; such a grid goes to the one canvas.
        if (pieces[3].destination.right > pieces[5].destination.left ||
            pieces[1].destination.bottom > pieces[7].destination.top)
            return false;
    }
    unsigned keyed = 0;
    if (!FindKeyedPieces(pieces, source, sizingMargins, transparentColor, keyed))
        return false;
    MemoryDC imageDC(CreateCompatibleDC(dc));
    if (!imageDC)
        return false;
    SelectedObject selected(imageDC.Get(), m_bitmap.Get());
    SetLayout(imageDC.Get(), 0);
    // The previous stretch mode is restored at the end, unless SetStretchBltMode returned zero.
    const int stretchMode = SetStretchBltMode(dc, COLORONCOLOR);
    for (size_t index = 0; index < pieces.size(); ++index) {
        const Piece& piece = pieces[index];
        if (index == MiddlePiece && borderOnly)
            continue;
        // Bit positions follow the piece order, so bit 4 is the middle piece.
        if (keyed & (1u << index))
            PaintPieceThroughCanvas(dc, imageDC.Get(), piece, transparentColor);
        else
            DrawPiece(dc, imageDC.Get(), piece.destination, piece.source, piece.tiling);
    }
    if (stretchMode)
        SetStretchBltMode(dc, stretchMode);
    return true;
}

bool CXTPSkinImage::FindKeyedPieces(const std::array<Piece, 9>& pieces, const RECT& source,
                                    const RECT& margins, COLORREF transparentColor,
                                    unsigned& keyed) {
    // The cache is searched linearly on source, margins and colour. It gains one entry for each
    // new combination until the pixels change.
    for (const KeyedPieces& known : m_keyedPieces)
        if (EqualRect(&known.source, &source) && EqualRect(&known.margins, &margins) &&
            known.transparentColor == transparentColor) {
            keyed = known.keyed;
            return true;
        }
    std::vector<DWORD> pixels;
    try {
        if (!DibSection::ReadPixels(m_bitmap.Get(), m_size.cx, m_size.cy, pixels))
            return false;
        // Pixels are matched on their low 24 bits against the key built with alpha 0.
        const DWORD key = DibSection::ToPixel(transparentColor, 0);
        const RECT image{0, 0, m_size.cx, m_size.cy};
        keyed = 0;
        for (size_t index = 0; index < pieces.size(); ++index) {
            const RECT& piece = pieces[index].source;
            if (IsEmptyRect(piece))
                continue;
            // Pixels outside the image are whatever the copy leaves: only the
            // canvas treats them as the key does.
            RECT inside{};
            // A piece that reaches outside the image counts as keyed without being read, which
            // also keeps the row reads inside the pixel buffer.
            bool found = !IntersectRect(&inside, &piece, &image) || !EqualRect(&inside, &piece);
            for (LONG y = piece.top; y < piece.bottom && !found; ++y) {
                const DWORD* row = pixels.data() + size_t(y) * size_t(m_size.cx);
                found = std::any_of(row + piece.left, row + piece.right,
                                    [key](DWORD pixel) { return (pixel & 0x00FFFFFF) == key; });
            }
            if (found)
                keyed |= 1u << index;
        }
        m_keyedPieces.push_back(KeyedPieces{source, margins, transparentColor, keyed});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CXTPSkinImage::PaintPieceThroughCanvas(HDC dc, HDC imageDC, const Piece& piece,
                                            COLORREF transparentColor) const {
    // The canvas matches the piece's destination and starts filled with the key, so any pixel the
    // copy leaves unset drops out in the transparent copy.
    const int width = RectWidth(piece.destination), height = RectHeight(piece.destination);
    if (width <= 0 || height <= 0)
        return;
    DWORD* pixels = nullptr;
    BitmapHandle canvas(DibSection::Create32(width, height, &pixels));
    MemoryDC canvasDC(CreateCompatibleDC(dc));
    if (!canvas || !canvasDC)
        return;
    const DWORD key = DibSection::ToPixel(transparentColor, 0);
    const size_t count = size_t(width) * size_t(height);
    std::fill(pixels, pixels + count, key);
    SelectedObject selected(canvasDC.Get(), canvas.Get());
    SetLayout(canvasDC.Get(), 0);
    SetStretchBltMode(canvasDC.Get(), COLORONCOLOR);
    // DrawPiece tiles or stretches into the canvas just as it would into the context.
    DrawPiece(canvasDC.Get(), imageDC, RECT{0, 0, width, height}, piece.source, piece.tiling);
    // GdiFlush makes the copies land before the pixels are edited directly.
    GdiFlush();
    // The key is matched on colour alone, whatever alpha bytes the copies left.
    for (size_t i = 0; i < count; ++i)
        pixels[i] &= 0x00FFFFFF;
    ImageCopies::CopyTransparent(dc, piece.destination, canvasDC.Get(), RECT{0, 0, width, height},
                                 transparentColor);
}

void CXTPSkinImage::PaintThroughCanvas(HDC dc, const RECT& destination, const RECT& source,
                                       const RECT& sizingMargins, COLORREF transparentColor,
                                       int sizingType, bool borderOnly) {
    // The whole destination is drawn into one canvas through DrawNinePieces, which also filters
    // and mirrors, and is then copied out with the key.
    const int width = RectWidth(destination), height = RectHeight(destination);
    DWORD* pixels = nullptr;
    BitmapHandle canvas(DibSection::Create32(width, height, &pixels));
    MemoryDC canvasDC(CreateCompatibleDC(dc));
    if (!canvas || !canvasDC)
        return;
    const DWORD key = DibSection::ToPixel(transparentColor, 0);
    const size_t count = size_t(width) * size_t(height);
    // Prefilling with the key makes every pixel the grid leaves undrawn, including a skipped
    // middle, transparent in the final copy.
    std::fill(pixels, pixels + count, key);
    {
        SelectedObject selected(canvasDC.Get(), canvas.Get());
        SetLayout(canvasDC.Get(), 0);
        DrawNinePieces(canvasDC.Get(), RECT{0, 0, width, height}, source, sizingMargins, sizingType,
                       borderOnly);
    }
    GdiFlush();
    // The key is matched on colour alone, whatever alpha bytes the copies left.
    for (size_t i = 0; i < count; ++i)
        pixels[i] &= 0x00FFFFFF;
    // The copy below mirrors on a right-to-left destination; an image that may
    // not be mirrored is turned round first to cancel that.
    if (IsRightToLeft(dc) && !m_mirrorImage)
        FlipRows(pixels, width, height);
    // The canvas is selected again for the final copy because the earlier selection ended with its
    // block.
    SelectedObject selected(canvasDC.Get(), canvas.Get());
    ImageCopies::CopyTransparent(dc, destination, canvasDC.Get(), RECT{0, 0, width, height},
                                 transparentColor);
}
