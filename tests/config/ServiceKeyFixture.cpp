/*
 * A test fixture that writes a service key under the services path and, when asked, the system
 * configuration tool's record for that service, both under HKEY_LOCAL_MACHINE. The constructor
 * fills in Type, DisplayName and ImagePath but leaves Start unset, so each test decides whether a
 * start value exists. Every setter and reader opens the key itself and lets its handle close on
 * return, so no handle is held between calls. Describe fills a ServiceEntry that points at the
 * same key, and the destructor deletes both keys.
 */
#include "tests/config/ServiceKeyFixture.h"

#include <cwchar>

#include "catalog/ServicesKey.h"
#include "framework/ScopedHandle.h"

namespace {

// Opens the key with full access, creating it and any missing parent keys if they are absent; the
// key closes when the returned RegistryKey goes out of scope.
RegistryKey CreateKey(const std::wstring& path) {
    RegistryKey key;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    key.Receive(), nullptr);
    return key;
}

// RRF_RT_REG_DWORD limits the read to DWORD values, so a missing value and a value stored as text,
// such as REG_SZ "3", both give nullopt.
std::optional<DWORD> ReadNumber(const std::wstring& path, const wchar_t* valueName) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), valueName, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

} // namespace

// Start is left out on purpose: without a SetNumber(L"Start", ...) call the key has no start value
// at all.
ServiceKeyFixture::ServiceKeyFixture(std::wstring serviceName)
    : m_serviceName(std::move(serviceName)) {
    SetNumber(L"Type", SERVICE_WIN32_OWN_PROCESS);
    SetText(L"DisplayName", (L"Test " + m_serviceName).c_str());
    SetText(L"ImagePath", L"C:\\windows\\system32\\notepad.exe");
}

// Both deletions ignore their result, so a key that a test already removed with RemoveKey does not
// disturb the teardown.
ServiceKeyFixture::~ServiceKeyFixture() {
    RemoveKey();
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, RecordPath().c_str());
}

std::wstring ServiceKeyFixture::KeyPath() const {
    return std::wstring(ServicesKeyPath) + L"\\" + m_serviceName;
}

std::wstring ServiceKeyFixture::RecordPath() const {
    return L"SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\Services\\" + m_serviceName;
}

void ServiceKeyFixture::SetNumber(const wchar_t* valueName, DWORD value) const {
    RegistryKey key = CreateKey(KeyPath());
    RegSetValueExW(key.Get(), valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
}

void ServiceKeyFixture::SetText(const wchar_t* valueName, const wchar_t* text) const {
    RegistryKey key = CreateKey(KeyPath());
    // The size counts the terminating NUL, so "3" is stored as 2 wide characters, or 4 bytes.
    RegSetValueExW(key.Get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t)));
}

std::optional<DWORD> ServiceKeyFixture::Number(const wchar_t* valueName) const {
    return ReadNumber(KeyPath(), valueName);
}

// The record is a DWORD value named after the service, inside a key that is also named after the
// service.
void ServiceKeyFixture::SetSystemConfigurationRecord(DWORD startType) const {
    RegistryKey key = CreateKey(RecordPath());
    RegSetValueExW(key.Get(), m_serviceName.c_str(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&startType), sizeof startType);
}

std::optional<DWORD> ServiceKeyFixture::SystemConfigurationRecord() const {
    return ReadNumber(RecordPath(), m_serviceName.c_str());
}

void ServiceKeyFixture::RemoveKey() const {
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, KeyPath().c_str());
}

// Returns an empty map when the key cannot be opened. A value whose name or data does not fit the
// 256-character and 4096-byte buffers makes RegEnumValueW fail, and that failure ends the loop.
ServiceKeyFixture::Values ServiceKeyFixture::ReadValues() const {
    Values values;
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, KeyPath().c_str(), 0, KEY_READ, key.Receive()) !=
        ERROR_SUCCESS)
        return values;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256] = {};
        DWORD nameLength = 256;
        DWORD type = 0;
        std::vector<BYTE> data(4096);
        DWORD size = static_cast<DWORD>(data.size());
        if (RegEnumValueW(key.Get(), index, name, &nameLength, nullptr, &type, data.data(),
                          &size) != ERROR_SUCCESS)
            break;
        // Shrinks the buffer to the bytes actually returned, so two reads of the same value
        // compare equal.
        data.resize(size);
        values[name] = {type, data};
    }
    return values;
}

// The display name repeats the constructor's "Test " + name, so the entry matches the row the
// window shows. The three strings come from _wcsdup, and the caller must free them.
void ServiceKeyFixture::Describe(ServiceEntry& entry, int startEnabled) const {
    entry.rootKey = HKEY_LOCAL_MACHINE;
    entry.keyPath = _wcsdup(KeyPath().c_str());
    entry.serviceName = _wcsdup(m_serviceName.c_str());
    entry.displayName = _wcsdup((L"Test " + m_serviceName).c_str());
    entry.startEnabled = startEnabled;
}
