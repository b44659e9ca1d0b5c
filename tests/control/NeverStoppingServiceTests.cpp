// The one case that waits out the whole stop time-out: a service that accepts
// the stop request but never reports that it stopped.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/ServiceListColumns.h"
#include "control/ServiceStop.h"
#include "tests/app/MainWindowSession.h"
#include "tests/control/TestServiceInstance.h"

namespace {

// The time-out, one more wait hint of the service, and room for a slow machine.
constexpr DWORD MessageLimit = StopTimeoutMilliseconds + 15000;

class NeverStoppingServiceTest : public MainWindowSession {};

TEST_F(NeverStoppingServiceTest, StopGivesUpAfterTheTimeoutAndSaysSo) {
    TestServiceInstance service(L"TalvoNeverStops", L"never-stops");
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(Open());
    const int row = RowOf(L"Test " + service.Name());
    ASSERT_GE(row, 0);
    ASSERT_TRUE(list->SelectRow(row));
    ASSERT_TRUE(WaitUntil([&] { return StartStopCaption() == L"Stop Service"; }, ActionLimit));

    const ULONGLONG start = GetTickCount64();
    ClickButton(main, IDC_START_STOP);
    HWND box = program.WaitForMessageBox(MessageLimit);
    const ULONGLONG elapsed = GetTickCount64() - start;
    ASSERT_TRUE(box);
    EXPECT_EQ(MessageBoxText(box), L"Unable to stop the service.");
    AnswerMessageBox(box, IDOK);
    EXPECT_GT(elapsed, static_cast<ULONGLONG>(StopTimeoutMilliseconds));
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOP_PENDING));
    EXPECT_EQ(list->Text(row, StatusColumn), L"Running");
    EXPECT_EQ(StartStopCaption(), L"Stop Service");
}

} // namespace
