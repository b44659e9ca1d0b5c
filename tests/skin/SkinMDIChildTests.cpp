// Skinned MDI children in a real MDI frame and client: the client's link to
// its frame, activation of the active sibling, the maximised size and
// position, and the client's arrangement of its children.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/DeviceContext.h"
#include "skin/SkinManager.h"
#include "skin/objects/SkinObjectFrame.h"
#include "skin/objects/SkinObjectMDIClient.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

// The MDI child class that RegisterChildClass creates and that CreateChild names in WM_MDICREATE.
constexpr const wchar_t* ChildClassName = L"SkinTestMDIChild";

// The child's procedure is the platform's MDI child procedure itself, so that
// its skin object handles it in the subclass path.
bool RegisterChildClass() {
    // Registers only on the first call; later calls return the first result.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefMDIChildProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = ChildClassName;
        return RegisterClassW(&windowClass) != 0;
    }();
    return registered;
}

// Subclass procedure (id 1) that counts WM_NCPAINT in the int whose address comes as the reference
// data. It removes itself at WM_NCDESTROY so it never outlives the window.
LRESULT CALLBACK CountNcPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
    if (message == WM_NCPAINT)
        ++*reinterpret_cast<int*>(data);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &CountNcPaint, 1);
    return DefSubclassProc(window, message, wParam, lParam);
}

class SkinMDIChildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test here needs the skin active, or frame objects would not be attached.
        m_manager = ManagerWithDefaultSkin();
        ASSERT_TRUE(m_manager->IsEnabled());
        ASSERT_TRUE(RegisterChildClass());
        m_frame = CreatePlainWindow(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0,
                                    L"MDI frame", 640, 480);
        ASSERT_TRUE(m_frame);
        CLIENTCREATESTRUCT client{};
        // The first menu id for child windows the MDI client hands out; it has no bearing on the
        // checks here.
        client.idFirstChild = 100;
        RECT area{};
        GetClientRect(m_frame, &area);
        // The client fills the frame's client area, so its client rectangle is the space a
        // maximised child fills.
        m_client = CreateWindowExW(
            0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, area.right,
            area.bottom, m_frame, nullptr, GetModuleHandleW(nullptr), &client);
        ASSERT_TRUE(m_client);
    }
    void TearDown() override {
        // Destroying the frame also destroys the client and its children. The pump lets the skin
        // objects see their windows go.
        if (IsWindow(m_frame))
            DestroyWindow(m_frame);
        PumpMessages(20);
    }

    // Children are created through the client, as MDI requires. The pump lets the skin attach its
    // frame object before FrameOf is used.
    HWND CreateChild(const wchar_t* title, DWORD style = WS_OVERLAPPEDWINDOW) {
        MDICREATESTRUCTW child{};
        child.szClass = ChildClassName;
        child.szTitle = title;
        child.hOwner = GetModuleHandleW(nullptr);
        child.x = child.y = CW_USEDEFAULT;
        child.cx = 260;
        child.cy = 180;
        child.style = style | WS_VISIBLE;
        HWND window = reinterpret_cast<HWND>(
            SendMessageW(m_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&child)));
        PumpMessages(50);
        return window;
    }

    // Maps the child's two screen corners into client coordinates, so that a maximised child's
    // borders show up as negative offsets.
    RECT RectInClient(HWND child) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, m_client, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    CXTPSkinManager* m_manager = nullptr;
    HWND m_frame = nullptr;
    HWND m_client = nullptr;
};

TEST_F(SkinMDIChildTest, AChildAndTheFrameKnowTheClientsObjectUntilTheClientGoes) {
    HWND child = CreateChild(L"child");
    ASSERT_TRUE(child);
    ASSERT_TRUE(FrameOf(child));
    auto* client = dynamic_cast<CXTPSkinObjectMDIClient*>(m_manager->FindSkinObject(m_client));
    ASSERT_TRUE(client);
    EXPECT_EQ(FrameOf(child)->GetMDIClientObject(), client);
    EXPECT_EQ(FrameOf(m_frame)->GetMDIClientObject(), client);
    EXPECT_EQ(client->GetParentFrameObject(), FrameOf(m_frame));

    // The frame object outlives the client window, but its link to the client's object must be
    // cleared.
    DestroyWindow(m_client);
    ASSERT_TRUE(FrameOf(m_frame));
    EXPECT_EQ(FrameOf(m_frame)->GetMDIClientObject(), nullptr);
}

TEST_F(SkinMDIChildTest, ASiblingsActivationReachesTheActiveChildsCaption) {
    HWND first = CreateChild(L"first");
    HWND active = CreateChild(L"second");
    ASSERT_TRUE(first && active);
    ASSERT_EQ(reinterpret_cast<HWND>(SendMessageW(m_client, WM_MDIGETACTIVE, 0, 0)), active);
    CXTPSkinObjectFrame* activeFrame = FrameOf(active);
    ASSERT_TRUE(activeFrame);
    int paints = 0;
    SetWindowSubclass(active, &CountNcPaint, 1, reinterpret_cast<DWORD_PTR>(&paints));

    // WM_NCACTIVATE on the inactive sibling drives both frames. Each turn, the active child's
    // caption must be repainted, whether the flag switches it on or off.
    for (const BOOL flag : {FALSE, TRUE, FALSE}) {
        const int paintsBefore = paints;
        EXPECT_EQ(SendMessageW(first, WM_NCACTIVATE, flag, 0), TRUE);
        EXPECT_EQ(activeFrame->IsFrameActive(), flag != FALSE) << flag;
        EXPECT_EQ(FrameOf(first)->IsFrameActive(), flag != FALSE) << flag;
        EXPECT_GT(paints, paintsBefore) << flag;
    }
    // The active child's own activation sends nothing to itself again.
    const int paintsBefore = paints;
    SendMessageW(active, WM_NCACTIVATE, TRUE, 0);
    EXPECT_TRUE(activeFrame->IsFrameActive());
    EXPECT_EQ(paints, paintsBefore);
}

TEST_F(SkinMDIChildTest, TheMaximisedChildHidesItsBordersOutsideTheClient) {
    HWND child = CreateChild(L"child", WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX);
    ASSERT_TRUE(child);
    CXTPSkinObjectFrame* frame = FrameOf(child);
    ASSERT_TRUE(frame);
    const RECT borders = frame->GetFrameBorders();
    ASSERT_GT(borders.top, 0);

    MINMAXINFO platform{};
    DefMDIChildProcW(child, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&platform));
    MINMAXINFO skinned{};
    SendMessageW(child, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&skinned));
    // The skinned answer raises the top by the skin's top border and adds that border to the
    // height; the horizontal values stay the platform's. For example, platform y -4 and height 300
    // with a top border of 30 give y -30 and height 300 - 4 + 30 = 326.
    EXPECT_EQ(skinned.ptMaxPosition.y, -borders.top);
    EXPECT_EQ(skinned.ptMaxSize.y, platform.ptMaxSize.y + platform.ptMaxPosition.y + borders.top);
    EXPECT_EQ(skinned.ptMaxPosition.x, platform.ptMaxPosition.x);
    EXPECT_EQ(skinned.ptMaxSize.x, platform.ptMaxSize.x);

    SendMessageW(child, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpMessages(50);
    ASSERT_TRUE(IsZoomed(child));
    RECT client{};
    GetClientRect(m_client, &client);
    // The borders are read again because a maximised frame may report different ones.
    const RECT maximised = frame->GetFrameBorders();
    const RECT rect = RectInClient(child);
    // The child sits so that its skinned borders lie just outside the client, and the client area
    // fills it exactly.
    EXPECT_EQ(rect.left, -maximised.left);
    EXPECT_EQ(rect.top, -maximised.top);
    EXPECT_EQ(rect.right - rect.left, client.right + maximised.left + maximised.right);
    EXPECT_EQ(rect.bottom - rect.top, client.bottom + maximised.top + maximised.bottom);

    // Without skinned metrics the platform places the maximised child.
    SendMessageW(child, WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpMessages(50);
    const int options = m_manager->GetSkinOptions();
    // Turning metrics off must hand WM_GETMINMAXINFO back to the platform unchanged. The original
    // options are restored afterwards.
    m_manager->SetSkinOptions(options & ~SkinOptionMetrics);
    PumpMessages(50);
    MINMAXINFO unskinned{};
    SendMessageW(child, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&unskinned));
    MINMAXINFO platformAgain{};
    DefMDIChildProcW(child, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&platformAgain));
    EXPECT_EQ(unskinned.ptMaxPosition.y, platformAgain.ptMaxPosition.y);
    EXPECT_EQ(unskinned.ptMaxSize.y, platformAgain.ptMaxSize.y);
    m_manager->SetSkinOptions(options);
    PumpMessages(50);
}

// Read from the window's own surface, which the platform shows on the screen
// only once its message loop runs again.
bool CaptionIsSpoilt(HWND window) {
    // Samples the middle of the top border strip. True if that pixel is RGB(255, 0, 255).
    const RECT borders = FrameOf(window)->GetFrameBorders();
    RECT rect{};
    GetWindowRect(window, &rect);
    WindowDC dc(window, true);
    return GetPixel(dc.Get(), (rect.right - rect.left) / 2, borders.top / 2) == RGB(255, 0, 255);
}

// Subclass procedure (id 2) that counts WM_TIMER ticks of FrameRefreshTimer in the int behind the
// reference data.
LRESULT CALLBACK CountRefreshTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR data) {
    if (message == WM_TIMER && wParam == FrameRefreshTimer)
        ++*reinterpret_cast<int*>(data);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &CountRefreshTimer, 2);
    return DefSubclassProc(window, message, wParam, lParam);
}

struct ArrangeCase {
    const char* name;
    UINT message;
    WPARAM wParam;
};

class SkinMDIClientArrangeTest : public SkinMDIChildTest,
                                 public ::testing::WithParamInterface<ArrangeCase> {};

// Arranged a second time, the children stay where they are, so that the
// platform has nothing to repaint: their frames come back only from the skin.
TEST_P(SkinMDIClientArrangeTest, AnswersZeroAndRedrawsEverySkinnedChild) {
    const ArrangeCase& arrange = GetParam();
    // Two children, so the arrangement has siblings to move. Each one gets its own refresh
    // counter.
    std::vector<HWND> children{CreateChild(L"first"), CreateChild(L"second")};
    std::vector<int> refreshes(children.size());
    for (std::size_t index = 0; index < children.size(); ++index) {
        ASSERT_TRUE(children[index] && FrameOf(children[index]));
        SetWindowSubclass(children[index], &CountRefreshTimer, 2,
                          reinterpret_cast<DWORD_PTR>(&refreshes[index]));
    }
    // The first arrangement moves the children; the pump lets every repaint it causes finish
    // before the captions are spoilt.
    EXPECT_EQ(SendMessageW(m_client, arrange.message, arrange.wParam, 0), 0);
    PumpMessages(100);
    for (HWND child : children) {
        SpoilWindow(child);
        ASSERT_TRUE(CaptionIsSpoilt(child));
    }

    // Looked at before any message is handled, so that no repaint the
    // platform may have queued can run meanwhile.
    EXPECT_EQ(SendMessageW(m_client, arrange.message, arrange.wParam, 0), 0);
    for (HWND child : children)
        EXPECT_FALSE(CaptionIsSpoilt(child));
    // The skin's frame sizes are taken again once each child's refresh timer
    // has fired.
    EXPECT_TRUE(PumpUntil([&] { return refreshes[0] > 0 && refreshes[1] > 0; }, 3000));
}

INSTANTIATE_TEST_SUITE_P(Arrangements, SkinMDIClientArrangeTest,
                         ::testing::Values(ArrangeCase{"Tile", WM_MDITILE, MDITILE_VERTICAL},
                                           ArrangeCase{"Cascade", WM_MDICASCADE, 0},
                                           ArrangeCase{"IconArrange", WM_MDIICONARRANGE, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScrollCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool horizontal;
    bool vertical;
};

// Each case names a message and which of the client's bars it must redraw.
class SkinMDIClientScrollTest : public SkinMDIChildTest,
                                public ::testing::WithParamInterface<ScrollCase> {};

// The bar's pixels as the window's own surface holds them.
std::vector<COLORREF> BarPixels(HWND window, const RECT& bar) {
    std::vector<COLORREF> pixels;
    WindowDC dc(window, true);
    for (int y = bar.top; y < bar.bottom; y += 2)
        for (int x = bar.left; x < bar.right; x += 2)
            pixels.push_back(GetPixel(dc.Get(), x, y));
    return pixels;
}

// The platform changes the client's scroll bars behind the skin's back: after
// each of these messages the skin draws the bars concerned again, before any
// other message is handled.
TEST_P(SkinMDIClientScrollTest, TheMessageRedrawsTheSkinsScrollBars) {
    const ScrollCase& scroll = GetParam();
    // A child that reaches beyond the client's bottom right. Wine recalculates
    // the client's scroll bars when a scroll ends, not when a child moves, and
    // only while the client has some scroll bar already.
    HWND child = CreateChild(L"child");
    ASSERT_TRUE(child);
    RECT area{};
    GetClientRect(m_client, &area);
    // Places the child 60 pixels from the bottom-right corner, so its 260 by 180 size overhangs
    // both edges and both bars have a range.
    SetWindowPos(child, nullptr, area.right - 60, area.bottom - 60, 260, 180,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowScrollBar(m_client, SB_BOTH, TRUE);
    SendMessageW(m_client, WM_HSCROLL, SB_ENDSCROLL, 0);
    SendMessageW(m_client, WM_VSCROLL, SB_ENDSCROLL, 0);
    CXTPSkinObjectFrame* client = FrameOf(m_client);
    ASSERT_TRUE(client);
    ASSERT_TRUE(PumpUntil([&] {
        return client->GetScrollBarInfo(SB_HORZ).visible &&
               client->GetScrollBarInfo(SB_VERT).visible;
    }));
    // Paints the frame now, so the captured pixels are the skin's bars.
    RedrawWindow(m_client, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    PumpMessages(50);

    struct Bar {
        bool redrawn;
        RECT rect;
        std::vector<COLORREF> skinned;
    };
    std::vector<Bar> bars;
    for (const auto& [which, redrawn] :
         {std::pair{SB_HORZ, scroll.horizontal}, std::pair{SB_VERT, scroll.vertical}}) {
        const RECT rect = client->GetScrollBarInfo(which).barRect;
        ASSERT_GT(rect.right - rect.left, 0);
        bars.push_back({redrawn, rect, BarPixels(m_client, rect)});
    }
    SpoilWindow(m_client);
    // The bars are read again at once, with no pump, so any redraw must have happened inside the
    // message.
    SendMessageW(m_client, scroll.message, scroll.wParam, 0);
    for (const Bar& bar : bars) {
        const std::vector<COLORREF> shown = BarPixels(m_client, bar.rect);
        // A bar this message should not touch must still be all RGB(255, 0, 255).
        if (bar.redrawn)
            EXPECT_EQ(shown, bar.skinned);
        else
            EXPECT_EQ(std::count(shown.begin(), shown.end(), RGB(255, 0, 255)),
                      static_cast<std::ptrdiff_t>(shown.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SkinMDIClientScrollTest,
    ::testing::Values(ScrollCase{"HorizontalScroll", WM_HSCROLL, SB_ENDSCROLL, true, false},
                      ScrollCase{"VerticalScroll", WM_VSCROLL, SB_ENDSCROLL, false, true},
                      ScrollCase{"ScrollRanges", 0x003F, 0, true, true},
                      ScrollCase{"Activation", WM_NCACTIVATE, TRUE, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A new client size keeps the maximised child's skinned borders just outside
// the client, where the platform would put its own borders.
TEST_F(SkinMDIChildTest, AResizedClientKeepsTheMaximisedChildsBordersOutside) {
    HWND child = CreateChild(L"child", WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_THICKFRAME);
    ASSERT_TRUE(child);
    CXTPSkinObjectFrame* frame = FrameOf(child);
    ASSERT_TRUE(frame);
    SendMessageW(child, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpMessages(50);
    ASSERT_TRUE(IsZoomed(child));

    // Two sizes, one smaller and one larger, so that both shrinking and growing are checked.
    for (const SIZE size : {SIZE{420, 300}, SIZE{560, 380}}) {
        SetWindowPos(m_client, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(50);
        const RECT borders = frame->GetFrameBorders();
        ASSERT_GT(borders.top, 0);
        const RECT rect = RectInClient(child);
        EXPECT_EQ(rect.left, -borders.left) << size.cx;
        EXPECT_EQ(rect.top, -borders.top) << size.cx;
        EXPECT_EQ(rect.right - rect.left, size.cx + borders.left + borders.right) << size.cx;
        EXPECT_EQ(rect.bottom - rect.top, size.cy + borders.top + borders.bottom) << size.cx;
    }
}

} // namespace
