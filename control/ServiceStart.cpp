/*
 * Opens the service control manager and the named service with all access rights, either to start
 * the service or only to test whether such a handle can be obtained.
 */
#include "control/ServiceStart.h"

#include <windows.h>
#include <winsvc.h>

#include "framework/ScopedHandle.h"

namespace {

ServiceHandle OpenWithFullRights(const ServiceHandle& manager, const wchar_t* serviceName) {
    // A failed manager open is reported as an empty service handle.
    if (!manager)
        return ServiceHandle();
    return ServiceHandle(OpenServiceW(manager.Get(), serviceName, SERVICE_ALL_ACCESS));
}

} // namespace

int StartServiceByName(const wchar_t* serviceName) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    ServiceHandle service = OpenWithFullRights(manager, serviceName);
    if (!service || !StartServiceW(service.Get(), 0, nullptr))
        return -1;
    return 0;
}

bool CanOpenServiceWithFullRights(const wchar_t* serviceName) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    return static_cast<bool>(OpenWithFullRights(manager, serviceName));
}
