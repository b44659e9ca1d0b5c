/*
 * Checks how a skin class paints a part's background from INI text. Each test registers in-memory
 * bitmaps with DrawingTestSkin, loads a skin into SkinFixture, then looks up the BUTTON or WINDOW
 * class. It calls DrawThemeBackground onto a Canvas filled with a known colour. Results are read
 * back pixel by pixel, so every colour constant differs from the others and a pixel's colour tells
 * which frame, image or area painted it. Each test adds its images before loading the skin that
 * names them.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <vssym32.h>

#include "tests/skin/Canvas.h"
#include "tests/skin/DrawingTestSkin.h"

namespace {

// Background is a colour no test image uses, so any pixel still holding it marks an area the draw
// left alone.
constexpr COLORREF Background = RGB(1, 2, 3);
constexpr COLORREF Red = RGB(200, 0, 0);
constexpr COLORREF Green = RGB(0, 200, 0);
constexpr COLORREF Blue = RGB(0, 0, 200);

class ThemeBackgroundTest : public testing::Test {
protected:
    // ASSERT_TRUE inside a void helper only returns from the helper; gtest records the fatal
    // failure, but the calling test goes on running.
    void LoadSkin(const std::string& iniText) { ASSERT_TRUE(m_skin.Load(m_fixture, iniText)); }
    void AddImage(const std::wstring& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(m_skin.AddImage(name, bytes));
    }
    // Every test that calls this has loaded a [Button...] section first, so the lookup has a class
    // to return before it is dereferenced.
    CXTPSkinManagerClass& Button() { return *m_fixture.FindThemeClass(L"BUTTON"); }

    SkinFixture m_fixture;
    DrawingTestSkin m_skin;
};

// One frame-choice case: the strip's layout, the state passed to the draw, and the single colour
// the whole rectangle must come out in.
struct FrameCase {
    bool horizontal;
    int state;
    COLORREF expected;
};

class FrameChoiceTest : public ThemeBackgroundTest,
                        public testing::WithParamInterface<FrameCase> {};

// States count from 1; state 0 and states past the image count take the first frame.
TEST_P(FrameChoiceTest, DrawsTheFrameOfTheState) {
    const FrameCase& test = GetParam();
    // Three 8 x 8 frames in the order red, green, blue, so state 1 maps to Red, 2 to Green and 3
    // to Blue.
    AddImage(L"strip.bmp", FrameStripFile(8, 8, {Red, Green, Blue}, test.horizontal));
    LoadSkin(std::string("[Button.PushButton]\nImageFile = strip.bmp\nImageCount = 3\n") +
             "ImageLayout = " + (test.horizontal ? "Horizontal" : "Vertical") + "\n");
    Canvas canvas(20, 20, Background);
    ASSERT_TRUE(
        Button().DrawThemeBackground(canvas.Dc(), BP_PUSHBUTTON, test.state, {2, 2, 18, 18}));
    // Zero other pixels inside (2, 2, 18, 18) means the frame was stretched over all 16 x 16
    // pixels. The pixels at (1, 1) and at (18, 18), just past the exclusive right and bottom
    // edges, prove nothing spilled out.
    EXPECT_EQ(canvas.CountOtherThan({2, 2, 18, 18}, test.expected), 0);
    EXPECT_EQ(canvas.At(1, 1), Background);
    EXPECT_EQ(canvas.At(18, 18), Background);
}

// States 0, 4 and 9 vertically, and 0 and 5 horizontally, fall outside 1..3, and each of them
// expects Red, the first frame.
INSTANTIATE_TEST_SUITE_P(States, FrameChoiceTest,
                         testing::Values(FrameCase{false, 0, Red}, FrameCase{false, 1, Red},
                                         FrameCase{false, 2, Green}, FrameCase{false, 3, Blue},
                                         FrameCase{false, 4, Red}, FrameCase{false, 9, Red},
                                         FrameCase{true, 0, Red}, FrameCase{true, 2, Green},
                                         FrameCase{true, 3, Blue}, FrameCase{true, 5, Red}));

// BgType = None takes precedence over the ImageFile line: the missing file is never needed, the
// call succeeds, and the canvas keeps only Background.
TEST_F(ThemeBackgroundTest, NoBackgroundDrawsNothingAndSucceeds) {
    LoadSkin("[Button.PushButton]\nBgType = None\nImageFile = missing.bmp\n");
    Canvas canvas(20, 20, Background);
    EXPECT_TRUE(Button().DrawThemeBackground(canvas.Dc(), BP_PUSHBUTTON, 1, canvas.Bounds()));
    EXPECT_FALSE(canvas.HasOtherThan(Background));
}

// Both parts fail. PushButton names a file that was never added, while CheckBox asks for an image
// background but its section names no file at all.
TEST_F(ThemeBackgroundTest, MissingImageFailsAndDrawsNothing) {
    LoadSkin("[Button.PushButton]\nImageFile = missing.bmp\n[Button.CheckBox]\nBgType = "
             "ImageFile\n");
    Canvas canvas(20, 20, Background);
    EXPECT_FALSE(Button().DrawThemeBackground(canvas.Dc(), BP_PUSHBUTTON, 1, canvas.Bounds()));
    EXPECT_FALSE(Button().DrawThemeBackground(canvas.Dc(), BP_CHECKBOX, 1, canvas.Bounds()));
    EXPECT_FALSE(canvas.HasOtherThan(Background));
}

// CheckBox has both ImageFile and ImageFile1 and comes out Green, so ImageFile1 is taken.
// RadioButton has only ImageFile and comes out Red.
TEST_F(ThemeBackgroundTest, ChoosingPartWithoutGlyphTakesTheFirstImageFile) {
    AddImage(L"first.bmp", SolidBitmapFile(6, 6, Green));
    AddImage(L"plain.bmp", SolidBitmapFile(6, 6, Red));
    LoadSkin("[Button.CheckBox]\nImageSelectType = Dpi\nImageFile = plain.bmp\nImageFile1 = "
             "first.bmp\n[Button.RadioButton]\nImageSelectType = Dpi\nImageFile = plain.bmp\n");
    Canvas canvas(10, 10, Background);
    ASSERT_TRUE(Button().DrawThemeBackground(canvas.Dc(), BP_CHECKBOX, 1, canvas.Bounds()));
    EXPECT_FALSE(canvas.HasOtherThan(Green));
    ASSERT_TRUE(Button().DrawThemeBackground(canvas.Dc(), BP_RADIOBUTTON, 1, canvas.Bounds()));
    EXPECT_FALSE(canvas.HasOtherThan(Red));
}

// name becomes the gtest case suffix, extraLines is appended to the skin, and drawn is the exact
// rectangle the 30 x 10 frame must cover.
struct TrueSizeCase {
    const char* name;
    const char* extraLines;
    RECT drawn;
};

class TrueSizeTest : public ThemeBackgroundTest,
                     public testing::WithParamInterface<TrueSizeCase> {};

// A 30 x 10 frame into the rectangle (5, 5, 25, 25).
TEST_P(TrueSizeTest, PlacesTheFrameByItsOwnSize) {
    const TrueSizeCase& test = GetParam();
    AddImage(L"wide.bmp", SolidBitmapFile(30, 10, Blue));
    LoadSkin(std::string("[Button.PushButton]\nImageFile = wide.bmp\nSizingType = TrueSize\n"
                         "SizingMargins = 3, 3, 3, 3\n") +
             test.extraLines);
    Canvas canvas(50, 40, Background);
    ASSERT_TRUE(Button().DrawThemeBackground(canvas.Dc(), BP_PUSHBUTTON, 1, {5, 5, 25, 25}));
    const RECT& drawn = test.drawn;
    EXPECT_EQ(canvas.CountOtherThan(drawn, Blue), 0);
    // For the centred case the area is 30 * 10 = 300; the whole canvas must hold exactly that many
    // non-background pixels, so nothing is drawn outside drawn.
    const int area = (drawn.right - drawn.left) * (drawn.bottom - drawn.top);
    EXPECT_EQ(canvas.CountOtherThan(canvas.Bounds(), Background), area);
}

// Centred: the rectangle is 20 wide, so centring would start the 30-wide frame at 5 + (20 - 30) /
// 2 = 0, yet the expected left is 5. Vertically the frame sits at 5 + (20 - 10) / 2 = 10.
// Bottom-aligned puts the top at 25 - 10 = 15. With the stretch mark of 50, the width drops to the
// rectangle's 20 while the height stays 10.
INSTANTIATE_TEST_SUITE_P(
    Placements, TrueSizeTest,
    testing::Values(TrueSizeCase{"centred_never_left_of_the_rectangle", "", {5, 10, 35, 20}},
                    TrueSizeCase{"bottom_aligned", "VAlign = Bottom\n", {5, 15, 35, 25}},
                    TrueSizeCase{"stretch_mark_limits_to_the_rectangle",
                                 "TrueSizeStretchMark = 50\n",
                                 {5, 10, 25, 20}}),
    [](const testing::TestParamInfo<TrueSizeCase>& info) { return std::string(info.param.name); });

// A 9 x 9 frame: a red ring of 3 pixels around a green centre.
std::vector<std::uint8_t> RingFile() {
    // With margins of 3 on this 9 x 9 image, the corners and edges are all Red and only the 3 x 3
    // centre is Green.
    return BitmapFile24(
        9, 9, [](int x, int y) { return (x >= 3 && x < 6 && y >= 3 && y < 6) ? Green : Red; });
}

// The 30 x 30 canvas keeps its inner area (3, 3, 27, 27) at Background while the stretched edges
// show Red, sampled at (1, 15) on the left and (15, 28) on the bottom.
TEST_F(ThemeBackgroundTest, BorderOnlyLeavesTheCentreOut) {
    AddImage(L"ring.bmp", RingFile());
    LoadSkin("[Button.PushButton]\nImageFile = ring.bmp\nSizingMargins = 3, 3, 3, 3\n"
             "BorderOnly = True\n");
    Canvas canvas(30, 30, Background);
    ASSERT_TRUE(Button().DrawThemeBackground(canvas.Dc(), BP_PUSHBUTTON, 1, canvas.Bounds()));
    EXPECT_EQ(canvas.CountOtherThan({3, 3, 27, 27}, Background), 0);
    EXPECT_EQ(canvas.At(1, 15), Red);
    EXPECT_EQ(canvas.At(15, 28), Red);
}

// Nothing is painted under a window's side and bottom frames, so they always
// cover their area whatever the skin says.
TEST_F(ThemeBackgroundTest, WindowFramesAreNeverBorderOnly) {
    AddImage(L"ring.bmp", RingFile());
    LoadSkin("[Window]\nImageFile = ring.bmp\nSizingMargins = 3, 3, 3, 3\nBorderOnly = True\n");
    // The [Window] section is looked up under the WINDOW class name.
    CXTPSkinManagerClass* window = m_fixture.FindThemeClass(L"WINDOW");
    // For each of the six side and bottom frame parts, the centre comes out as the stretched Green
    // middle despite BorderOnly = True. WP_CAPTION, checked afterwards, keeps its centre at
    // Background.
    for (int part : {WP_FRAMELEFT, WP_FRAMERIGHT, WP_FRAMEBOTTOM, WP_SMALLFRAMELEFT,
                     WP_SMALLFRAMERIGHT, WP_SMALLFRAMEBOTTOM}) {
        Canvas canvas(30, 30, Background);
        ASSERT_TRUE(window->DrawThemeBackground(canvas.Dc(), part, 1, canvas.Bounds()));
        // Streaming the part number names the failing part in the message, since the loop body is
        // shared.
        EXPECT_EQ(canvas.CountOtherThan({3, 3, 27, 27}, Green), 0) << "part " << part;
    }
    Canvas caption(30, 30, Background);
    ASSERT_TRUE(window->DrawThemeBackground(caption.Dc(), WP_CAPTION, 1, caption.Bounds()));
    EXPECT_EQ(caption.CountOtherThan({3, 3, 27, 27}, Background), 0);
}

// With Transparent = True and no TransparentColor, the magenta half of keyed.bmp is left out. Once
// TransparentColor names Green, the green half of other.bmp is left out instead.
TEST_F(ThemeBackgroundTest, TransparentColourKeepsTheDestination) {
    constexpr COLORREF Magenta = RGB(255, 0, 255);
    AddImage(L"keyed.bmp", BitmapFile24(10, 10, [](int x, int) { return x < 5 ? Magenta : Blue; }));
    AddImage(L"other.bmp", BitmapFile24(10, 10, [](int x, int) { return x < 5 ? Green : Blue; }));
    LoadSkin("[Button.PushButton]\nImageFile = keyed.bmp\nTransparent = True\n"
             "[Button.RadioButton]\nImageFile = other.bmp\nTransparent = True\n"
             "TransparentColor = 0 200 0\n");
    Canvas canvas(10, 10, Background);
    ASSERT_TRUE(Button().DrawThemeBackground(canvas.Dc(), BP_PUSHBUTTON, 1, canvas.Bounds()));
    EXPECT_EQ(canvas.CountOtherThan({0, 0, 5, 10}, Background), 0);
    EXPECT_EQ(canvas.CountOtherThan({5, 0, 10, 10}, Blue), 0);
    // The refill clears the first draw's blue, so the second draw's left half is judged against a
    // clean Background.
    canvas.Fill(Background);
    ASSERT_TRUE(Button().DrawThemeBackground(canvas.Dc(), BP_RADIOBUTTON, 1, canvas.Bounds()));
    EXPECT_EQ(canvas.CountOtherThan({0, 0, 5, 10}, Background), 0);
    EXPECT_EQ(canvas.CountOtherThan({5, 0, 10, 10}, Blue), 0);
}

} // namespace
