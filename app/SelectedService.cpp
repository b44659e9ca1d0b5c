/*
 * Finds the row and the table entry behind the list's selection mark.
 */
#include "app/SelectedService.h"

#include "framework/ListView.h"

SelectedService SelectedServiceOf(HWND list) {
    const ListView view(list);
    const int row = view.GetSelectionMark();
    if (row < 0)
        return {};
    ServiceEntry* entry = ServiceTableEntry(view.GetItemData(row));
    // An entry without a service name counts as no selection.
    if (!entry || !entry->serviceName)
        return {};
    return {row, entry};
}
