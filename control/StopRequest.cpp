#include "control/StopRequest.h"

bool StopTimedOut(DWORD startTime) {
    return GetTickCount() - startTime > StopTimeoutMilliseconds;
}

bool RequestStopAndWait(ServiceManagerCalls& calls, SC_HANDLE service,
                        SERVICE_STATUS_PROCESS& status, DWORD startTime) {
    // The answer to the request fills the leading SERVICE_STATUS part, so a
    // service that stops at once needs no wait at all.
    if (!calls.Control(service, SERVICE_CONTROL_STOP, reinterpret_cast<SERVICE_STATUS*>(&status)))
        return false;
    while (status.dwCurrentState != SERVICE_STOPPED) {
        Sleep(status.dwWaitHint);
        if (!calls.QueryStatus(service, &status))
            return false;
        if (status.dwCurrentState == SERVICE_STOPPED)
            break;
        if (StopTimedOut(startTime))
            return false;
    }
    return true;
}
