#include "app/ServiceList.h"

#include <commctrl.h>

#include <vector>

#include "app/ServiceListColumns.h"
#include "catalog/FindNoCase.h"
#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"
#include "catalog/VisibleLocation.h"
#include "framework/ListView.h"

namespace {

// The row goes in with its item data in one message. The check box cannot go
// in with them: a list with check boxes gives every new row the unchecked
// box, whatever state the insertion names.
void AddServiceRow(const ListView& list, int row, int index) {
    const ServiceEntry& entry = ServiceTable[index];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = entry.displayName;
    item.lParam = index;
    ::SendMessageW(list.GetSafeHwnd(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    list.SetItemText(row, PublisherColumn, entry.publisher);
    list.SetItemText(row, StatusColumn, entry.running ? RunningStatusText : StoppedStatusText);
    list.SetItemText(row, LocationColumn, VisibleLocation(entry.location).c_str());
}

// Most services may start: one message ticks every box, and the few given
// rows get back the unchecked box that a new row has.
void TickRowsExcept(const ListView& list, const std::vector<int>& uncheckedRows) {
    list.SetCheck(-1, true);
    for (const int row : uncheckedRows)
        list.SetCheck(row, false);
}

// Ordinal comparison of two texts; a missing text sorts as the empty one.
int CompareText(const wchar_t* a, const wchar_t* b) {
    a = a ? a : L"";
    b = b ? b : L"";
    for (; *a && *a == *b; ++a, ++b) {
    }
    return static_cast<int>(static_cast<unsigned>(*a)) -
           static_cast<int>(static_cast<unsigned>(*b));
}

} // namespace

void FillServiceList(HWND listWindow, bool hideMicrosoftServices) {
    // From another thread each list message would be a round trip to the
    // list's thread, several per row; there the rows go in by direct calls.
    // The modal loop that thread runs meanwhile (the loading dialog's, at
    // start-up) dispatches the one message.
    if (listWindow && GetWindowThreadProcessId(listWindow, nullptr) != GetCurrentThreadId()) {
        ::SendMessageW(::GetParent(listWindow), FillServiceListMessage, hideMicrosoftServices,
                       reinterpret_cast<LPARAM>(listWindow));
        return;
    }
    const ListView list(listWindow);
    list.DeleteAllItems();
    if (!ServiceTable)
        return;
    // While the rows go in, the list neither draws nor updates its scroll bars
    // after each one; turning drawing back on repaints it once.
    ::SendMessageW(listWindow, WM_SETREDRAW, FALSE, 0);
    std::vector<int> disabledRows;
    int row = 0;
    for (int index = 0; index < ServiceTableCapacity && ServiceTable[index].endMarker != 1;
         ++index) {
        if (hideMicrosoftServices && FindNoCase(ServiceTable[index].publisher, L"Microsoft Corp"))
            continue;
        AddServiceRow(list, row, index);
        if (ServiceTable[index].startEnabled != 1)
            disabledRows.push_back(row);
        ++row;
    }
    if (row > 0)
        TickRowsExcept(list, disabledRows);
    ::SendMessageW(listWindow, WM_SETREDRAW, TRUE, 0);
}

int CALLBACK CompareServiceRows(LPARAM a, LPARAM b, LPARAM column) {
    const ServiceEntry* firstEntry = ServiceTableEntry(a);
    const ServiceEntry* secondEntry = ServiceTableEntry(b);
    if (!firstEntry || !secondEntry)
        return 0;
    const ServiceEntry& first = *firstEntry;
    const ServiceEntry& second = *secondEntry;
    switch (column) {
    case ProgramNameColumn:
        return CompareText(first.displayName, second.displayName);
    case PublisherColumn:
        return CompareText(first.publisher, second.publisher);
    case StatusColumn:
        return (second.running != 0) - (first.running != 0);
    case LocationColumn:
        return CompareText(second.location, first.location);
    default:
        return 0;
    }
}
