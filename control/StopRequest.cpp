#include "control/StopRequest.h"

bool StopTimedOut(DWORD startTime) {
    return GetTickCount() - startTime > StopTimeoutMilliseconds;
}

namespace {

// A service may report any wait hint, up to 49 days. Sleeping it out would
// freeze the window far beyond the time-out, so no single sleep lasts past the
// moment the time-out is reached.
void SleepForWaitHint(DWORD waitHint, DWORD startTime) {
    const DWORD elapsed = GetTickCount() - startTime;
    const DWORD untilTimeout =
        elapsed > StopTimeoutMilliseconds ? 0 : StopTimeoutMilliseconds - elapsed + 1;
    Sleep(waitHint < untilTimeout ? waitHint : untilTimeout);
}

} // namespace

bool RequestStopAndWait(ServiceManagerCalls& calls, SC_HANDLE service,
                        SERVICE_STATUS_PROCESS& status, DWORD startTime) {
    // The answer to the request fills the leading SERVICE_STATUS part, so a
    // service that stops at once needs no wait at all.
    if (!calls.Control(service, SERVICE_CONTROL_STOP, reinterpret_cast<SERVICE_STATUS*>(&status)))
        return false;
    while (status.dwCurrentState != SERVICE_STOPPED) {
        SleepForWaitHint(status.dwWaitHint, startTime);
        if (!calls.QueryStatus(service, &status))
            return false;
        if (status.dwCurrentState == SERVICE_STOPPED)
            break;
        if (StopTimedOut(startTime))
            return false;
    }
    return true;
}
