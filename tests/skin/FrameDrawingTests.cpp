// The frame of a skinned window as the schema draws it: caption, borders,
// caption buttons, and the window's shape, against what the engine draws for
// the same parts and states.

#include <windows.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "framework/ScopedHandle.h"
#include "skin/BorderWidths.h"
#include "skin/ClassicWindowEdges.h"
#include "skin/SkinManagerMetrics.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/DrawingTestSkin.h"
#include "tests/skin/TestFrame.h"

namespace {

// Canvases start filled with this colour, so any pixel still holding it after painting was left
// untouched by the code under test.
constexpr COLORREF Untouched = RGB(1, 2, 3);
// The caption image paints its cut-out corner pixels in this colour, and the region tests expect
// exactly those pixels to fall outside the window's shape.
constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr SIZE WindowSize{320, 200};
// A popup with a caption and sizing border but without WS_SYSMENU, so caption buttons appear only
// where a test adds them.
constexpr DWORD CaptionOnly = WS_POPUP | WS_CAPTION | WS_THICKFRAME;

const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";

// name becomes the suffix of each instantiated test's name; light picks the light style with
// Blue.ini instead of default.cjstyles beside the test program.
struct SkinChoice {
    const char* name;
    bool light;
};

// Returns the fixture's load result so that callers can assert on it.
bool LoadChosenSkin(SkinFixture& fixture, const SkinChoice& choice) {
    if (choice.light)
        return fixture.LoadSkin(LightStylePath, L"Blue.ini");
    return fixture.LoadSkin(TestProgramFolder() + L"default.cjstyles", L"NormalSlate.ini");
}

// Counts pixels that differ between the canvases over the half-open area, right and bottom
// excluded: {0, 0, 2, 3} checks six pixels. An empty or inverted area gives 0.
int CountDifferences(const Canvas& first, const Canvas& second, const RECT& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += first.At(x, y) != second.At(x, y);
    return count;
}

// ---------------------------------------------------------------------------
// Real skins: ours and Wine's light style

class RealSkinFrameTest : public testing::TestWithParam<SkinChoice> {
protected:
    // A failed load stops the test here, before any frame is built against a missing skin.
    void SetUp() override { ASSERT_TRUE(LoadChosenSkin(m_skin, GetParam())); }

    // The WINDOW theme class draws each reference part straight from the skin, apart from the
    // schema's frame painting.
    CXTPSkinManagerClass* Window() { return m_skin.FindThemeClass(L"WINDOW"); }
    CXTPSkinManagerSchema* Schema() { return m_skin.GetSchema(); }

    SkinFixture m_skin;
};

// Paints the frame in each state through the schema, then draws the caption and three border parts
// directly at rectangles derived from the frame borders; the two must match pixel for pixel.
TEST_P(RealSkinFrameTest, CaptionAndBordersAreTheSkinsPartsInTheFramesState) {
    TestFrame frame(m_skin, CaptionOnly, 0, WindowSize);
    ASSERT_TRUE(frame.GetFrameWindow());
    const RECT b = frame.GetFrameBorders();
    const int w = WindowSize.cx;
    const int h = WindowSize.cy;
    // The caption spans the full width for the top border's height, left and right run between
    // caption and bottom border, and the bottom spans the full width: borders {4, 30, 4, 4} give
    // left {0, 30, 4, 196}.
    const RECT caption{0, 0, w, b.top};
    const RECT left{0, b.top, b.left, h - b.bottom};
    const RECT right{w - b.right, b.top, w, h - b.bottom};
    const RECT bottom{0, h - b.bottom, w, h};

    // Both references are kept so that the last check can show the active and inactive captions
    // really differ.
    std::unique_ptr<Canvas> references[2];
    for (int state : {FS_ACTIVE, FS_INACTIVE}) {
        frame.SetActive(state == FS_ACTIVE);
        Canvas drawn(w, h, Untouched);
        Schema()->PaintFrame(drawn.Dc(), frame);

        // FS_ACTIVE is 1 and FS_INACTIVE is 2, so state - 1 picks slot 0 or 1.
        auto& reference = references[state - 1];
        reference = std::make_unique<Canvas>(w, h, Untouched);
        Window()->DrawThemeBackground(reference->Dc(), WP_CAPTION, state, caption);
        Window()->DrawThemeBackground(reference->Dc(), WP_FRAMELEFT, state, left);
        Window()->DrawThemeBackground(reference->Dc(), WP_FRAMERIGHT, state, right);
        Window()->DrawThemeBackground(reference->Dc(), WP_FRAMEBOTTOM, state, bottom);

        // Tags any failure below with the state being checked.
        SCOPED_TRACE(state);
        EXPECT_EQ(CountDifferences(drawn, *reference, caption), 0);
        EXPECT_EQ(CountDifferences(drawn, *reference, left), 0);
        EXPECT_EQ(CountDifferences(drawn, *reference, right), 0);
        EXPECT_EQ(CountDifferences(drawn, *reference, bottom), 0);
        // Frame and caption cover every non-client pixel.
        EXPECT_EQ(drawn.CountOtherThan({b.left, b.top, w - b.right, h - b.bottom}, Untouched), 0);
    }
    // The probes could tell the two states apart.
    EXPECT_GT(CountDifferences(*references[0], *references[1], caption), 0);
}

TEST_P(RealSkinFrameTest, ClientEdgeSitsInsideTheBordersWhichShrinkByIt) {
    TestFrame frame(m_skin, CaptionOnly, WS_EX_CLIENTEDGE, WindowSize);
    const RECT b = frame.GetFrameBorders();
    const int w = WindowSize.cx;
    const int h = WindowSize.cy;
    Canvas drawn(w, h, Untouched);
    Schema()->PaintFrame(drawn.Dc(), frame);

    Canvas reference(w, h, Untouched);
    // The client edge takes the innermost two pixels of each reported border: with b.left 6 the
    // edge covers x 4 and 5, and the left frame part only x 0 to 3.
    RECT edge{b.left - 2, b.top - 2, w - b.right + 2, h - b.bottom + 2};
    DrawClientEdge(reference.Dc(), edge,
                   ClassicEdgeWindow{CaptionOnly, WS_EX_CLIENTEDGE, Window(),
                                     frame.ClientBackgroundBrush(reference.Dc())},
                   *m_skin.GetMetrics());
    // The left frame part is narrowed by the edge and extended two pixels up and down, matching
    // the edge rectangle's height.
    const RECT left{0, b.top - 2, b.left - 2, h - b.bottom + 2};
    Window()->DrawThemeBackground(reference.Dc(), WP_FRAMELEFT, FS_ACTIVE, left);

    const RECT edgeTop{b.left - 2, b.top - 2, w - b.right + 2, b.top};
    const RECT edgeLeft{b.left - 2, b.top - 2, b.left, h - b.bottom + 2};
    EXPECT_EQ(CountDifferences(drawn, reference, edgeTop), 0);
    EXPECT_EQ(CountDifferences(drawn, reference, edgeLeft), 0);
    EXPECT_EQ(CountDifferences(drawn, reference, left), 0);
    // The client area itself must stay unpainted.
    EXPECT_EQ(drawn.CountOtherThan({b.left, b.top, w - b.right, h - b.bottom}, Untouched), 0);
}

TEST_P(RealSkinFrameTest, WindowWithoutCaptionGetsClassicEdgesInTheSkinsColours) {
    const DWORD style = WS_POPUP | WS_BORDER;
    TestFrame frame(m_skin, style, 0, WindowSize);
    Canvas drawn(WindowSize.cx, WindowSize.cy, Untouched);
    Schema()->PaintFrame(drawn.Dc(), frame);

    Canvas reference(WindowSize.cx, WindowSize.cy, Untouched);
    RECT edges{0, 0, WindowSize.cx, WindowSize.cy};
    // The reference draws classic edges over the whole window, since without a caption there are
    // no skin frame parts to compare.
    DrawClassicWindowEdges(
        reference.Dc(), edges,
        ClassicEdgeWindow{style, 0, Window(), frame.ClientBackgroundBrush(reference.Dc())},
        *m_skin.GetMetrics());
    EXPECT_EQ(CountDifferences(drawn, reference, reference.Bounds()), 0);
    // WS_BORDER gives a one-pixel line in COLOR_WINDOWFRAME at both outer columns; x = 1 staying
    // untouched shows the line is one pixel wide.
    EXPECT_EQ(drawn.At(0, 100), m_skin.GetMetrics()->GetColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(drawn.At(WindowSize.cx - 1, 100), m_skin.GetMetrics()->GetColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(drawn.At(1, 100), Untouched);
    EXPECT_EQ(drawn.At(WindowSize.cx / 2, WindowSize.cy / 2), Untouched);
}

TEST_P(RealSkinFrameTest, CaptionButtonsStandFromTheRightInTheirStates) {
    const DWORD style = WS_OVERLAPPEDWINDOW;
    TestFrame frame(m_skin, style, 0, WindowSize);
    frame.AddButton(HTCLOSE, WP_CLOSEBUTTON, SC_CLOSE);
    frame.AddButton(HTMAXBUTTON, WP_MAXBUTTON, SC_MAXIMIZE);
    // The minimise button is added disabled, so the three buttons cover three different states.
    frame.AddButton(HTMINBUTTON, WP_MINBUTTON, SC_MINIMIZE, false);
    // Index 1, the maximise button, is made hot.
    frame.SetHot(1);
    Canvas drawn(WindowSize.cx, WindowSize.cy, Untouched);
    // The return value is where caption text has to stop.
    const int textRight = Schema()->PaintCaptionButtons(drawn.Dc(), frame);

    const CXTPSkinManagerMetrics& metrics = *m_skin.GetMetrics();
    const RECT b = frame.GetFrameBorders();
    const DWORD exStyle = frame.GetFrameExStyle();
    const int count = BorderCountOf(metrics, style, exStyle);
    // One pixel for a window or static edge, plus half the border multiplier rounded up:
    // multiplier 1 with WS_EX_WINDOWEDGE gives 2.
    const int edge = ((exStyle & (WS_EX_WINDOWEDGE | WS_EX_STATICEDGE)) ? 1 : 0) +
                     (metrics.GetBorderMultiplier() + 1) / 2;
    // With b.top 30, count 1 and a one-pixel SM_CXBORDER, height is 24, and a button that high is
    // expected at edge + 3.
    const int height = b.top - count * metrics.GetSystemMetric(SM_CXBORDER) - 5;
    const SIZE size = Schema()->GetCaptionButtonSize(Window(), height);
    EXPECT_EQ(size.cy, height);

    const std::vector<CCaptionButton>& buttons = frame.GetCaptionButtons();
    // The first button added, close, ends count + 2 pixels in from the window's right side.
    EXPECT_EQ(buttons[0].GetRect().right, WindowSize.cx - count - 2);
    EXPECT_EQ(buttons[0].GetRect().top, edge + (b.top - height) / 2);
    // Buttons go right to left in the order added, all the same size, with a two-pixel gap between
    // neighbours.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const RECT& rect = buttons[i].GetRect();
        EXPECT_EQ(rect.right - rect.left, size.cx);
        EXPECT_EQ(rect.bottom - rect.top, size.cy);
        if (i > 0) {
            EXPECT_EQ(buttons[i - 1].GetRect().left - rect.right, 2);
        }
    }
    // Text stops at the left side of the last, leftmost button.
    EXPECT_EQ(textRight, buttons.back().GetRect().left);

    // Close normal, maximise hot, minimise disabled.
    const int states[] = {CBS_NORMAL, CBS_HOT, CBS_DISABLED};
    // Each button is drawn in the state its flags call for, in the order the buttons were added.
    Canvas reference(WindowSize.cx, WindowSize.cy, Untouched);
    for (size_t i = 0; i < buttons.size(); ++i)
        Window()->DrawThemeBackground(reference.Dc(), buttons[i].GetPartCode(), states[i],
                                      buttons[i].GetRect());
    for (const CCaptionButton& button : buttons)
        EXPECT_EQ(CountDifferences(drawn, reference, button.GetRect()), 0);
    // The hot button must have painted something, so the zero counts above cannot come from two
    // blank canvases.
    EXPECT_GT(drawn.CountOtherThan(buttons[1].GetRect(), Untouched), 0);
}

TEST_P(RealSkinFrameTest, CaptionTextEndsAtTheButtonsAndTheIconSitsAfterTheLeftBorder) {
    TestFrame frame(m_skin, WS_OVERLAPPEDWINDOW, 0, WindowSize,
                    L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    frame.AddButton(HTCLOSE, WP_CLOSEBUTTON, SC_CLOSE);
    Canvas plain(WindowSize.cx, WindowSize.cy, Untouched);
    Canvas titled(WindowSize.cx, WindowSize.cy, Untouched);
    // A frame with the same style and button but no title is the baseline; any pixel where the
    // titled frame differs belongs to the text.
    TestFrame untitled(m_skin, WS_OVERLAPPEDWINDOW, 0, WindowSize);
    untitled.AddButton(HTCLOSE, WP_CLOSEBUTTON, SC_CLOSE);
    Schema()->PaintFrame(plain.Dc(), untitled);
    Schema()->PaintFrame(titled.Dc(), frame);

    const RECT b = frame.GetFrameBorders();
    const RECT& close = frame.GetCaptionButtons()[0].GetRect();
    // The text area starts after the left border, the small icon and two pixels: 4 + 16 + 2 = 22.
    const int iconEnd = b.left + m_skin.GetMetrics()->GetSystemMetric(SM_CXSMICON) + 2;
    // The long text fills the caption between the icon and the button, and no further.
    EXPECT_GT(CountDifferences(plain, titled, {iconEnd, 0, close.left, b.top}), 0);
    EXPECT_EQ(CountDifferences(plain, titled, {close.left, 0, WindowSize.cx, b.top}), 0);
    EXPECT_EQ(CountDifferences(plain, titled, {0, 0, iconEnd, b.top}), 0);
}

// A namespace-scope counter the hook lambda reaches without capturing anything.
std::atomic<int> dragIconQueries{0};

TEST_P(RealSkinFrameTest, WindowIsAskedForItsDragIconOnceOnly) {
    TestFrame frame(m_skin, WS_OVERLAPPEDWINDOW, 0, WindowSize);
    frame.SetMessageHook([](HWND, UINT message, WPARAM, LPARAM, bool&) -> LRESULT {
        if (message == WM_QUERYDRAGICON)
            ++dragIconQueries;
        return 0;
    });
    // Reset after the hook is set and before painting, since the counter outlives each test and
    // both skins run this test.
    dragIconQueries = 0;
    Canvas first(WindowSize.cx, WindowSize.cy, Untouched);
    Canvas second(WindowSize.cx, WindowSize.cy, Untouched);
    Schema()->PaintFrame(first.Dc(), frame);
    Schema()->PaintFrame(second.Dc(), frame);
    // Two paints bring a single query, and the second caption must still match the first pixel for
    // pixel.
    EXPECT_EQ(dragIconQueries.load(), 1);
    const RECT b = frame.GetFrameBorders();
    EXPECT_EQ(CountDifferences(first, second, {0, 0, WindowSize.cx, b.top}), 0);
}

// Names the instances by the choice's name, so tests end in Ours or Light.
INSTANTIATE_TEST_SUITE_P(Skins, RealSkinFrameTest,
                         testing::Values(SkinChoice{"Ours", false}, SkinChoice{"Light", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Our caption's top corners are rounded off in magenta.
TEST(OurSkinFrameRegion, CaptionCornersAreCutFromTheWindowsShape) {
    SkinFixture skin;
    ASSERT_TRUE(LoadChosenSkin(skin, SkinChoice{"Ours", false}));
    TestFrame frame(skin, WS_OVERLAPPEDWINDOW, 0, WindowSize);
    // The region comes from the loaded default skin's caption corners and the window size.
    RegionHandle region(skin.GetSchema()->ComputeFrameRegion(frame, WindowSize));
    ASSERT_TRUE(region);
    const int w = WindowSize.cx;
    // Both top corner pixels are cut, while the middle of row 0, the left column at the caption's
    // bottom and the bottom right corner stay in.
    EXPECT_FALSE(PtInRegion(region.Get(), 0, 0));
    EXPECT_FALSE(PtInRegion(region.Get(), w - 1, 0));
    EXPECT_TRUE(PtInRegion(region.Get(), w / 2, 0));
    EXPECT_TRUE(PtInRegion(region.Get(), 0, frame.GetFrameBorders().top));
    EXPECT_TRUE(PtInRegion(region.Get(), w - 1, WindowSize.cy - 1));
}

// ---------------------------------------------------------------------------
// A skin of one colour per part, so that a pixel names the part drawn

constexpr COLORREF CaptionActive = RGB(200, 0, 0);
// Active and inactive caption colours differ only in shade, so a pixel's value tells both the part
// and the frame's state.
constexpr COLORREF CaptionInactive = RGB(100, 0, 0);
constexpr COLORREF SmallCaptionActive = RGB(0, 200, 0);
constexpr COLORREF SmallCaptionInactive = RGB(0, 100, 0);
constexpr COLORREF FrameColor = RGB(0, 0, 200);
constexpr COLORREF SmallFrameColor = RGB(0, 200, 200);

// Caption and small caption images hold two frames stacked vertically, active first. The caption's
// left and right sizing margins of 8 cover its 5-pixel magenta corners, which the region tests
// find intact at the window's ends.
const char* const PartsIni = R"(
[Window.Caption]
ImageFile = caption.bmp
ImageCount = 2
ImageLayout = Vertical
SizingMargins = 8, 8, 8, 3
Transparent = True
[Window.SmallCaption]
ImageFile = smallcaption.bmp
ImageCount = 2
ImageLayout = Vertical
[Window.FrameLeft]
ImageFile = frame.bmp
[Window.FrameRight]
ImageFile = frame.bmp
[Window.FrameBottom]
ImageFile = frame.bmp
[Window.SmallFrameLeft]
ImageFile = smallframe.bmp
[Window.SmallFrameRight]
ImageFile = smallframe.bmp
[Window.SmallFrameBottom]
ImageFile = smallframe.bmp
[Window.CloseButton]
ImageFile = close.bmp
[Window.SmallCloseButton]
ImageFile = close.bmp
)";

// A caption frame whose top corners are magenta: at the left, five pixels of
// row 0 and three of row 1; the right corner mirrors it. With a magenta top
// row the whole first row is transparent.
COLORREF CornerPixel(int x, int y, int width, COLORREF fill, bool magentaTopRow) {
    // Distance to the nearer side: x = 27 in a 30-wide image gives min(27, 2) = 2.
    const int fromEdge = std::min(x, width - 1 - x);
    // Row 0 is magenta for x 0 to 4 and 25 to 29 (or throughout with magentaTopRow), row 1 for x 0
    // to 2 and 27 to 29.
    if ((y == 0 && (fromEdge < 5 || magentaTopRow)) || (y == 1 && fromEdge < 3))
        return Magenta;
    return fill;
}

std::vector<std::uint8_t> CaptionFile(bool magentaTopRow) {
    // 48 rows are two 24-row frames; y % 24 gives both frames the same corners, and y < 24 picks
    // the active colour for the upper one.
    return BitmapFile24(30, 48, [=](int x, int y) {
        return CornerPixel(x, y % 24, 30, y < 24 ? CaptionActive : CaptionInactive, magentaTopRow);
    });
}

class PartsSkinTest : public testing::Test {
protected:
    // All images are written before the INI that names them; the default keeps the top row opaque
    // between the corners.
    void Load(bool magentaTopRow = false) {
        ASSERT_TRUE(m_files.AddImage(L"caption.bmp", CaptionFile(magentaTopRow)));
        ASSERT_TRUE(m_files.AddImage(
            L"smallcaption.bmp",
            FrameStripFile(20, 16, {SmallCaptionActive, SmallCaptionInactive}, false)));
        // One file serves all three frame parts, so each border reads FrameColor.
        ASSERT_TRUE(m_files.AddImage(L"frame.bmp", SolidBitmapFile(8, 8, FrameColor)));
        ASSERT_TRUE(m_files.AddImage(L"smallframe.bmp", SolidBitmapFile(8, 8, SmallFrameColor)));
        // Close image 30 by 20, whose proportions the button width tests rely on.
        ASSERT_TRUE(m_files.AddImage(L"close.bmp", SolidBitmapFile(30, 20, RGB(9, 9, 9))));
        ASSERT_TRUE(m_files.Load(m_skin, PartsIni));
    }
    CXTPSkinManagerSchema* Schema() { return m_skin.GetSchema(); }

    SkinFixture m_skin;
    DrawingTestSkin m_files;
};

TEST_F(PartsSkinTest, ToolWindowUsesTheSmallPartsAndSquareButtons) {
    Load();
    TestFrame frame(m_skin, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_TOOLWINDOW,
                    WindowSize);
    frame.AddButton(HTCLOSE, WP_SMALLCLOSEBUTTON, SC_CLOSE);
    const RECT b = frame.GetFrameBorders();
    // The top border exceeds the bottom one by exactly the small caption's height.
    EXPECT_EQ(b.top - b.bottom, m_skin.GetMetrics()->GetSmallCaptionHeight());
    for (bool active : {true, false}) {
        frame.SetActive(active);
        Canvas drawn(WindowSize.cx, WindowSize.cy, Untouched);
        Schema()->PaintFrame(drawn.Dc(), frame);
        // Column 10 of row 1 lies in the small caption, whose image has no magenta corners.
        EXPECT_EQ(drawn.At(10, 1), active ? SmallCaptionActive : SmallCaptionInactive);
        EXPECT_EQ(drawn.At(0, b.top + 5), SmallFrameColor);
        EXPECT_EQ(drawn.At(WindowSize.cx - 1, b.top + 5), SmallFrameColor);
        EXPECT_EQ(drawn.At(WindowSize.cx / 2, WindowSize.cy - 1), SmallFrameColor);
    }
    const RECT& close = frame.GetCaptionButtons()[0].GetRect();
    // Though close.bmp is 30 by 20, the tool window's button comes out square and non-empty.
    EXPECT_EQ(close.right - close.left, close.bottom - close.top);
    EXPECT_GT(close.right - close.left, 0);
}

TEST_F(PartsSkinTest, NormalWindowUsesTheFullSizeParts) {
    Load();
    TestFrame frame(m_skin, CaptionOnly, 0, WindowSize);
    const RECT b = frame.GetFrameBorders();
    frame.SetActive(false);
    Canvas drawn(WindowSize.cx, WindowSize.cy, Untouched);
    Schema()->PaintFrame(drawn.Dc(), frame);
    // Mid-width at half the caption's height avoids the corners, and SetActive(false) must select
    // the lower, inactive frame.
    EXPECT_EQ(drawn.At(WindowSize.cx / 2, b.top / 2), CaptionInactive);
    EXPECT_EQ(drawn.At(0, b.top + 5), FrameColor);
}

TEST_F(PartsSkinTest, ButtonWidthKeepsTheCloseImagesProportions) {
    Load();
    CXTPSkinManagerClass* window = m_skin.FindThemeClass(L"WINDOW");
    // A 30 x 20 frame: 4 x 10 / 20 more than its width scaled to the height.
    EXPECT_EQ(Schema()->GetCaptionButtonSize(window, 20).cx, 32);
    // At height 10 the scaled width is 30 × 10 / 20 = 15 and the same 2 is added, giving 17; the
    // height passes through unchanged.
    EXPECT_EQ(Schema()->GetCaptionButtonSize(window, 10).cx, 17);
    EXPECT_EQ(Schema()->GetCaptionButtonSize(window, 10).cy, 10);
}

TEST(CaptionButtonSize, IsSquareWithoutACloseImage) {
    SkinFixture skin;
    DrawingTestSkin files;
    // A close button drawn with BorderFill has no image, and its width equals the requested
    // height.
    ASSERT_TRUE(files.Load(skin, "[Window.CloseButton]\nBgType = BorderFill\n"));
    EXPECT_EQ(skin.GetSchema()->GetCaptionButtonSize(skin.FindThemeClass(L"WINDOW"), 18).cx, 18);
    SkinFixture noImage;
    DrawingTestSkin missing;
    // none.bmp is never written to the folder, so the image is missing and the button is again
    // square.
    ASSERT_TRUE(missing.Load(noImage, "[Window.CloseButton]\nImageFile = none.bmp\n"));
    EXPECT_EQ(noImage.GetSchema()->GetCaptionButtonSize(noImage.FindThemeClass(L"WINDOW"), 18).cx,
              18);
}

// hot and pressed are button indices, -1 meaning none; active is the frame's state and expected
// the value StateOf must return.
struct ButtonStateCase {
    bool enabled;
    int hot;
    int pressed;
    bool active;
    int expected;
};

class CaptionButtonStateTest : public testing::TestWithParam<ButtonStateCase> {};

// The button under test is the first; index 1 is another button.
TEST_P(CaptionButtonStateTest, FollowsTheFramesHotAndPressedButtons) {
    const ButtonStateCase& test = GetParam();
    // No skin is loaded: the state comes from the frame's hot and pressed indices and the enabled
    // flag alone.
    SkinFixture skin;
    TestFrame frame(skin, CaptionOnly, 0, WindowSize);
    frame.AddButton(HTCLOSE, WP_CLOSEBUTTON, SC_CLOSE, test.enabled);
    frame.AddButton(HTMAXBUTTON, WP_MAXBUTTON, SC_MAXIMIZE);
    frame.SetHot(test.hot);
    frame.SetPressed(test.pressed);
    EXPECT_EQ(frame.GetCaptionButtons()[0].StateOf(test.active), test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, CaptionButtonStateTest,
    testing::Values(ButtonStateCase{true, -1, -1, true, 1}, ButtonStateCase{true, 0, -1, true, 2},
                    ButtonStateCase{true, 0, 0, true, 3}, ButtonStateCase{true, 0, 1, true, 1},
                    ButtonStateCase{true, 1, 0, true, 3}, ButtonStateCase{false, 0, 0, true, 4},
                    ButtonStateCase{true, -1, -1, false, 5}, ButtonStateCase{true, 0, -1, false, 6},
                    ButtonStateCase{false, 0, -1, false, 8}));

// ---------------------------------------------------------------------------
// Window shape

TEST_F(PartsSkinTest, KeyColouredCornerPixelsAreCutAndNothingElse) {
    Load();
    TestFrame frame(m_skin, WS_OVERLAPPEDWINDOW, 0, WindowSize);
    RegionHandle region(Schema()->ComputeFrameRegion(frame, WindowSize));
    ASSERT_TRUE(region);
    // r is the last column, 319, so the right-hand probes mirror the left ones.
    const int r = WindowSize.cx - 1;
    struct Probe {
        int x;
        int y;
        bool inside;
    };
    // Row 0 is cut for x 0 to 4, row 1 for x 0 to 2, and row 2 is whole, matching CornerPixel at
    // both ends, with the middle and the far corner inside.
    const Probe probes[] = {
        {0, 0, false},    {4, 0, false}, {5, 0, true},      {2, 1, false},    {3, 1, true},
        {0, 2, true},     {r, 0, false}, {r - 4, 0, false}, {r - 5, 0, true}, {r - 2, 1, false},
        {r - 3, 1, true}, {r, 2, true},  {160, 0, true},    {r, 199, true}};
    for (const Probe& probe : probes)
        EXPECT_EQ(PtInRegion(region.Get(), probe.x, probe.y) != FALSE, probe.inside)
            << probe.x << "," << probe.y;
    // Computing this shape stored one record in the schema.
    EXPECT_EQ(Schema()->GetFrameRegionCount(), 1u);
}

TEST_F(PartsSkinTest, RowsTransparentBetweenTheCornersAreCutAcross) {
    // With a magenta top row the whole of row 0 is cut, while row 1 keeps only its three-pixel
    // corners.
    Load(true);
    TestFrame frame(m_skin, WS_OVERLAPPEDWINDOW, 0, WindowSize);
    RegionHandle region(Schema()->ComputeFrameRegion(frame, WindowSize));
    EXPECT_FALSE(PtInRegion(region.Get(), 160, 0));
    EXPECT_FALSE(PtInRegion(region.Get(), 5, 0));
    EXPECT_TRUE(PtInRegion(region.Get(), 160, 1));
    EXPECT_TRUE(PtInRegion(region.Get(), 3, 1));
}

TEST_F(PartsSkinTest, WindowNarrowerThanBothCornersGetsAnUncachedRecord) {
    Load();
    TestFrame frame(m_skin, WS_OVERLAPPEDWINDOW, 0, WindowSize);
    RegionHandle wide(Schema()->ComputeFrameRegion(frame, WindowSize));
    ASSERT_EQ(Schema()->GetFrameRegionCount(), 1u);

    // A 10-pixel window still has both ends of row 0 cut, and the count stays 1, so its region is
    // not stored.
    RegionHandle narrow(Schema()->ComputeFrameRegion(frame, {10, 200}));
    ASSERT_TRUE(narrow);
    EXPECT_EQ(Schema()->GetFrameRegionCount(), 1u);
    EXPECT_FALSE(PtInRegion(narrow.Get(), 0, 0));
    EXPECT_FALSE(PtInRegion(narrow.Get(), 9, 0));
    EXPECT_TRUE(PtInRegion(narrow.Get(), 5, 5));

    // The cached record still serves wide windows.
    RegionHandle again(Schema()->ComputeFrameRegion(frame, WindowSize));
    // The stored record still cuts x 0 to 4 and keeps x 5 in row 0.
    EXPECT_TRUE(PtInRegion(again.Get(), 5, 0));
    EXPECT_FALSE(PtInRegion(again.Get(), 4, 0));

    // Reloading metrics empties the record store.
    Schema()->ReloadMetrics();
    EXPECT_EQ(Schema()->GetFrameRegionCount(), 0u);
}

TEST_F(PartsSkinTest, ToolWindowsAndOtherCaptionHeightsHaveRecordsOfTheirOwn) {
    Load();
    TestFrame normal(m_skin, WS_OVERLAPPEDWINDOW, 0, WindowSize);
    TestFrame tool(m_skin, WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, WindowSize);
    RegionHandle first(Schema()->ComputeFrameRegion(normal, WindowSize));
    // A second size of the same normal frame reuses its record, and the count stays 1.
    RegionHandle second(Schema()->ComputeFrameRegion(normal, {400, 300}));
    EXPECT_EQ(Schema()->GetFrameRegionCount(), 1u);
    // The small caption's image is a plain strip: nothing to cut, and a record all the same.
    RegionHandle third(Schema()->ComputeFrameRegion(tool, WindowSize));
    EXPECT_EQ(Schema()->GetFrameRegionCount(), 2u);
    // The small caption strip holds no magenta, so even the top left pixel stays inside.
    EXPECT_TRUE(PtInRegion(third.Get(), 0, 0));
}

TEST_F(PartsSkinTest, MaximizedRegionCutsTheBorderUnlessAsWideAsTheWorkArea) {
    Load();
    TestFrame frame(m_skin, WS_OVERLAPPEDWINDOW, 0, WindowSize);
    // The override makes the schema treat the frame as maximized without changing the real window.
    frame.SetStyleOverride(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    const int d = frame.GetFrameBorders().left;
    ASSERT_GT(d, 0);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // The work area of the frame's monitor decides which of the two shapes below applies.
    GetMonitorInfoW(MonitorFromWindow(frame.GetFrameWindow(), MONITOR_DEFAULTTONEAREST), &monitor);
    const int workWidth = monitor.rcWork.right - monitor.rcWork.left;

    RECT box{};
    RegionHandle cut(Schema()->ComputeFrameRegion(frame, {300, 200}));
    GetRgnBox(cut.Get(), &box);
    EXPECT_EQ(box.left, d);
    EXPECT_EQ(box.top, d);
    // A 300-wide window is inset by the border on all sides: d = 8 gives {8, 8, 292, 192}.
    EXPECT_EQ(box.right, 300 - d);
    EXPECT_EQ(box.bottom, 200 - d);

    RegionHandle full(Schema()->ComputeFrameRegion(frame, {workWidth, 500}));
    GetRgnBox(full.Get(), &box);
    EXPECT_EQ(box.left, d);
    // At the work area's width the box starts at d but ends at workWidth + 2d and 500 + 2d, beyond
    // the given size.
    EXPECT_EQ(box.right, workWidth + 2 * d);
    EXPECT_EQ(box.bottom, 500 + 2 * d);
    // A maximized window is not shaped by the caption's corners.
    EXPECT_EQ(Schema()->GetFrameRegionCount(), 0u);
}

TEST(FrameRegion, SkinWithoutCaptionImageLeavesTheWholeRectangle) {
    SkinFixture skin;
    DrawingTestSkin files;
    ASSERT_TRUE(files.Load(skin, "[Window.Caption]\nBgType = BorderFill\n"));
    TestFrame frame(skin, WS_OVERLAPPEDWINDOW, 0, WindowSize);
    RegionHandle region(skin.GetSchema()->ComputeFrameRegion(frame, WindowSize));
    RECT box{};
    // Without a caption image the region is one plain rectangle equal to the window, and no record
    // is stored.
    EXPECT_EQ(GetRgnBox(region.Get(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, WindowSize.cx);
    EXPECT_EQ(box.bottom, WindowSize.cy);
    EXPECT_EQ(skin.GetSchema()->GetFrameRegionCount(), 0u);
}

} // namespace
