/*
 * Feeds skins with out-of-range numbers to the drawing, sizing and text calls and checks that they
 * return and stay within bounds. The parameterised test crosses each hostile line with five
 * rectangles and five states, negative and huge ones included. It checks only that empty
 * rectangles leave the canvas untouched and that any true size reported is non-negative. The
 * single tests cover a true-size image in an empty rectangle, border fills with huge or negative
 * sizes, and text with extreme margins and shadow offsets.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <string>

#include "tests/skin/Canvas.h"
#include "tests/skin/DrawingTestSkin.h"

// Skins are files users download: whatever numbers a skin holds, drawing stays
// inside the bitmaps and the call comes back.
namespace {

constexpr COLORREF Background = RGB(1, 2, 3);

// Each entry is appended to a PushButton section that already uses the 9 x 9 nine.bmp. Some
// entries name nine.bmp again, and absent.bmp is never added.
const char* const HostileLines[] = {
    "SizingMargins = -5, -5, -5, -5\n",
    "SizingMargins = 1000, 1000, 1000, 1000\n",
    "SizingMargins = 2147483647, 2147483647, -2147483648, 7\n",
    "ImageCount = 100000\n",
    "ImageCount = -4\nImageLayout = Horizontal\n",
    "ImageCount = 9\nImageLayout = Horizontal\nSizingMargins = 3, 3, 3, 3\n",
    "SizingType = TrueSize\nTrueSizeStretchMark = 5\nVAlign = Bottom\n",
    "SizingType = Tile\nSizingMargins = 1, 1, 1, 1\n",
    "SizingType = Tile\nSizingMargins = 4, 4, 4, 4\nBorderOnly = True\n",
    "GlyphType = ImageGlyph\nGlyphImageFile = nine.bmp\nContentMargins = -100, 100, -100, 100\n",
    "GlyphType = ImageGlyph\nImageSelectType = Size\nImageFile1 = nine.bmp\nImageFile3 = "
    "absent.bmp\nImageCount = 100000\n",
    "UniformSizing = True\nImageCount = 100\nImageLayout = Vertical\n",
    "Transparent = True\nTransparentColor = 255 255 255\nSizingMargins = 0, 9, 0, 9\n",
    "MirrorImage = False\nImageLayout = Sideways\nSizingType = Sideways\n",
};

struct Placement {
    RECT rect;
    bool empty;
};

// The empty ones are the zero-width (10, 10, 10, 30) and the inverted (20, 20, 5, 5). The others
// are a rectangle reaching past the 40 x 30 canvas on every side, one inside it, and a single
// pixel.
const Placement Placements[] = {
    {{5, 5, 35, 25}, false}, {{-50, -40, 60, 50}, false}, {{10, 10, 10, 30}, true},
    {{20, 20, 5, 5}, true},  {{0, 0, 1, 1}, false},
};

// The states are negative, zero, the first frame, a small overrun and a huge value.
const int States[] = {-5, 0, 1, 7, 100000};

class HostileSkinTest : public testing::TestWithParam<const char*> {};

TEST_P(HostileSkinTest, DrawingComesBackAndLeavesEmptyRectanglesAlone) {
    SkinFixture fixture;
    DrawingTestSkin skin;
    ASSERT_TRUE(skin.AddImage(L"nine.bmp", SolidBitmapFile(9, 9, RGB(90, 90, 90))));
    ASSERT_TRUE(skin.Load(fixture,
                          std::string("[Button.PushButton]\nImageFile = nine.bmp\n") + GetParam()));
    CXTPSkinManagerClass* button = fixture.FindThemeClass(L"BUTTON");
    for (const Placement& placement : Placements) {
        for (int state : States) {
            Canvas canvas(40, 30, Background);
            // The result is not checked here; returning is what counts, and for empty rectangles
            // the pixels are checked next.
            button->DrawThemeBackground(canvas.Dc(), BP_PUSHBUTTON, state, placement.rect);
            if (placement.empty) {
                EXPECT_FALSE(canvas.HasOtherThan(Background)) << state;
            }
            SIZE size{};
            // Sizes are checked only when the call reports success. The TS_DRAW call after it
            // checks nothing and just has to come back.
            if (button->GetThemePartSize(BP_PUSHBUTTON, state, &placement.rect, TS_TRUE, size)) {
                EXPECT_GE(size.cx, 0);
                EXPECT_GE(size.cy, 0);
            }
            button->GetThemePartSize(BP_PUSHBUTTON, state, &placement.rect, TS_DRAW, size);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, HostileSkinTest, testing::ValuesIn(HostileLines));

// A true-size image keeps its own size whatever the rectangle, so it is drawn
// even for an empty one; only the numbers must not get it lost.
TEST(HostileSkin, TrueSizeImageInAnEmptyRectangleKeepsItsSize) {
    // TrueSizeStretchMark is the smallest int. The 9 x 9 image is placed at the empty rectangle's
    // corner (20, 10) and must cover (20, 10, 29, 19), which is 81 pixels and no more.
    SkinFixture fixture;
    DrawingTestSkin skin;
    ASSERT_TRUE(skin.AddImage(L"nine.bmp", SolidBitmapFile(9, 9, RGB(90, 90, 90))));
    ASSERT_TRUE(skin.Load(fixture, "[Button.PushButton]\nImageFile = nine.bmp\n"
                                   "SizingType = TrueSize\nTrueSizeStretchMark = -2147483648\n"));
    Canvas canvas(40, 30, Background);
    EXPECT_TRUE(fixture.FindThemeClass(L"BUTTON")->DrawThemeBackground(canvas.Dc(), BP_PUSHBUTTON,
                                                                       1, {20, 10, 20, 10}));
    EXPECT_EQ(canvas.CountOtherThan({20, 10, 29, 19}, RGB(90, 90, 90)), 0);
    EXPECT_EQ(canvas.CountOtherThan(canvas.Bounds(), Background), 81);
}

// The colours come from [Edit] and the sizes from the part sections. EditText's BorderSize of
// 100000 and Caret's of -7 must both leave the four strips around (5, 5, 35, 25) at Background.
TEST(HostileSkin, BorderFillOfAnySizeStaysInItsRectangle) {
    SkinFixture fixture;
    DrawingTestSkin skin;
    ASSERT_TRUE(skin.Load(fixture, "[Edit]\nBgType = BorderFill\nBorderColor = 9 9 9\n"
                                   "FillColor = 7 7 7\n[Edit.EditText]\nBorderSize = 100000\n"
                                   "[Edit.Caret]\nBorderSize = -7\n"));
    CXTPSkinManagerClass* edit = fixture.FindThemeClass(L"EDIT");
    for (int part : {EP_EDITTEXT, EP_CARET}) {
        Canvas canvas(40, 30, Background);
        EXPECT_TRUE(edit->DrawThemeBackground(canvas.Dc(), part, 1, {5, 5, 35, 25}));
        EXPECT_EQ(canvas.CountOtherThan({0, 0, 40, 5}, Background), 0);
        EXPECT_EQ(canvas.CountOtherThan({0, 25, 40, 30}, Background), 0);
        EXPECT_EQ(canvas.CountOtherThan({0, 0, 5, 30}, Background), 0);
        EXPECT_EQ(canvas.CountOtherThan({35, 0, 40, 30}, Background), 0);
    }
}

TEST(HostileSkin, TextWithAnyMarginsComesBack) {
    SkinFixture fixture;
    DrawingTestSkin skin;
    ASSERT_TRUE(skin.Load(fixture, "[Button.PushButton]\nCaptionMargins = -2147483648, "
                                   "2147483647, 5, 5\nTextShadowType = Single\n"
                                   "TextShadowOffset = 2147483647, -2147483648\n"
                                   "TextShadowColor = 1 1 1\n"));
    Canvas canvas(40, 30, Background);
    // The text is a writable array because DT_MODIFYSTRING lets the drawing write the shown text
    // back into it; it must still read Text afterwards.
    wchar_t text[] = L"Text";
    EXPECT_TRUE(fixture.FindThemeClass(L"BUTTON")->DrawThemeText(
        canvas.Dc(), BP_PUSHBUTTON, 1, text, DT_SINGLELINE | DT_MODIFYSTRING | DT_END_ELLIPSIS,
        {0, 0, 40, 30}));
    EXPECT_STREQ(text, L"Text");
    // A null string makes DrawThemeText report failure instead of drawing.
    EXPECT_FALSE(fixture.FindThemeClass(L"BUTTON")->DrawThemeText(canvas.Dc(), BP_PUSHBUTTON, 1,
                                                                  nullptr, 0, {0, 0, 40, 30}));
}

} // namespace
