// The start/stop button of the main window against services that the real
// service control manager runs.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/ServiceListColumns.h"
#include "tests/app/MainWindowSession.h"
#include "tests/control/TestServiceInstance.h"

namespace {

// Milliseconds allowed for a service to reach a state outside the window's own actions.
constexpr DWORD StateChangeLimit = 10000;

class StartStopWindowTest : public MainWindowSession {
protected:
    // Selects the service's row and waits until the button offers `caption`.
    int SelectService(const TestServiceInstance& service, const wchar_t* caption) {
        const int row = RowOf(L"Test " + service.Name());
        // Answers -1 if the row is missing, cannot be selected, or its caption never appears
        // within ActionLimit; waiting for the caption shows the window has taken in the selection
        // before anything is clicked.
        if (row < 0 || !list->SelectRow(row) ||
            !WaitUntil([&] { return StartStopCaption() == caption; }, ActionLimit))
            return -1;
        return row;
    }

    // Clicks the button and answers the message box that follows with OK.
    std::wstring ClickAndReadMessage(DWORD limit = ActionLimit) {
        ClickButton(main, IDC_START_STOP);
        // The wait for the message is bounded by `limit`, which callers raise when the action
        // itself may take longer.
        return AnswerNextMessage(IDOK, limit);
    }
};

TEST_F(StartStopWindowTest, StartShowsRunningAtOnceEvenIfTheServiceEndsSoonAfter) {
    // The service stops on its own 300 ms after starting, and the test expects the row to keep
    // saying Running even after that.
    TestServiceInstance service(L"TalvoWindowStart", L"exits-after 300");
    ASSERT_TRUE(service.IsRegistered());
    ASSERT_TRUE(Open());
    const int row = SelectService(service, L"Start Service");
    ASSERT_GE(row, 0);
    EXPECT_EQ(ClickAndReadMessage(), L"Service Started");
    EXPECT_TRUE(service.WaitForState(SERVICE_STOPPED, StateChangeLimit));
    EXPECT_EQ(list->Text(row, StatusColumn), L"Running");
    EXPECT_EQ(StartStopCaption(), L"Stop Service");
}

TEST_F(StartStopWindowTest, StartIsRefusedForAServiceThatRunsAlready) {
    TestServiceInstance service(L"TalvoWindowRunning", L"stop-at-once");
    ASSERT_TRUE(service.IsRegistered());
    ASSERT_TRUE(Open());
    // Started behind the program's back: its row still says "Stopped".
    ASSERT_TRUE(service.Start());
    const int row = SelectService(service, L"Start Service");
    ASSERT_GE(row, 0);
    // A refused start must leave both the row and the button as they were.
    EXPECT_EQ(ClickAndReadMessage(), L"Unable to start the service.");
    EXPECT_EQ(list->Text(row, StatusColumn), L"Stopped");
    EXPECT_EQ(StartStopCaption(), L"Start Service");
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_RUNNING));
}

TEST_F(StartStopWindowTest, StopsARunningService) {
    TestServiceInstance service(L"TalvoWindowStop", L"stop-after 300");
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(Open());
    const int row = SelectService(service, L"Stop Service");
    ASSERT_GE(row, 0);
    // The row must already show Running before the click, so the later Stopped comes from the stop
    // itself.
    EXPECT_EQ(list->Text(row, StatusColumn), L"Running");
    EXPECT_EQ(ClickAndReadMessage(), L"Service Stopped");
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(list->Text(row, StatusColumn), L"Stopped");
    EXPECT_EQ(StartStopCaption(), L"Start Service");
}

TEST_F(StartStopWindowTest, AStopAlreadyPendingElsewhereIsReportedAsAFailure) {
    TestServiceInstance service(L"TalvoWindowPending", L"stop-after 2500");
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(Open());
    const int row = SelectService(service, L"Stop Service");
    ASSERT_GE(row, 0);
    // A stop is requested outside the window, leaving the service pending for about 2.5 s when the
    // button is clicked.
    ASSERT_EQ(service.RequestStop(), static_cast<DWORD>(SERVICE_STOP_PENDING));
    // StateChangeLimit replaces ActionLimit, and the next check expects the service to have
    // stopped by the time the message is read.
    EXPECT_EQ(ClickAndReadMessage(StateChangeLimit), L"Unable to stop the service.");
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    // A failed stop leaves the row and caption unchanged, even though the service did stop.
    EXPECT_EQ(list->Text(row, StatusColumn), L"Running");
    EXPECT_EQ(StartStopCaption(), L"Stop Service");
}

} // namespace
