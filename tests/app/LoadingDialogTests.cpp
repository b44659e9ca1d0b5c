// The loading dialog: shown while the scan runs, not to be dismissed, gone at
// the first tick after the scan.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "app/ResourceIds.h"
#include "tests/support/UiDriver.h"

namespace {

TEST(LoadingDialogTest, StaysAboutOneSecondForAFastScanAndIgnoresEnterEscapeAndCloseBox) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    HWND loading = program.WaitForLoadingDialog(60000);
    ASSERT_TRUE(loading);
    const ULONGLONG seen = GetTickCount64();

    HWND progress = GetDlgItem(loading, IDC_LOADING_PROGRESS);
    ASSERT_TRUE(progress);
    EXPECT_NE(GetWindowLongPtrW(progress, GWL_STYLE) & PBS_MARQUEE, 0);
    EXPECT_FALSE(FindProcessWindow(program.ProcessId(), L"#32770", L"Talvo Service Manager"));

    ASSERT_TRUE(PressKey(loading, VK_RETURN));
    ASSERT_TRUE(PressKey(loading, VK_ESCAPE));
    ASSERT_TRUE(PostSystemCommand(loading, SC_CLOSE));
    ASSERT_TRUE(PostMessageW(loading, WM_CLOSE, 0, 0));
    // The first tick comes a second after the dialog started, so it must
    // still be up now, whatever the scan has done.
    Sleep(400);
    EXPECT_TRUE(IsWindowVisible(loading));

    HWND main = program.WaitForMainWindow(60000);
    ASSERT_TRUE(main);
    const ULONGLONG shown = GetTickCount64() - seen;
    // The first tick ends it: about one second, never two.
    EXPECT_GE(shown, 700u);
    EXPECT_LT(shown, 1900u);
    std::printf("loading dialog shown for %llu ms\n", shown);
    EXPECT_FALSE(IsWindow(loading));
    EXPECT_GT(RemoteListView(GetDlgItem(main, IDC_SERVICE_LIST), program.Process()).RowCount(), 0);
}

} // namespace
