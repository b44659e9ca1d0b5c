/*
 * Reads a service's start type from its registry key and changes it through the service control
 * manager. ReadServiceStartType combines "Start" with "DelayedAutostart" into a StartType, which
 * StartTypeName turns into list text. ChangeServiceStartType opens the manager, the service and
 * its key, then hands them to Disable or Enable; each undoes its own earlier writes when a later
 * step fails, so startEnabled changes only when the whole change succeeded.
 */
#include "config/ServiceStartType.h"

#include <optional>

#include "framework/ScopedHandle.h"

namespace {

constexpr wchar_t PreviousStartValue[] = L"PreviousStart";
constexpr wchar_t DelayedStartValue[] = L"DelayedAutostart";

// Missing values, values of another type and values that are not exactly four bytes all read as
// absent, so partial bytes are never taken for a number.
std::optional<DWORD> ReadNumber(HKEY key, const wchar_t* valueName) {
    DWORD value = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

bool WriteNumber(HKEY key, const wchar_t* valueName, DWORD value) {
    return RegSetValueExW(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

// Puts a value back as it was before a failed change: written again, or
// removed when there was none.
void RestoreNumber(HKEY key, const wchar_t* valueName, const std::optional<DWORD>& value) {
    if (value)
        WriteNumber(key, valueName, *value);
    else
        RegDeleteValueW(key, valueName);
}

// The delayed flag matters only for automatic start: Start 3 with the flag set is still Manual.
// Numbers above 4 give Unknown.
StartType StartTypeOf(DWORD start, bool delayed) {
    switch (start) {
    case SERVICE_BOOT_START:
        return StartType::Boot;
    case SERVICE_SYSTEM_START:
        return StartType::System;
    case SERVICE_AUTO_START:
        return delayed ? StartType::AutomaticDelayed : StartType::Automatic;
    case SERVICE_DEMAND_START:
        return StartType::Manual;
    case SERVICE_DISABLED:
        return StartType::Disabled;
    default:
        return StartType::Unknown;
    }
}

// Boot and System never reach here, since ChangeServiceStartType rejects them first; the default
// serves Disabled.
DWORD ServiceManagerStartType(StartType type) {
    switch (type) {
    case StartType::Automatic:
    case StartType::AutomaticDelayed:
        return SERVICE_AUTO_START;
    case StartType::Manual:
        return SERVICE_DEMAND_START;
    default:
        return SERVICE_DISABLED;
    }
}

// SERVICE_NO_CHANGE and the null arguments leave every other setting of the service as it is.
bool SetStartType(SC_HANDLE service, DWORD startType) {
    return ChangeServiceConfigW(service, SERVICE_NO_CHANGE, startType, SERVICE_NO_CHANGE, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) != FALSE;
}

// A manager that does not know the delayed-start setting (Wine's answers
// ERROR_INVALID_LEVEL) gets the value written where the system's own manager
// keeps it, in the service's key.
bool ManagerLacksDelayedStart() {
    return GetLastError() == ERROR_INVALID_LEVEL;
}

bool SetDelayedStart(HKEY key, SC_HANDLE service, bool delayed) {
    SERVICE_DELAYED_AUTO_START_INFO info{};
    info.fDelayedAutostart = delayed;
    if (ChangeServiceConfig2W(service, SERVICE_CONFIG_DELAYED_AUTO_START_INFO, &info))
        return true;
    // Any other refusal fails without touching the key.
    return ManagerLacksDelayedStart() && WriteNumber(key, DelayedStartValue, delayed ? 1 : 0);
}

std::optional<bool> ReadDelayedStart(HKEY key, SC_HANDLE service) {
    SERVICE_DELAYED_AUTO_START_INFO info{};
    DWORD needed = 0;
    if (QueryServiceConfig2W(service, SERVICE_CONFIG_DELAYED_AUTO_START_INFO,
                             reinterpret_cast<BYTE*>(&info), sizeof info, &needed))
        return info.fDelayedAutostart != FALSE;
    // An unreadable flag stops Enable before it writes anything, since there would be nothing to
    // put back.
    if (!ManagerLacksDelayedStart())
        return std::nullopt;
    const std::optional<DWORD> value = ReadNumber(key, DelayedStartValue);
    // No value in the key counts as not delayed.
    return value && *value != 0;
}

// The type the service had goes to "PreviousStart" before the manager
// disables it; a service that is disabled already keeps the type recorded
// when it was disabled.
bool Disable(HKEY key, SC_HANDLE service) {
    const std::optional<DWORD> start = ReadNumber(key, L"Start");
    if (!start)
        return false;
    // Disabling twice leaves "PreviousStart" alone: with Start 3, the first call stores 3 and sets
    // 4; a second would otherwise store 4 and lose the 3.
    if (*start == SERVICE_DISABLED)
        return SetStartType(service, SERVICE_DISABLED);
    // Read before it is overwritten, so that RestoreNumber can write it back or delete it if the
    // manager refuses.
    const std::optional<DWORD> previousStart = ReadNumber(key, PreviousStartValue);
    if (!WriteNumber(key, PreviousStartValue, *start))
        return false;
    if (SetStartType(service, SERVICE_DISABLED))
        return true;
    RestoreNumber(key, PreviousStartValue, previousStart);
    return false;
}

// The delayed-start flag is set first and put back should the start type be
// refused. Manual leaves the flag alone: it counts only for automatic start,
// and is then as it was before.
bool Enable(HKEY key, SC_HANDLE service, StartType type) {
    const bool setsFlag = type == StartType::Automatic || type == StartType::AutomaticDelayed;
    std::optional<bool> delayedBefore;
    if (setsFlag) {
        delayedBefore = ReadDelayedStart(key, service);
        if (!delayedBefore || !SetDelayedStart(key, service, type == StartType::AutomaticDelayed))
            return false;
    }
    if (!SetStartType(service, ServiceManagerStartType(type))) {
        // The outcome of putting the flag back is not checked; the change is reported as failed
        // either way.
        if (setsFlag)
            SetDelayedStart(key, service, *delayedBefore);
        return false;
    }
    // A successful enable leaves no remembered type behind; a failed delete does not fail the
    // change.
    RegDeleteValueW(key, PreviousStartValue);
    return true;
}

} // namespace

// Read from the key rather than asked of the manager, so only read access to the registry is
// needed.
StartType ReadServiceStartType(const wchar_t* keyPath) {
    RegistryKey key;
    if (!keyPath ||
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return StartType::Unknown;
    const std::optional<DWORD> start = ReadNumber(key.Get(), L"Start");
    if (!start)
        return StartType::Unknown;
    const std::optional<DWORD> delayed = ReadNumber(key.Get(), DelayedStartValue);
    // Example: Start 2 with DelayedAutostart 1 gives AutomaticDelayed; a missing or zero flag
    // gives Automatic.
    return StartTypeOf(*start, delayed && *delayed != 0);
}

const wchar_t* StartTypeName(StartType type) {
    switch (type) {
    case StartType::Boot:
        return L"Boot";
    case StartType::System:
        return L"System";
    case StartType::Automatic:
        return L"Automatic";
    case StartType::AutomaticDelayed:
        return L"Automatic (delayed start)";
    case StartType::Manual:
        return L"Manual";
    case StartType::Disabled:
        return L"Disabled";
    default:
        // Unknown, and any value outside the enum, shows as empty text.
        return L"";
    }
}

int ChangeServiceStartType(ServiceEntry& entry, StartType type) {
    // Only the four types a user may choose are accepted; Boot, System and Unknown fail before
    // anything is opened.
    if (type != StartType::Automatic && type != StartType::AutomaticDelayed &&
        type != StartType::Manual && type != StartType::Disabled)
        return -1;
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager || !entry.serviceName)
        return -1;
    ServiceHandle service(OpenServiceW(manager.Get(), entry.serviceName,
                                       SERVICE_CHANGE_CONFIG | SERVICE_QUERY_CONFIG));
    if (!service)
        return -1;
    RegistryKey key;
    // The key is opened writable because Disable and Enable keep "PreviousStart" there and, where
    // the manager lacks the setting, "DelayedAutostart".
    if (RegOpenKeyExW(entry.rootKey, entry.keyPath, 0, KEY_ALL_ACCESS, key.Receive()) !=
        ERROR_SUCCESS)
        return -1;
    const bool changed = type == StartType::Disabled ? Disable(key.Get(), service.Get())
                                                     : Enable(key.Get(), service.Get(), type);
    if (!changed)
        return -1;
    // Automatic, delayed and manual all count as enabled.
    entry.startEnabled = type == StartType::Disabled ? 0 : 1;
    return 0;
}
