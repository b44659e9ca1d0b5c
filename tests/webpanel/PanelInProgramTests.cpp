// The strip in the staged program: the browser control is in place without
// any prompt to install an HTML engine.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/MainWindowSession.h"
#include "webpanel/Explorer1.h"

namespace {

constexpr int StripId = 1006;

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

using StripInProgram = MainWindowSession;

TEST_F(StripInProgram, HostsTheControlWithoutAnyInstallPrompt) {
    ASSERT_TRUE(Open());
    HWND strip = GetDlgItem(main, StripId);
    ASSERT_TRUE(strip);
    EXPECT_EQ(WindowClassName(strip), CExplorer1::HostClassName);
    int children = 0;
    EnumChildWindows(strip, CountChild, reinterpret_cast<LPARAM>(&children));
    EXPECT_GT(children, 0) << "the browser control is not in place in the strip";
    // An engine installer would show within moments of the first navigation.
    Sleep(5000);
    for (HWND window : TopLevelWindowsOf(program.ProcessId())) {
        if (IsWindowVisible(window)) {
            EXPECT_EQ(window, main) << testing::PrintToString(WindowText(window));
        }
    }
}

} // namespace
