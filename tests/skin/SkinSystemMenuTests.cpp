// The system menu of a skinned captioned window: while it runs, the manager
// tells the menu window how far the skin's frame lies from the platform's.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "skin/SkinManager.h"
#include "skin/objects/SkinObjectFrame.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

// The timer id that WM_TIMER is checked against.
constexpr UINT_PTR CloseMenuTimer = 77;

// What the window saw of the menu: the offset in force when the menu loop
// began. It closes the menu from a timer inside the menu's own loop.
struct MenuProbe {
    CXTPSkinManager* manager = nullptr;
    bool entered = false;
    POINT offsetDuring{};
};

LRESULT CALLBACK MenuProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    // The probe pointer arrives as the subclass data given to SetWindowSubclass.
    auto* probe = reinterpret_cast<MenuProbe*>(data);
    if (message == WM_ENTERMENULOOP) {
        probe->entered = true;
        // The offset is read once the menu loop has begun; the test compares it with what the
        // manager gives after the loop.
        probe->offsetDuring = probe->manager->GetMenuPositionOffset();
        // The menu runs its own modal loop, which still dispatches WM_TIMER to this window, so
        // after 50 ms EndMenu closes the menu and the WM_SYSCOMMAND that opened it can return.
        SetTimer(window, CloseMenuTimer, 50, nullptr);
    }
    if (message == WM_TIMER && wParam == CloseMenuTimer) {
        EndMenu();
        return 0;
    }
    if (message == WM_EXITMENULOOP)
        KillTimer(window, CloseMenuTimer);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &MenuProbeProc, 1);
    return DefSubclassProc(window, message, wParam, lParam);
}

struct MenuCase {
    const char* name;
    WPARAM command;
    bool skinnedMetrics;
};

class SkinSystemMenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(SkinSystemMenuTest, TheFramesOffsetIsPublishedOnlyWhileTheMenuRuns) {
    const MenuCase& menuCase = GetParam();
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    ASSERT_TRUE(manager->IsEnabled());
    const int options = manager->GetSkinOptions();
    // The case turns the skin's metrics option on or off, keeping the old options to restore at
    // the end.
    manager->SetSkinOptions(menuCase.skinnedMetrics ? options | SkinOptionMetrics
                                                    : options & ~SkinOptionMetrics);
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    HWND window = CreatePlainWindow(style, 0, L"Menu");
    ASSERT_TRUE(window);
    SetForegroundWindow(window);
    // Messages are pumped so the window is shown and in front before its frame is looked up.
    PumpMessages(50);
    CXTPSkinObjectFrame* frame = FrameOf(window);
    ASSERT_TRUE(frame);
    MenuProbe probe;
    probe.manager = manager;
    SetWindowSubclass(window, &MenuProbeProc, 1, reinterpret_cast<DWORD_PTR>(&probe));

    const RECT borders = frame->GetFrameBorders();
    // With skinned metrics the menu should be moved by the skin frame's distance from the
    // platform's; without them, not at all.
    const POINT expected = menuCase.skinnedMetrics ? FrameOffsetFromPlatform(window) : POINT{0, 0};
    if (menuCase.skinnedMetrics) {
        EXPECT_NE(expected.y, 0) << "the skin's caption is as tall as the platform's";
    }

    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    // SC_KEYMENU takes the key in lParam, a space for the system menu; SC_MOUSEMENU takes a screen
    // point, here just inside the left border, halfway down the top border.
    const LPARAM argument =
        menuCase.command == SC_KEYMENU
            ? LPARAM{L' '}
            : MAKELPARAM(windowRect.left + borders.left + 4, windowRect.top + borders.top / 2);
    // SendMessageW returns only after the menu loop ends through the probe's timer, so the checks
    // below see the whole run.
    SendMessageW(window, WM_SYSCOMMAND,
                 menuCase.command | (menuCase.command == SC_MOUSEMENU ? HTSYSMENU : 0), argument);
    EXPECT_TRUE(probe.entered);
    EXPECT_EQ(probe.offsetDuring.x, expected.x);
    EXPECT_EQ(probe.offsetDuring.y, expected.y);
    const POINT after = manager->GetMenuPositionOffset();
    // Once the menu has closed, the offset is back to zero.
    EXPECT_EQ(after.x, 0);
    EXPECT_EQ(after.y, 0);

    DestroyWindow(window);
    // The manager's options go back to what they were, and the pump lets the destroyed window's
    // messages finish before the next case.
    manager->SetSkinOptions(options);
    PumpMessages(20);
}

// The keyboard and the mouse each open the menu with skinned metrics, and the keyboard once more
// with platform metrics; each case's name ends its test's name.
INSTANTIATE_TEST_SUITE_P(Commands, SkinSystemMenuTest,
                         ::testing::Values(MenuCase{"KeyMenu", SC_KEYMENU, true},
                                           MenuCase{"MouseMenu", SC_MOUSEMENU, true},
                                           MenuCase{"KeyMenuWithPlatformMetrics", SC_KEYMENU,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
