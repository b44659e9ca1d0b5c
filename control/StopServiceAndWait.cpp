#include "control/ServiceStop.h"

#include <algorithm>

#include "framework/ScopedHandle.h"

namespace {

constexpr DWORD ShortestPendingPoll = 1000;
constexpr DWORD LongestPendingPoll = 10000;

// A stop that someone else requested is waited out, but never counted as ours:
// should it complete during the wait, the caller reports failure.
bool OutwaitPendingStop(ServiceManagerCalls& calls, SC_HANDLE service,
                        SERVICE_STATUS_PROCESS& status, DWORD startTime) {
    while (status.dwCurrentState == SERVICE_STOP_PENDING) {
        Sleep(std::clamp<DWORD>(status.dwWaitHint / 10, ShortestPendingPoll, LongestPendingPoll));
        if (!calls.QueryStatus(service, &status) || status.dwCurrentState == SERVICE_STOPPED ||
            StopTimedOut(startTime))
            return false;
    }
    return true;
}

} // namespace

int StopServiceAndWait(const wchar_t* serviceName, ServiceManagerCalls& dependentsCalls) {
    const DWORD startTime = GetTickCount();
    if (!serviceName)
        return -1;
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager)
        return -1;
    ServiceHandle service(
        OpenServiceW(manager.Get(), serviceName,
                     SERVICE_STOP | SERVICE_QUERY_STATUS | SERVICE_ENUMERATE_DEPENDENTS));
    if (!service)
        return -1;
    // The service's own stop always goes to the platform's manager; only the
    // dependents step takes the calls it was given.
    ServiceManagerCalls& platform = PlatformServiceManagerCalls();
    SERVICE_STATUS_PROCESS status = {};
    if (!platform.QueryStatus(service.Get(), &status) || status.dwCurrentState == SERVICE_STOPPED)
        return -1;
    if (!OutwaitPendingStop(platform, service.Get(), status, startTime))
        return -1;
    // Dependents that fail to stop make the service's own stop fail instead.
    StopActiveDependents(dependentsCalls, manager.Get(), service.Get());
    return RequestStopAndWait(platform, service.Get(), status, startTime) ? 0 : -1;
}
