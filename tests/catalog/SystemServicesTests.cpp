/*
 * Tests the catalog against the prefix's real services rather than fixtures: running states from
 * the service manager, the scan's records of driver and hosted services, and the raw enumeration
 * of service keys. The helpers open the service control manager or the services key directly, so
 * expected values come from a source independent of the code under test. Each fixture test frees
 * the global table in TearDown, because ScanIntoFreshTable allocates a new one.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"
#include "catalog/ServiceStates.h"
#include "framework/ScopedHandle.h"
#include "tests/catalog/RecordedServiceList.h"
#include "tests/catalog/ServiceFixture.h"

namespace {

// Has no trailing backslash, since it is passed whole as a key path to RegOpenKeyExW.
const wchar_t ServicesKey[] = L"SYSTEM\\CurrentControlSet\\Services";

// A failed query yields 0, which matches no SERVICE_* state constant, so it compares equal to
// neither running nor stopped.
DWORD CurrentState(SC_HANDLE service) {
    SERVICE_STATUS status{};
    return QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
}

// Starts one of the prefix's own services through the manager and waits, for
// at most ten seconds, until it runs.
bool StartAndWaitRunning(const wchar_t* name) {
    // If the manager cannot be opened, OpenServiceW fails as well, and the null check below covers
    // both cases.
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    ServiceHandle service(OpenServiceW(manager.Get(), name, SERVICE_START | SERVICE_QUERY_STATUS));
    if (!service)
        return false;
    // A service that is already running counts as started.
    if (!StartServiceW(service.Get(), 0, nullptr) &&
        GetLastError() != ERROR_SERVICE_ALREADY_RUNNING)
        return false;
    // 100 polls spaced 100 ms apart give the ten-second limit.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (CurrentState(service.Get()) == SERVICE_RUNNING)
            return true;
        Sleep(100);
    }
    return false;
}

DWORD StateOf(const wchar_t* name) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    ServiceHandle service(OpenServiceW(manager.Get(), name, SERVICE_QUERY_STATUS));
    return service ? CurrentState(service.Get()) : 0;
}

class SystemServicesTest : public testing::Test {
protected:
    void TearDown() override { FreeServiceTable(); }
};

// Spooler is started and MSIServer must be stopped, so one name is checked in each state. The
// lowercase spelling checks that the name match ignores case.
TEST_F(SystemServicesTest, RunningTestFollowsTheManager) {
    ASSERT_TRUE(StartAndWaitRunning(L"Spooler"));
    ASSERT_EQ(StateOf(L"MSIServer"), static_cast<DWORD>(SERVICE_STOPPED));

    EXPECT_EQ(IsServiceRunning(L"Spooler"), 1);
    EXPECT_EQ(IsServiceRunning(L"spooler"), 1);
    EXPECT_EQ(IsServiceRunning(L"MSIServer"), 0);
    EXPECT_EQ(IsServiceRunning(L"NoSuchService"), 0);
    EXPECT_EQ(IsServiceRunning(L""), 0);

    // The scan's snapshot of all states answers as the per-service test does.
    const ServiceStates states;
    // Uses the same five names, including the unknown and empty ones, so the snapshot and the
    // per-service test must also agree on misses.
    for (const wchar_t* name : {L"Spooler", L"spooler", L"MSIServer", L"NoSuchService", L""})
        EXPECT_EQ(states.IsRunning(name), IsServiceRunning(name)) << name;

    // The scan's records must carry the same states in their running field.
    ScanIntoFreshTable();
    const ServiceEntry* spooler = FindRecord(L"Spooler");
    const ServiceEntry* installer = FindRecord(L"MSIServer");
    ASSERT_NE(spooler, nullptr);
    ASSERT_NE(installer, nullptr);
    EXPECT_EQ(spooler->running, 1);
    EXPECT_EQ(installer->running, 0);
}

// Types read straight from the prefix's registry, independently of the scan.
std::set<std::wstring> DriverServices() {
    std::set<std::wstring> drivers;
    RegistryKey services;
    // The result is unchecked: with no key, enumeration fails at index 0, the set stays empty, and
    // the caller's ASSERT_FALSE catches it.
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, ServicesKey, 0, KEY_READ, services.Receive());
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        // Reset on each round, because RegEnumKeyExW overwrites length with the size of the name
        // it returns.
        DWORD length = std::size(name);
        if (RegEnumKeyExW(services.Get(), index, name, &length, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            break;
        DWORD type = 0;
        DWORD bytes = sizeof(type);
        // Only keys whose Type reads as a DWORD equal to 1, 2 or 4 are collected; a missing value
        // or any other value leaves the key out.
        if (RegGetValueW(services.Get(), name, L"Type", RRF_RT_REG_DWORD, nullptr, &type, &bytes) ==
                ERROR_SUCCESS &&
            (type == 1 || type == 2 || type == 4))
            drivers.insert(name);
    }
    return drivers;
}

TEST_F(SystemServicesTest, ScansThePrefixOwnServicesAsTheyStand) {
    ScanIntoFreshTable();
    // Every key collected here must be absent from the scan's records.
    const std::set<std::wstring> drivers = DriverServices();
    ASSERT_FALSE(drivers.empty());
    for (const std::wstring& driver : drivers)
        EXPECT_EQ(FindRecord(driver), nullptr) << driver;
    // Keys without a display name.
    for (const wchar_t* name : {L"Tcpip", L"VxD", L"Winsock", L"Winsock2"})
        EXPECT_EQ(FindRecord(name), nullptr) << name;

    // Services hosted by one program share its location and publisher.
    const ServiceEntry* first = FindRecord(L"BITS");
    // BITS is the reference: its location must be the shared host program, compared
    // case-insensitively, and the other services are then compared exactly against it.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(_wcsicmp(first->location, L"C:\\windows\\system32\\svchost.exe"), 0);
    for (const wchar_t* name : {L"Eventlog", L"FontCache", L"LanmanServer", L"Schedule"}) {
        const ServiceEntry* hosted = FindRecord(name);
        ASSERT_NE(hosted, nullptr) << name;
        EXPECT_STREQ(hosted->location, first->location) << name;
        EXPECT_STREQ(hosted->publisher, first->publisher) << name;
    }
    const ServiceEntry* installer = FindRecord(L"MSIServer");
    ASSERT_NE(installer, nullptr);
    EXPECT_STREQ(installer->publisher, L"Microsoft Corporation");
    EXPECT_STREQ(installer->displayName, L"MSIServer");
    // Disabled in a fresh prefix.
    EXPECT_EQ(FindRecord(L"LanmanServer")->startEnabled, 0);
    EXPECT_EQ(FindRecord(L"Spooler")->startEnabled, 1);
}

// Compares the linked list from EnumServiceKeys with the subkey count from RegQueryInfoKeyW. A
// missed key shows up as a count mismatch, and a doubled key as a set smaller than the count.
TEST(EnumServiceKeys, ListsEverySubkeyOnce) {
    RegistryKey services;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, ServicesKey, 0, KEY_READ, services.Receive()),
              ERROR_SUCCESS);
    DWORD subkeys = 0;
    ASSERT_EQ(RegQueryInfoKeyW(services.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);

    // The head node lives on the stack and starts zeroed. EnumServiceKeys fills it in place, so
    // the walk starts at &head itself.
    ServiceKeyNode head{};
    ASSERT_EQ(EnumServiceKeys(&head), 0);
    std::set<std::wstring> names;
    DWORD count = 0;
    for (const ServiceKeyNode* node = &head; node; node = node->next) {
        ASSERT_NE(node->name, nullptr) << count;
        names.insert(node->name);
        ++count;
    }
    EXPECT_EQ(count, subkeys);
    EXPECT_EQ(names.size(), subkeys);
    EXPECT_TRUE(names.count(L"PlugPlay"));
    // After freeing, the caller's head must be reset to empty rather than left pointing at
    // released nodes.
    FreeServiceKeyList(&head);
    EXPECT_EQ(head.name, nullptr);
    EXPECT_EQ(head.next, nullptr);
}

} // namespace
