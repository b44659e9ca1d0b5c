#pragma once

#include <windows.h>
#include <winsvc.h>

#include "control/ServiceManagerCalls.h"

// No wait of the stop routine or of the dependents step lasts longer than this.
constexpr DWORD StopTimeoutMilliseconds = 30000;

// Whether more than the stop time-out has passed since startTime.
bool StopTimedOut(DWORD startTime);

// Sends the stop request to an open service and waits, sleeping for each wait
// hint it reports, until it says SERVICE_STOPPED. False when the request or a
// query fails, or when the time-out since startTime runs out first. `status`
// holds the last state read.
bool RequestStopAndWait(ServiceManagerCalls& calls, SC_HANDLE service,
                        SERVICE_STATUS_PROCESS& status, DWORD startTime);
