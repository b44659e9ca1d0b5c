/*
 * Answers both directions of a service's dependencies from the registry. ServicesNeededBy reads
 * the service's own DependOnService and DependOnGroup lists, while ServicesNeeding scans every
 * service key for lists that name it or its group. Both collect names without duplicates, compared
 * case-insensitively. DescribeAll then turns each name into a DependencyService with its display
 * name and state, through one service-manager connection.
 */
#include "control/ServiceDependencies.h"

#include <windows.h>

#include "catalog/RegistryValues.h"
#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"
#include "catalog/ServicesKey.h"
#include "framework/ScopedHandle.h"

namespace {

bool SameName(const std::wstring& left, const std::wstring& right) {
    return CompareStringOrdinal(left.c_str(), -1, right.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool OpenServiceKey(const std::wstring& serviceName, RegistryKey& key) {
    const std::wstring path = std::wstring(ServicesKeyPath) + L"\\" + serviceName;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, key.Receive()) ==
           ERROR_SUCCESS;
}

// The names of a REG_MULTI_SZ value (a REG_SZ counts as one name).
std::vector<std::wstring> NameList(HKEY key, const wchar_t* valueName) {
    std::vector<std::wstring> names;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_MULTI_SZ && type != REG_SZ) || size == 0)
        return names;
    // Two extra zero units after the data guarantee the double terminator that the walk below
    // relies on, even when the stored value lacks one or is a REG_SZ with a single terminator.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
    if (RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()),
                         &size) != ERROR_SUCCESS)
        return names;
    // Each name is followed by its terminator, so the next name starts one past its length, and an
    // empty string ends the walk: "A\0BC\0\0" gives A and BC.
    for (const wchar_t* name = data.data(); *name; name += names.back().size() + 1)
        names.emplace_back(name);
    return names;
}

std::wstring TextValue(HKEY key, const wchar_t* valueName) {
    std::vector<wchar_t> text(TextBufferLength);
    // A missing or unreadable value yields the empty text.
    return ReadRegistryText(key, valueName, text.data()) ? std::wstring(text.data())
                                                         : std::wstring();
}

std::wstring StateText(DWORD state) {
    switch (state) {
    case SERVICE_RUNNING:
        return L"Running";
    case SERVICE_STOPPED:
        return L"Stopped";
    case SERVICE_START_PENDING:
        return L"Starting";
    case SERVICE_STOP_PENDING:
        return L"Stopping";
    case SERVICE_PAUSED:
        return L"Paused";
    case SERVICE_PAUSE_PENDING:
        return L"Pausing";
    case SERVICE_CONTINUE_PENDING:
        return L"Resuming";
    default:
        return L"Unknown";
    }
}

std::wstring CurrentState(SC_HANDLE manager, const std::wstring& serviceName) {
    // Without a manager connection every service reads as "Unknown", the same text that StateText
    // gives for state 0.
    if (!manager)
        return StateText(0);
    ServiceHandle service(OpenServiceW(manager, serviceName.c_str(), SERVICE_QUERY_STATUS));
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    if (!service || !QueryServiceStatusEx(service.Get(), SC_STATUS_PROCESS_INFO,
                                          reinterpret_cast<BYTE*>(&status), sizeof status, &needed))
        return StateText(0);
    return StateText(status.dwCurrentState);
}

DependencyService Describe(SC_HANDLE manager, const std::wstring& serviceName) {
    // The service name serves as the display name until a non-empty localised DisplayName is read.
    DependencyService service{serviceName, serviceName, CurrentState(manager, serviceName)};
    RegistryKey key;
    std::vector<wchar_t> displayName(TextBufferLength);
    if (OpenServiceKey(serviceName, key) &&
        ReadLocalisedText(key.Get(), L"DisplayName", displayName.data()) && displayName[0])
        service.displayName = displayName.data();
    return service;
}

std::vector<std::wstring> AllServiceNames() {
    std::vector<std::wstring> names;
    ServiceKeyNode head{};
    EnumServiceKeys(&head);
    // The walk starts at the head node itself and skips nodes that have no name.
    for (const ServiceKeyNode* node = &head; node; node = node->next)
        if (node->name)
            names.emplace_back(node->name);
    FreeServiceKeyList(&head);
    return names;
}

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
    for (const std::wstring& candidate : names)
        if (SameName(candidate, name))
            return true;
    return false;
}

void AddOnce(std::vector<std::wstring>& names, const std::wstring& name) {
    if (!Contains(names, name))
        names.push_back(name);
}

// One manager connection serves every name; if it cannot be opened, each service is still
// described, with state "Unknown".
std::vector<DependencyService> DescribeAll(const std::vector<std::wstring>& names) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    std::vector<DependencyService> services;
    for (const std::wstring& name : names)
        services.push_back(Describe(manager.Get(), name));
    return services;
}

} // namespace

DependencyService DescribeService(const std::wstring& serviceName) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    return Describe(manager.Get(), serviceName);
}

std::vector<DependencyService> ServicesNeededBy(const std::wstring& serviceName) {
    RegistryKey key;
    if (!OpenServiceKey(serviceName, key))
        return {};
    std::vector<std::wstring> needed;
    for (const std::wstring& name : NameList(key.Get(), L"DependOnService"))
        AddOnce(needed, name);
    const std::vector<std::wstring> groups = NameList(key.Get(), L"DependOnGroup");
    // Group members can only be found by scanning every service key, so that scan runs only when
    // the service names a group; the service is never listed as its own dependency.
    if (!groups.empty()) {
        for (const std::wstring& name : AllServiceNames()) {
            RegistryKey member;
            if (!SameName(name, serviceName) && OpenServiceKey(name, member) &&
                Contains(groups, TextValue(member.Get(), L"Group")))
                AddOnce(needed, name);
        }
    }
    return DescribeAll(needed);
}

std::vector<DependencyService> ServicesNeeding(const std::wstring& serviceName) {
    // Only the service's own Group can be named by another service's DependOnGroup, so it is read
    // once before the scan; a service with no group is matched by DependOnService alone.
    std::wstring group;
    {
        RegistryKey key;
        if (OpenServiceKey(serviceName, key))
            group = TextValue(key.Get(), L"Group");
    }
    std::vector<std::wstring> needing;
    for (const std::wstring& name : AllServiceNames()) {
        RegistryKey key;
        if (SameName(name, serviceName) || !OpenServiceKey(name, key))
            continue;
        if (Contains(NameList(key.Get(), L"DependOnService"), serviceName) ||
            (!group.empty() && Contains(NameList(key.Get(), L"DependOnGroup"), group)))
            AddOnce(needing, name);
    }
    return DescribeAll(needing);
}
