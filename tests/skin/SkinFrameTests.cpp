// Skinned window frames on real windows: what the screen shows, the window's
// shape, hit tests and the caption buttons' mouse handling.
#include <windows.h>
#include <commctrl.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <vector>
#include <string>

#include "framework/Window.h"
#include "skin/SkinFrameworkMessages.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "skin/objects/SkinObjectFrame.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

// The platform's own function, past the skin's replacement of it: what the
// platform's frame would answer.
template <typename Function> Function PlatformFunction(int slot) {
    // The slot is one of the hook table's Slot constants, such as SlotDefWindowProcW or
    // SlotAdjustWindowRectEx.
    return GetSkinApiHook()->CallableFunction<Function>(slot);
}

// Caption, system menu, sizing borders and minimise and maximise buttons, shown at creation, so
// every frame part and caption button is present.
constexpr DWORD OverlappedVisible = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

// A party on top of the skin object in the window's chain: records the
// system commands that reach the window and answers the skin's state query.
struct WindowProbe {
    // System commands in the order they arrived, with the low four bits masked off.
    std::vector<WPARAM> commands;
    // Returned for SkinFrameworkQueryStateMessage; setting 1 makes the skin pause on this window
    // once it asks again.
    LRESULT queryAnswer = 0;
};

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    // data is the WindowProbe that SkinFrameTest::Show passed to SetWindowSubclass.
    auto* probe = reinterpret_cast<WindowProbe*>(data);
    if (message == WM_SYSCOMMAND) {
        // The platform uses the low four bits of a system command internally, so they are cleared
        // before comparing with SC_ values. Returning 0 without passing the command on keeps the
        // window alive: a recorded SC_CLOSE never closes it.
        probe->commands.push_back(wParam & 0xFFF0);
        return 0;
    }
    if (message == SkinFrameworkQueryStateMessage())
        return probe->queryAnswer;
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &ProbeProc, 1);
    return DefSubclassProc(window, message, wParam, lParam);
}

POINT Centre(const RECT& rect) {
    // Integer midpoint; for example {10, 20, 30, 25} gives {20, 22}.
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class SkinFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager comes with its default skin; ASSERT here stops the test before it runs on an
        // unskinned manager.
        m_manager = ManagerWithDefaultSkin();
        ASSERT_TRUE(m_manager->IsEnabled());
    }
    void TearDown() override {
        // Some tests destroy their windows themselves, so only handles that are still windows are
        // destroyed.
        for (HWND window : m_windows)
            if (IsWindow(window))
                DestroyWindow(window);
        // Lets the messages queued by the destruction be handled before the next test starts.
        PumpMessages(20);
    }

    HWND Show(DWORD style, DWORD exStyle = 0, const wchar_t* title = L"") {
        // The handle is recorded even when creation failed; TearDown's IsWindow check skips it.
        HWND window = CreatePlainWindow(style, exStyle, title);
        m_windows.push_back(window);
        if (window) {
            // Installed after creation, so the probe sees system commands and the skin's state
            // query for this window.
            SetWindowSubclass(window, &ProbeProc, 1, reinterpret_cast<DWORD_PTR>(&m_probe));
            UpdateWindow(window);
            // Forces the frame and client to repaint now, then pumps, so that captures taken right
            // after show the skin's finished frame.
            RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            PumpMessages(100);
        }
        return window;
    }

    LRESULT HitTest(HWND window, POINT windowPoint) {
        // WM_NCHITTEST takes screen coordinates; ScreenPoint turns the window-relative point into
        // that LPARAM.
        return SendMessageW(window, WM_NCHITTEST, 0, ScreenPoint(window, windowPoint));
    }

    CXTPSkinManager* m_manager = nullptr;
    std::vector<HWND> m_windows;
    // One probe shared by every window a test shows through Show.
    WindowProbe m_probe;
};

struct FrameCase {
    const char* name;
    DWORD exStyle;
    bool active;
    // Theme part codes for the caption and the three side frames; tool windows use the small
    // variants.
    int captionPart, leftPart, rightPart, bottomPart;
};

class SkinFramePixelsTest : public SkinFrameTest,
                            public ::testing::WithParamInterface<FrameCase> {};

// Every pixel of the borders, of the caption between the icon and the buttons,
// and of each button is what our own engine draws for that part and state.
TEST_P(SkinFramePixelsTest, CaptionBordersAndButtonsComeFromTheSkin) {
    const FrameCase& frameCase = GetParam();
    HWND window = Show(OverlappedVisible, frameCase.exStyle);
    ASSERT_TRUE(window);
    // Sets the active or inactive look directly, whatever window actually has the focus.
    SendMessageW(window, WM_NCACTIVATE, frameCase.active ? TRUE : FALSE, 0);
    PumpMessages(50);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    // The state number below depends on this, so a mismatch stops the test here.
    ASSERT_EQ(frame->IsFrameActive(), frameCase.active);
    // Widths of the four borders; the top one includes the caption.
    const RECT borders = frame->GetFrameBorders();
    const Pixels shown = CaptureWindow(window);
    const int width = shown.Width();
    const int height = shown.Height();
    // Frame parts are drawn in state 1 when active and 2 when not.
    const int state = frameCase.active ? 1 : 2;
    CXTPSkinManagerClass* windowClass = m_manager->FindThemeClass(L"WINDOW");
    ASSERT_TRUE(windowClass);
    const std::vector<CCaptionButton>& buttons = frame->GetCaptionButtons();
    ASSERT_FALSE(buttons.empty());
    // The reference image is drawn directly through the WINDOW class at the window's size: the
    // caption across the full width of the top band, the side frames between caption and bottom
    // border, and the bottom frame across the full width.
    const Pixels expected = DrawInto(width, height, [&](HDC dc) {
        windowClass->DrawThemeBackground(dc, frameCase.captionPart, state,
                                         {0, 0, width, borders.top});
        windowClass->DrawThemeBackground(dc, frameCase.leftPart, state,
                                         {0, borders.top, borders.left, height - borders.bottom});
        windowClass->DrawThemeBackground(
            dc, frameCase.rightPart, state,
            {width - borders.right, borders.top, width, height - borders.bottom});
        windowClass->DrawThemeBackground(dc, frameCase.bottomPart, state,
                                         {0, height - borders.bottom, width, height});
        // Buttons are drawn last, over the caption, in state 1 when active and 5 when not.
        for (const CCaptionButton& button : buttons)
            windowClass->DrawThemeBackground(dc, button.GetPartCode(), frameCase.active ? 1 : 5,
                                             button.GetRect());
    });
    // The caption comparison starts after the icon: left border, 2 pixels, one small icon, 2
    // pixels. For example an 8-pixel border and a 16-pixel icon give 28. Show's title is empty, so
    // no text lies between this point and the buttons.
    const LONG iconEnd = borders.left + 2 + GetSystemMetrics(SM_CXSMICON) + 2;
    struct Area {
        const char* name;
        RECT rect;
    } areas[] = {
        {"left border", {0, borders.top, borders.left, height - borders.bottom}},
        {"right border", {width - borders.right, borders.top, width, height - borders.bottom}},
        {"bottom border", {8, height - borders.bottom, width - 8, height}},
        {"caption",
         {frameCase.exStyle & WS_EX_TOOLWINDOW ? borders.left + 8 : iconEnd, 4,
          buttons.back().GetRect().left - 2, borders.top}},
    };
    for (const Area& area : areas) {
        POINT at{};
        // FirstDifference is true when a pixel in the rectangle differs, and sets at to it.
        EXPECT_FALSE(FirstDifference(shown, expected, area.rect, at))
            << area.name << " differs at " << at.x << "," << at.y;
    }
    for (const CCaptionButton& button : buttons) {
        POINT at{};
        EXPECT_FALSE(FirstDifference(shown, expected, button.GetRect(), at))
            << "button " << button.GetHitCode() << " differs at " << at.x << "," << at.y;
    }
}

// Active and inactive normal frames, and an active tool window with the small parts.
INSTANTIATE_TEST_SUITE_P(Frames, SkinFramePixelsTest,
                         ::testing::Values(FrameCase{"Active", 0, true, WP_CAPTION, WP_FRAMELEFT,
                                                     WP_FRAMERIGHT, WP_FRAMEBOTTOM},
                                           FrameCase{"Inactive", 0, false, WP_CAPTION, WP_FRAMELEFT,
                                                     WP_FRAMERIGHT, WP_FRAMEBOTTOM},
                                           FrameCase{"ToolWindow", WS_EX_TOOLWINDOW, true,
                                                     WP_SMALLCAPTION, WP_SMALLFRAMELEFT,
                                                     WP_SMALLFRAMERIGHT, WP_SMALLFRAMEBOTTOM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinFrameTest, RegionCutsTheCaptionsKeyColouredCorners) {
    HWND window = Show(OverlappedVisible);
    ASSERT_TRUE(window);
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // GetWindowRgn copies into an existing region, so an empty one is made first; it returns ERROR
    // when the window has no region.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    // Window-region coordinates are relative to the window's top-left corner. Both top corner
    // pixels lie outside, while the middle of the top row, the middle of the left edge and the
    // bottom-right corner stay inside.
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, width - 1, 0));
    EXPECT_TRUE(PtInRegion(region, width / 2, 0));
    EXPECT_TRUE(PtInRegion(region, 0, height / 2));
    EXPECT_TRUE(PtInRegion(region, width - 1, height - 1));
    DeleteObject(region);
}

TEST_F(SkinFrameTest, HitTestsAnswerTheSkinsButtonsAndThePlatformsEdges) {
    HWND window = Show(OverlappedVisible);
    ASSERT_TRUE(window);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    for (const CCaptionButton& button : frame->GetCaptionButtons())
        EXPECT_EQ(HitTest(window, Centre(button.GetRect())), button.GetHitCode());
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const RECT borders = frame->GetFrameBorders();
    // One or two pixels in from an edge hit that edge's sizing code, the same code the platform
    // would give.
    EXPECT_EQ(HitTest(window, {1, height / 2}), HTLEFT);
    EXPECT_EQ(HitTest(window, {width - 2, height / 2}), HTRIGHT);
    EXPECT_EQ(HitTest(window, {width / 2, height - 2}), HTBOTTOM);
    EXPECT_EQ(HitTest(window, {width / 2, height / 2}), HTCLIENT);
    // A third of the way across and halfway down the caption band, clear of the buttons.
    EXPECT_EQ(HitTest(window, {width / 3, borders.top / 2}), HTCAPTION);
    // Where the platform keeps its own (hidden) minimise button, the caption.
    int platformMinimise = 0;
    // Scans every pixel of the caption band and asks the platform's own DefWindowProcW, past the
    // skin's hook, what it would answer there.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < borders.top; ++y) {
            const LPARAM point = ScreenPoint(window, {x, y});
            if (PlatformFunction<decltype(&DefWindowProcW)>(SlotDefWindowProcW)(
                    window, WM_NCHITTEST, 0, point) != HTMINBUTTON ||
                frame->HitTestFrame({x, y}) != 0)
                continue;
            ++platformMinimise;
            // There the window must answer caption, so the platform's hidden button cannot be
            // clicked through the skin's caption.
            EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, point), HTCAPTION) << x << "," << y;
        }
    }
    // Without at least one such point the loop would have checked nothing.
    EXPECT_GT(platformMinimise, 0);
}

TEST_F(SkinFrameTest, APressReleasedOutsideSendsNothingAndMovingBackFirstSendsTheCommand) {
    HWND window = Show(OverlappedVisible);
    ASSERT_TRUE(window);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    // The first caption button, which is the close button in the disabled-close test; its centre
    // is in window coordinates.
    const POINT close = Centre(frame->GetCaptionButtons().front().GetRect());
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    // Window coordinates go to screen and then client coordinates, because WM_MOUSEMOVE and
    // WM_LBUTTONUP take client coordinates.
    POINT inside{windowRect.left + close.x, windowRect.top + close.y};
    // 5 pixels right of the window's left edge and 200 below its top, away from the close button.
    POINT outside{windowRect.left + 5, windowRect.top + 200};
    ScreenToClient(window, &inside);
    ScreenToClient(window, &outside);
    struct Case {
        const char* name;
        std::vector<POINT> moves;
        bool sent;
    } cases[] = {{"released outside", {outside}, false},
                 {"moved back before release", {outside, inside}, true}};
    for (const Case& c : cases) {
        m_probe.commands.clear();
        // Moving over the button first makes it hot before it is pressed.
        SendMessageW(window, WM_NCMOUSEMOVE, HTCLOSE, ScreenPoint(window, close));
        ASSERT_TRUE(frame->GetHotCaptionButton()) << c.name;
        for (POINT move : c.moves)
            PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(move.x, move.y));
        PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(c.moves.back().x, c.moves.back().y));
        SendMessageW(window, WM_NCLBUTTONDOWN, HTCLOSE, ScreenPoint(window, close));
        // Once the press ends, in either case, capture is released and no button remains pressed.
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        EXPECT_EQ(frame->GetPressedCaptionButton(), nullptr) << c.name;
        // The command reaches the window only when the pointer came back over the button before
        // the release. The probe swallows SC_CLOSE, so the same window serves both cases.
        EXPECT_EQ(m_probe.commands, c.sent ? std::vector<WPARAM>{SC_CLOSE} : std::vector<WPARAM>{})
            << c.name;
    }
}

TEST_F(SkinFrameTest, ADisabledCloseButtonDrawsItsDisabledStateAndIsNeverHot) {
    // Created hidden and without Show, so the close item can be greyed before the first paint.
    // This window has no probe, and it is recorded here so that TearDown destroys it.
    HWND window = CreatePlainWindow(WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(window);
    m_windows.push_back(window);
    // Greying SC_CLOSE in the system menu is what the skin reads as a disabled close button.
    EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    ShowWindow(window, SW_SHOW);
    SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(100);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    const CCaptionButton& close = frame->GetCaptionButtons().front();
    ASSERT_EQ(close.GetCommand(), SC_CLOSE);
    EXPECT_FALSE(close.IsEnabled());
    // For an active frame the disabled button's state is 4, the state drawn in the reference
    // below.
    EXPECT_EQ(close.StateOf(true), 4);
    const RECT rect = close.GetRect();
    // The pointer rests on the button's centre, yet the button must not become hot or hit-test as
    // close.
    SendMessageW(window, WM_NCMOUSEMOVE, HTCAPTION, ScreenPoint(window, Centre(rect)));
    EXPECT_EQ(frame->GetHotCaptionButton(), nullptr);
    EXPECT_NE(HitTest(window, Centre(rect)), HTCLOSE);
    const Pixels shown = CaptureWindow(window);
    CXTPSkinManagerClass* windowClass = m_manager->FindThemeClass(L"WINDOW");
    const RECT borders = frame->GetFrameBorders();
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        // Caption first and the close button over it, so the pixels inside the button's rectangle
        // match the window's composition.
        windowClass->DrawThemeBackground(dc, WP_CAPTION, 1, {0, 0, shown.Width(), borders.top});
        windowClass->DrawThemeBackground(dc, WP_CLOSEBUTTON, 4, rect);
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, rect, at)) << at.x << "," << at.y;
}

TEST_F(SkinFrameTest, AMaximisedWindowsFirstButtonIsHitTwoPixelsBeyondItsRightEdge) {
    HWND window = Show(OverlappedVisible);
    ASSERT_TRUE(window);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    const RECT normal = frame->GetCaptionButtons().front().GetRect();
    // In a normal window, one pixel past the first button's right edge is no longer that button.
    EXPECT_NE(frame->HitTestFrame({normal.right + 1, Centre(normal).y}), HTCLOSE);
    ShowWindow(window, SW_MAXIMIZE);
    // PumpUntil keeps pumping until the window reports maximised; the assert stops the test if it
    // never does.
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(window) != FALSE; }));
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(100);
    const RECT maximised = frame->GetCaptionButtons().front().GetRect();
    // Maximised, the first button also takes one pixel to its right and two above its top. Two
    // pixels to the right, HitTestFrame gives 0, meaning no button.
    EXPECT_EQ(frame->HitTestFrame({maximised.right + 1, Centre(maximised).y}), HTCLOSE);
    EXPECT_EQ(frame->HitTestFrame({maximised.right + 2, Centre(maximised).y}), 0);
    EXPECT_EQ(frame->HitTestFrame({Centre(maximised).x, maximised.top - 2}), HTCLOSE);
    // The maximised window's shape leaves out its borders.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    RECT box{};
    GetRgnBox(region, &box);
    DeleteObject(region);
    const LONG border = frame->GetFrameBorders().left;
    // The region's box starts one border width in on the left and the top.
    EXPECT_EQ(box.left, border);
    EXPECT_EQ(box.top, border);
}

// The client area as the platform's own frame would leave it.
RECT PlatformClientRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // AdjustWindowRectEx on an empty rectangle leaves the frame's thickness: negative left and
    // top, positive right and bottom. It is called past the skin's hook and with no menu.
    RECT frame{0, 0, 0, 0};
    PlatformFunction<decltype(&AdjustWindowRectEx)>(SlotAdjustWindowRectEx)(
        &frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
        static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // Window size minus frame size. For example a frame of {-8, -31, 8, 8} and a 320x220 window
    // give {0, 0, 304, 181}.
    return {0, 0, (rect.right - rect.left) - (frame.right - frame.left),
            (rect.bottom - rect.top) - (frame.bottom - frame.top)};
}

bool HasRegion(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR when the window has no region set.
    const bool has = GetWindowRgn(window, region) != ERROR;
    DeleteObject(region);
    return has;
}

bool ClientIs(HWND window, const RECT& expected) {
    RECT client{};
    GetClientRect(window, &client);
    return EqualRect(&client, &expected) != FALSE;
}

TEST_F(SkinFrameTest, AWindowThatAsksToStayUnskinnedIsLeftAloneUntilItSaysOtherwise) {
    HWND window = Show(OverlappedVisible);
    ASSERT_TRUE(window);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    const RECT platformClient = PlatformClientRect(window);
    // These two asserts confirm the skinned state first, so the checks after pausing show a real
    // change.
    ASSERT_FALSE(ClientIs(window, platformClient));
    ASSERT_TRUE(HasRegion(window));

    // The probe now answers the skin's state query with 1; the update message makes the frame ask
    // again.
    m_probe.queryAnswer = 1;
    SendMessageW(window, SkinFrameworkUpdateStateMessage(), 0, 0);
    PumpMessages(50);
    EXPECT_TRUE(frame->IsPaused());
    EXPECT_TRUE(ClientIs(window, platformClient));
    EXPECT_FALSE(HasRegion(window));
    // Still the platform's after any number of frame changes.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(ClientIs(window, platformClient));

    // Answering 0 and sending the update again resumes skinning: the client area and the region
    // come back.
    m_probe.queryAnswer = 0;
    SendMessageW(window, SkinFrameworkUpdateStateMessage(), 0, 0);
    PumpMessages(50);
    EXPECT_FALSE(frame->IsPaused());
    EXPECT_FALSE(ClientIs(window, platformClient));
    EXPECT_TRUE(HasRegion(window));
}

TEST_F(SkinFrameTest, WithoutTheFrameOptionThePlatformSizesAndPaintsTheFrame) {
    HWND window = Show(OverlappedVisible);
    ASSERT_TRUE(window);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    const int options = m_manager->GetSkinOptions();
    const Pixels skinned = CaptureWindow(window);
    // Only the frame bit is cleared; the other option bits stay as they were.
    m_manager->SetSkinOptions(options & ~SkinOptionFrame);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(100);
    EXPECT_TRUE(ClientIs(window, PlatformClientRect(window)));
    EXPECT_FALSE(HasRegion(window));
    const Pixels platform = CaptureWindow(window);
    const RECT caption{0, 0, platform.Width(), GetSystemMetrics(SM_CYCAPTION)};
    POINT at{};
    // The platform's caption band, SM_CYCAPTION rows high, must differ somewhere from the skinned
    // capture.
    EXPECT_TRUE(FirstDifference(platform, skinned, caption, at));
    m_manager->SetSkinOptions(options);
    // No redraw is requested here, so restoring the options alone must bring the skinned frame
    // back once the queue is pumped.
    PumpMessages(50);
    EXPECT_FALSE(ClientIs(window, PlatformClientRect(window)));
    EXPECT_TRUE(HasRegion(window));
}

// A window procedure of the application's own: the skin object leaves the
// window's messages to it, to be handled where it calls a default procedure.
LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(SkinFrameTest, AWindowWithAnApplicationProcedureIsNotHandledInTheSubclassPath) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ApplicationProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"SkinTestApplicationWindow";
    // A second registration in the same process fails, but the class from the first stays usable,
    // so its result is not checked.
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"SkinTestApplicationWindow", L"", OverlappedVisible, 40, 40, 320,
                                220, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    m_windows.push_back(window);
    ASSERT_TRUE(window);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    // With an application procedure, non-client painting is one of the messages the frame takes
    // where that procedure calls its default procedure, and timers are not.
    EXPECT_TRUE(frame->WantsDefProcMessage(WM_NCPAINT));
    EXPECT_FALSE(frame->WantsDefProcMessage(WM_TIMER));
    // Its frame is the skin's all the same: the procedure's DefWindowProcW
    // call is replaced and reaches the skin object.
    EXPECT_FALSE(ClientIs(window, PlatformClientRect(window)));

    HWND plain = Show(OverlappedVisible);
    ASSERT_TRUE(plain);
    // A window made by CreatePlainWindow has its non-client painting handled in the subclass path
    // instead, and its frame is skinned as well.
    EXPECT_FALSE(FrameOf(plain)->WantsDefProcMessage(WM_NCPAINT));
    EXPECT_FALSE(ClientIs(plain, PlatformClientRect(plain)));
}

// A framework window object and a skin object on one window: whichever came
// first, and whichever leaves first, the one that stays keeps working.
class CountingFrameworkWindow : public CWnd {
public:
    // Counts every WM_SIZE that reaches this object.
    int sizes = 0;

protected:
    void OnSize(UINT, int, int) {
        ++sizes;
        // Default passes the message on down the chain, so the skin still sees the size change.
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountingFrameworkWindow, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

struct ChainOrder {
    const char* name;
    // Whether the skin attaches when the window is created, before the framework object subclasses
    // it.
    bool skinFirst;
    // Whether the skin object or the framework object is removed first.
    bool skinLeavesFirst;
};

class SkinAndFrameworkChainTest : public SkinFrameTest,
                                  public ::testing::WithParamInterface<ChainOrder> {};

TEST_P(SkinAndFrameworkChainTest, EitherPartyMayLeaveFirst) {
    const ChainOrder order = GetParam();
    // The manager attaches the skin to new windows only in the skin-first orders.
    m_manager->SetAutoApplyNewWindows(order.skinFirst);
    HWND window = Show(OverlappedVisible);
    // Restored at once, so later windows get the skin again.
    m_manager->SetAutoApplyNewWindows(true);
    ASSERT_TRUE(window);
    CountingFrameworkWindow framework;
    ASSERT_TRUE(framework.SubclassWindow(window));
    if (!order.skinFirst) {
        // In the framework-first orders the skin is attached by hand after the framework object
        // has subclassed the window.
        ASSERT_TRUE(m_manager->AttachNewWindow(window, L"SkinTestPlainWindow", nullptr, false));
        // Attached after its creation: the frame is sized anew.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(50);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    // Whether a resize still reaches the framework's handler.
    int width = 330;
    auto resizeReachesFramework = [&] {
        const int before = framework.sizes;
        width += 10;
        SetWindowPos(window, nullptr, 0, 0, width, 240, SWP_NOMOVE | SWP_NOZORDER);
        return framework.sizes > before;
    };
    auto closeButtonHit = [&] {
        // The buttons are laid out again for the new size before the first one's centre is
        // hit-tested.
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(50);
        return HitTest(window, Centre(frame->GetCaptionButtons().front().GetRect())) == HTCLOSE;
    };
    EXPECT_TRUE(resizeReachesFramework());
    EXPECT_TRUE(closeButtonHit());

    if (order.skinLeavesFirst) {
        // The skin leaves: its object, and the region it set, must be gone, while the framework
        // object still gets sizes and still owns the handle.
        m_manager->RemoveSkinObject(window, false);
        EXPECT_EQ(m_manager->FindSkinObject(window), nullptr);
        EXPECT_FALSE(HasRegion(window));
        EXPECT_TRUE(resizeReachesFramework());
        EXPECT_EQ(CWnd::FromHandlePermanent(window), &framework);
        EXPECT_EQ(framework.UnsubclassWindow(), window);
    } else {
        // The framework leaves: sizes stop reaching it, while the skin's buttons and region keep
        // working.
        EXPECT_EQ(framework.UnsubclassWindow(), window);
        EXPECT_FALSE(resizeReachesFramework());
        EXPECT_TRUE(closeButtonHit());
        EXPECT_TRUE(HasRegion(window));
    }
    // The window itself still answers through what is left of its chain.
    EXPECT_EQ(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0), 0);
    // Both branches have unsubclassed the framework object, so the local object holds no handle
    // when it is destroyed.
    DestroyWindow(window);
    // Destroying the window drops its skin object in all four orders.
    EXPECT_EQ(m_manager->FindSkinObject(window), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orders, SkinAndFrameworkChainTest,
                         ::testing::Values(ChainOrder{"SkinFirstSkinLeavesFirst", true, true},
                                           ChainOrder{"SkinFirstFrameworkLeavesFirst", true, false},
                                           ChainOrder{"FrameworkFirstSkinLeavesFirst", false, true},
                                           ChainOrder{"FrameworkFirstFrameworkLeavesFirst", false,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
