#include "catalog/ServiceStates.h"

#include <vector>

#include "catalog/ScanServices.h"
#include "framework/ScopedHandle.h"

bool ServiceStates::NoCaseLess::operator()(const std::wstring& left,
                                           const std::wstring& right) const {
    return _wcsicmp(left.c_str(), right.c_str()) < 0;
}

ServiceStates::ServiceStates() {
    // The same access as the per-service test: without it every service counts
    // as stopped.
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    m_managerOpened = static_cast<bool>(manager);
    if (!manager)
        return;
    std::vector<BYTE> buffer;
    DWORD bytesNeeded = 0;
    DWORD returned = 0;
    DWORD resume = 0;
    // The list can grow between the two calls; the second is then retried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        resume = 0;
        if (EnumServicesStatusExW(manager.Get(), SC_ENUM_PROCESS_INFO, SERVICE_TYPE_ALL,
                                  SERVICE_STATE_ALL, buffer.data(),
                                  static_cast<DWORD>(buffer.size()), &bytesNeeded, &returned,
                                  &resume, nullptr))
            break;
        if (GetLastError() != ERROR_MORE_DATA)
            return;
        buffer.resize(buffer.size() + bytesNeeded);
        returned = 0;
    }
    const auto* services = reinterpret_cast<const ENUM_SERVICE_STATUS_PROCESSW*>(buffer.data());
    for (DWORD index = 0; index < returned; ++index)
        m_running[services[index].lpServiceName] =
            services[index].ServiceStatusProcess.dwCurrentState == SERVICE_RUNNING;
}

int ServiceStates::IsRunning(const wchar_t* serviceName) const {
    if (!m_managerOpened)
        return 0;
    const auto found = m_running.find(serviceName);
    if (found == m_running.end())
        return IsServiceRunning(serviceName);
    return found->second ? 1 : 0;
}
