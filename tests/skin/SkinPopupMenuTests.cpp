// Popup menu windows of a skinned thread: the object they get, their border
// and background from the skin, and the system menu moved by the frame's
// offset.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "skin/objects/SkinObjectMenu.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

constexpr UINT_PTR ProbeTimer = 78;
constexpr int ProbeTickLimit = 60;

// The visible popup menu window of this thread, if any.
HWND ThreadMenuWindow() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[16]{};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32768" || !IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs the look at the menu window from a timer inside the menu's own loop,
// then closes the menu; gives up after a bounded number of ticks.
struct MenuLook {
    std::function<void(HWND)> look;
    int ticks = 0;
    bool seen = false;
};

LRESULT CALLBACK MenuLookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
    auto* probe = reinterpret_cast<MenuLook*>(data);
    if (message == WM_ENTERMENULOOP)
        SetTimer(window, ProbeTimer, 30, nullptr);
    if (message == WM_TIMER && wParam == ProbeTimer) {
        HWND menu = ThreadMenuWindow();
        ++probe->ticks;
        if (menu && !probe->seen) {
            probe->seen = true;
            probe->look(menu);
        }
        if (probe->seen || probe->ticks >= ProbeTickLimit)
            EndMenu();
        return 0;
    }
    if (message == WM_EXITMENULOOP)
        KillTimer(window, ProbeTimer);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &MenuLookProc, 1);
    return DefSubclassProc(window, message, wParam, lParam);
}

COLORREF PlatformColor(int index) {
    return GetSkinApiHook()->CallableFunction<decltype(&GetSysColor)>(SlotGetSysColor)(index);
}

class SkinPopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_manager = ManagerWithDefaultSkin();
        ASSERT_TRUE(m_manager->IsEnabled());
        m_owner = CreatePlainWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, L"Menu owner");
        ASSERT_TRUE(m_owner);
        SetForegroundWindow(m_owner);
        PumpMessages(50);
        m_menu = CreatePopupMenu();
        AppendMenuW(m_menu, MF_STRING, 1, L"First item");
        AppendMenuW(m_menu, MF_STRING, 2, L"Second item");
        AppendMenuW(m_menu, MF_STRING, 3, L"Third item");
        SetWindowSubclass(m_owner, &MenuLookProc, 1, reinterpret_cast<DWORD_PTR>(&m_look));
        SetCursorPos(900, 800);
    }
    void TearDown() override {
        if (m_menu)
            DestroyMenu(m_menu);
        if (IsWindow(m_owner))
            DestroyWindow(m_owner);
        PumpMessages(20);
    }

    void OpenMenuAt(POINT point) {
        TrackPopupMenu(m_menu, TPM_RETURNCMD, point.x, point.y, 0, m_owner, nullptr);
    }

    CXTPSkinManager* m_manager = nullptr;
    HWND m_owner = nullptr;
    HMENU m_menu = nullptr;
    MenuLook m_look;
};

// How many pixels of the area have this colour.
int CountColor(const Pixels& pixels, const RECT& area, COLORREF color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += pixels.At(x, y) == color;
    return count;
}

// The window's client area as its own surface holds it (the screen shows it
// only once the loop that runs the menu flushes it).
Pixels ClientSurface(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return DrawInto(client.right, client.bottom, [&](HDC target) {
        WindowDC dc(window);
        BitBlt(target, 0, 0, client.right, client.bottom, dc.Get(), 0, 0, SRCCOPY);
    });
}

// What WM_PRINT with these flags draws over a magenta canvas of the window's size.
Pixels Printed(HWND window, LPARAM flags) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    return DrawInto(width, height, [&](HDC dc) {
        BrushHandle magenta(CreateSolidBrush(RGB(255, 0, 255)));
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, magenta.Get());
        SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags);
    });
}

TEST_F(SkinPopupMenuTest, APopupMenuIsAMenuWindowOfThisThreadWithTheMenuObject) {
    std::wstring className;
    DWORD thread = 0;
    bool menuObject = false;
    m_look.look = [&](HWND menu) {
        wchar_t name[16]{};
        GetClassNameW(menu, name, 16);
        className = name;
        thread = GetWindowThreadProcessId(menu, nullptr);
        // The object goes with the window when the menu closes.
        menuObject = dynamic_cast<CXTPSkinObjectMenu*>(m_manager->FindSkinObject(menu)) != nullptr;
        std::printf("menu window: style %08lx, extended style %08lx\n",
                    static_cast<unsigned long>(GetWindowLongPtrW(menu, GWL_STYLE)),
                    static_cast<unsigned long>(GetWindowLongPtrW(menu, GWL_EXSTYLE)));
    };
    OpenMenuAt({200, 200});
    ASSERT_TRUE(m_look.seen);
    EXPECT_EQ(className, L"#32768");
    EXPECT_EQ(thread, GetCurrentThreadId());
    EXPECT_TRUE(menuObject);
}

// The platform's menu window has no frame of its own here, and it draws its
// items, background included, in colours that the skin cannot reach: the
// client paint must still carry everything the platform drew, by WM_PAINT
// as by WM_PRINT, and the frame's painting must leave the client alone.
TEST_F(SkinPopupMenuTest, ThePlatformsItemsLandInTheClientPaint) {
    RECT client{};
    bool same = false;
    int canvasLeft = -1;
    int platformText = 0;
    int skinText = 0;
    int skinBackground = 0;
    int platformBackground = 0;
    int touchedByFrame = -1;
    m_look.look = [&](HWND menu) {
        GetClientRect(menu, &client);
        const Pixels printed = Printed(menu, PRF_CLIENT);
        RedrawWindow(menu, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const Pixels painted = ClientSurface(menu);
        POINT at{};
        same = !FirstDifference(printed, painted, client, at);
        canvasLeft = CountColor(printed, client, RGB(255, 0, 255));
        platformText = CountColor(printed, client, PlatformColor(COLOR_MENUTEXT));
        skinText = CountColor(printed, client, m_manager->GetMetrics()->GetColor(COLOR_MENUTEXT));
        platformBackground = CountColor(printed, client, PlatformColor(COLOR_MENU));
        skinBackground = CountColor(printed, client, m_manager->GetMetrics()->GetColor(COLOR_MENU));
        const Pixels frameOnly = Printed(menu, PRF_NONCLIENT);
        const RECT all{0, 0, frameOnly.Width(), frameOnly.Height()};
        touchedByFrame =
            frameOnly.Width() * frameOnly.Height() - CountColor(frameOnly, all, RGB(255, 0, 255));
    };
    OpenMenuAt({200, 200});
    ASSERT_TRUE(m_look.seen);
    std::printf("client %ldx%ld: background %d pixels in the platform's menu colour, %d in the "
                "skin's; text %d pixels in the platform's menu text colour, %d in the skin's\n",
                client.right, client.bottom, platformBackground, skinBackground, platformText,
                skinText);
    EXPECT_TRUE(same);
    EXPECT_EQ(canvasLeft, 0);
    EXPECT_GT(platformText + skinText, 0);
    EXPECT_GT((platformBackground + skinBackground) * 2, client.right * client.bottom);
    EXPECT_EQ(touchedByFrame, 0);
}

// Keys and the selection message run with redraw off and leave the whole
// menu to be painted once; other characters go their normal way.
TEST_F(SkinPopupMenuTest, SelectionMessagesLeaveOneRepaintOfTheWholeMenu) {
    struct KeyCase {
        UINT message;
        WPARAM wParam;
        bool repainted;
    };
    const KeyCase cases[] = {
        {WM_KEYDOWN, VK_DOWN, true}, {WM_SYSKEYDOWN, VK_DOWN, true}, {0x01E5, 1, true},
        {WM_CHAR, L'&', true},       {WM_CHAR, L'(', true},          {WM_CHAR, L'x', false},
    };
    std::vector<std::pair<bool, bool>> seen;
    m_look.look = [&](HWND menu) {
        for (const KeyCase& key : cases) {
            UpdateWindow(menu);
            SendMessageW(menu, key.message, key.wParam, 0);
            RECT update{};
            const bool pending = GetUpdateRect(menu, &update, FALSE) != FALSE;
            RECT client{};
            GetClientRect(menu, &client);
            seen.emplace_back(IsWindowVisible(menu) != FALSE,
                              pending && EqualRect(&update, &client));
        }
    };
    OpenMenuAt({200, 200});
    ASSERT_TRUE(m_look.seen);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t index = 0; index < seen.size(); ++index) {
        EXPECT_TRUE(seen[index].first) << "message " << cases[index].message;
        EXPECT_EQ(seen[index].second, cases[index].repainted)
            << "message " << cases[index].message << " " << cases[index].wParam;
    }
}

struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    int borderWidth;
};

class SkinMenuFrameTest : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        m_manager = ManagerWithDefaultSkin();
        ASSERT_TRUE(m_manager->IsEnabled());
        const FrameCase& frame = GetParam();
        // A window of the menu class with the frame the platform gives menu
        // windows elsewhere.
        m_window =
            CreateWindowExW(frame.exStyle, L"#32768", nullptr, WS_POPUP | frame.style, 300, 200,
                            120, 90, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(m_window);
        ShowWindow(m_window, SW_SHOWNOACTIVATE);
        PumpMessages(50);
    }
    void TearDown() override {
        if (IsWindow(m_window))
            DestroyWindow(m_window);
        PumpMessages(20);
    }

    // The colours across the left edge at mid height, from the outside in.
    std::vector<COLORREF> LeftEdge(const std::function<COLORREF(int, int)>& pixel) {
        RECT rect{};
        GetWindowRect(m_window, &rect);
        std::vector<COLORREF> colors;
        for (int x = 0; x < GetParam().borderWidth; ++x)
            colors.push_back(pixel(x, (rect.bottom - rect.top) / 2));
        return colors;
    }

    std::vector<COLORREF> ExpectedEdge() const {
        std::vector<COLORREF> colors{m_manager->GetMetrics()->GetColor(COLOR_BTNSHADOW)};
        colors.resize(GetParam().borderWidth, m_manager->GetMetrics()->GetColor(COLOR_MENU));
        return colors;
    }

    CXTPSkinManager* m_manager = nullptr;
    HWND m_window = nullptr;
};

TEST_P(SkinMenuFrameTest, WMPrintDrawsTheShadowLineAndTheMenuBandAroundTheClient) {
    ASSERT_TRUE(dynamic_cast<CXTPSkinObjectMenu*>(m_manager->FindSkinObject(m_window)));
    ASSERT_EQ(FrameOf(m_window)->GetFrameBorders().left, GetParam().borderWidth);
    const Pixels printed = Printed(m_window, PRF_NONCLIENT);
    EXPECT_EQ(LeftEdge([&](int x, int y) { return printed.At(x, y); }), ExpectedEdge());
    EXPECT_EQ(printed.At(printed.Width() - 1, printed.Height() - 1),
              m_manager->GetMetrics()->GetColor(COLOR_BTNSHADOW));
    EXPECT_EQ(printed.At(printed.Width() / 2, printed.Height() / 2), RGB(255, 0, 255));
}

TEST_P(SkinMenuFrameTest, WMNcPaintDrawsTheSameFrameOnTheWindow) {
    SpoilWindow(m_window);
    SendMessageW(m_window, WM_NCPAINT, 1, 0);
    WindowDC dc(m_window, true);
    EXPECT_EQ(LeftEdge([&](int x, int y) { return GetPixel(dc.Get(), x, y); }), ExpectedEdge());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SkinMenuFrameTest,
    ::testing::Values(FrameCase{"MenuFrame", WS_BORDER,
                                WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW, 3},
                      FrameCase{"ThinFrame", WS_BORDER, WS_EX_TOOLWINDOW, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The position the frame publishes moves the menu window as it is placed.
TEST_F(SkinPopupMenuTest, APublishedOffsetMovesTheMenuWindow) {
    for (const POINT offset : {POINT{0, 0}, POINT{7, 11}, POINT{-3, 5}}) {
        m_look.seen = false;
        m_look.ticks = 0;
        RECT placed{};
        m_look.look = [&](HWND menu) { GetWindowRect(menu, &placed); };
        m_manager->SetMenuPositionOffset(offset);
        OpenMenuAt({200, 200});
        m_manager->SetMenuPositionOffset({});
        ASSERT_TRUE(m_look.seen);
        EXPECT_EQ(placed.left, 200 + offset.x) << offset.x;
        EXPECT_EQ(placed.top, 200 + offset.y) << offset.y;
    }
}

// The system menu opened from the keyboard lies by the frame's offset from
// where the platform puts it without the skin's metrics.
TEST_F(SkinPopupMenuTest, TheKeyboardsSystemMenuIsMovedByTheFramesOffset) {
    const int options = m_manager->GetSkinOptions();
    RECT placed[2]{};
    for (const bool metrics : {false, true}) {
        m_manager->SetSkinOptions(metrics ? options | SkinOptionMetrics
                                          : options & ~SkinOptionMetrics);
        PumpMessages(50);
        m_look.seen = false;
        m_look.ticks = 0;
        m_look.look = [&](HWND menu) { GetWindowRect(menu, &placed[metrics]); };
        SendMessageW(m_owner, WM_SYSCOMMAND, SC_KEYMENU, L' ');
        EXPECT_TRUE(m_look.seen) << metrics;
    }
    m_manager->SetSkinOptions(options);
    PumpMessages(50);

    const POINT offset = FrameOffsetFromPlatform(m_owner);
    ASSERT_NE(offset.y, 0) << "the skin's caption is as tall as the platform's";
    EXPECT_EQ(placed[1].left - placed[0].left, offset.x);
    EXPECT_EQ(placed[1].top - placed[0].top, offset.y);
}

} // namespace
