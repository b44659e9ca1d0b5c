#pragma once

#include <windows.h>

// Texts of the "Status" column; the start/stop caption is chosen by them.
inline constexpr wchar_t RunningStatusText[] = L"Running";
inline constexpr wchar_t StoppedStatusText[] = L"Stopped";

// LVM_SORTITEMS comparison: a and b are rows' item data (indices in the
// service table), column the clicked column. Program Name and Publisher sort
// ascending, Status running first, Location descending; texts compare by
// UTF-16 code units.
int CALLBACK CompareServiceRows(LPARAM a, LPARAM b, LPARAM column);
