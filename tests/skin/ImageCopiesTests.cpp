/*
 * Checks the software image copies against the GDI calls AlphaBlend and TransparentBlt. Each case
 * paints two canvases alike, then copies the same source rectangle into both, once by the platform
 * call and once by the ImageCopies function, and compares them channel by channel. Source builds
 * 32-bit pixels that are either premultiplied or colour-keyed, and keeps its bitmap selected into
 * a memory DC for as long as it lives. The case table covers offsets, uneven enlargement and a
 * right-to-left layout. Further tests check that empty rectangles draw nothing and that the
 * non-software entry points give the platform's result.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "skin/DibSection.h"
#include "skin/ImageCopies.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/ImageTestFiles.h"

namespace {

// A 32-bit source with premultiplied pixels of every kind of alpha.
class Source {
public:
    // With alpha, pixel i gets alpha (i*53)%256, so the levels spread over the whole range. Each
    // colour channel is then scaled by alpha/255 to make it premultiplied, as AlphaBlend expects
    // with AC_SRC_ALPHA. For i=1 the alpha is 53, and a channel of 200 becomes 200*53/255 = 41.
    Source(int width, int height, bool withAlpha) : m_dc(CreateCompatibleDC(nullptr)) {
        DWORD* bits = nullptr;
        m_bitmap.Reset(DibSection::Create32(width, height, &bits));
        for (int i = 0; i < width * height; ++i) {
            const DWORD alpha = withAlpha ? DWORD((i * 53) % 256) : 0;
            const DWORD color = DWORD(i * 0x0B0D11) & 0x00FFFFFF;
            bits[i] = withAlpha ? DibSection::ToPixel(0, alpha) |
                                      (((color >> 16 & 0xFF) * alpha / 255) << 16) |
                                      (((color >> 8 & 0xFF) * alpha / 255) << 8) |
                                      ((color & 0xFF) * alpha / 255)
                                : color;
        }
        // Every fourth pixel has the key colour.
        if (!withAlpha)
            for (int i = 0; i < width * height; i += 4)
                bits[i] = 0x00FF00FF;
        // The previous object is kept so that the destructor can put it back. A bitmap still
        // selected into a DC cannot be deleted, and m_bitmap is released only after the destructor
        // body runs.
        m_previous = SelectObject(m_dc.Get(), m_bitmap.Get());
    }
    ~Source() { SelectObject(m_dc.Get(), m_previous); }
    HDC Dc() const { return m_dc.Get(); }

private:
    MemoryDC m_dc;
    BitmapHandle m_bitmap;
    HGDIOBJ m_previous = nullptr;
};

// Fills a canvas pixel by pixel with a gradient, so both copies in a case start from the same
// uneven background. RGB keeps only the low byte of each argument.
void Paint(Canvas& canvas) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            SetPixel(canvas.Dc(), x, y, RGB(x * 7, 0xFF - y * 5, (x * y) & 0xFF));
}

// Both copies start from the same pixels and the same layout.
void PaintAlike(Canvas& platform, Canvas& software, DWORD layout) {
    // Painting comes before SetLayout, so the pixels are set in left-to-right coordinates and come
    // out the same in both canvases whatever the layout of the case.
    for (Canvas* canvas : {&platform, &software}) {
        Paint(*canvas);
        SetLayout(canvas->Dc(), layout);
    }
}

struct CopyCase {
    const char* name;
    RECT destination;
    RECT source;
    DWORD layout;
};

// Each destination fits the 30 by 22 canvases and each source fits the 12 by 9 source. The uneven
// case stretches 5 columns to 13 and 3 rows to 7, ratios that are not whole numbers, so the
// rounding of source positions gets exercised.
const CopyCase Cases[] = {
    {"same size", {0, 0, 12, 9}, {0, 0, 12, 9}, 0},
    {"offsets", {3, 2, 10, 8}, {4, 1, 11, 7}, 0},
    {"enlarged", {1, 1, 27, 19}, {0, 0, 5, 3}, 0},
    {"enlarged unevenly", {0, 0, 13, 7}, {2, 2, 7, 5}, 0},
    {"right to left", {2, 1, 11, 8}, {1, 1, 10, 8}, LAYOUT_RTL},
};

BOOL PlatformBlend(HDC destinationDC, const RECT& d, HDC sourceDC, const RECT& s) {
    // SourceConstantAlpha 255 together with AC_SRC_ALPHA makes AlphaBlend use only the per-pixel
    // premultiplied alpha of the source.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return AlphaBlend(destinationDC, d.left, d.top, d.right - d.left, d.bottom - d.top, sourceDC,
                      s.left, s.top, s.right - s.left, s.bottom - s.top, blend);
}

BOOL PlatformTransparent(HDC destinationDC, const RECT& d, HDC sourceDC, const RECT& s) {
    return TransparentBlt(destinationDC, d.left, d.top, d.right - d.left, d.bottom - d.top,
                          sourceDC, s.left, s.top, s.right - s.left, s.bottom - s.top,
                          RGB(0xFF, 0, 0xFF));
}

// Takes its size from the first canvas, so both canvases must be the same size. Returns the
// largest absolute difference in any red, green or blue value at any pixel.
int LargestChannelDifference(const Canvas& first, const Canvas& second) {
    int largest = 0;
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x) {
            const COLORREF a = first.At(x, y), b = second.At(x, y);
            largest = std::max({largest, std::abs(GetRValue(a) - GetRValue(b)),
                                std::abs(GetGValue(a) - GetGValue(b)),
                                std::abs(GetBValue(a) - GetBValue(b))});
        }
    return largest;
}

} // namespace

TEST(ImageCopiesTest, SoftwareBlendMatchesThePlatformBlend) {
    Source source(12, 9, true);
    for (const CopyCase& test : Cases) {
        SCOPED_TRACE(test.name);
        Canvas platform(30, 22, 0), software(30, 22, 0);
        PaintAlike(platform, software, test.layout);
        ASSERT_TRUE(PlatformBlend(platform.Dc(), test.destination, source.Dc(), test.source));
        ASSERT_TRUE(ImageCopies::SoftwareBlendAlpha(software.Dc(), test.destination, source.Dc(),
                                                    test.source));
        // A difference of one allows for rounding in the blend arithmetic, whereas the colour-key
        // copy below must match exactly.
        EXPECT_LE(LargestChannelDifference(platform, software), 1);
    }
}

TEST(ImageCopiesTest, SoftwareColourKeyCopyMatchesThePlatformCopy) {
    Source source(12, 9, false);
    for (const CopyCase& test : Cases) {
        SCOPED_TRACE(test.name);
        Canvas platform(30, 22, 0), software(30, 22, 0);
        PaintAlike(platform, software, test.layout);
        ASSERT_TRUE(PlatformTransparent(platform.Dc(), test.destination, source.Dc(), test.source));
        ASSERT_TRUE(ImageCopies::SoftwareCopyTransparent(
            software.Dc(), test.destination, source.Dc(), test.source, RGB(0xFF, 0, 0xFF)));
        EXPECT_EQ(LargestChannelDifference(platform, software), 0);
    }
}

TEST(ImageCopiesTest, EmptyRectanglesCopyNothing) {
    Source source(4, 4, true);
    Canvas canvas(8, 8, RGB(1, 2, 3));
    // Here the destination is zero columns wide, and the source below is empty in both directions.
    // Each call must return FALSE and leave the canvas in its fill colour.
    EXPECT_FALSE(
        ImageCopies::BlendAlpha(canvas.Dc(), RECT{2, 2, 2, 6}, source.Dc(), RECT{0, 0, 4, 4}));
    EXPECT_FALSE(ImageCopies::SoftwareCopyTransparent(canvas.Dc(), RECT{0, 0, 4, 4}, source.Dc(),
                                                      RECT{1, 1, 1, 1}, 0));
    EXPECT_FALSE(canvas.HasOtherThan(RGB(1, 2, 3)));
}

TEST(ImageCopiesTest, ThePlatformCopiesAreUsedWhereTheyWork) {
    // Shrinking 13 columns to 5: the platform and the software copies pick
    // different source columns, which tells which one drew.
    for (bool withAlpha : {true, false}) {
        SCOPED_TRACE(withAlpha ? "blend" : "colour key");
        Source source(13, 1, withAlpha);
        const RECT destination{0, 0, 5, 1}, sourceRect{0, 0, 13, 1};
        Canvas platform(5, 1, 0), chosen(5, 1, 0), software(5, 1, 0);
        if (withAlpha) {
            ASSERT_TRUE(PlatformBlend(platform.Dc(), destination, source.Dc(), sourceRect));
            ASSERT_TRUE(ImageCopies::BlendAlpha(chosen.Dc(), destination, source.Dc(), sourceRect));
            ASSERT_TRUE(ImageCopies::SoftwareBlendAlpha(software.Dc(), destination, source.Dc(),
                                                        sourceRect));
        } else {
            const COLORREF key = RGB(0xFF, 0, 0xFF);
            ASSERT_TRUE(PlatformTransparent(platform.Dc(), destination, source.Dc(), sourceRect));
            ASSERT_TRUE(ImageCopies::CopyTransparent(chosen.Dc(), destination, source.Dc(),
                                                     sourceRect, key));
            ASSERT_TRUE(ImageCopies::SoftwareCopyTransparent(software.Dc(), destination,
                                                             source.Dc(), sourceRect, key));
        }
        // This check first proves that the shrink tells the two copies apart; without it, a match
        // with the platform would not show which copy drew.
        ASSERT_GT(LargestChannelDifference(platform, software), 0);
        EXPECT_EQ(LargestChannelDifference(platform, chosen), 0);
    }
}
