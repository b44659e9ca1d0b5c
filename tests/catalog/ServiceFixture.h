#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "catalog/ServiceEntry.h"
#include "framework/ScopedHandle.h"

// One service key written into this prefix's services key, deleted again when
// the fixture goes away.
class ServiceFixture {
public:
    explicit ServiceFixture(std::wstring name);
    ~ServiceFixture();
    ServiceFixture(const ServiceFixture&) = delete;
    ServiceFixture& operator=(const ServiceFixture&) = delete;

    bool created() const { return static_cast<bool>(m_key); }
    const std::wstring& name() const { return m_name; }

    ServiceFixture& Text(const wchar_t* valueName, const std::wstring& text, DWORD type = REG_SZ);
    ServiceFixture& Number(const wchar_t* valueName, DWORD number);
    ServiceFixture& Bytes(const wchar_t* valueName, DWORD type, const std::vector<BYTE>& bytes);

    // A service that the scan keeps, unless a later value says otherwise.
    ServiceFixture& Qualifying(const std::wstring& imagePath);

private:
    std::wstring m_name;
    RegistryKey m_key;
};

// The record that the last scan made of the service, or null.
const ServiceEntry* FindRecord(const std::wstring& serviceName);

// A fresh zero-filled table, scanned with no list control.
void ScanIntoFreshTable();
