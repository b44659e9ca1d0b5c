#pragma once

#include <windows.h>
#include <winsvc.h>

#include "control/ServiceManagerCalls.h"
#include "control/StopRequest.h"

// Stops the named service, its active dependents first, and waits until it
// reports SERVICE_STOPPED. 0 when this call's stop request stopped it, -1
// otherwise (already stopped, a stop already pending elsewhere, refused,
// timed out). The whole name is used, however long. The dependents are found
// and stopped through `dependentsCalls`.
int StopServiceAndWait(const wchar_t* serviceName,
                       ServiceManagerCalls& dependentsCalls = PlatformServiceManagerCalls());

// Stops every active dependent of the service, one after the other, each
// waited for. True when there was none or all of them stopped.
bool StopActiveDependents(ServiceManagerCalls& calls, SC_HANDLE manager, SC_HANDLE service);
