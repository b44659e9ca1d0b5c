// "Restart" on services of the real service manager: the service and the
// dependent that ran are stopped and run again in new processes.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "tests/app/MainWindowSession.h"
#include "tests/control/TestServiceInstance.h"

namespace {

// A refused stop is given up only after the stop time-out of 30 s.
constexpr DWORD RestartLimit = 60000;

// Runs the window's Restart command on a service of the real service manager and returns the
// message it shows.
class RestartWindowTest : public MainWindowSession {
protected:
    // Returns "(no row)" when the service is not listed or cannot be selected. The command is
    // posted because it ends in a message box, which AnswerNextMessage answers with OK.
    std::wstring Restart(const TestServiceInstance& service) {
        const int row = RowOf(L"Test " + service.Name());
        if (row < 0 || !list->SelectRow(row))
            return L"(no row)";
        PostMenuCommand(main, IDM_RESTART);
        return AnswerNextMessage(IDOK, RestartLimit);
    }
};

TEST_F(RestartWindowTest, TheServiceAndItsRunningDependentRunAgainInNewProcesses) {
    TestServiceInstance service(L"TalvoRestarted", L"stop-after 200");
    TestServiceInstance dependent(L"TalvoRestartDependent", L"stop-at-once", {L"TalvoRestarted"});
    // A second dependent that is never started, to show that Restart does not start a dependent
    // that was stopped.
    TestServiceInstance idle(L"TalvoRestartIdle", L"stop-at-once", {L"TalvoRestarted"});
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(dependent.Start());
    // The process ids from before the restart, so the test can show that both services now run in
    // new processes.
    const DWORD serviceProcess = service.ProcessId();
    const DWORD dependentProcess = dependent.ProcessId();
    ASSERT_TRUE(Open());

    EXPECT_EQ(Restart(service), L"Service Restarted");
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(dependent.State(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_NE(service.ProcessId(), serviceProcess);
    EXPECT_NE(dependent.ProcessId(), dependentProcess);
    // Only the dependents that ran before run again.
    EXPECT_EQ(idle.State(), static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(list->Text(RowOf(L"Test TalvoRestarted"), StatusColumn), L"Running");
    EXPECT_EQ(StartStopCaption(), L"Stop Service");
}

TEST_F(RestartWindowTest, ADependentThatWillNotStopIsNamedAndTheServiceKeepsRunning) {
    TestServiceInstance service(L"TalvoRestartHeld", L"stop-at-once");
    // This dependent never stops, so the restart must give up before stopping the service it
    // depends on.
    TestServiceInstance stubborn(L"TalvoRestartStubborn", L"never-stops", {L"TalvoRestartHeld"});
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(stubborn.Start());
    const DWORD serviceProcess = service.ProcessId();
    ASSERT_TRUE(Open());

    EXPECT_EQ(Restart(service),
              L"Unable to restart: \"Test TalvoRestartStubborn\" could not be stopped.");
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_RUNNING));
    // The same process id shows that the service itself was never stopped.
    EXPECT_EQ(service.ProcessId(), serviceProcess);
}

TEST_F(RestartWindowTest, AServiceRemovedAfterTheScanIsNamed) {
    auto service = std::make_unique<TestServiceInstance>(L"TalvoRestartGone", L"stop-at-once");
    ASSERT_TRUE(service->IsRegistered());
    ASSERT_TRUE(Open());
    const int row = RowOf(L"Test TalvoRestartGone");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(list->SelectRow(row));
    // The service is removed after the scan, while its row is still shown.
    service.reset();
    PostMenuCommand(main, IDM_RESTART);
    // The message names the service by its service name, not by its display name as the other
    // failure does.
    EXPECT_EQ(AnswerNextMessage(IDOK, RestartLimit),
              L"Unable to restart: \"TalvoRestartGone\" could not be stopped.");
    EXPECT_EQ(list->Text(row, StatusColumn), L"Stopped");
}

} // namespace
