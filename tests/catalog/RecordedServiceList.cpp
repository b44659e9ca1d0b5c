/*
 * Stands in for the catalog's FillServiceList: FindEndMarker scans ServiceTable up to its capacity
 * for the first end-flagged record, and each call stores that index.
 */
#include "tests/catalog/RecordedServiceList.h"

#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"

std::vector<FillServiceListCall> FillServiceListCalls;

int FindEndMarker() {
    for (int index = 0; index < ServiceTableCapacity; ++index) {
        if (ServiceTable[index].endMarker)
            return index;
    }
    return -1;
}

void FillServiceList(HWND list, bool hideMicrosoftServices) {
    FillServiceListCalls.push_back({list, hideMicrosoftServices, FindEndMarker()});
}
