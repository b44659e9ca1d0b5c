// Skinned scroll bars: their layout from the scroll information, the position
// a pixel stands for, their drawing, and the modal mouse tracking driven by
// messages posted into its loop.

#include <windows.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/ScopedHandle.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinScrollBar.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/DrawingTestSkin.h"
#include "tests/skin/TestFrame.h"

namespace {

// The platform's light theme, loaded with Blue.ini as the second skin that the drawing tests
// compare against.
const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";
// The thickness of the scroll-bar controls that ControlBar creates. It equals the 17 in
// ScrollSizesIni, so in the layout cases both arrows are 17 pixels long, for example a 200-pixel
// bar has its arrows at 0..17 and 183..200.
constexpr int BarWidth = 17;
// A minimal skin description that only fixes the scroll-bar metrics. Tests that need arrow images
// append their own sections to it.
const char* const ScrollSizesIni = "[SysMetrics]\nScrollbarWidth = 17\nScrollbarHeight = 17\n";

// Loads the program's own skin from the folder the test program runs in. The return value tells
// whether both the style file and its ini were found and loaded.
bool LoadOurSkin(SkinFixture& skin) {
    return skin.LoadSkin(TestProgramFolder() + L"default.cjstyles", L"NormalSlate.ini");
}

// SIF_DISABLENOSCROLL keeps the bar shown but disabled when the page covers the whole range. The
// drawing tests rely on this. Passing FALSE means no repaint is requested; each test lays out and
// paints the bar itself. Windows clamps nPos to maximum - page + 1, so position 109 with range
// 10..109 and page 10 is stored as 100.
void SetScroll(HWND window, int bar, int minimum, int maximum, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = minimum;
    info.nMax = maximum;
    info.nPage = static_cast<UINT>(page);
    info.nPos = position;
    SetScrollInfo(window, bar, &info, FALSE);
}

// A vertical scroll-bar control of the given length in a parent window.
class ControlBar {
public:
    // The parent is a visible popup, so the control has a real window to draw and track in. The
    // orientation swaps which side gets BarWidth and which gets length. The TestFrame is attached
    // to the control, not to the parent.
    ControlBar(SkinFixture& skin, int length, DWORD orientation = SBS_VERT) {
        m_parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        const bool vertical = orientation == SBS_VERT;
        m_control = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | orientation, 0, 0,
                                    vertical ? BarWidth : length, vertical ? length : BarWidth,
                                    m_parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        m_frame = std::make_unique<TestFrame>(skin, m_control);
    }
    // The frame is released first, while the control still exists. Destroying the parent then
    // destroys the child control along with it.
    ~ControlBar() {
        m_frame.reset();
        DestroyWindow(m_parent);
    }
    HWND Control() const { return m_control; }
    TestFrame& Frame() { return *m_frame; }
    // A control stores its layout and state under SB_CTL in the frame, not under SB_VERT or
    // SB_HORZ.
    SkinScrollBarInfo& Info() { return m_frame->GetScrollBarInfo(SB_CTL); }

private:
    HWND m_parent = nullptr;
    HWND m_control = nullptr;
    std::unique_ptr<TestFrame> m_frame;
};

// ---------------------------------------------------------------------------
// Layout

struct LayoutCase {
    // The first five fields are the scroll information given to the control. The last five are the
    // layout that LayoutScrollBar is expected to produce.
    int length;
    int minimum;
    int maximum;
    int page;
    int position;
    int upArrowEnd;
    int downArrowStart;
    // trackLength is how far the thumb's start can travel: the pixels between the arrows minus the
    // thumb's length. For example, a 200-pixel bar has 183 - 17 = 166 pixels between its arrows,
    // and a 17-pixel thumb leaves 149.
    int trackLength;
    int thumbStart;
    int thumbEnd;
};

class ScrollBarLayoutTest : public testing::TestWithParam<LayoutCase> {};

// Uses the minimal test skin rather than a full one, so the arrow length is exactly BarWidth and
// the expected numbers stay fixed.
TEST_P(ScrollBarLayoutTest, ArrowsTrackAndThumbFollowTheScrollInformation) {
    const LayoutCase& test = GetParam();
    SkinFixture skin;
    DrawingTestSkin files;
    ASSERT_TRUE(files.Load(skin, ScrollSizesIni));
    ControlBar bar(skin, test.length);
    SetScroll(bar.Control(), SB_CTL, test.minimum, test.maximum, test.page, test.position);
    LayoutScrollBar(bar.Frame(), bar.Info());
    const SkinScrollBarInfo& info = bar.Info();
    EXPECT_TRUE(info.vertical);
    EXPECT_EQ(info.start, 0);
    EXPECT_EQ(info.end, test.length);
    EXPECT_EQ(info.crossEnd - info.crossStart, BarWidth);
    EXPECT_EQ(info.upArrowEnd, test.upArrowEnd);
    EXPECT_EQ(info.downArrowStart, test.downArrowStart);
    // The track always begins where the up arrow ends, so the case does not store trackStart
    // separately.
    EXPECT_EQ(info.trackStart, test.upArrowEnd);
    EXPECT_EQ(info.trackLength, test.trackLength);
    EXPECT_EQ(info.thumbStart, test.thumbStart);
    EXPECT_EQ(info.thumbEnd, test.thumbEnd);
}

// Tracing the third case: range 0..99 with page 10 gives a last position of 90. Position 30 maps
// to 30 * 149 / 90, about 49.7, which rounds to 50, so the thumb starts at 17 + 50 = 67 and ends
// at 84. In the fourth case the thumb is 17 / 2 = 8 pixels, so the track is 166 - 8 = 158. In the
// last case each arrow gets half of the 20 pixels, leaving a track of -10.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarLayoutTest,
                         testing::Values(
                             // page 0: the thumb is as long as an arrow
                             LayoutCase{200, 0, 99, 0, 0, 17, 183, 149, 17, 34},
                             // the range equals the page: the thumb starts a pixel before the track
                             LayoutCase{200, 0, 99, 100, 0, 17, 183, 0, 16, 182},
                             // a tenth of the range in view, a third of the way down
                             LayoutCase{200, 0, 99, 10, 30, 17, 183, 149, 67, 84},
                             // a tiny page still gets half an arrow's thumb
                             LayoutCase{200, 0, 999, 1, 0, 17, 183, 158, 17, 25},
                             // at the end of a range that does not start at 0
                             LayoutCase{200, 10, 109, 10, 109, 17, 183, 149, 166, 183},
                             // too short for two full arrows
                             LayoutCase{20, 0, 99, 0, 0, 10, 10, -10, 10, 20}));

// page changes the last reachable position. pixel is a coordinate along the bar, and position is
// the value it should map to.
struct PixelCase {
    int page;
    int pixel;
    int position;
};

class ScrollPositionTest : public testing::TestWithParam<PixelCase> {};

// Only the fields that ScrollPositionAtPixel reads are filled in. The numbers match the track of a
// 200-pixel bar with 17-pixel arrows.
TEST_P(ScrollPositionTest, PixelStandsForAPosition) {
    const PixelCase& test = GetParam();
    SkinScrollBarInfo info;
    info.minimum = 0;
    info.maximum = 99;
    info.page = test.page;
    info.trackStart = 17;
    info.trackLength = 149;
    EXPECT_EQ(ScrollPositionAtPixel(info, test.pixel), test.position);
}

// With page 10 the last position is 90. Pixel 91 is 74 pixels into the track, and 74 * 90 / 149 is
// about 44.7, giving 45. With page 0 the last position is 99, and pixel 92 gives 75 * 99 / 149,
// about 49.8, so 50. Pixels before the track clamp to the minimum, and pixels past its end clamp
// to the last position.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollPositionTest,
                         testing::Values(PixelCase{10, 5, 0}, PixelCase{10, 17, 0},
                                         PixelCase{10, 91, 45}, PixelCase{10, 166, 90},
                                         PixelCase{10, 190, 90}, PixelCase{0, 166, 99},
                                         PixelCase{0, 190, 99}, PixelCase{0, 92, 50}));

// A 300 by 250 frame window with both bars. The expected rectangles are built from the frame's
// borders and the skin's scroll metrics, not from fixed numbers.
TEST(ScrollBarLayout, WindowBarsStandBesideAndUnderTheClientArea) {
    SkinFixture skin;
    ASSERT_TRUE(LoadOurSkin(skin));
    TestFrame frame(skin, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, {300, 250});
    SetScroll(frame.GetFrameWindow(), SB_VERT, 0, 99, 10, 0);
    SetScroll(frame.GetFrameWindow(), SB_HORZ, 0, 99, 10, 0);
    SkinScrollBarInfo& vertical = frame.GetScrollBarInfo(SB_VERT);
    SkinScrollBarInfo& horizontal = frame.GetScrollBarInfo(SB_HORZ);
    LayoutScrollBar(frame, vertical);
    LayoutScrollBar(frame, horizontal);

    const RECT b = frame.GetFrameBorders();
    const int scrollWidth = skin.GetMetrics()->GetSystemMetric(SM_CXVSCROLL);
    const int scrollHeight = skin.GetMetrics()->GetSystemMetric(SM_CYHSCROLL);
    // The vertical bar stops one bar-height above the bottom border, and the horizontal bar stops
    // one bar-width before the right border. The corner square between them belongs to neither
    // bar.
    const RECT expectedVertical{300 - b.right - scrollWidth, b.top, 300 - b.right,
                                250 - b.bottom - scrollHeight};
    EXPECT_TRUE(EqualRect(&vertical.barRect, &expectedVertical));
    EXPECT_TRUE(vertical.vertical);
    const RECT expectedHorizontal{b.left, 250 - b.bottom - scrollHeight,
                                  300 - b.right - scrollWidth, 250 - b.bottom};
    EXPECT_TRUE(EqualRect(&horizontal.barRect, &expectedHorizontal));
    EXPECT_FALSE(horizontal.vertical);

    // Each probe point sits halfway across the bar, so only the position along the bar decides the
    // part. The hit test works in the same window coordinates as the layout.
    POINT onThumb{(vertical.crossStart + vertical.crossEnd) / 2, vertical.thumbStart + 1};
    EXPECT_EQ(ScrollBarPartAt(vertical, onThumb), ScrollPartThumb);
    EXPECT_EQ(ScrollBarPartAt(vertical, {onThumb.x, vertical.start}), ScrollPartUpArrow);
    EXPECT_EQ(ScrollBarPartAt(vertical, {onThumb.x, vertical.end - 1}), ScrollPartDownArrow);
    // thumbEnd is exclusive. The first pixel after the thumb therefore already belongs to the
    // page-down area.
    EXPECT_EQ(ScrollBarPartAt(vertical, {onThumb.x, vertical.thumbEnd}), ScrollPartPageDown);
    // Point (0, 0) is in the frame's corner, outside the bar's rectangle.
    EXPECT_EQ(ScrollBarPartAt(vertical, {0, 0}), ScrollPartNone);
}

// ---------------------------------------------------------------------------
// Drawing

struct SkinChoice {
    // name labels the test instance. light chooses the platform's light theme over our skin.
    // arrowImages is the number of arrow images the skin must declare for the expectations to
    // hold.
    const char* name;
    bool light;
    int arrowImages;
};

class ScrollBarDrawingTest : public testing::TestWithParam<SkinChoice> {
protected:
    // The assertion on the image count makes a skin with a different arrow strip fail here, rather
    // than yield misleading pixel comparisons later. When the skin does not set TMT_IMAGECOUNT,
    // the call returns 16.
    void SetUp() override {
        ASSERT_TRUE(GetParam().light ? m_skin.LoadSkin(LightStylePath, L"Blue.ini")
                                     : LoadOurSkin(m_skin));
        m_class = m_skin.FindThemeClass(L"SCROLLBAR");
        ASSERT_TRUE(m_class);
        ASSERT_EQ(m_class->GetThemeInt(SBP_ARROWBTN, 0, TMT_IMAGECOUNT, 16),
                  GetParam().arrowImages);
    }
    int Length() const { return 200; }
    int Arrow() const { return m_skin.GetMetrics()->GetSystemMetric(SM_CYVSCROLL); }
    int Width() const { return m_skin.GetMetrics()->GetSystemMetric(SM_CXVSCROLL); }

    // The bar as the engine draws its parts, given their states.
    void DrawReference(Canvas& canvas, TestFrame& frame, int upState, int downState,
                       int trackState) {
        // The reference paints only the client background, both arrows and one track part across
        // the whole gap. Any thumb is left out. It therefore matches the engine's drawing
        // completely only when no thumb is shown; the other tests compare just the areas it
        // covers.
        const RECT bar{0, 0, Width(), Length()};
        FillRect(canvas.Dc(), &bar, frame.ClientBackgroundBrush(canvas.Dc()));
        m_class->DrawThemeBackground(canvas.Dc(), SBP_ARROWBTN, upState, {0, 0, Width(), Arrow()});
        m_class->DrawThemeBackground(canvas.Dc(), SBP_ARROWBTN, downState,
                                     {0, Length() - Arrow(), Width(), Length()});
        m_class->DrawThemeBackground(canvas.Dc(), SBP_UPPERTRACKVERT, trackState,
                                     {0, Arrow(), Width(), Length() - Arrow()});
    }

    SkinFixture m_skin;
    CXTPSkinManagerClass* m_class = nullptr;
};

// Compares every pixel of the half-open area and returns how many differ. Zero means the area is
// identical.
int CountDifferences(const Canvas& first, const Canvas& second, const RECT& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += first.At(x, y) != second.At(x, y);
    return count;
}

// Both canvases start with the same fill, so pixels that neither drawing touches compare equal.
TEST_P(ScrollBarDrawingTest, RangeThatFitsThePageIsDrawnDisabledWithoutThumb) {
    ControlBar bar(m_skin, Length());
    SetScroll(bar.Control(), SB_CTL, 0, 99, 100, 0);
    LayoutScrollBar(bar.Frame(), bar.Info());
    Canvas drawn(Width(), Length(), RGB(1, 2, 3));
    m_skin.GetSchema()->PaintScrollBar(drawn.Dc(), bar.Frame(), bar.Info());

    Canvas reference(Width(), Length(), RGB(1, 2, 3));
    DrawReference(reference, bar.Frame(), ABS_UPDISABLED, ABS_DOWNDISABLED, SCRBS_DISABLED);
    EXPECT_EQ(CountDifferences(drawn, reference, drawn.Bounds()), 0);

    // An enabled bar looks otherwise.
    SetScroll(bar.Control(), SB_CTL, 0, 99, 10, 0);
    // The layout must be redone after changing the scroll information. PaintScrollBar draws from
    // the stored layout, not from the window.
    LayoutScrollBar(bar.Frame(), bar.Info());
    Canvas enabled(Width(), Length(), RGB(1, 2, 3));
    m_skin.GetSchema()->PaintScrollBar(enabled.Dc(), bar.Frame(), bar.Info());
    // Only the up arrow is compared, because the enabled bar also has a thumb that the disabled
    // one lacks.
    EXPECT_GT(CountDifferences(drawn, enabled, {0, 0, Width(), Arrow()}), 0);
}

TEST_P(ScrollBarDrawingTest, ArrowsOfTheHotBarHoverOnlyInTwentyStateSkins) {
    ControlBar bar(m_skin, Length());
    SetScroll(bar.Control(), SB_CTL, 0, 99, 10, 0);
    LayoutScrollBar(bar.Frame(), bar.Info());
    bar.Info().hotPart = ScrollPartDownArrow;
    Canvas drawn(Width(), Length(), RGB(1, 2, 3));
    m_skin.GetSchema()->PaintScrollBar(drawn.Dc(), bar.Frame(), bar.Info());

    // In a skin with 20 arrow images, the arrow that is not under the pointer of a hot bar shows
    // its hover state. A skin with fewer images only has the normal state for it.
    const bool hover = GetParam().arrowImages == 20;
    const RECT up{0, 0, Width(), Arrow()};
    const RECT down{0, Length() - Arrow(), Width(), Length()};
    Canvas reference(Width(), Length(), RGB(1, 2, 3));
    DrawReference(reference, bar.Frame(), hover ? ABS_UPHOVER : ABS_UPNORMAL, ABS_DOWNHOT,
                  SCRBS_NORMAL);
    EXPECT_EQ(CountDifferences(drawn, reference, up), 0);
    EXPECT_EQ(CountDifferences(drawn, reference, down), 0);

    // A second reference with the states swapped. It proves that the states really draw
    // differently, so the equal counts above cannot pass only because both drawings look the same.
    Canvas other(Width(), Length(), RGB(1, 2, 3));
    DrawReference(other, bar.Frame(), hover ? ABS_UPNORMAL : ABS_UPHOVER, ABS_DOWNNORMAL,
                  SCRBS_NORMAL);
    EXPECT_GT(CountDifferences(reference, other, down), 0);
    if (hover) {
        EXPECT_GT(CountDifferences(reference, other, up), 0);
    }

    // Nothing hot: no hover anywhere.
    bar.Info().hotPart = ScrollPartNone;
    // The same layout with hotPart cleared must bring the up arrow back to its normal look.
    Canvas idle(Width(), Length(), RGB(1, 2, 3));
    m_skin.GetSchema()->PaintScrollBar(idle.Dc(), bar.Frame(), bar.Info());
    Canvas normal(Width(), Length(), RGB(1, 2, 3));
    DrawReference(normal, bar.Frame(), ABS_UPNORMAL, ABS_DOWNNORMAL, SCRBS_NORMAL);
    EXPECT_EQ(CountDifferences(idle, normal, up), 0);
}

// Page up is both the hot part and the pressed part of the bar being tracked. The engine should
// then draw that stretch of track in its pressed state.
TEST_P(ScrollBarDrawingTest, PressedPageAreaOfTheTrackedBarIsDrawnPressed) {
    ControlBar bar(m_skin, Length());
    SetScroll(bar.Control(), SB_CTL, 0, 99, 10, 50);
    LayoutScrollBar(bar.Frame(), bar.Info());
    SkinScrollBarInfo& info = bar.Info();
    info.hotPart = ScrollPartPageUp;
    SkinScrollBarTracking tracking;
    tracking.scrollBar = &info;
    tracking.pressed = true;
    // The frame keeps only the pointer to the tracking state, so the tracking object must outlive
    // the paint. It is cleared again straight after painting.
    bar.Frame().SetScrollBarTracking(&tracking);
    Canvas drawn(Width(), Length(), RGB(1, 2, 3));
    m_skin.GetSchema()->PaintScrollBar(drawn.Dc(), bar.Frame(), info);
    bar.Frame().SetScrollBarTracking(nullptr);

    // The page-up area runs from the end of the up arrow to the start of the thumb, whose position
    // 50 puts it near the middle of the bar.
    const RECT pageUp{0, info.upArrowEnd, Width(), info.thumbStart};
    Canvas reference(Width(), Length(), RGB(1, 2, 3));
    m_class->DrawThemeBackground(reference.Dc(), SBP_LOWERTRACKVERT, SCRBS_PRESSED, pageUp);
    EXPECT_EQ(CountDifferences(drawn, reference, pageUp), 0);
}

// The lambda turns each choice's name into the test's name, for example
// Skins/ScrollBarDrawingTest.Ours.
INSTANTIATE_TEST_SUITE_P(Skins, ScrollBarDrawingTest,
                         testing::Values(SkinChoice{"Ours", false, 20},
                                         SkinChoice{"Light", true, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// A twenty-state arrow strip of one colour per state, so that a pixel names
// the state drawn.
COLORREF ArrowStateColor(int state) {
    // Each state from 1 to 20 gets its own red and blue values, so no two states share a colour.
    // Reading one pixel of a drawn arrow then identifies the image index that was drawn.
    return RGB(10 * state, 100, 200 - 5 * state);
}

// None means no tracking is set. ThisBar means the painted bar is the one being tracked. OtherBar
// means a different bar is being tracked, which should leave this bar looking idle.
enum class Tracked { None, ThisBar, OtherBar };

struct ArrowStateCase {
    const char* name;
    int hotPart;
    Tracked tracked;
    bool pressed;
    int upState;
    int downState;
};

class ArrowStateTest : public testing::TestWithParam<ArrowStateCase> {};

// The arrow strip is a 17 by 17 frame per state, stacked vertically, and it replaces the skin's
// own arrow images.
TEST_P(ArrowStateTest, ArrowsShowTheStateOfTheMouseOverTheirBar) {
    const ArrowStateCase& test = GetParam();
    SkinFixture skin;
    DrawingTestSkin files;
    std::vector<COLORREF> colors;
    for (int state = 1; state <= 20; ++state)
        colors.push_back(ArrowStateColor(state));
    ASSERT_TRUE(files.AddImage(L"arrows.bmp", FrameStripFile(17, 17, colors, false)));
    ASSERT_TRUE(files.Load(skin, std::string(ScrollSizesIni) +
                                     "[Scrollbar.ArrowBtn]\nImageFile = arrows.bmp\n"
                                     "ImageCount = 20\nImageLayout = Vertical\n"));
    ControlBar bar(skin, 200);
    SetScroll(bar.Control(), SB_CTL, 0, 99, 10, 30);
    LayoutScrollBar(bar.Frame(), bar.Info());
    bar.Info().hotPart = test.hotPart;
    SkinScrollBarInfo other;
    SkinScrollBarTracking tracking;
    // When OtherBar is chosen, the tracking points at a separate, unused info. The painted bar's
    // own hotPart is then not the one being tracked.
    tracking.scrollBar = test.tracked == Tracked::OtherBar ? &other : &bar.Info();
    tracking.pressed = test.pressed;
    // With Tracked::None the frame keeps no tracking, so only hotPart decides the arrow states.
    if (test.tracked != Tracked::None)
        bar.Frame().SetScrollBarTracking(&tracking);
    Canvas drawn(17, 200, RGB(1, 2, 3));
    skin.GetSchema()->PaintScrollBar(drawn.Dc(), bar.Frame(), bar.Info());
    bar.Frame().SetScrollBarTracking(nullptr);

    // (8, 8) is the centre of the top arrow. (8, 191) lies inside the bottom arrow, which covers
    // pixels 183 to 200.
    EXPECT_EQ(drawn.At(8, 8), ArrowStateColor(test.upState));
    EXPECT_EQ(drawn.At(8, 191), ArrowStateColor(test.downState));
}

// Tracking the thumb without a press shows hover on both arrows. Pressing the down arrow shows it
// pressed and the up arrow hovered. Tracking another bar turns this bar's hot arrow back to
// normal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowStateTest,
    testing::Values(ArrowStateCase{"HotDownArrow", ScrollPartDownArrow, Tracked::None, false,
                                   ABS_UPHOVER, ABS_DOWNHOT},
                    ArrowStateCase{"NothingHot", ScrollPartNone, Tracked::None, false, ABS_UPNORMAL,
                                   ABS_DOWNNORMAL},
                    ArrowStateCase{"ThumbTracked", ScrollPartThumb, Tracked::ThisBar, false,
                                   ABS_UPHOVER, ABS_DOWNHOVER},
                    ArrowStateCase{"DownArrowPressed", ScrollPartDownArrow, Tracked::ThisBar, true,
                                   ABS_UPHOVER, ABS_DOWNPRESSED},
                    ArrowStateCase{"OtherBarTracked", ScrollPartDownArrow, Tracked::OtherBar, false,
                                   ABS_UPNORMAL, ABS_DOWNNORMAL}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Tracking

// Timed steps run on a thread of their own while the tracking loop runs;
// Stop ends the wait early, so a test lasts as long as its tracking.
class Script {
public:
    // delay is counted in milliseconds from the Script's construction, not from the previous step.
    // The steps must therefore be listed in rising order of delay.
    struct Step {
        DWORD delay;
        std::function<void()> action;
    };

    // The event is manual-reset, so once Stop sets it, every later wait returns at once. m_start
    // is set before the thread starts, so the thread's first reads of it see the start time.
    explicit Script(std::vector<Step> steps)
        : m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_start(GetTickCount()) {
        m_thread = std::thread([this, steps = std::move(steps)] {
            for (const Step& step : steps) {
                // Unsigned subtraction gives the right elapsed time even when GetTickCount wraps
                // around. A step whose time has already passed runs without waiting.
                const DWORD elapsed = GetTickCount() - m_start;
                const DWORD wait = step.delay > elapsed ? step.delay - elapsed : 0;
                // If Stop is called while the thread waits, the remaining steps are skipped. The
                // steps often post only WM_CANCELMODE as a late safety net, and this keeps a test
                // from waiting out that net.
                if (WaitForSingleObject(m_stop.Get(), wait) == WAIT_OBJECT_0)
                    return;
                step.action();
            }
        });
    }
    // The actions capture the test's locals by reference. A Script declared after those locals is
    // destroyed before them, and joining here guarantees no action runs after they are gone.
    ~Script() { Stop(); }
    void Stop() {
        SetEvent(m_stop.Get());
        if (m_thread.joinable())
            m_thread.join();
    }
    // The tick at construction. Tests measure message times against it.
    DWORD Start() const { return m_start; }

private:
    KernelHandle m_stop;
    DWORD m_start;
    std::thread m_thread;
};

// Mouse messages carry client coordinates. This converts a screen point into the LPARAM form that
// WM_MOUSEMOVE and the button messages expect.
LPARAM ClientPoint(HWND window, POINT screen) {
    ScreenToClient(window, &screen);
    return MAKELPARAM(screen.x, screen.y);
}

// Dispatches whatever is queued for this thread so that no leftover message reaches a tracking
// loop. A WM_QUIT found here is removed from the queue and dropped.
void DrainMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            DispatchMessageW(&message);
}

// A top-level window with its own vertical bar, laid out by the skin.
class WindowBarTest : public testing::Test {
protected:
    // The bar is set to range 0..99, page 10 and position 30, then laid out. Messages produced by
    // creating the window are drained before any test starts tracking.
    void SetUp() override {
        ASSERT_TRUE(LoadOurSkin(m_skin));
        m_frame = std::make_unique<TestFrame>(
            m_skin, WS_OVERLAPPED | WS_CAPTION | WS_VSCROLL | WS_VISIBLE, 0, SIZE{300, 300});
        ASSERT_TRUE(Window());
        SetScroll(Window(), SB_VERT, 0, 99, 10, 30);
        LayoutScrollBar(*m_frame, Bar());
        DrainMessages();
    }
    // Destroying the frame can queue messages. Draining them keeps the next test's tracking loop
    // from receiving them.
    void TearDown() override {
        m_frame.reset();
        DrainMessages();
    }
    HWND Window() const { return m_frame->GetFrameWindow(); }
    SkinScrollBarInfo& Bar() { return m_frame->GetScrollBarInfo(SB_VERT); }
    // A point halfway across the bar at the given coordinate along it, in the same window-relative
    // coordinates as the layout.
    POINT Along(int along) const {
        const SkinScrollBarInfo& bar = m_frame->GetScrollBarInfo(SB_VERT);
        return POINT{(bar.crossStart + bar.crossEnd) / 2, along};
    }
    // Adds the window rectangle's origin, so layout points, which are relative to the whole
    // window, become screen points.
    POINT ToScreen(POINT point) const {
        RECT window{};
        GetWindowRect(Window(), &window);
        return POINT{window.left + point.x, window.top + point.y};
    }
    // Converts the window point first to screen and then to client coordinates, because that is
    // the form the posted mouse message must carry.
    void Post(UINT message, WPARAM keys, POINT windowPoint) {
        PostMessageW(Window(), message, keys, ClientPoint(Window(), ToScreen(windowPoint)));
    }
    // Keeps the recorded scroll messages with the given command, in the order they were recorded.
    std::vector<ScrollMessage> Commands(int command) const {
        std::vector<ScrollMessage> found;
        for (const ScrollMessage& message : m_frame->ScrollMessages())
            if (message.command == command)
                found.push_back(message);
        return found;
    }

    SkinFixture m_skin;
    std::unique_ptr<TestFrame> m_frame;
};

// Holds the mouse button on the up arrow, then checks the timing of the repeats and that tracking
// is fully cleaned up afterwards.
TEST_F(WindowBarTest, HeldArrowRepeatsAfterTheFirstDelayThenEveryTenthOfTheDoubleClickTime) {
    const POINT arrow = Along((Bar().start + Bar().upArrowEnd) / 2);
    const POINT screen = ToScreen(arrow);
    // The test stops if the real pointer cannot be placed on the arrow, because the timing checks
    // assume it is there.
    ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
    POINT cursor{};
    GetCursorPos(&cursor);
    ASSERT_EQ(cursor.x, screen.x);
    ASSERT_EQ(cursor.y, screen.y);
    const DWORD doubleClick = GetDoubleClickTime();
    // The first delay plus ten repeat intervals plus a 100 ms margin. For example, a double-click
    // time of 500 gives 400 + 500 + 100 = 1000 ms, enough for at least five lines.
    const DWORD hold = doubleClick * 4 / 5 + 10 * (doubleClick / 10) + 100;

    Script script({{hold, [&] { Post(WM_LBUTTONUP, 0, arrow); }},
                   {hold + 5000, [&] { PostMessageW(Window(), WM_CANCELMODE, 0, 0); }}});
    // Blocks in its own message loop until the button-up posted by the Script arrives.
    // WM_CANCELMODE, five seconds later, only ends the loop if the button-up does not.
    TrackScrollBarMouse(*m_frame, arrow, Bar(), false);
    const DWORD end = GetTickCount();
    script.Stop();

    const std::vector<ScrollMessage> lines = Commands(SB_LINEUP);
    ASSERT_GE(lines.size(), 5u);
    // The first line is sent at the press, within 100 ms of the start.
    EXPECT_LE(lines[0].tick - script.Start(), 100u);
    // The first repeat waits about four fifths of the double-click time. The bounds allow 30 ms
    // early and 300 ms late for a busy machine.
    const DWORD firstDelay = lines[1].tick - lines[0].tick;
    EXPECT_GE(firstDelay, doubleClick * 4 / 5 - 30);
    EXPECT_LE(firstDelay, doubleClick * 4 / 5 + 300);
    std::vector<DWORD> gaps;
    for (size_t i = 2; i < lines.size(); ++i)
        gaps.push_back(lines[i].tick - lines[i - 1].tick);
    std::sort(gaps.begin(), gaps.end());
    // The median of the later gaps is used, so one delayed repeat cannot fail the test.
    const DWORD median = gaps[gaps.size() / 2];
    EXPECT_GE(median, doubleClick / 10 - 20);
    EXPECT_LE(median, doubleClick / 10 + 80);
    // Ending well before the WM_CANCELMODE step shows that the button-up, not the safety net,
    // ended tracking.
    EXPECT_LT(end - script.Start(), hold + 1000);

    const std::vector<ScrollMessage> all = m_frame->ScrollMessages();
    // Exactly one SB_ENDSCROLL must be sent, as the last message, and as WM_VSCROLL because this
    // is the window's own vertical bar.
    EXPECT_EQ(all.back().command, SB_ENDSCROLL);
    EXPECT_EQ(all.back().message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(Commands(SB_ENDSCROLL).size(), 1u);
    // After tracking, the mouse capture is released, the frame's tracking pointer is cleared and
    // no part is left hot.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(m_frame->GetScrollBarTracking(), nullptr);
    EXPECT_EQ(Bar().hotPart, ScrollPartNone);
}

// The pointer leaves the arrow after about one double-click time, comes back after another one,
// and the button is released half a double-click time later. Lines must stop while the pointer is
// away and start again once it is back.
TEST_F(WindowBarTest, MovingOffTheArrowStopsRepeatingAndMovingBackStartsAgain) {
    const POINT arrow = Along((Bar().start + Bar().upArrowEnd) / 2);
    const POINT away = Along(Bar().end + 40);
    const POINT arrowScreen = ToScreen(arrow);
    const POINT awayScreen = ToScreen(away);
    ASSERT_TRUE(SetCursorPos(arrowScreen.x, arrowScreen.y));
    std::atomic<DWORD> movedOff{0};
    std::atomic<DWORD> movedBack{0};
    const DWORD doubleClick = GetDoubleClickTime();
    // For example, a double-click time of 500 makes the move off happen at 600 ms and the move
    // back at 1100 ms.
    const DWORD off = doubleClick + 100;
    const DWORD back = off + doubleClick;

    // Each move sets the real cursor and also posts the matching WM_MOUSEMOVE. The time is stored
    // just before posting, so the counts below measure from no later than the moment the loop
    // could see the move.
    Script script({{off,
                    [&] {
                        SetCursorPos(awayScreen.x, awayScreen.y);
                        movedOff = GetTickCount();
                        Post(WM_MOUSEMOVE, MK_LBUTTON, away);
                    }},
                   {back,
                    [&] {
                        SetCursorPos(arrowScreen.x, arrowScreen.y);
                        movedBack = GetTickCount();
                        Post(WM_MOUSEMOVE, MK_LBUTTON, arrow);
                    }},
                   {back + doubleClick / 2, [&] { Post(WM_LBUTTONUP, 0, arrow); }},
                   {back + 5000, [&] { PostMessageW(Window(), WM_CANCELMODE, 0, 0); }}});
    TrackScrollBarMouse(*m_frame, arrow, Bar(), false);
    script.Stop();

    const std::vector<ScrollMessage> lines = Commands(SB_LINEUP);
    int before = 0;
    int between = 0;
    int after = 0;
    // A repeat already under way when the pointer left may still land; on a
    // loaded machine the move can wait a few repeat intervals to be seen,
    // while a repeat that went on would still send a line every tenth of the
    // double-click time for the rest of the time away.
    const DWORD grace = doubleClick * 2 / 5;
    // Lines are grouped by time: before the move off plus the grace period, while the pointer is
    // away, and after it returns.
    for (const ScrollMessage& line : lines) {
        if (line.tick < movedOff + grace)
            ++before;
        else if (line.tick < movedBack)
            ++between;
        else
            ++after;
    }
    EXPECT_GE(before, 2);
    EXPECT_EQ(between, 0);
    EXPECT_GE(after, 2);
    const std::vector<ScrollMessage> ends = Commands(SB_ENDSCROLL);
    ASSERT_EQ(ends.size(), 1u);
    // The single end of scrolling comes after the pointer returned, so moving off the arrow did
    // not end tracking.
    EXPECT_GE(ends[0].tick, movedBack.load());
}

// The thumb is dragged 30 pixels down, then 400 pixels to the side, then released there. Far from
// the bar, the thumb snaps back to where it started, and the release reports that position.
TEST_F(WindowBarTest, ThumbDraggedFarAwayReturnsAndReportsItsStartPosition) {
    // A copy of the layout before tracking, kept so the thumb's original place can be compared
    // after tracking has changed the live info.
    const SkinScrollBarInfo start = Bar();
    const POINT thumb = Along((start.thumbStart + start.thumbEnd) / 2);
    const POINT lower{thumb.x, thumb.y + 30};
    const POINT distant{thumb.x - 400, thumb.y + 30};
    Script script({{100, [&] { Post(WM_MOUSEMOVE, MK_LBUTTON, lower); }},
                   {200, [&] { Post(WM_MOUSEMOVE, MK_LBUTTON, distant); }},
                   {300, [&] { Post(WM_LBUTTONUP, 0, distant); }},
                   {5000, [&] { PostMessageW(Window(), WM_CANCELMODE, 0, 0); }}});
    TrackScrollBarMouse(*m_frame, thumb, Bar(), false);
    script.Stop();

    const std::vector<ScrollMessage> all = m_frame->ScrollMessages();
    // Five messages: one at the press, one per move, the release and the end.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].command, SB_THUMBTRACK);
    // The press alone reports the current position 30 before the pointer moves.
    EXPECT_EQ(all[0].position, 30);
    EXPECT_EQ(all[1].command, SB_THUMBTRACK);
    EXPECT_GT(all[1].position, 30);
    EXPECT_EQ(all[2].command, SB_THUMBTRACK);
    // The move far to the side reports the starting position again, not the last position reached
    // by dragging.
    EXPECT_EQ(all[2].position, 30);
    EXPECT_EQ(all[3].command, SB_THUMBPOSITION);
    EXPECT_EQ(all[3].position, 30);
    EXPECT_EQ(all[4].command, SB_ENDSCROLL);
    // savedThumbStart still holds the thumb's place from before the drag.
    EXPECT_EQ(Bar().savedThumbStart, start.thumbStart);
    EXPECT_EQ(GetCapture(), nullptr);
}

// With the page covering the whole range, the thumb fills the space between the arrows.
TEST_F(WindowBarTest, ThumbFillingTheSpaceCannotBeDraggedButTheArrowsWork) {
    SetScroll(Window(), SB_VERT, 0, 99, 100, 0);
    LayoutScrollBar(*m_frame, Bar());
    // Checks that the thumb fills the space before relying on it, so a layout change cannot
    // quietly turn this into a different test.
    ASSERT_GE(Bar().thumbEnd - Bar().thumbStart, Bar().downArrowStart - Bar().upArrowEnd);
    // No Script is running here, so tracking must return by itself without entering its loop.
    // Otherwise this call would never return. It sends no message and leaves no capture.
    TrackScrollBarMouse(*m_frame, Along((Bar().thumbStart + Bar().thumbEnd) / 2), Bar(), false);
    EXPECT_TRUE(m_frame->ScrollMessages().empty());
    EXPECT_EQ(GetCapture(), nullptr);

    const POINT down = Along(Bar().end - 3);
    // The down arrow still works: one line at the press, then the end once the button is released.
    Script script({{50, [&] { Post(WM_LBUTTONUP, 0, down); }},
                   {5000, [&] { PostMessageW(Window(), WM_CANCELMODE, 0, 0); }}});
    TrackScrollBarMouse(*m_frame, down, Bar(), false);
    script.Stop();
    const std::vector<ScrollMessage> all = m_frame->ScrollMessages();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].command, SB_LINEDOWN);
    EXPECT_EQ(all[1].command, SB_ENDSCROLL);
}

// WM_QUIT is posted from the Script's thread with wParam 7 while the page-down area is held.
TEST_F(WindowBarTest, QuitEndsTrackingAndIsPostedAgain) {
    const POINT pageDown = Along((Bar().thumbEnd + Bar().downArrowStart) / 2);
    const DWORD thread = GetCurrentThreadId();
    // The quit is posted to the test's thread, not to the window. This is the path a real
    // application's PostQuitMessage would take.
    Script script({{100, [&] { PostThreadMessageW(thread, WM_QUIT, 7, 0); }},
                   {5000, [&] { PostMessageW(Window(), WM_CANCELMODE, 0, 0); }}});
    TrackScrollBarMouse(*m_frame, pageDown, Bar(), false);
    script.Stop();

    MSG quit{};
    // After tracking, the quit must be in the queue again with its exit code 7, so the caller's
    // message loop still sees it.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
    const std::vector<ScrollMessage> all = m_frame->ScrollMessages();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all.front().command, SB_PAGEDOWN);
    EXPECT_EQ(all.back().command, SB_ENDSCROLL);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Capture is taken away from inside the window's own handling, not by a mouse message. Tracking
// must notice the loss and end.
TEST_F(WindowBarTest, LossOfCaptureEndsTracking) {
    // The hook marks WM_APP as handled, so the frame does not process it further after releasing
    // the capture.
    m_frame->SetMessageHook([](HWND, UINT message, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (message == WM_APP) {
            ReleaseCapture();
            handled = true;
        }
        return 0;
    });
    const POINT arrow = Along(Bar().end - 3);
    Script script({{100, [&] { PostMessageW(Window(), WM_APP, 0, 0); }},
                   {5000, [&] { PostMessageW(Window(), WM_CANCELMODE, 0, 0); }}});
    const DWORD started = GetTickCount();
    TrackScrollBarMouse(*m_frame, arrow, Bar(), false);
    const DWORD took = GetTickCount() - started;
    script.Stop();
    // Finishing well before the five-second WM_CANCELMODE shows that the loss of capture ended
    // tracking.
    EXPECT_LT(took, 2000u);
    const std::vector<ScrollMessage> all = m_frame->ScrollMessages();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all.front().command, SB_LINEDOWN);
    EXPECT_EQ(all.back().command, SB_ENDSCROLL);
}

// Passing true as the last argument to TrackScrollBarMouse makes the page-area click behave as
// shown here: the thumb jumps so it is centred on the cursor and is then dragged from there.
TEST(ScrollBarControlTracking, ShiftClickCentresTheThumbOnTheCursorAndTellsTheParent) {
    SkinFixture skin;
    DrawingTestSkin files;
    ASSERT_TRUE(files.Load(skin, ScrollSizesIni));
    ControlBar bar(skin, 200);
    SetScroll(bar.Control(), SB_CTL, 0, 99, 10, 0);
    LayoutScrollBar(bar.Frame(), bar.Info());
    DrainMessages();
    // A point in the control's client area, 8 pixels across its 17-pixel width, and well below the
    // thumb, which starts at 17.
    const POINT click{8, 150};
    Script script(
        {{100, [&] { PostMessageW(bar.Control(), WM_LBUTTONUP, 0, MAKELPARAM(click.x, click.y)); }},
         {5000, [&] { PostMessageW(bar.Control(), WM_CANCELMODE, 0, 0); }}});
    // Unlike the window bar, the control's point is already in client coordinates, so no
    // conversion is needed.
    TrackScrollBarMouse(bar.Frame(), click, bar.Info(), true);
    script.Stop();

    // The thumb (17 pixels) starts 8 pixels above the cursor: pixel 142 of a
    // 149-pixel track from 17 stands for position 76 of 90.
    const std::vector<ScrollMessage> all = bar.Frame().ScrollMessages();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].command, SB_THUMBTRACK);
    EXPECT_EQ(all[0].position, 0);
    EXPECT_EQ(all[1].command, SB_THUMBTRACK);
    EXPECT_EQ(all[1].position, 76);
    EXPECT_EQ(all[2].command, SB_THUMBPOSITION);
    EXPECT_EQ(all[2].position, 76);
    EXPECT_EQ(all[3].command, SB_ENDSCROLL);
    // Every message names the control and is sent as WM_VSCROLL, so the parent can tell which
    // control scrolled.
    for (const ScrollMessage& message : all) {
        EXPECT_EQ(message.control, bar.Control());
        EXPECT_EQ(message.message, static_cast<UINT>(WM_VSCROLL));
    }
    // Clears messages left by the control before the parent window is destroyed.
    DrainMessages();
}

} // namespace
