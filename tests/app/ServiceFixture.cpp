/*
 * Writes service entries directly under the registry's services key, and removes them, for the
 * tests. KeepOnlyServices first deletes every existing subkey through RemoveEveryService, which
 * lists them with ServiceKeyNames. It then creates each given service with AddFixtureService,
 * which writes the text values as REG_SZ and the type and start as REG_DWORD. FixtureProgramPath
 * picks one of the fixture executables by the publisher's enum value.
 */
#include "tests/app/ServiceFixture.h"

#include "catalog/ServicesKey.h"
#include "framework/ScopedHandle.h"
#include "tests/support/UiDriver.h"

namespace {

// The size includes the terminating null, so "ab" is written as (2 + 1) * 2 = 6 bytes. The result
// is true only when the registry reports ERROR_SUCCESS.
bool SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          bytes) == ERROR_SUCCESS;
}

bool SetNumber(HKEY key, const wchar_t* name, DWORD value) {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof(value)) == ERROR_SUCCESS;
}

// Deletes every subkey of the services key; false when one of them stays.
bool RemoveEveryService() {
    RegistryKey services;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ServicesKeyPath, 0, KEY_ALL_ACCESS, services.Receive()) !=
        ERROR_SUCCESS)
        return false;
    bool removed = true;
    for (const std::wstring& name : ServiceKeyNames())
        removed = RegDeleteTreeW(services.Get(), name.c_str()) == ERROR_SUCCESS && removed;
    return removed;
}

} // namespace

std::wstring FixtureProgramPath(FixturePublisher publisher) {
    // For example, FixturePublisher::Talvo has the value 1, which gives "fixture_program_1.exe" in
    // the fixture folder.
    return WindowsPathOfUnixPath(FIXTURE_PROGRAM_DIR "/fixture_program_") +
           std::to_wstring(static_cast<int>(publisher)) + L".exe";
}

bool AddFixtureService(const FixtureService& service) {
    RegistryKey key;
    const std::wstring path = std::wstring(ServicesKeyPath) + L"\\" + service.keyName;
    // RegCreateKeyExW also opens a key that already exists, so a repeated key name overwrites that
    // service's values. Writing values needs no more than KEY_SET_VALUE.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.Receive(), nullptr) != ERROR_SUCCESS)
        return false;
    if (!service.description.empty() && !SetText(key.Get(), L"Description", service.description))
        return false;
    // The && chain stops at the first write that fails, and the later values are then not written.
    return SetText(key.Get(), L"DisplayName", service.displayName) &&
           SetText(key.Get(), L"ImagePath", service.imagePath) &&
           SetNumber(key.Get(), L"Type", service.type) &&
           SetNumber(key.Get(), L"Start", service.start);
}

std::vector<std::wstring> ServiceKeyNames() {
    std::vector<std::wstring> names;
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ServicesKeyPath, 0, KEY_READ, key.Receive()) !=
        ERROR_SUCCESS)
        return names;
    // Indexes climb until RegEnumKeyExW returns anything other than success, which includes the
    // end of the list. On return, length holds the name's length without its null, and the string
    // is built from it.
    for (DWORD index = 0;; ++index) {
        wchar_t name[512] = {};
        DWORD length = 512;
        if (RegEnumKeyExW(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

bool KeepOnlyServices(const std::vector<FixtureService>& services) {
    // Removal comes first. When any old key stays, no fixture service is added at all.
    if (!RemoveEveryService())
        return false;
    for (const FixtureService& service : services)
        if (!AddFixtureService(service))
            return false;
    return true;
}
