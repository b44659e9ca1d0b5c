#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "control/ServiceStop.h"
#include "tests/control/ProcessHandleCount.h"
#include "tests/control/ServiceHandleCounter.h"
#include "tests/control/TestServiceInstance.h"

namespace {

constexpr DWORD QuickStateChange = 10000;

struct TimedStop {
    int result;
    ULONGLONG milliseconds;
};

TimedStop TimeStop(const std::wstring& name) {
    const ULONGLONG start = GetTickCount64();
    const int result = StopServiceAndWait(name.c_str());
    return {result, GetTickCount64() - start};
}

TEST(StopServiceAndWait, StopsAServiceThatStopsAtOnceWithoutSleeping) {
    TestServiceInstance service(L"TalvoStopAtOnce", L"stop-at-once");
    ASSERT_TRUE(service.Start());
    const TimedStop stop = TimeStop(service.Name());
    EXPECT_EQ(stop.result, 0);
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    // Any poll would have slept for at least the wait hint's full second.
    EXPECT_LT(stop.milliseconds, 900u);
}

TEST(StopServiceAndWait, WaitsForAServiceThatReportsAWaitHint) {
    TestServiceInstance service(L"TalvoStopAfter", L"stop-after 700");
    ASSERT_TRUE(service.Start());
    const TimedStop stop = TimeStop(service.Name());
    EXPECT_EQ(stop.result, 0);
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_GE(stop.milliseconds, 700u);
}

TEST(StopServiceAndWait, UsesTheWholeOfALongServiceName) {
    // Longer than the 80 units a fixed name buffer would hold; a truncated
    // name would open no service, or the wrong one.
    const std::wstring name = L"TalvoLongName" + std::wstring(100, L'x');
    TestServiceInstance truncatedTwin(name.substr(0, 79), L"stop-at-once");
    TestServiceInstance service(name, L"stop-at-once");
    ASSERT_TRUE(truncatedTwin.Start());
    ASSERT_TRUE(service.Start());
    EXPECT_EQ(StopServiceAndWait(name.c_str()), 0);
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(truncatedTwin.State(), static_cast<DWORD>(SERVICE_RUNNING));
}

TEST(StopServiceAndWait, FailsForAServiceThatIsAlreadyStopped) {
    TestServiceInstance service(L"TalvoNeverStarted", L"stop-at-once");
    ASSERT_TRUE(service.IsRegistered());
    EXPECT_EQ(StopServiceAndWait(service.Name().c_str()), -1);
}

TEST(StopServiceAndWait, FailsForAServiceThatDoesNotExist) {
    EXPECT_EQ(StopServiceAndWait(L"TalvoNoSuchService"), -1);
}

TEST(StopServiceAndWait, CountsAStopAlreadyPendingElsewhereAsAFailure) {
    TestServiceInstance service(L"TalvoStoppingElsewhere", L"stop-after 2500");
    ASSERT_TRUE(service.Start());
    {
        ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
        ServiceHandle other(OpenServiceW(manager.Get(), service.Name().c_str(), SERVICE_STOP));
        SERVICE_STATUS status = {};
        ASSERT_TRUE(ControlService(other.Get(), SERVICE_CONTROL_STOP, &status));
        ASSERT_EQ(status.dwCurrentState, static_cast<DWORD>(SERVICE_STOP_PENDING));
    }
    const TimedStop stop = TimeStop(service.Name());
    EXPECT_EQ(stop.result, -1);
    EXPECT_TRUE(service.WaitForState(SERVICE_STOPPED, QuickStateChange));
    // The pending stop is polled at intervals of at least a second.
    EXPECT_GE(stop.milliseconds, 1000u);
}

TEST(StopServiceAndWait, ClosesEveryHandleOnEveryPath) {
    TestServiceInstance service(L"TalvoHandleCount", L"stop-at-once");
    ASSERT_TRUE(service.Start());
    // The first connection to the manager sets up what the process keeps for
    // good; only what one call leaves behind after that counts.
    StopServiceAndWait(L"TalvoNoSuchService");
    const DWORD before = CountProcessHandles();
    ASSERT_GT(before, 0u);
    const ServiceHandleCounter serviceHandles;
    ASSERT_TRUE(serviceHandles.IsCounting());
    EXPECT_EQ(StopServiceAndWait(L"TalvoNoSuchService"), -1);
    EXPECT_EQ(StopServiceAndWait(service.Name().c_str()), 0);
    EXPECT_EQ(StopServiceAndWait(service.Name().c_str()), -1);
    EXPECT_EQ(CountProcessHandles(), before);
    EXPECT_EQ(serviceHandles.OpenHandles(), 0);
}

} // namespace
