/*
 * Tests DrawClassicWindowEdges, which paints a window's classic frame lines into a DC and moves
 * the rectangle inwards past each line. Without a skin the output must match DrawEdge pixel for
 * pixel and use the system colours. With a skin loaded through SkinFixture and DrawingTestSkin,
 * the colours must be the skin's, and a border-fill theme class takes the place of the client
 * edge. Every drawing goes onto a Canvas filled with Background, so any pixel still in that colour
 * was left untouched.
 */
#include <gtest/gtest.h>

#include "framework/ScopedHandle.h"
#include "skin/ClassicWindowEdges.h"
#include "skin/SkinManagerMetrics.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/DrawingTestSkin.h"

namespace {

// An odd colour that no edge uses, so pixels the drawing skipped can be told from drawn ones.
constexpr COLORREF Background = RGB(1, 2, 3);

// Without a skin the metrics hold the system's colours, so the edges must come
// out exactly as the system draws them.
struct EdgeCase {
    const char* name;
    DWORD exStyle;
    // The DrawEdge flags that should give the same picture as exStyle, and width is how far the
    // rectangle must shrink on each side.
    UINT systemEdge;
    int width;
};

const EdgeCase EdgeCases[] = {
    {"window_edge", WS_EX_WINDOWEDGE, EDGE_RAISED, 2},
    {"static_edge", WS_EX_STATICEDGE, BDR_SUNKENOUTER, 1},
    {"client_edge", WS_EX_CLIENTEDGE, EDGE_SUNKEN, 2},
};

class ClassicEdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(ClassicEdgeTest, MatchesTheSystemsEdgePixelForPixel) {
    const EdgeCase& test = GetParam();
    CXTPSkinManagerMetrics metrics(nullptr);
    Canvas ours(40, 30, Background);
    Canvas system(40, 30, Background);

    RECT rect{3, 4, 37, 27};
    // The rectangle is passed by reference and comes back shrunk, like DrawEdge's with BF_ADJUST,
    // so the two can be compared.
    DrawClassicWindowEdges(ours.Dc(), rect, {0, test.exStyle, nullptr, nullptr}, metrics);
    RECT systemRect{3, 4, 37, 27};
    ASSERT_TRUE(DrawEdge(system.Dc(), &systemRect, test.systemEdge, BF_RECT | BF_ADJUST));

    EXPECT_TRUE(EqualRect(&rect, &systemRect));
    // Example: a window edge of width 2 moves left from 3 to 5 and bottom from 27 to 25.
    EXPECT_EQ(rect.left, 3 + test.width);
    EXPECT_EQ(rect.bottom, 27 - test.width);
    int differing = 0;
    for (int y = 0; y < ours.Height(); ++y)
        for (int x = 0; x < ours.Width(); ++x)
            differing += ours.At(x, y) != system.At(x, y);
    EXPECT_EQ(differing, 0);
    // Without this check, two empty canvases would match too.
    EXPECT_GT(ours.CountOtherThan(ours.Bounds(), Background), 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, ClassicEdgeTest, testing::ValuesIn(EdgeCases),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    int colorIndex;
};

// A border line takes the button face where another edge sits beside it.
const FrameCase FrameCases[] = {
    {"border", WS_CHILD | WS_BORDER, 0, COLOR_WINDOWFRAME},
    {"dialog_frame", WS_POPUP | WS_DLGFRAME, 0, COLOR_BTNFACE},
    {"modal_frame", WS_POPUP, WS_EX_DLGMODALFRAME, COLOR_BTNFACE},
    {"sizing_frame", WS_POPUP | WS_THICKFRAME, 0, COLOR_BTNFACE},
};

class ClassicFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(ClassicFrameTest, DrawsOneLineInItsColour) {
    const FrameCase& test = GetParam();
    CXTPSkinManagerMetrics metrics(nullptr);
    ASSERT_EQ(metrics.GetBorderMultiplier(), 1);
    // If the two colours were equal, the cases could not show which one the line was drawn in.
    ASSERT_NE(GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNFACE));
    Canvas canvas(20, 20, Background);
    RECT rect{2, 2, 18, 18};
    DrawClassicWindowEdges(canvas.Dc(), rect, {test.style, test.exStyle, nullptr, nullptr},
                           metrics);
    const COLORREF expected = GetSysColor(test.colorIndex);
    // A single line moves each side in by one: 2 becomes 3 and 18 becomes 17, so the line sits in
    // row and column 2 and 17, and nothing is drawn inside 3..17.
    EXPECT_EQ(rect.left, 3);
    EXPECT_EQ(rect.right, 17);
    for (int i = 2; i < 18; ++i) {
        EXPECT_EQ(canvas.At(i, 2), expected);
        EXPECT_EQ(canvas.At(i, 17), expected);
        EXPECT_EQ(canvas.At(2, i), expected);
        EXPECT_EQ(canvas.At(17, i), expected);
    }
    EXPECT_EQ(canvas.CountOtherThan({3, 3, 17, 17}, Background), 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, ClassicFrameTest, testing::ValuesIn(FrameCases),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ClassicWindowEdges, NestOutsideInAndShrinkPastEachOne) {
    CXTPSkinManagerMetrics metrics(nullptr);
    Canvas canvas(40, 40, Background);
    RECT rect{0, 0, 40, 40};
    const ClassicEdgeWindow window{WS_POPUP | WS_BORDER | WS_THICKFRAME,
                                   WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, nullptr, nullptr};
    DrawClassicWindowEdges(canvas.Dc(), rect, window, metrics);
    // Raised edge 2, border 1, sizing frame 1, client edge 2.
    EXPECT_EQ(rect.left, 6);
    EXPECT_EQ(rect.top, 6);
    EXPECT_EQ(rect.right, 34);
    EXPECT_EQ(rect.bottom, 34);
    // Outermost first: x 0-1 are the raised edge, x 2 the border line and x 3 the sizing frame
    // (both button face here, since other edges sit beside them), and x 4-5 the client edge's
    // shadow and dark shadow.
    EXPECT_EQ(canvas.At(2, 20), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(3, 20), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(4, 20), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(5, 20), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.CountOtherThan({6, 6, 34, 34}, Background), 0);
}

} // namespace

namespace {

TEST(ClassicWindowEdgesWithSkin, DrawInTheSkinsColours) {
    SkinFixture fixture;
    DrawingTestSkin skin;
    ASSERT_TRUE(skin.Load(fixture, "[SysMetrics]\nWindowFrame = 11 22 33\nBtnHighlight = 1 1 1\n"
                                   "BtnShadow = 2 2 2\nLight3d = 3 3 3\nDkShadow3d = 4 4 4\n"));
    const CXTPSkinManagerMetrics& metrics = *fixture.GetMetrics();
    Canvas canvas(20, 20, Background);
    RECT rect = canvas.Bounds();
    DrawClassicWindowEdges(canvas.Dc(), rect,
                           {WS_CHILD | WS_BORDER, WS_EX_CLIENTEDGE, nullptr, nullptr}, metrics);
    // Beside a client edge the border line is button face, which this skin
    // leaves to the default table.
    EXPECT_EQ(canvas.At(0, 10), RGB(192, 192, 192));
    // Left side of the client edge inside the border: shadow, then dark shadow; the right side
    // below uses highlight at x 18 and light 3D at x 17.
    EXPECT_EQ(canvas.At(1, 10), RGB(2, 2, 2));
    EXPECT_EQ(canvas.At(2, 10), RGB(4, 4, 4));
    EXPECT_EQ(canvas.At(18, 10), RGB(1, 1, 1));
    EXPECT_EQ(canvas.At(17, 10), RGB(3, 3, 3));
    // One border line plus the two-pixel client edge.
    EXPECT_EQ(rect.left, 3);

    RECT bordered = canvas.Bounds();
    DrawClassicWindowEdges(canvas.Dc(), bordered, {WS_CHILD | WS_BORDER, 0, nullptr, nullptr},
                           metrics);
    // With no client edge beside it, the border line takes the skin's WindowFrame colour instead
    // of button face.
    EXPECT_EQ(canvas.At(0, 10), RGB(11, 22, 33));
}

// A control whose theme class is a border-fill shows that border, then a
// line of its own client background, instead of the sunken edge.
TEST(ClassicWindowEdgesWithSkin, ClientEdgeOfABorderFillClassTakesItsBorderColour) {
    SkinFixture fixture;
    DrawingTestSkin skin;
    ASSERT_TRUE(skin.Load(fixture, "[ListBox]\nBgType = BorderFill\nBorderColor = 90 80 70\n"));
    BrushHandle client(CreateSolidBrush(RGB(5, 6, 7)));
    Canvas canvas(20, 20, Background);
    RECT rect = canvas.Bounds();
    const ClassicEdgeWindow window{WS_CHILD, WS_EX_CLIENTEDGE, fixture.FindThemeClass(L"LISTBOX"),
                                   client.Get()};
    DrawClassicWindowEdges(canvas.Dc(), rect, window, *fixture.GetMetrics());
    // The outer ring is the class's BorderColor, and the ring inside it is the client brush passed
    // in ClassicEdgeWindow.
    EXPECT_EQ(canvas.At(0, 0), RGB(90, 80, 70));
    EXPECT_EQ(canvas.At(19, 10), RGB(90, 80, 70));
    EXPECT_EQ(canvas.At(1, 1), RGB(5, 6, 7));
    EXPECT_EQ(canvas.At(18, 10), RGB(5, 6, 7));
    EXPECT_EQ(canvas.CountOtherThan({2, 2, 18, 18}, Background), 0);
    // Only two lines are taken, against three for a border plus a sunken client edge.
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.bottom, 18);
}

} // namespace
