/*
 * Tests StopServiceAndWait against real services run by the service control manager. Call times
 * from GetTickCount64 show whether the stop waited or slept. The process handle count and
 * ServiceHandleCounter show whether handles were left open. The dependents test uses
 * ListedDependentsOnRealManager, which forwards every call to PlatformServiceManagerCalls except
 * the enumeration. At each close it records the dependent's state and that of the service being
 * stopped, which shows the order in which things stopped.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "control/ServiceStop.h"
#include "tests/control/DependentsAnswer.h"
#include "tests/control/ProcessHandleCount.h"
#include "tests/control/ServiceHandleCounter.h"
#include "tests/control/TestServiceInstance.h"

namespace {

// Milliseconds allowed for a service to reach a state after a stop.
constexpr DWORD QuickStateChange = 10000;

struct TimedStop {
    int result;
    ULONGLONG milliseconds;
};

// GetTickCount64 does not wrap, and its coarse resolution is small next to the bounds the tests
// check.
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
    // The service answers its stop with STOP_PENDING and a 700 ms wait hint, then stops 700 ms
    // after the request.
    TestServiceInstance service(L"TalvoStopAfter", L"stop-after 700");
    ASSERT_TRUE(service.Start());
    const TimedStop stop = TimeStop(service.Name());
    EXPECT_EQ(stop.result, 0);
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
    // Stopping cannot finish before the service itself does, so the call must take at least 700
    // ms.
    EXPECT_GE(stop.milliseconds, 700u);
}

TEST(StopServiceAndWait, UsesTheWholeOfALongServiceName) {
    // Longer than the 80 units a fixed name buffer would hold; a truncated
    // name would open no service, or the wrong one.
    const std::wstring name = L"TalvoLongName" + std::wstring(100, L'x');
    // 79 units plus the terminator fill exactly 80, so a cut name would match this twin, and the
    // twin's staying running shows it was not stopped.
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
    // A registered service that was never started is still refused with -1.
    EXPECT_EQ(StopServiceAndWait(service.Name().c_str()), -1);
}

TEST(StopServiceAndWait, FailsForAServiceThatDoesNotExist) {
    EXPECT_EQ(StopServiceAndWait(L"TalvoNoSuchService"), -1);
}

TEST(StopServiceAndWait, CountsAStopAlreadyPendingElsewhereAsAFailure) {
    TestServiceInstance service(L"TalvoStoppingElsewhere", L"stop-after 2500");
    ASSERT_TRUE(service.Start());
    // The service is left pending for about 2.5 s before StopServiceAndWait runs.
    ASSERT_EQ(service.RequestStop(), static_cast<DWORD>(SERVICE_STOP_PENDING));
    const TimedStop stop = TimeStop(service.Name());
    EXPECT_EQ(stop.result, -1);
    // The service still finishes stopping on its own, so the failure is about the pending state,
    // not a stuck service.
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
    // Created after the baseline, so only the three calls below are counted.
    const ServiceHandleCounter serviceHandles;
    ASSERT_TRUE(serviceHandles.IsCounting());
    EXPECT_EQ(StopServiceAndWait(L"TalvoNoSuchService"), -1);
    EXPECT_EQ(StopServiceAndWait(service.Name().c_str()), 0);
    // A second stop of the now stopped service must fail and still close what it opened.
    EXPECT_EQ(StopServiceAndWait(service.Name().c_str()), -1);
    EXPECT_EQ(CountProcessHandles(), before);
    EXPECT_EQ(serviceHandles.OpenHandles(), 0);
}

// The real manager for everything but the dependents enumeration, which the
// platform here leaves empty: it answers with the services the test made
// dependent. At each dependent's close it notes the dependent's own state and
// that of the service being stopped.
class ListedDependentsOnRealManager final : public ServiceManagerCalls {
public:
    ListedDependentsOnRealManager(std::vector<std::wstring> dependents,
                                  std::function<DWORD()> stoppingServiceState)
        : m_dependents(std::move(dependents)), m_stoppingServiceState(stoppingServiceState) {}

    // Service names in the order Control was called on them.
    std::vector<std::wstring> stopped;
    std::vector<DWORD> dependentStateAtClose;
    std::vector<DWORD> stoppingServiceStateAtClose;

    BOOL EnumerateDependents(SC_HANDLE, DWORD state, ENUM_SERVICE_STATUSW* services,
                             DWORD bufferSize, DWORD* bytesNeeded,
                             DWORD* servicesReturned) override {
        // Only the request for active dependents gets the listed names; any other state fails.
        if (state != SERVICE_ACTIVE)
            return FALSE;
        return AnswerDependents(m_dependents, services, bufferSize, bytesNeeded, servicesReturned);
    }
    SC_HANDLE Open(SC_HANDLE manager, const wchar_t* serviceName, DWORD access) override {
        SC_HANDLE handle = m_real.Open(manager, serviceName, access);
        // Remembers each handle's name so Control can log which service it was asked to stop.
        m_names[handle] = serviceName;
        return handle;
    }
    BOOL Control(SC_HANDLE service, DWORD control, SERVICE_STATUS* status) override {
        // Logged before forwarding, so a failed control is recorded too.
        stopped.push_back(m_names[service]);
        return m_real.Control(service, control, status);
    }
    BOOL QueryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS* status) override {
        return m_real.QueryStatus(service, status);
    }
    BOOL Close(SC_HANDLE service) override {
        SERVICE_STATUS_PROCESS status = {};
        // Queried before the real close, while the handle is still usable; if the query fails the
        // recorded state is 0 from the zeroed status.
        m_real.QueryStatus(service, &status);
        dependentStateAtClose.push_back(status.dwCurrentState);
        stoppingServiceStateAtClose.push_back(m_stoppingServiceState());
        return m_real.Close(service);
    }

private:
    // The real calls, taken once per object from PlatformServiceManagerCalls.
    ServiceManagerCalls& m_real = PlatformServiceManagerCalls();
    std::vector<std::wstring> m_dependents;
    std::function<DWORD()> m_stoppingServiceState;
    std::map<SC_HANDLE, std::wstring> m_names;
};

TEST(StopServiceAndWait, StopsEachActiveDependentFirstAndWaitsForIt) {
    TestServiceInstance service(L"TalvoDependedOn", L"stop-at-once");
    // The third argument makes each of these depend on `service`; `slow` takes 400 ms to stop and
    // `quick` stops at once.
    TestServiceInstance slow(L"TalvoSlowDependent", L"stop-after 400", {service.Name()});
    TestServiceInstance quick(L"TalvoQuickDependent", L"stop-at-once", {service.Name()});
    ASSERT_TRUE(service.Start());
    ASSERT_TRUE(slow.Start());
    ASSERT_TRUE(quick.Start());
    // The callback reads the depended-on service's state each time a dependent is closed.
    ListedDependentsOnRealManager manager({slow.Name(), quick.Name()},
                                          [&] { return service.State(); });

    EXPECT_EQ(StopServiceAndWait(service.Name().c_str(), manager), 0);
    // Dependents are stopped in the order the enumeration listed them.
    EXPECT_EQ(manager.stopped, (std::vector<std::wstring>{slow.Name(), quick.Name()}));
    // Each dependent was waited for until it stopped, before the next one and
    // before the service itself.
    EXPECT_EQ(manager.dependentStateAtClose,
              std::vector<DWORD>(2, static_cast<DWORD>(SERVICE_STOPPED)));
    // The depended-on service was still running at each dependent's close, so it was stopped only
    // after both dependents had stopped.
    EXPECT_EQ(manager.stoppingServiceStateAtClose,
              std::vector<DWORD>(2, static_cast<DWORD>(SERVICE_RUNNING)));
    EXPECT_EQ(slow.State(), static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(quick.State(), static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(service.State(), static_cast<DWORD>(SERVICE_STOPPED));
}

} // namespace
