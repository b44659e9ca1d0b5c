#pragma once

#include <windows.h>

#include <vector>

// What the scan asked of the service list: the tests' own FillServiceList
// records every call, and where the table's end marker stood at that moment.
struct FillServiceListCall {
    HWND list;
    bool hideMicrosoftServices;
    int endMarkerIndex; // -1: no record carried the end marker
};

extern std::vector<FillServiceListCall> FillServiceListCalls;

// The index of the first record whose end marker is 1, or -1.
int FindEndMarker();
