#pragma once

#include <windows.h>
#include <winsvc.h>

// The service-manager calls that stopping a service and its dependents makes.
// They sit behind this seam so that the dependents step can also be run
// against a stand-in where the platform's manager does not report dependents.
class ServiceManagerCalls {
public:
    virtual ~ServiceManagerCalls() = default;

    virtual BOOL EnumerateDependents(SC_HANDLE service, DWORD serviceState,
                                     ENUM_SERVICE_STATUSW* services, DWORD bufferSize,
                                     DWORD* bytesNeeded, DWORD* servicesReturned) = 0;
    virtual SC_HANDLE Open(SC_HANDLE manager, const wchar_t* serviceName, DWORD access) = 0;
    virtual BOOL Control(SC_HANDLE service, DWORD control, SERVICE_STATUS* status) = 0;
    virtual BOOL QueryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS* status) = 0;
    virtual BOOL Close(SC_HANDLE service) = 0;
};

// The calls as the platform's service control manager answers them.
ServiceManagerCalls& PlatformServiceManagerCalls();
