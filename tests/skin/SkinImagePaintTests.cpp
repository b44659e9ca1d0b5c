/*
 * Tests how CXTPSkinImage paints a bitmap into a device context. Each test builds pixels in the
 * 0xAARRGGBB layout and uses Load to write them to a new bitmap file and load it. It then calls
 * PaintImage on a Canvas and compares each canvas pixel with the colour expected from the source
 * pixels. AnalyseSolidAreas runs before painting wherever a test checks recorded solid areas. The
 * fixture's SkinFixture is shared by every image a test loads, so a colour filter added to it
 * applies to that test's images.
 */
#include <gtest/gtest.h>

#include <vssym32.h>

#include <climits>
#include <memory>
#include <string>

#include "skin/DibSection.h"
#include "skin/SkinImage.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/ImageTestFiles.h"
#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinTestFiles.h"

namespace {

// Canvas fill colour; a pixel still this colour after painting was not drawn.
constexpr COLORREF Backdrop = RGB(0x12, 0x34, 0x56);
// Transparent key passed to PaintImage; MagentaPixel is the same colour as a source pixel.
constexpr COLORREF Magenta = RGB(0xFF, 0, 0xFF);
constexpr DWORD MagentaPixel = 0xFFFF00FF;

// Canvas::At returns COLORREF, so source pixels go through this before comparison.
COLORREF ColorOf(DWORD pixel) {
    return DibSection::ToColorRef(pixel);
}

// An image whose columns (or rows) fall into bands of one colour each.
Pixels Bands(int width, int height, const std::vector<std::pair<int, DWORD>>& bands,
             bool vertical) {
    // Rows are pushed top row first, so pixel (x, y) ends up at index y * width + x.
    Pixels pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Walks the bands, subtracting each length, until the position falls inside one. For
            // bands {2, a}, {4, b}, {4, c}, position 5 becomes 3 after the first band, and 3 < 4
            // picks b. A position beyond the summed lengths pushes nothing, so the bands must
            // cover the whole width or height.
            int position = vertical ? y : x;
            for (const auto& [length, color] : bands) {
                if (position < length) {
                    pixels.push_back(color);
                    break;
                }
                position -= length;
            }
        }
    return pixels;
}

class SkinImagePaintTest : public ::testing::Test {
protected:
    // Each call writes a fresh numbered file, so several images in one test never share a path.
    // The checks are EXPECT rather than ASSERT, so a failed write or load is reported but the
    // image is still returned.
    std::unique_ptr<CXTPSkinImage> Load(int width, int height, int bitCount, const Pixels& pixels) {
        const std::wstring path = folder.File(L"image" + std::to_wstring(++files) + L".bmp");
        EXPECT_TRUE(WriteFileBytes(path, MakeBitmapFile(width, height, bitCount, pixels)));
        auto image = std::make_unique<CXTPSkinImage>(&manager);
        EXPECT_TRUE(image->LoadFromFile(path.c_str()));
        return image;
    }

    // Passed to every image Load makes; tests add colour filters to it before loading.
    SkinFixture manager;
    TemporaryFolder folder;
    // Incremented before use, so the first file is image1.bmp.
    int files = 0;
};

} // namespace

TEST_F(SkinImagePaintTest, MarginsThatDoNotFitSplitTheDestinationInProportion) {
    const DWORD a = 0xFFFF0000, b = 0xFF00FF00, c = 0xFF0000FF;
    struct SplitCase {
        const char* name;
        bool vertical;
        RECT margins;
        int destinationLength;
        // Colour of each column (or row) of the destination.
        std::vector<DWORD> expected;
    };
    const SplitCase cases[] = {
        // Widths 2 and 4 into 3: MulDiv(3, 2, 6) = 1 and 2.
        {"across", false, RECT{2, 0, 4, 0}, 3, {a, c, c}},
        // Heights 2 and 4 into 5: 2 and 3, and the bottom grows to 4 to match
        // the parity of its margin, so it overlaps the top by one row.
        {"down", true, RECT{0, 2, 0, 4}, 5, {a, c, c, c, c}},
    };
    for (const SplitCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Source bands: two a, four b, four c. The margins of 2 and 4 cover the a band and the
        // last four c pixels, so b is squeezed out of the destination entirely.
        const Pixels pixels = test.vertical ? Bands(1, 10, {{2, a}, {4, b}, {4, c}}, true)
                                            : Bands(10, 1, {{2, a}, {4, b}, {4, c}}, false);
        const int width = test.vertical ? 1 : 10, height = test.vertical ? 10 : 1;
        auto image = Load(width, height, 24, pixels);
        // The canvas is one pixel thick across the axis not being split.
        const int canvasWidth = test.vertical ? 1 : test.destinationLength;
        const int canvasHeight = test.vertical ? test.destinationLength : 1;
        Canvas canvas(canvasWidth, canvasHeight, Backdrop);
        image->PaintImage(canvas.Dc(), canvas.Bounds(), RECT{0, 0, width, height}, test.margins,
                          CXTPSkinImage::NoTransparentColor, ST_STRETCH, false);
        // expected holds one colour per destination column or row, in order.
        for (int i = 0; i < test.destinationLength; ++i)
            EXPECT_EQ(test.vertical ? canvas.At(0, i) : canvas.At(i, 0), ColorOf(test.expected[i]))
                << i;
    }
}

TEST_F(SkinImagePaintTest, TileRepeatsTheEdgeAndCutsTheLastTile) {
    // Left and right margins 3 leave a top edge of 10 source columns; 31
    // destination columns leave 25 for it: tiles of 10, 10 and 5.
    const Pixels pixels = DistinctPixels(16, 3);
    // Three rows, so margins of 1 above and below leave one centre row, and all three rows are
    // checked.
    auto image = Load(16, 3, 24, pixels);
    Canvas canvas(31, 3, Backdrop);
    image->PaintImage(canvas.Dc(), canvas.Bounds(), RECT{0, 0, 16, 3}, RECT{3, 1, 3, 1},
                      CXTPSkinImage::NoTransparentColor, ST_TILE, false);
    // Source column is 3 + (x - 3) % 10. At x = 27 that gives 3 + 4 = 7, so the last tile shows
    // source columns 3 to 7: five columns.
    for (int y = 0; y < 3; ++y) {
        for (int x = 3; x < 28; ++x)
            EXPECT_EQ(canvas.At(x, y), ColorOf(pixels[size_t(y) * 16 + 3 + (x - 3) % 10]))
                << x << "," << y;
        // The right margin keeps its own three source columns, 13 to 15, mapped to destination 28
        // to 30.
        for (int x = 28; x < 31; ++x)
            EXPECT_EQ(canvas.At(x, y), ColorOf(pixels[size_t(y) * 16 + 13 + (x - 28)]));
    }
}

TEST_F(SkinImagePaintTest, OnePixelSourcesAreStretchedNotTiled) {
    const Pixels pixels = {0xFF102030, 0xFF405060, 0xFF708090};
    auto image = Load(3, 1, 24, pixels);
    // The source is one row high, so every one of the four destination rows must come from it by
    // stretching.
    Canvas canvas(12, 4, Backdrop);
    // The middle column, one pixel wide and as high as the source, fills the
    // destination's middle.
    image->PaintImage(canvas.Dc(), canvas.Bounds(), RECT{0, 0, 3, 1}, RECT{1, 0, 1, 0},
                      CXTPSkinImage::NoTransparentColor, ST_TILE, false);
    // Columns 1 to 10 on all four rows must be the middle source pixel, repeated rather than tiled
    // from elsewhere.
    EXPECT_EQ(canvas.CountOtherThan(RECT{1, 0, 11, 4}, ColorOf(pixels[1])), 0);
    EXPECT_EQ(canvas.CountOtherThan(RECT{0, 0, 1, 4}, ColorOf(pixels[0])), 0);
    EXPECT_EQ(canvas.CountOtherThan(RECT{11, 0, 12, 4}, ColorOf(pixels[2])), 0);
}

TEST_F(SkinImagePaintTest, SolidCentreIsRecordedAndFilledAndBorderOnlyLeavesIt) {
    // A 9 x 9 frame: a border 3 pixels wide of distinct colours round a
    // centre of one colour.
    Pixels pixels = DistinctPixels(9, 9);
    const DWORD centre = 0xFF336699;
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x)
            pixels[size_t(y) * 9 + x] = centre;
    auto image = Load(9, 9, 24, pixels);
    const RECT margins{3, 3, 3, 3};
    // One frame, not horizontal, with the same margins later used for painting. The area recorded
    // is exactly the centre the margins leave, with its colour.
    image->AnalyseSolidAreas(1, false, margins);
    const auto& solid = image->GetSolidAreas();
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].rc.left, 3);
    EXPECT_EQ(solid[0].rc.top, 3);
    EXPECT_EQ(solid[0].rc.right, 6);
    EXPECT_EQ(solid[0].rc.bottom, 6);
    EXPECT_EQ(solid[0].clr, ColorOf(centre));

    // Margins keep 3 pixels on each side, so on a 20 by 16 destination the centre is {3, 3, 17,
    // 13}. It is filled with the recorded colour, or left as backdrop when only the border is
    // drawn.
    for (bool borderOnly : {false, true}) {
        SCOPED_TRACE(borderOnly ? "border only" : "whole");
        Canvas canvas(20, 16, Backdrop);
        image->PaintImage(canvas.Dc(), canvas.Bounds(), RECT{0, 0, 9, 9}, margins,
                          CXTPSkinImage::NoTransparentColor, ST_STRETCH, borderOnly);
        EXPECT_EQ(
            canvas.CountOtherThan(RECT{3, 3, 17, 13}, borderOnly ? Backdrop : ColorOf(centre)), 0);
        // Corners still come from the source corners (indices 0 and 80) in both cases.
        EXPECT_EQ(canvas.At(0, 0), ColorOf(pixels[0]));
        EXPECT_EQ(canvas.At(19, 15), ColorOf(pixels[80]));
    }
}

TEST_F(SkinImagePaintTest, SolidFramesOfAStripAreFilledOrSkipped) {
    // Three frames one above the other: fully transparent, opaque red, and
    // translucent blue.
    Pixels pixels;
    for (DWORD color : {0x00000000u, 0xFFFF0000u, 0x800000FFu})
        for (int i = 0; i < 4 * 2; ++i)
            pixels.push_back(color);
    // 4 by 6 at 32 bits holds three frames of 4 by 2, stacked vertically.
    auto image = Load(4, 6, 32, pixels);
    ASSERT_TRUE(image->IsAlpha());
    // Three frames, vertical, no margins: each frame is checked as a whole.
    image->AnalyseSolidAreas(3, false, RECT{});
    ASSERT_EQ(image->GetSolidAreas().size(), 3u);
    // The transparent frame records 0; the red frame's colour keeps its alpha byte in the top of
    // the COLORREF.
    EXPECT_EQ(image->GetSolidAreas()[0].clr, 0u);
    EXPECT_EQ(image->GetSolidAreas()[1].clr, 0xFF0000FFu);

    struct FrameCase {
        int frame;
        COLORREF expected;
    };
    // The translucent frame is half blue over the backdrop: red 0x12 halves to 0x09, green 0x34 to
    // 0x1A, and blue 0x56 halves to 0x2B plus 0x80 from the blue, giving about 0xAA.
    for (const FrameCase& test : {FrameCase{0, Backdrop}, FrameCase{1, RGB(0xFF, 0, 0)},
                                  FrameCase{2, RGB(0x09, 0x1A, 0xAA)}}) {
        SCOPED_TRACE(test.frame);
        Canvas canvas(7, 5, Backdrop);
        image->PaintImage(canvas.Dc(), canvas.Bounds(),
                          RECT{0, test.frame * 2, 4, test.frame * 2 + 2}, RECT{},
                          CXTPSkinImage::NoTransparentColor, ST_STRETCH, false);
        // One sample is checked against the blend with a tolerance of 2 for rounding. Then every
        // canvas pixel must equal it, so the frame fills the canvas evenly.
        const COLORREF drawn = canvas.At(3, 2);
        EXPECT_LE(std::abs(GetRValue(drawn) - GetRValue(test.expected)), 2);
        EXPECT_LE(std::abs(GetGValue(drawn) - GetGValue(test.expected)), 2);
        EXPECT_LE(std::abs(GetBValue(drawn) - GetBValue(test.expected)), 2);
        EXPECT_EQ(canvas.CountOtherThan(canvas.Bounds(), drawn), 0);
    }
}

TEST_F(SkinImagePaintTest, HorizontalStripsOfSeveralFramesAreNotAnalysed) {
    auto image = Load(4, 2, 24, Pixels(8, 0xFF00FF00));
    // A horizontal strip of two frames gets no solid areas, though every pixel is the same.
    image->AnalyseSolidAreas(2, true, RECT{});
    EXPECT_TRUE(image->GetSolidAreas().empty());
    auto single = Load(4, 2, 24, Pixels(8, 0xFF00FF00));
    // The same pixels as one frame do get a solid area, so only the frame count differs.
    single->AnalyseSolidAreas(1, true, RECT{});
    EXPECT_EQ(single->GetSolidAreas().size(), 1u);
}

TEST_F(SkinImagePaintTest, MagentaKeyLeavesTheDestinationUntouched) {
    // A checkerboard of magenta and distinct colours, drawn at its own size
    // and stretched to twice its size.
    Pixels pixels = DistinctPixels(6, 4);
    // Pixels whose column plus row is even become the key, forming a checkerboard.
    for (size_t i = 0; i < pixels.size(); ++i)
        if ((i % 6 + i / 6) % 2 == 0)
            pixels[i] = MagentaPixel;
    auto image = Load(6, 4, 24, pixels);
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Canvas canvas(6 * scale + 4, 4 * scale + 4, Backdrop);
        // A gradient background, so any pixel overwritten by a keyed-out pixel would be noticed.
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                SetPixel(canvas.Dc(), x, y, RGB(x * 9, y * 9, 0x77));
        image->PaintImage(canvas.Dc(), RECT{2, 2, 2 + 6 * scale, 2 + 4 * scale}, RECT{0, 0, 6, 4},
                          RECT{}, Magenta, ST_STRETCH, false);
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                // Integer division maps a destination pixel to its source pixel; at scale 2, x = 5
                // gives sx = 1.
                const int sx = (x - 2) / scale, sy = (y - 2) / scale;
                // The x >= 2 and y >= 2 checks are needed because division truncates toward zero:
                // at scale 2, x = 1 gives sx = 0, not -1.
                const bool inside = x >= 2 && y >= 2 && sx < 6 && sy < 4;
                // Pixels outside the destination are treated like key pixels, so their expected
                // colour is the background.
                const DWORD source = inside ? pixels[size_t(sy) * 6 + sx] : MagentaPixel;
                const COLORREF expected =
                    source == MagentaPixel ? RGB(x * 9, y * 9, 0x77) : ColorOf(source);
                EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
            }
    }
}

TEST_F(SkinImagePaintTest, SolidAreaOfTheTransparentColourDrawsNothing) {
    // Every pixel is the key, so the one solid area found has the transparent colour.
    auto image = Load(4, 4, 24, Pixels(16, MagentaPixel));
    image->AnalyseSolidAreas(1, false, RECT{});
    Canvas canvas(8, 8, Backdrop);
    image->PaintImage(canvas.Dc(), canvas.Bounds(), RECT{0, 0, 4, 4}, RECT{}, Magenta, ST_STRETCH,
                      false);
    EXPECT_FALSE(canvas.HasOtherThan(Backdrop));
}

TEST_F(SkinImagePaintTest, ImagesOnRightToLeftContextsFollowTheirMirrorPermission) {
    struct ImageKind {
        const char* name;
        int bitCount;
        Pixels pixels;
        COLORREF transparentColor;
    };
    // The last pixel tells the kinds apart: translucent, opaque, or keyed out.
    const ImageKind kinds[] = {
        {"alpha",
         32,
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80808080},
         CXTPSkinImage::NoTransparentColor},
        {"opaque",
         24,
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080},
         CXTPSkinImage::NoTransparentColor},
        {"keyed", 24, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, MagentaPixel}, Magenta},
    };
    struct LayoutCase {
        DWORD layout;
        bool mirrorImage;
        bool shownMirrored;
    };
    // The last case goes back to left-to-right after a mirrored drawing.
    const LayoutCase cases[] = {{LAYOUT_RTL, true, true},
                                {LAYOUT_RTL, false, false},
                                {LAYOUT_RTL, true, true},
                                {0, true, false}};
    for (const ImageKind& kind : kinds) {
        auto image = Load(4, 1, kind.bitCount, kind.pixels);
        ASSERT_EQ(image->IsAlpha(), kind.bitCount == 32);
        for (const LayoutCase& test : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " layout " << test.layout << " mirror "
                                            << test.mirrorImage);
            // A black canvas, so a keyed-out last pixel shows as black.
            Canvas canvas(4, 1, RGB(0, 0, 0));
            // With LAYOUT_RTL, logical column x lands on device column 3 - x of this 4-pixel
            // canvas when the image is shown mirrored.
            SetLayout(canvas.Dc(), test.layout);
            image->SetMirrorImage(test.mirrorImage);
            image->PaintImage(canvas.Dc(), RECT{0, 0, 4, 1}, RECT{0, 0, 4, 1}, RECT{},
                              kind.transparentColor, ST_STRETCH, false);
            // Only the three opaque pixels are compared; the fourth differs by kind and is checked
            // only for the keyed kind.
            for (int x = 0; x < 3; ++x) {
                const int shown = test.shownMirrored ? 3 - x : x;
                EXPECT_EQ(canvas.At(shown, 0), ColorOf(kind.pixels[size_t(x)])) << x;
            }
            if (kind.transparentColor == Magenta) {
                // The keyed pixel is logical column 3, which is device column 0 when mirrored.
                EXPECT_EQ(canvas.At(test.shownMirrored ? 0 : 3, 0), RGB(0, 0, 0));
            }
        }
    }
}

TEST_F(SkinImagePaintTest, MirroredFramesKeepTheirOwnMarginsAndFrame) {
    // Two frames side by side, each with margin columns of its own colours.
    const Pixels pixels = {0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0x800000FF,
                           0xFF0000FF, 0xFFFFFF00, 0xFFFFFF00, 0x80FF00FF};
    auto image = Load(8, 1, 32, pixels);
    ASSERT_TRUE(image->IsAlpha());
    for (bool mirrorImage : {true, false, true}) {
        SCOPED_TRACE(mirrorImage);
        Canvas canvas(6, 1, RGB(0, 0, 0));
        SetLayout(canvas.Dc(), LAYOUT_RTL);
        image->SetMirrorImage(mirrorImage);
        // The source is the second frame, columns 4 to 7: blue, two yellow, then translucent
        // magenta. Margins of 1 keep the first and last of these, and the yellow centre stretches
        // over the remaining four pixels.
        image->PaintImage(canvas.Dc(), RECT{0, 0, 6, 1}, RECT{4, 0, 8, 1}, RECT{1, 0, 1, 0},
                          CXTPSkinImage::NoTransparentColor, ST_STRETCH, false);
        // The second frame's left margin, its centre stretched over four
        // pixels, its right margin; right to left on the device when mirrored.
        const int left = mirrorImage ? 5 : 0, right = mirrorImage ? 0 : 5;
        // The first frame's colours differ, so reading from the wrong frame or its margins would
        // show red or green here.
        EXPECT_EQ(canvas.At(left, 0), RGB(0, 0, 0xFF));
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(canvas.At(x, 0), RGB(0xFF, 0xFF, 0)) << x;
        // Magenta at alpha 0x80 over black gives RGB(0x80, 0, 0x80).
        EXPECT_EQ(canvas.At(right, 0), RGB(0x80, 0, 0x80));
    }
}

TEST_F(SkinImagePaintTest, ColourFiltersChangeEveryColourButTheKey) {
    // Swaps red and blue in every colour it is given.
    manager.AddColorFilter(
        [](COLORREF& color) { color = RGB(GetBValue(color), GetGValue(color), GetRValue(color)); });
    Pixels pixels = DistinctPixels(4, 3);
    // Index 5 is column 1 of row 1.
    pixels[5] = MagentaPixel;
    auto image = Load(4, 3, 24, pixels);
    Canvas canvas(4, 3, RGB(1, 2, 3));
    image->PaintImage(canvas.Dc(), canvas.Bounds(), RECT{0, 0, 4, 3}, RECT{}, Magenta, ST_STRETCH,
                      false);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const COLORREF color = ColorOf(pixels[i]);
        const COLORREF expected =
            i == 5 ? RGB(1, 2, 3) : RGB(GetBValue(color), GetGValue(color), GetRValue(color));
        EXPECT_EQ(canvas.At(int(i % 4), int(i / 4)), expected) << i;
    }
    // Filtering happens once: a second drawing shows the same colours.
    Canvas again(4, 3, RGB(1, 2, 3));
    image->PaintImage(again.Dc(), again.Bounds(), RECT{0, 0, 4, 3}, RECT{}, Magenta, ST_STRETCH,
                      false);
    // A second swap would undo the first, so filtering twice would bring back the unfiltered
    // colour here.
    EXPECT_EQ(again.At(0, 0), canvas.At(0, 0));
}

TEST_F(SkinImagePaintTest, KeyedPiecesAreFoundAgainForEachFrameReloadAndLayout) {
    // Two frames of 6 x 4 cut by margins of 2, 1, 2, 1: the first keys out
    // its top-left corner, the second a pixel of its middle. A file of one
    // frame keys out its top-right corner instead.
    constexpr int Width = 6, Height = 4;
    const RECT margins{2, 1, 2, 1};
    Pixels strip = DistinctPixels(Width, 2 * Height);
    strip[0] = MagentaPixel;
    // Row Height + 2 is row 2 of the second frame, and column 3 lies between the left and right
    // margins of 2. The key therefore falls in that frame's centre, not its border.
    strip[size_t(Height + 2) * Width + 3] = MagentaPixel;
    Pixels other = DistinctPixels(Width, Height);
    for (size_t i = 0; i < other.size(); ++i)
        other[i] = (other[i] & 0xFF00FFFF) | 0x00800000;
    // Row 0, last column: the top-right corner.
    other[Width - 1] = MagentaPixel;
    const std::wstring otherPath = folder.File(L"other.bmp");
    ASSERT_TRUE(WriteFileBytes(otherPath, MakeBitmapFile(Width, Height, 24, other)));

    struct Step {
        const char* name;
        bool reload;
        int frame;
        DWORD layout;
    };
    // Each step draws into a fresh canvas with what the earlier steps left
    // in the image.
    const Step steps[] = {{"first frame", false, 0, 0},
                          {"second frame", false, 1, 0},
                          {"first frame again", false, 0, 0},
                          {"first frame right to left", false, 0, LAYOUT_RTL},
                          {"reloaded", true, 0, 0}};
    auto image = Load(Width, 2 * Height, 24, strip);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.reload) {
            ASSERT_TRUE(image->LoadFromFile(otherPath.c_str()));
        }
        // Points at the first pixel of the frame being drawn, in the strip or in the reloaded
        // file.
        const DWORD* frame = step.reload ? other.data() : strip.data() + step.frame * Width * Height;
        Canvas canvas(Width + 4, Height + 2, Backdrop);
        SetLayout(canvas.Dc(), step.layout);
        // After a reload, frame 0 is the whole 6 by 4 file.
        const RECT source{0, step.frame * Height, Width, (step.frame + 1) * Height};
        image->PaintImage(canvas.Dc(), RECT{2, 1, 2 + Width, 1 + Height}, source, margins, Magenta,
                          ST_STRETCH, false);
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                // On a right-to-left canvas, logical column x shows at device column Width - 1 -
                // x.
                const int shownX = step.layout == LAYOUT_RTL ? canvas.Width() - 1 - x : x;
                const int sx = x - 2, sy = y - 1;
                const bool inside = sx >= 0 && sy >= 0 && sx < Width && sy < Height;
                const DWORD pixel = inside ? frame[sy * Width + sx] : MagentaPixel;
                const COLORREF expected = pixel == MagentaPixel ? Backdrop : ColorOf(pixel);
                EXPECT_EQ(canvas.At(shownX, y), expected) << x << "," << y;
            }
    }
}

TEST_F(SkinImagePaintTest, NothingIsDrawnForFramesLowerThanTheirMarginsOrEmptyDestinations) {
    auto image = Load(4, 4, 24, DistinctPixels(4, 4));
    Canvas canvas(8, 8, Backdrop);
    // Top and bottom margins of 3 and 2 add up to 5, more than the frame's height of 4, so nothing
    // is drawn.
    image->PaintImage(canvas.Dc(), canvas.Bounds(), RECT{0, 0, 4, 4}, RECT{0, 3, 0, 2},
                      CXTPSkinImage::NoTransparentColor, ST_STRETCH, false);
    // A destination of zero width draws nothing either.
    image->PaintImage(canvas.Dc(), RECT{4, 4, 4, 8}, RECT{0, 0, 4, 4}, RECT{},
                      CXTPSkinImage::NoTransparentColor, ST_STRETCH, false);
    EXPECT_FALSE(canvas.HasOtherThan(Backdrop));
}

TEST_F(SkinImagePaintTest, TilingAHugeDestinationCopiesOnlyWhatShows) {
    const Pixels pixels = DistinctPixels(10, 2);
    auto image = Load(10, 2, 24, pixels);
    Canvas canvas(40, 2, Backdrop);
    // Thirteen million tiles of which four fall on the canvas.
    const RECT destination{-(1 << 27) + 5, 0, 1 << 27, 2};
    image->PaintImage(canvas.Dc(), destination, RECT{0, 0, 10, 2}, RECT{},
                      CXTPSkinImage::NoTransparentColor, ST_TILE, false);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(canvas.At(x, 1), ColorOf(pixels[10 + size_t(x - destination.left) % 10])) << x;
}

TEST_F(SkinImagePaintTest, AbsurdCountsMarginsAndRectanglesDrawSafely) {
    auto image = Load(8, 8, 24, DistinctPixels(8, 8));
    // INT_MAX frames and inverted margins must record no solid areas.
    image->AnalyseSolidAreas(INT_MAX, false, RECT{INT_MIN, INT_MAX, INT_MAX, INT_MIN});
    EXPECT_TRUE(image->GetSolidAreas().empty());
    Canvas canvas(16, 16, Backdrop);
    const RECT absurd[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                           {0, 0, 16, 16},
                           {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                           {-5, -5, 3, 3}};
    const RECT margins[] = {{INT_MIN, INT_MAX, INT_MAX, INT_MIN}, {-3, -3, -3, -3}, {0, 0, 0, 0}};
    // Every combination of destination, source, margins and sizing type (144 calls) makes no
    // assertion. The painting only has to finish.
    for (const RECT& destination : absurd)
        for (const RECT& source : absurd)
            for (const RECT& margin : margins)
                for (int sizingType : {ST_TRUESIZE, ST_STRETCH, ST_TILE})
                    image->PaintImage(canvas.Dc(), destination, source, margin, Magenta, sizingType,
                                      false);
    // Negative margins count as none: the whole image stretched over the canvas.
    canvas.Fill(Backdrop);
    image->PaintImage(canvas.Dc(), canvas.Bounds(), RECT{0, 0, 8, 8}, RECT{-3, -3, -3, -3},
                      CXTPSkinImage::NoTransparentColor, ST_STRETCH, false);
    // The bottom-right canvas pixel shows source index 63, row 7 and column 7, the last pixel.
    EXPECT_EQ(canvas.At(15, 15), ColorOf(DistinctPixels(8, 8)[63]));
}
