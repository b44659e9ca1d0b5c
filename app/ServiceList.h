#pragma once

#include <windows.h>

// Texts of the "Status" column; the start/stop caption is chosen by them.
inline constexpr wchar_t RunningStatusText[] = L"Running";
inline constexpr wchar_t StoppedStatusText[] = L"Stopped";

// FillServiceList (declared with the scan that calls it) shows the service
// table in the list. Asked for on a thread other than the list's, as the scan
// does from its worker thread, it does not send the list a message per row:
// it hands the whole fill to the list's thread in this one message, sent to
// the list's parent (the main dialog) with wParam the hide flag and lParam
// the list, and returns when the rows are in.
inline constexpr UINT FillServiceListMessage = WM_APP + 1;

// LVM_SORTITEMS comparison: a and b are rows' item data (indices in the
// service table), column the clicked column. Program Name and Publisher sort
// ascending, Status running first, Location descending; texts compare by
// UTF-16 code units.
int CALLBACK CompareServiceRows(LPARAM a, LPARAM b, LPARAM column);
