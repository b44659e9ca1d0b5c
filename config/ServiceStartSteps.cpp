#include "config/ServiceStartSteps.h"

#include <string>

#include "framework/ScopedHandle.h"

namespace {

constexpr DWORD NothingRead = 0xFFFFFFFF;
constexpr DWORD AutomaticStart = 2;
constexpr DWORD DisabledStart = 4;
constexpr wchar_t SystemConfigurationRecords[] =
    L"SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\Services\\";

// A read that leaves the preset value in place counts as nothing read,
// whatever the call answered. A value that is not a 4-byte number counts as
// missing too, rather than as whatever bytes of it happened to fit.
DWORD ReadNumber(HKEY key, const wchar_t* valueName) {
    DWORD value = NothingRead;
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return NothingRead;
    return value;
}

// Boot, system, automatic or on demand. A remembered 4 would leave the service
// disabled behind a ticked box and "Settings Applied", and any other number is
// no start type at all: such a memory counts as none.
bool IsStartTypeOfAnEnabledService(DWORD startType) {
    return startType <= 3;
}

bool WriteNumber(HKEY key, const wchar_t* valueName, DWORD value) {
    return RegSetValueExW(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

DWORD RecordedStartType(const wchar_t* serviceName) {
    const std::wstring path = std::wstring(SystemConfigurationRecords) + serviceName;
    RegistryKey record;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, record.Receive()) !=
        ERROR_SUCCESS)
        return AutomaticStart;
    const DWORD startType = ReadNumber(record.Get(), serviceName);
    return IsStartTypeOfAnEnabledService(startType) ? startType : AutomaticStart;
}

DWORD StartTypeToRestore(HKEY serviceKey, const wchar_t* serviceName) {
    const DWORD previousStart = ReadNumber(serviceKey, L"PreviousStart");
    return IsStartTypeOfAnEnabledService(previousStart) ? previousStart
                                                        : RecordedStartType(serviceName);
}

bool OpenServiceKey(const ServiceEntry& entry, RegistryKey& key) {
    return RegOpenKeyExW(entry.rootKey, entry.keyPath, 0, KEY_ALL_ACCESS, key.Receive()) ==
           ERROR_SUCCESS;
}

} // namespace

int EnableServiceStart(ServiceEntry& entry) {
    RegistryKey key;
    if (!OpenServiceKey(entry, key))
        return -1;
    if (!WriteNumber(key.Get(), L"Start", StartTypeToRestore(key.Get(), entry.serviceName)))
        return -1;
    RegDeleteValueW(key.Get(), L"PreviousStart");
    entry.startEnabled = 1;
    return 0;
}

int DisableServiceStart(ServiceEntry& entry) {
    RegistryKey key;
    if (!OpenServiceKey(entry, key))
        return -1;
    const DWORD start = ReadNumber(key.Get(), L"Start");
    if (start == NothingRead || !WriteNumber(key.Get(), L"PreviousStart", start) ||
        !WriteNumber(key.Get(), L"Start", DisabledStart))
        return -1;
    entry.startEnabled = 0;
    return 0;
}
