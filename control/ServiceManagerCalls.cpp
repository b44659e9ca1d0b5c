/*
 * Supplies the platform implementation of ServiceManagerCalls: each method passes its arguments
 * straight to the matching service control manager function and returns that function's result
 * unchanged.
 */
#include "control/ServiceManagerCalls.h"

namespace {

class PlatformCalls final : public ServiceManagerCalls {
public:
    BOOL EnumerateDependents(SC_HANDLE service, DWORD serviceState, ENUM_SERVICE_STATUSW* services,
                             DWORD bufferSize, DWORD* bytesNeeded,
                             DWORD* servicesReturned) override {
        return EnumDependentServicesW(service, serviceState, services, bufferSize, bytesNeeded,
                                      servicesReturned);
    }
    SC_HANDLE Open(SC_HANDLE manager, const wchar_t* serviceName, DWORD access) override {
        return OpenServiceW(manager, serviceName, access);
    }
    BOOL Control(SC_HANDLE service, DWORD control, SERVICE_STATUS* status) override {
        return ControlService(service, control, status);
    }
    // The status query always asks for the process-level information and passes the struct's own
    // size as the buffer length; the byte count it reports is discarded.
    BOOL QueryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS* status) override {
        DWORD needed = 0;
        return QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO,
                                    reinterpret_cast<BYTE*>(status), sizeof *status, &needed);
    }
    BOOL Close(SC_HANDLE service) override { return CloseServiceHandle(service); }
};

} // namespace

ServiceManagerCalls& PlatformServiceManagerCalls() {
    // One shared instance, built on first use, serves every caller.
    static PlatformCalls calls;
    return calls;
}
