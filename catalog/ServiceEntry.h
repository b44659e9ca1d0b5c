#pragma once

#include <windows.h>

// One kept service. The six strings are C-runtime heap copies owned by the
// table; a record that was never filled has null strings and zero numbers.
struct ServiceEntry {
    HKEY rootKey;
    wchar_t* keyPath;
    wchar_t* displayName;
    wchar_t* publisher;
    wchar_t* description;
    int running;
    wchar_t* location;
    wchar_t* serviceName;
    int startEnabled;
    int endMarker;
};

constexpr int ServiceTableCapacity = 1000;

// Every text buffer of the catalog, and every copy into one, is bounded to
// this many UTF-16 units (the terminating NUL included).
constexpr int TextBufferLength = 33000;

// The one table of kept services. Readers walk from record 0 and stop at the
// first record whose endMarker is 1, or after ServiceTableCapacity records.
extern ServiceEntry* ServiceTable;

// Points ServiceTable at ServiceTableCapacity zero-filled records.
void AllocateServiceTable();

// The record a list row's item data names; null when the table is not
// allocated or the index lies outside it.
ServiceEntry* ServiceTableEntry(LPARAM index);

// Frees the six strings of every record and the array itself, and sets
// ServiceTable to null. Does nothing when the table is not allocated.
void FreeServiceTable();
