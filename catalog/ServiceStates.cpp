#include "catalog/ServiceStates.h"

#include <vector>

#include "catalog/ScanServices.h"
#include "framework/ScopedHandle.h"

namespace {

// Room for the states of about a thousand services, so that one call of the
// manager usually answers.
constexpr std::size_t FirstBufferBytes = 256 * 1024;

std::wstring FoldedName(const wchar_t* name) {
    std::wstring folded(name);
    for (wchar_t& unit : folded)
        if (unit >= L'a' && unit <= L'z')
            unit = static_cast<wchar_t>(unit - (L'a' - L'A'));
    return folded;
}

} // namespace

ServiceStates::ServiceStates() {
    // The same access as the per-service test: without it every service counts
    // as stopped.
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    m_managerOpened = static_cast<bool>(manager);
    if (!manager)
        return;
    std::vector<BYTE> buffer(FirstBufferBytes);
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
    m_running.reserve(returned);
    for (DWORD index = 0; index < returned; ++index)
        m_running[FoldedName(services[index].lpServiceName)] =
            services[index].ServiceStatusProcess.dwCurrentState == SERVICE_RUNNING;
}

int ServiceStates::IsRunning(const wchar_t* serviceName) const {
    if (!m_managerOpened)
        return 0;
    const auto found = m_running.find(FoldedName(serviceName));
    if (found == m_running.end())
        return IsServiceRunning(serviceName);
    return found->second ? 1 : 0;
}
