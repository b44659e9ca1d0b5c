/*
 * Test helpers that write a throwaway service key under the services key of HKEY_LOCAL_MACHINE,
 * fill it through chained calls, and delete the whole tree when the fixture is destroyed. Text,
 * Number and Qualifying each turn their input into raw bytes and pass them to Bytes, the one place
 * that writes a value. FindRecord and ScanIntoFreshTable read back what the catalog scan made of
 * such keys. A fixture's values must be written before ScanIntoFreshTable runs, or the scan cannot
 * see them.
 */
#include "tests/catalog/ServiceFixture.h"

#include "catalog/ScanServices.h"
#include "tests/catalog/RecordedServiceList.h"

namespace {

// The trailing backslash lets the constructor and destructor append the service name directly.
const std::wstring ServicesKey = L"SYSTEM\\CurrentControlSet\\Services\\";

} // namespace

ServiceFixture::ServiceFixture(std::wstring name) : m_name(std::move(name)) {
    // The return code is not checked; callers test created() to see whether a key was obtained.
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, (ServicesKey + m_name).c_str(), 0, nullptr, 0,
                    KEY_ALL_ACCESS, nullptr, m_key.Receive(), nullptr);
}

ServiceFixture::~ServiceFixture() {
    // Without a key there is nothing of this fixture's to delete.
    if (!m_key)
        return;
    // Closed first, so that the key goes at once rather than when its last
    // handle does.
    m_key.Reset();
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (ServicesKey + m_name).c_str());
}

ServiceFixture& ServiceFixture::Text(const wchar_t* valueName, const std::wstring& text,
                                     DWORD type) {
    // The byte count includes the terminating null: for L"ab" it is (2 + 1) * 2 = 6 bytes, as
    // REG_SZ data carries its terminator.
    const auto* data = reinterpret_cast<const BYTE*>(text.c_str());
    return Bytes(valueName, type,
                 std::vector<BYTE>(data, data + (text.size() + 1) * sizeof(wchar_t)));
}

ServiceFixture& ServiceFixture::Number(const wchar_t* valueName, DWORD number) {
    // Copies the four bytes of the number in memory order.
    const auto* data = reinterpret_cast<const BYTE*>(&number);
    return Bytes(valueName, REG_DWORD, std::vector<BYTE>(data, data + sizeof(number)));
}

ServiceFixture& ServiceFixture::Bytes(const wchar_t* valueName, DWORD type,
                                      const std::vector<BYTE>& bytes) {
    // The result of RegSetValueExW is not checked; every setter returns the fixture so that calls
    // can be chained.
    RegSetValueExW(m_key.Get(), valueName, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    return *this;
}

// Writes the four values a kept service needs, with a display name built from the fixture's name.
// Later chained calls may overwrite any of them.
ServiceFixture& ServiceFixture::Qualifying(const std::wstring& imagePath) {
    return Text(L"DisplayName", L"Fixture " + m_name)
        .Number(L"Type", SERVICE_WIN32_OWN_PROCESS)
        .Number(L"Start", SERVICE_DEMAND_START)
        .Text(L"ImagePath", imagePath);
}

const ServiceEntry* FindRecord(const std::wstring& serviceName) {
    // Walks the table in order and stops at the capacity or at the first record flagged as the
    // end, so records past an end marker are never matched. The name comparison is exact and
    // case-sensitive.
    for (int index = 0; index < ServiceTableCapacity && !ServiceTable[index].endMarker; ++index) {
        const ServiceEntry& entry = ServiceTable[index];
        // Records without a service name are skipped rather than compared.
        if (entry.serviceName && serviceName == entry.serviceName)
            return &entry;
    }
    return nullptr;
}

void ScanIntoFreshTable() {
    // A new table means records from an earlier scan cannot be found. Clearing
    // FillServiceListCalls leaves only this scan's recorded calls in it.
    AllocateServiceTable();
    FillServiceListCalls.clear();
    ScanServices(nullptr);
}
