#include "control/ServiceStop.h"

#include <algorithm>

#include "framework/ScopedHandle.h"

namespace {

constexpr DWORD ShortestPendingPoll = 1000;
constexpr DWORD LongestPendingPoll = 10000;

bool QueryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) {
    DWORD needed = 0;
    return QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status),
                                sizeof status, &needed);
}

bool TimedOut(DWORD startTime) {
    return GetTickCount() - startTime > StopTimeoutMilliseconds;
}

// A stop that someone else requested is waited out, but never counted as ours:
// should it complete during the wait, the caller reports failure.
bool OutwaitPendingStop(SC_HANDLE service, SERVICE_STATUS_PROCESS& status, DWORD startTime) {
    while (status.dwCurrentState == SERVICE_STOP_PENDING) {
        Sleep(std::clamp<DWORD>(status.dwWaitHint / 10, ShortestPendingPoll, LongestPendingPoll));
        if (!QueryStatus(service, status) || status.dwCurrentState == SERVICE_STOPPED ||
            TimedOut(startTime))
            return false;
    }
    return true;
}

bool RequestStopAndWait(SC_HANDLE service, SERVICE_STATUS_PROCESS& status, DWORD startTime) {
    // The answer to the request fills the leading SERVICE_STATUS part, so a
    // service that stops at once needs no wait at all.
    if (!ControlService(service, SERVICE_CONTROL_STOP, reinterpret_cast<SERVICE_STATUS*>(&status)))
        return false;
    while (status.dwCurrentState != SERVICE_STOPPED) {
        Sleep(status.dwWaitHint);
        if (!QueryStatus(service, status))
            return false;
        if (status.dwCurrentState == SERVICE_STOPPED)
            break;
        if (TimedOut(startTime))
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
    SERVICE_STATUS_PROCESS status = {};
    if (!QueryStatus(service.Get(), status) || status.dwCurrentState == SERVICE_STOPPED)
        return -1;
    if (!OutwaitPendingStop(service.Get(), status, startTime))
        return -1;
    // Dependents that fail to stop make the service's own stop fail instead.
    StopActiveDependents(dependentsCalls, manager.Get(), service.Get());
    return RequestStopAndWait(service.Get(), status, startTime) ? 0 : -1;
}
