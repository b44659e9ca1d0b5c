#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "framework/ScopedHandle.h"

class SkinManagerServices;

// A rectangle of an image, in image coordinates, whose pixels all have one
// value: the colour in the low 24 bits and, for alpha images, the alpha byte
// in the top 8 bits.
struct SOLIDRECT {
    RECT rc;
    COLORREF clr;
};

// One bitmap of a skin: a strip of frames, one per state, that drawing cuts
// into nine pieces by the sizing margins and copies, stretches or tiles into a
// destination rectangle.
class CXTPSkinImage {
public:
    // The transparent colour of a drawing that has none.
    static constexpr COLORREF NoTransparentColor = COLORREF(-1);

    // The manager answers the colour filters and, through its schema, whether
    // 32-bit images are premultiplied when loaded. It outlives the image.
    explicit CXTPSkinImage(SkinManagerServices* manager);
    virtual ~CXTPSkinImage();
    CXTPSkinImage(const CXTPSkinImage&) = delete;
    CXTPSkinImage& operator=(const CXTPSkinImage&) = delete;

    // A PNG or BMP file.
    bool LoadFromFile(const wchar_t* path);
    // A resource of type "PNG", else one of type RT_BITMAP, of that name.
    bool LoadFromResource(HMODULE module, const wchar_t* resourceName);

    int GetWidth() const { return m_size.cx; }
    int GetHeight() const { return m_size.cy; }
    bool IsAlpha() const { return m_alpha; }
    HBITMAP GetBitmap() const { return m_bitmap.Get(); }

    // From the MIRRORIMAGE property, set before every drawing.
    void SetMirrorImage(bool mirrorImage) { m_mirrorImage = mirrorImage; }

    // Finds the frames and frame pieces of one colour, so that drawing fills
    // them instead of copying. Effective once per image.
    void AnalyseSolidAreas(int imageCount, bool horizontalLayout, const RECT& sizingMargins);
    const std::vector<SOLIDRECT>& GetSolidAreas() const { return m_solidAreas; }

    // Draws the source frame into the destination, cut into nine pieces by
    // the sizing margins (left, top, right and bottom widths). sizingType is
    // ST_TRUESIZE, ST_STRETCH or ST_TILE.
    void PaintImage(HDC dc, const RECT& destination, const RECT& source, const RECT& sizingMargins,
                    COLORREF transparentColor, int sizingType, bool borderOnly);

private:
    struct Tiling {
        bool across = false;
        bool down = false;
    };
    // One of the nine pieces that the margins cut a frame and its destination into.
    struct Piece {
        RECT destination;
        RECT source;
        Tiling tiling;
    };
    static constexpr size_t MiddlePiece = 4;

    bool LoadPng(const void* data, size_t size);
    // Parsed here rather than by the platform, whose loader trusts the headers.
    bool LoadBitmapFile(const std::vector<BYTE>& bytes);
    bool FinishLoad(HBITMAP bitmap, bool alpha);
    bool PremultiplyWanted() const;
    // Passes every pixel except those of the exempt colour through the
    // manager's colour filters, once.
    void ApplyColorFilters(COLORREF exemptColor);

    void AnalyseFrame(const std::vector<DWORD>& pixels, int frameTop, int frameBottom,
                      const RECT& margins);
    bool RecordIfSolid(const std::vector<DWORD>& pixels, const RECT& area);
    const SOLIDRECT* FindSolidArea(const RECT& source) const;
    // True when a solid area holding the source (in the image's own
    // orientation) answered the drawing, by filling or by drawing nothing.
    bool FillFromSolidArea(HDC dc, const RECT& destination, const RECT& source,
                           COLORREF transparentColor) const;

    // Margins of a skin are the author's word: negative ones count as 0 and
    // absurd ones are cut down to what no image or screen exceeds.
    static RECT SaneMargins(const RECT& margins);
    RECT MirroredRect(const RECT& rect) const;
    void MirrorForLayout(HDC dc);
    DWORD ImageLayoutFor(HDC dc) const;
    void DrawNinePieces(HDC dc, const RECT& destination, const RECT& source,
                        const RECT& sizingMargins, int sizingType, bool borderOnly);
    // The corners, edges and middle of the frame that the margins cut out, row
    // by row from the top left.
    static std::array<Piece, 9> CutNineGrid(const RECT& destination, const RECT& source,
                                            const RECT& margins, Tiling tiling);
    void DrawNineGrid(HDC dc, HDC imageDC, const RECT& destination, const RECT& source,
                      const RECT& margins, Tiling tiling, bool borderOnly) const;
    void DrawPiece(HDC dc, HDC imageDC, const RECT& destination, const RECT& source,
                   Tiling tiling) const;
    void DrawTiles(HDC dc, HDC imageDC, const RECT& destination, const RECT& source,
                   Tiling tiling) const;
    void CopyPiece(HDC dc, HDC imageDC, const RECT& destination, const RECT& source) const;
    void PaintWithColorKey(HDC dc, const RECT& destination, const RECT& source,
                           const RECT& sizingMargins, COLORREF transparentColor, int sizingType,
                           bool borderOnly);
    // Copies the pieces without the transparent colour straight into the
    // context and only the others through a canvas of their own. False when
    // the drawing must go through one canvas of the whole destination.
    bool PaintKeyedPieces(HDC dc, const RECT& destination, const RECT& source,
                          const RECT& sizingMargins, COLORREF transparentColor, int sizingType,
                          bool borderOnly);
    void PaintThroughCanvas(HDC dc, const RECT& destination, const RECT& source,
                            const RECT& sizingMargins, COLORREF transparentColor, int sizingType,
                            bool borderOnly);
    void PaintPieceThroughCanvas(HDC dc, HDC imageDC, const Piece& piece,
                                 COLORREF transparentColor) const;
    // One bit per piece (row by row) that holds the transparent colour; found
    // once per frame, margins and colour. False when the pixels cannot be read.
    bool FindKeyedPieces(const std::array<Piece, 9>& pieces, const RECT& source,
                         const RECT& margins, COLORREF transparentColor, unsigned& keyed);

    SkinManagerServices* m_manager;
    BitmapHandle m_bitmap;
    bool m_alpha = false;
    bool m_mirrorImage = true;
    bool m_mirrored = false;
    bool m_filtered = false;
    bool m_analysed = false;
    SIZE m_size{};
    std::vector<SOLIDRECT> m_solidAreas;
    struct KeyedPieces {
        RECT source;
        RECT margins;
        COLORREF transparentColor;
        unsigned keyed;
    };
    // Forgotten whenever the pixels change.
    std::vector<KeyedPieces> m_keyedPieces;
};
