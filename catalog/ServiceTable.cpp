#include "catalog/ServiceEntry.h"

#include <cstdlib>

ServiceEntry* ServiceTable = nullptr;

void AllocateServiceTable() {
    FreeServiceTable();
    ServiceTable =
        static_cast<ServiceEntry*>(std::calloc(ServiceTableCapacity, sizeof(ServiceEntry)));
}

ServiceEntry* ServiceTableEntry(LPARAM index) {
    if (!ServiceTable || index < 0 || index >= ServiceTableCapacity)
        return nullptr;
    return &ServiceTable[index];
}

void FreeServiceTable() {
    if (!ServiceTable)
        return;
    // Every record, not only those before the end marker: the strings of a
    // record are null unless the scan filled it.
    for (int index = 0; index < ServiceTableCapacity; ++index) {
        ServiceEntry& entry = ServiceTable[index];
        std::free(entry.keyPath);
        std::free(entry.displayName);
        std::free(entry.publisher);
        std::free(entry.description);
        std::free(entry.location);
        std::free(entry.serviceName);
    }
    std::free(ServiceTable);
    ServiceTable = nullptr;
}
