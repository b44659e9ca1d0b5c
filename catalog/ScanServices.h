#pragma once

#include <windows.h>

// One name of the singly linked list that EnumServiceKeys builds. The head of
// an empty list has a null name and a null next.
struct ServiceKeyNode {
    wchar_t* name; // ServiceKeyNameLength units, C-runtime heap
    ServiceKeyNode* next;
};

constexpr int ServiceKeyNameLength = 512;

// Appends the name of every subkey of the services key to the list that starts
// at head, in the registry's enumeration order. Returns 0 when the enumeration
// ran to its end after at least one name, -1 otherwise.
int EnumServiceKeys(ServiceKeyNode* head);

// Frees every name and every node after head, and head's name; head itself
// belongs to the caller and is left as an empty head.
void FreeServiceKeyList(ServiceKeyNode* head);

// Fills ServiceTable (allocated and zero-filled; when it is null nothing is
// read or written) from the services key, closes it with the end marker, then
// calls FillServiceList(list, false).
void ScanServices(HWND list);

// Fills ServiceTable (already allocated and zero-filled) from record 0 and
// closes it with the end marker, for a caller without a list.
void ScanServiceTable();

// 1 when the service control manager reports the service as running, else 0.
int IsServiceRunning(const wchar_t* serviceName);

// The one call from the catalog into the program: shows the ServiceTable in
// the list. The program's service list defines it (test programs of the
// catalog define their own), so the catalog links nothing of the program.
void FillServiceList(HWND list, bool hideMicrosoftServices);
