/*
 * Checks the lifecycle of the global service table. AllocateServiceTable must yield
 * ServiceTableCapacity zero-filled records, and FreeServiceTable must release them and null the
 * pointer, including when called twice or before any allocation. ServiceTableEntry must return
 * null for any index outside the table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>

#include "catalog/ServiceEntry.h"

namespace {

TEST(ServiceTable, AllocatesZeroFilledRecords) {
    AllocateServiceTable();
    ASSERT_NE(ServiceTable, nullptr);
    for (int index = 0; index < ServiceTableCapacity; ++index) {
        const ServiceEntry& entry = ServiceTable[index];
        ASSERT_EQ(entry.keyPath, nullptr) << index;
        ASSERT_EQ(entry.serviceName, nullptr) << index;
        ASSERT_EQ(entry.endMarker, 0) << index;
        ASSERT_EQ(entry.startEnabled, 0) << index;
    }
    FreeServiceTable();
    EXPECT_EQ(ServiceTable, nullptr);
}

TEST(ServiceTable, FreesFilledRecordsAndToleratesAnUnallocatedTable) {
    FreeServiceTable();
    EXPECT_EQ(ServiceTable, nullptr);
    AllocateServiceTable();
    ServiceEntry& last = ServiceTable[ServiceTableCapacity - 1];
    // With an end marker at index 0 and strings in the last record, freeing has to walk the whole
    // capacity rather than stop at the marker to release them.
    last.keyPath = _wcsdup(L"SYSTEM\\CurrentControlSet\\Services\\Last");
    last.serviceName = _wcsdup(L"Last");
    ServiceTable[0].endMarker = 1;
    FreeServiceTable();
    EXPECT_EQ(ServiceTable, nullptr);
    // A second free on a table that is already null must leave it null.
    FreeServiceTable();
    EXPECT_EQ(ServiceTable, nullptr);
}

TEST(ServiceTable, EntryOfAnIndexIsNullOutsideTheTable) {
    FreeServiceTable();
    // With no table allocated, even index 0 gives null.
    EXPECT_EQ(ServiceTableEntry(0), nullptr);
    AllocateServiceTable();
    EXPECT_EQ(ServiceTableEntry(0), &ServiceTable[0]);
    EXPECT_EQ(ServiceTableEntry(ServiceTableCapacity - 1), &ServiceTable[ServiceTableCapacity - 1]);
    // -1 and ServiceTableCapacity each lie one step outside the valid range of 0 to capacity − 1.
    EXPECT_EQ(ServiceTableEntry(-1), nullptr);
    EXPECT_EQ(ServiceTableEntry(ServiceTableCapacity), nullptr);
    FreeServiceTable();
}

} // namespace
