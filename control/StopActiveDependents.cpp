/*
 * Stops the active dependents of an already opened service through a ServiceManagerCalls object.
 * It sizes and fetches the dependents list, then opens, stops and waits for each in turn with
 * RequestStopAndWait. Each open, query and close goes through the same calls object.
 */
#include "control/ServiceStop.h"

#include "framework/ScopedHandle.h"

namespace {

// A dependent's handle, closed through the same calls that opened it.
class DependentHandle {
public:
    DependentHandle(ServiceManagerCalls& calls, SC_HANDLE handle)
        : m_calls(calls), m_handle(handle) {}
    ~DependentHandle() {
        if (m_handle)
            m_calls.Close(m_handle);
    }
    DependentHandle(const DependentHandle&) = delete;
    DependentHandle& operator=(const DependentHandle&) = delete;

    SC_HANDLE Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    ServiceManagerCalls& m_calls;
    SC_HANDLE m_handle;
};

bool StopDependent(ServiceManagerCalls& calls, SC_HANDLE manager, const wchar_t* serviceName,
                   DWORD startTime) {
    DependentHandle dependent(
        calls, calls.Open(manager, serviceName, SERVICE_STOP | SERVICE_QUERY_STATUS));
    if (!dependent)
        return false;
    SERVICE_STATUS_PROCESS status = {};
    return RequestStopAndWait(calls, dependent.Get(), status, startTime);
}

} // namespace

bool StopActiveDependents(ServiceManagerCalls& calls, SC_HANDLE manager, SC_HANDLE service) {
    // One start time is shared by every dependent, so the stop time-out bounds the whole step, not
    // each service.
    const DWORD startTime = GetTickCount();
    DWORD bytesNeeded = 0;
    DWORD count = 0;
    // A zero-size query that succeeds means there are no active dependents; any error other than
    // ERROR_MORE_DATA is a failure.
    if (calls.EnumerateDependents(service, SERVICE_ACTIVE, nullptr, 0, &bytesNeeded, &count))
        return true;
    if (GetLastError() != ERROR_MORE_DATA)
        return false;
    ProcessHeapBlock buffer(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytesNeeded));
    if (!buffer)
        return false;
    auto* dependents = static_cast<ENUM_SERVICE_STATUSW*>(buffer.Get());
    if (!calls.EnumerateDependents(service, SERVICE_ACTIVE, dependents, bytesNeeded, &bytesNeeded,
                                   &count))
        return false;
    for (DWORD index = 0; index < count; ++index) {
        // The first dependent that cannot be opened or stopped ends the step, and the dependents
        // after it are left running.
        if (!StopDependent(calls, manager, dependents[index].lpServiceName, startTime))
            return false;
    }
    return true;
}
