/*
 * Asks the service control manager whether the named service is in the running state, answering 1
 * or 0; failing to open the manager, open the service or query its status also gives 0.
 */
#include "catalog/ScanServices.h"

#include "framework/ScopedHandle.h"

int IsServiceRunning(const wchar_t* serviceName) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager)
        return 0;
    ServiceHandle service(OpenServiceW(manager.Get(), serviceName, SERVICE_QUERY_STATUS));
    if (!service)
        return 0;
    alignas(SERVICE_STATUS_PROCESS) BYTE status[8192];
    DWORD bytesNeeded = 0;
    if (!QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO, status, sizeof(status),
                              &bytesNeeded))
        return 0;
    const auto* process = reinterpret_cast<const SERVICE_STATUS_PROCESS*>(status);
    return process->dwCurrentState == SERVICE_RUNNING ? 1 : 0;
}
