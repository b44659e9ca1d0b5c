/*
 * Checks that a scan of the Services key under HKEY_LOCAL_MACHINE yields no key list and a table
 * holding only an end marker when the key is empty or missing. Each test first deletes the key and
 * creates it again empty. ExpectEmptyScan then runs EnumServiceKeys on a zeroed head and a full
 * scan into a fresh table. The second test also deletes the new key before scanning.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"
#include "framework/ScopedHandle.h"
#include "tests/catalog/RecordedServiceList.h"
#include "tests/catalog/ServiceFixture.h"

namespace {

const wchar_t ServicesKey[] = L"SYSTEM\\CurrentControlSet\\Services";

// This program's prefix is thrown away afterwards, so its services may go.
void EmptyServicesKey() {
    // The result is ignored, since the key may already be missing. The empty key created next is
    // closed when the RegistryKey object goes out of scope.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ServicesKey);
    RegistryKey services;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, ServicesKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, services.Receive(), nullptr),
              ERROR_SUCCESS);
}

void ExpectEmptyScan() {
    ServiceKeyNode head{};
    // Nothing is enumerated: the result is -1 and the head stays zeroed.
    EXPECT_EQ(EnumServiceKeys(&head), -1);
    EXPECT_EQ(head.name, nullptr);
    EXPECT_EQ(head.next, nullptr);
    FreeServiceKeyList(&head);

    ScanIntoFreshTable();
    // The end marker sits at index 0, with no name before it.
    EXPECT_EQ(ServiceTable[0].endMarker, 1);
    EXPECT_EQ(ServiceTable[0].serviceName, nullptr);
    ASSERT_EQ(FillServiceListCalls.size(), 1u);
    EXPECT_EQ(FillServiceListCalls[0].endMarkerIndex, 0);
    FreeServiceTable();
}

TEST(EmptyServices, NoSubkeyGivesAnEmptyTable) {
    EmptyServicesKey();
    ExpectEmptyScan();
}

TEST(EmptyServices, MissingServicesKeyGivesAnEmptyTable) {
    EmptyServicesKey();
    ASSERT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, ServicesKey), ERROR_SUCCESS);
    ExpectEmptyScan();
}

} // namespace
