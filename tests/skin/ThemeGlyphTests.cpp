/*
 * Exercises image glyphs drawn over a scroll-bar arrow. LoadArrow registers a 4 x 4 face image and
 * loads ScrollBar.ArrowBtn as an image-glyph part plus each test's lines. AddGlyph registers solid
 * squares, and Draw paints SBP_ARROWBTN in ABS_UPNORMAL. The face covers the whole rectangle and
 * the chosen glyph is centred over it, so tests count Face pixels around the glyph's colour in the
 * middle. Tests add their glyph images before calling LoadArrow.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <vssym32.h>

#include "tests/skin/Canvas.h"
#include "tests/skin/DrawingTestSkin.h"

namespace {

constexpr COLORREF Background = RGB(1, 2, 3);
// Each glyph has its own colour, so the colour in the middle shows which image was chosen.
constexpr COLORREF Face = RGB(240, 240, 240);
constexpr COLORREF Glyph1 = RGB(10, 10, 250);
constexpr COLORREF Glyph2 = RGB(20, 250, 20);
constexpr COLORREF Glyph3 = RGB(250, 30, 30);
constexpr COLORREF Glyph4 = RGB(40, 250, 250);
constexpr COLORREF Glyph5 = RGB(250, 250, 50);
constexpr COLORREF NamedGlyph = RGB(160, 60, 160);

// A scroll-bar arrow with a plain face and glyph images chosen by size.
class ThemeGlyphTest : public testing::Test {
protected:
    void LoadArrow(const std::string& glyphLines) {
        ASSERT_TRUE(m_skin.AddImage(L"face.bmp", SolidBitmapFile(4, 4, Face)));
        ASSERT_TRUE(m_skin.Load(m_fixture, "[ScrollBar.ArrowBtn]\nImageFile = face.bmp\n"
                                           "GlyphType = ImageGlyph\n" +
                                               glyphLines));
    }
    void AddGlyph(const std::wstring& name, int side, COLORREF color) {
        ASSERT_TRUE(m_skin.AddImage(name, SolidBitmapFile(side, side, color)));
    }
    // The SCROLLBAR class comes from the section LoadArrow wrote; state ABS_UPNORMAL is fixed
    // here, and other states are drawn directly in StateChoosesTheGlyphsFrame.
    bool Draw(Canvas& canvas, const RECT& rect) {
        return m_fixture.FindThemeClass(L"SCROLLBAR")
            ->DrawThemeBackground(canvas.Dc(), SBP_ARROWBTN, ABS_UPNORMAL, rect);
    }

    SkinFixture m_fixture;
    DrawingTestSkin m_skin;
};

// The images grow from IMAGEFILE1 to IMAGEFILE5; the largest that fits wins.
TEST_F(ThemeGlyphTest, TakesTheLargestImageThatFitsTheContent) {
    // Worked case for the 10 x 10 canvas: the 12 and 16 images are too large, so the 8 x 8 Glyph3
    // is centred at (1, 1, 9, 9), giving 64 non-face pixels. A 16 x 16 canvas takes Glyph5 edge to
    // edge. A 3 x 3 canvas fits none, so it ends up all Glyph1.
    AddGlyph(L"g1.bmp", 4, Glyph1);
    AddGlyph(L"g2.bmp", 6, Glyph2);
    AddGlyph(L"g3.bmp", 8, Glyph3);
    AddGlyph(L"g4.bmp", 12, Glyph4);
    AddGlyph(L"g5.bmp", 16, Glyph5);
    LoadArrow("ImageSelectType = Size\nImageFile1 = g1.bmp\nImageFile2 = g2.bmp\n"
              "ImageFile3 = g3.bmp\nImageFile4 = g4.bmp\nImageFile5 = g5.bmp\n");
    Canvas canvas(10, 10, Background);
    ASSERT_TRUE(Draw(canvas, canvas.Bounds()));
    EXPECT_EQ(canvas.CountOtherThan({1, 1, 9, 9}, Glyph3), 0);
    EXPECT_EQ(canvas.CountOtherThan(canvas.Bounds(), Face), 64);

    Canvas largest(16, 16, Background);
    ASSERT_TRUE(Draw(largest, largest.Bounds()));
    EXPECT_FALSE(largest.HasOtherThan(Glyph5));

    Canvas tiny(3, 3, Background);
    ASSERT_TRUE(Draw(tiny, tiny.Bounds()));
    EXPECT_FALSE(tiny.HasOtherThan(Glyph1));
}

// Every image here is larger than the 10 x 10 canvas, so the 16 x 16 ImageFile1 is used and covers
// the canvas completely.
TEST_F(ThemeGlyphTest, FallsBackToTheFirstImageWhateverItsSize) {
    AddGlyph(L"g1.bmp", 16, Glyph1);
    AddGlyph(L"g2.bmp", 14, Glyph2);
    AddGlyph(L"g5.bmp", 12, Glyph5);
    LoadArrow("ImageSelectType = Size\nImageFile1 = g1.bmp\nImageFile2 = g2.bmp\n"
              "ImageFile5 = g5.bmp\n");
    Canvas canvas(10, 10, Background);
    ASSERT_TRUE(Draw(canvas, canvas.Bounds()));
    // Centred across (it starts left of the rectangle), never above the top.
    EXPECT_FALSE(canvas.HasOtherThan(Glyph1));
}

// Margins of 2 leave a 6 x 6 room, so the 8 x 8 image no longer fits and the 3 x 3 one is chosen.
// It is centred at 2 + (6 - 3) / 2 = 3, covering (3, 3, 6, 6), which is 9 pixels.
TEST_F(ThemeGlyphTest, ContentMarginsNarrowTheRoomForTheGlyph) {
    AddGlyph(L"g1.bmp", 3, Glyph1);
    AddGlyph(L"g5.bmp", 8, Glyph5);
    LoadArrow("ImageSelectType = Size\nImageFile1 = g1.bmp\nImageFile5 = g5.bmp\n"
              "ContentMargins = 2, 2, 2, 2\n");
    Canvas canvas(10, 10, Background);
    ASSERT_TRUE(Draw(canvas, canvas.Bounds()));
    EXPECT_EQ(canvas.CountOtherThan({3, 3, 6, 6}, Glyph1), 0);
    EXPECT_EQ(canvas.CountOtherThan(canvas.Bounds(), Face), 9);
}

// Without ImageSelectType, GlyphImageFile is drawn and ImageFile1 is ignored. The 4 x 4 glyph is
// centred at (3, 3, 7, 7), which is 16 non-face pixels.
TEST_F(ThemeGlyphTest, WithoutChoiceTheGlyphImageFileIsDrawn) {
    AddGlyph(L"named.bmp", 4, NamedGlyph);
    AddGlyph(L"g1.bmp", 4, Glyph1);
    LoadArrow("GlyphImageFile = named.bmp\nImageFile1 = g1.bmp\n");
    Canvas canvas(10, 10, Background);
    ASSERT_TRUE(Draw(canvas, canvas.Bounds()));
    EXPECT_EQ(canvas.CountOtherThan({3, 3, 7, 7}, NamedGlyph), 0);
    EXPECT_EQ(canvas.CountOtherThan(canvas.Bounds(), Face), 16);
}

// State 2 picks the second 4 x 4 frame, Glyph2, centred at (2, 2, 6, 6). State 3 is past
// ImageCount = 2 and falls back to the first frame, Glyph1.
TEST_F(ThemeGlyphTest, StateChoosesTheGlyphsFrame) {
    ASSERT_TRUE(m_skin.AddImage(L"frames.bmp", FrameStripFile(4, 4, {Glyph1, Glyph2}, false)));
    LoadArrow("GlyphImageFile = frames.bmp\nImageCount = 2\nImageLayout = Vertical\n");
    CXTPSkinManagerClass* scrollBar = m_fixture.FindThemeClass(L"SCROLLBAR");
    Canvas canvas(8, 8, Background);
    ASSERT_TRUE(scrollBar->DrawThemeBackground(canvas.Dc(), SBP_ARROWBTN, 2, canvas.Bounds()));
    EXPECT_EQ(canvas.CountOtherThan({2, 2, 6, 6}, Glyph2), 0);
    ASSERT_TRUE(scrollBar->DrawThemeBackground(canvas.Dc(), SBP_ARROWBTN, 3, canvas.Bounds()));
    EXPECT_EQ(canvas.CountOtherThan({2, 2, 6, 6}, Glyph1), 0);
}

// The 6 x 6 glyph fills the 6 x 6 canvas; with GlyphTransparent and no colour given, its magenta
// left half lets the Face show through.
TEST_F(ThemeGlyphTest, GlyphTransparencyKeepsTheFaceUnderTheKeyColour) {
    constexpr COLORREF Magenta = RGB(255, 0, 255);
    ASSERT_TRUE(m_skin.AddImage(
        L"keyed.bmp", BitmapFile24(6, 6, [](int x, int) { return x < 3 ? Magenta : Glyph4; })));
    LoadArrow("GlyphImageFile = keyed.bmp\nGlyphTransparent = True\n");
    Canvas canvas(6, 6, Background);
    ASSERT_TRUE(Draw(canvas, canvas.Bounds()));
    EXPECT_EQ(canvas.CountOtherThan({0, 0, 3, 6}, Face), 0);
    EXPECT_EQ(canvas.CountOtherThan({3, 0, 6, 6}, Glyph4), 0);
}

} // namespace
