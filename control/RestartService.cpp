/*
 * Restarts a service together with the running services that need it. The dependents are gathered
 * depth-first and stopped in that order, then the service is started and polled until it runs, and
 * the dependents are started again in reverse order. Each step asks the service manager afresh for
 * the state.
 */
#include "control/RestartService.h"

#include <windows.h>

#include <vector>

#include "control/ServiceDependencies.h"
#include "control/ServiceStart.h"
#include "control/ServiceStop.h"
#include "framework/ScopedHandle.h"

namespace {

constexpr DWORD StartTimeoutMilliseconds = 30000;
constexpr DWORD StartPollMilliseconds = 100;

bool SameName(const std::wstring& left, const std::wstring& right) {
    return CompareStringOrdinal(left.c_str(), -1, right.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool Listed(const std::vector<DependencyService>& services, const std::wstring& name) {
    for (const DependencyService& service : services)
        if (SameName(service.serviceName, name))
            return true;
    return false;
}

// The running services that need this one, each after the services that
// need it in turn: the order in which they can be stopped.
void AddRunningDependents(const std::wstring& serviceName, std::vector<DependencyService>& order,
                          std::vector<std::wstring>& visited) {
    // The visited list keeps a dependency cycle from recursing forever, and keeps a service
    // reached by two paths from being walked twice.
    for (const std::wstring& name : visited)
        if (SameName(name, serviceName))
            return;
    visited.push_back(serviceName);
    for (const DependencyService& dependent : ServicesNeeding(serviceName)) {
        if (dependent.state != L"Running")
            continue;
        // Recursing before appending puts a dependent's own dependents ahead of it: if A needs S
        // and B needs A, the order is B, A.
        AddRunningDependents(dependent.serviceName, order, visited);
        if (!Listed(order, dependent.serviceName))
            order.push_back(dependent);
    }
}

// 0 means the service could not be opened or queried; it is neither SERVICE_STOPPED nor
// SERVICE_RUNNING, so callers treat it as not stopped and not running.
DWORD CurrentState(const std::wstring& serviceName) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    ServiceHandle service(
        manager ? OpenServiceW(manager.Get(), serviceName.c_str(), SERVICE_QUERY_STATUS) : nullptr);
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    if (!service || !QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO,
                                          reinterpret_cast<BYTE*>(&status), sizeof status, &needed))
        return 0;
    return status.dwCurrentState;
}

// A dependent can only start once the service it needs runs.
bool StartAndWait(const std::wstring& serviceName) {
    if (StartServiceByName(serviceName.c_str()) != 0)
        return false;
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const DWORD state = CurrentState(serviceName);
        if (state == SERVICE_RUNNING)
            return true;
        // Any state other than start-pending ends the wait as a failure; otherwise polling every
        // 100 ms gives up after 30 s.
        if (state != SERVICE_START_PENDING || GetTickCount64() - start > StartTimeoutMilliseconds)
            return false;
        Sleep(StartPollMilliseconds);
    }
}

// Starts the stopped dependents again, the last stopped first; the display
// name of the first that does not start, or the empty text.
std::wstring StartAgain(const std::vector<DependencyService>& stopped) {
    std::wstring firstFailure;
    for (auto dependent = stopped.rbegin(); dependent != stopped.rend(); ++dependent)
        if (!StartAndWait(dependent->serviceName) && firstFailure.empty())
            firstFailure = dependent->displayName;
    return firstFailure;
}

} // namespace

RestartOutcome RestartService(const std::wstring& serviceName) {
    RestartOutcome outcome;
    std::vector<DependencyService> dependents;
    std::vector<std::wstring> visited;
    // A stopped service has no running dependents to stop, so it goes straight to the start.
    if (CurrentState(serviceName) != SERVICE_STOPPED)
        AddRunningDependents(serviceName, dependents, visited);

    std::vector<DependencyService> stopped;
    for (const DependencyService& dependent : dependents) {
        if (StopServiceAndWait(dependent.serviceName.c_str()) != 0) {
            // The dependents stopped so far are started again before the one that would not stop
            // is reported; their own start failures are not reported.
            StartAgain(stopped);
            return {RestartOutcome::Failure::Stop, dependent.displayName, false};
        }
        stopped.push_back(dependent);
    }
    // StopServiceAndWait returns -1 for a service that is already stopped, so the state is read
    // again first, keeping that case from counting as a failure.
    if (CurrentState(serviceName) != SERVICE_STOPPED &&
        StopServiceAndWait(serviceName.c_str()) != 0) {
        StartAgain(stopped);
        return {RestartOutcome::Failure::Stop, DescribeService(serviceName).displayName, false};
    }
    // If the service itself will not start, its stopped dependents stay stopped, since they cannot
    // run without it.
    if (!StartAndWait(serviceName))
        return {RestartOutcome::Failure::Start, DescribeService(serviceName).displayName, true};
    const std::wstring dependentFailure = StartAgain(stopped);
    if (!dependentFailure.empty())
        outcome = {RestartOutcome::Failure::Start, dependentFailure, false};
    return outcome;
}
