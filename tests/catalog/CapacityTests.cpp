#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"
#include "tests/catalog/FixturePrograms.h"
#include "tests/catalog/RecordedServiceList.h"
#include "tests/catalog/ServiceFixture.h"

namespace {

constexpr int FixtureCount = ServiceTableCapacity + 20;

std::wstring CapacityName(int number) {
    wchar_t name[32];
    std::swprintf(name, std::size(name), L"zzCapacity%04d", number);
    return name;
}

void AddQualifyingServices(std::vector<std::unique_ptr<ServiceFixture>>& services) {
    const std::wstring program = FixtureProgramPath(CompanyPresentProgram);
    for (int number = 0; number < FixtureCount; ++number) {
        services.push_back(std::make_unique<ServiceFixture>(CapacityName(number)));
        ASSERT_TRUE(services.back()->created());
        services.back()->Qualifying(program);
    }
}

// The records were filled by a scan into a table of the test's own.
void FreeRecords(std::vector<ServiceEntry>& records) {
    for (ServiceEntry& entry : records) {
        for (wchar_t* text : {entry.keyPath, entry.displayName, entry.publisher, entry.description,
                              entry.location, entry.serviceName})
            std::free(text);
    }
}

// More services qualify than the table holds: the first ones in enumeration
// order fill it, and nothing is written past its last record, not even the
// end marker.
TEST(ScanCapacity, KeepsTheFirstServicesAndWritesNothingPastTheTable) {
    std::vector<std::unique_ptr<ServiceFixture>> services;
    ASSERT_NO_FATAL_FAILURE(AddQualifyingServices(services));

    // One record more than the table, filled with a pattern that must survive.
    std::vector<ServiceEntry> guarded(ServiceTableCapacity + 1);
    ServiceEntry& guard = guarded[ServiceTableCapacity];
    guard.running = 0x5a5a5a5a;
    guard.endMarker = 0x5a5a5a5a;
    ServiceTable = guarded.data();
    FillServiceListCalls.clear();
    ScanServices(nullptr);
    ServiceTable = nullptr;

    EXPECT_EQ(guard.keyPath, nullptr);
    EXPECT_EQ(guard.running, 0x5a5a5a5a);
    EXPECT_EQ(guard.endMarker, 0x5a5a5a5a);
    ASSERT_EQ(FillServiceListCalls.size(), 1u);
    EXPECT_EQ(FillServiceListCalls[0].endMarkerIndex, -1);

    // The fixtures enumerate after every built-in service, in number order,
    // so the table ends with an unbroken run of them from number 0.
    int firstFixture = 0;
    while (firstFixture < ServiceTableCapacity &&
           std::wcsncmp(guarded[firstFixture].serviceName, L"zzCapacity", 10) != 0)
        ++firstFixture;
    ASSERT_LT(firstFixture, ServiceTableCapacity);
    for (int index = 0; index < ServiceTableCapacity; ++index) {
        ASSERT_NE(guarded[index].serviceName, nullptr) << index;
        if (index >= firstFixture) {
            ASSERT_EQ(guarded[index].serviceName, CapacityName(index - firstFixture)) << index;
        }
    }
    FreeRecords(guarded);
}

} // namespace
