#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalog/ServiceEntry.h"

// A service key of the test prefix with a few values besides the start type,
// and optionally the system configuration tool's record of it. Both keys are
// removed again at the end.
class ServiceKeyFixture {
public:
    explicit ServiceKeyFixture(std::wstring serviceName);
    ~ServiceKeyFixture();
    ServiceKeyFixture(const ServiceKeyFixture&) = delete;
    ServiceKeyFixture& operator=(const ServiceKeyFixture&) = delete;

    std::wstring KeyPath() const;
    void SetNumber(const wchar_t* valueName, DWORD value) const;
    void SetText(const wchar_t* valueName, const wchar_t* text) const;
    std::optional<DWORD> Number(const wchar_t* valueName) const;
    void SetSystemConfigurationRecord(DWORD startType) const;
    std::optional<DWORD> SystemConfigurationRecord() const;
    void RemoveKey() const;

    // Every value of the key: name, type and bytes.
    using Values = std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>>;
    Values ReadValues() const;

    // An entry as the scan would have made it (heap copies of its texts).
    void Describe(ServiceEntry& entry, int startEnabled) const;

private:
    std::wstring RecordPath() const;

    std::wstring m_serviceName;
};
