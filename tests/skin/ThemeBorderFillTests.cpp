/*
 * Checks BgType = BorderFill on the EDIT class. Each case appends border and fill lines, draws
 * EP_EDITTEXT into the 20 x 16 rectangle (2, 2, 22, 18) on a 24 x 20 canvas, and counts pixels in
 * three places: the border ring, the area inside it, and the whole canvas.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <vssym32.h>

#include "tests/skin/Canvas.h"
#include "tests/skin/DrawingTestSkin.h"

namespace {

constexpr COLORREF Background = RGB(1, 2, 3);
constexpr COLORREF Border = RGB(200, 0, 0);
constexpr COLORREF Fill = RGB(0, 200, 0);

struct BorderFillCase {
    const char* name;
    const char* lines;
    int borderWidth; // 0: no border drawn
    // Whether the area inside the border must come out Fill or stay Background.
    bool filled;
};

// With no BorderSize the width is 1, and with no BorderColor no ring is drawn even at size 2.
// Without FillColor the inside stays Background, and border_only leaves it empty despite its
// FillColor.
const BorderFillCase BorderFillCases[] = {
    {"border_and_fill", "BorderSize = 2\nBorderColor = 200 0 0\nFillColor = 0 200 0\n", 2, true},
    {"border_size_defaults_to_one", "BorderColor = 200 0 0\nFillColor = 0 200 0\n", 1, true},
    {"border_only",
     "BorderSize = 3\nBorderColor = 200 0 0\nFillColor = 0 200 0\nBorderOnly = True\n", 3, false},
    {"no_border_colour_fills_everything", "BorderSize = 2\nFillColor = 0 200 0\n", 0, true},
    {"border_size_zero", "BorderSize = 0\nBorderColor = 200 0 0\nFillColor = 0 200 0\n", 0, true},
    {"neither_colour", "BorderSize = 2\n", 0, false},
};

class BorderFillTest : public testing::TestWithParam<BorderFillCase> {};

TEST_P(BorderFillTest, DrawsBorderStripsThenTheFill) {
    const BorderFillCase& test = GetParam();
    SkinFixture fixture;
    DrawingTestSkin skin;
    ASSERT_TRUE(skin.Load(fixture, std::string("[Edit]\nBgType = BorderFill\n") + test.lines));
    Canvas canvas(24, 20, Background);
    const RECT rect{2, 2, 22, 18};
    ASSERT_TRUE(fixture.FindThemeClass(L"EDIT")->DrawThemeBackground(canvas.Dc(), EP_EDITTEXT,
                                                                     ETS_NORMAL, rect));
    RECT inside = rect;
    InflateRect(&inside, -test.borderWidth, -test.borderWidth);
    // ringArea is the rectangle's 20 * 16 = 320 pixels minus the inside. At width 2 the inside is
    // 16 x 12 = 192, so the ring is 128; at width 0 the ring is 0.
    const int ringArea = 20 * 16 - (inside.right - inside.left) * (inside.bottom - inside.top);
    // The non-Border pixels in rect must equal the inside's area exactly, which proves the whole
    // ring is Border colour.
    EXPECT_EQ(canvas.CountOtherThan(rect, Border), (20 * 16) - ringArea);
    EXPECT_EQ(canvas.CountOtherThan(inside, test.filled ? Fill : Background), 0);
    // Total painted pixels are the ring plus the inside when filled. For border_only at width 3
    // the inside is 14 x 10 = 140, so only the 180 ring pixels count.
    EXPECT_EQ(canvas.CountOtherThan(canvas.Bounds(), Background),
              ringArea +
                  (test.filled ? (inside.right - inside.left) * (inside.bottom - inside.top) : 0));
}

INSTANTIATE_TEST_SUITE_P(Properties, BorderFillTest, testing::ValuesIn(BorderFillCases),
                         [](const testing::TestParamInfo<BorderFillCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
