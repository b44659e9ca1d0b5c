/*
 * Compares each list row's check box with its entry's startEnabled, and either runs the matching
 * enable or disable step or only reports whether any row differs. Both walks share ReadRow, so
 * they always agree on what counts as pending.
 */
#include "config/StartupChanges.h"

#include "catalog/ServiceEntry.h"
#include "config/ServiceStartSteps.h"
#include "framework/ListView.h"

namespace {

enum class RowChange { None, Enable, Disable };

struct Row {
    ServiceEntry* entry = nullptr;
    RowChange change = RowChange::None;
};

Row ReadRow(const ListView& list, int index) {
    Row row;
    row.entry = ServiceTableEntry(list.GetItemData(index));
    // A row whose item data maps to no entry is never a change.
    if (!row.entry)
        return row;
    const bool checked = list.GetCheck(index);
    // Only startEnabled values of exactly 0 or 1 are compared, so any other value leaves the row
    // unchanged whatever its check box says.
    if (checked && row.entry->startEnabled == 0)
        row.change = RowChange::Enable;
    else if (!checked && row.entry->startEnabled == 1)
        row.change = RowChange::Disable;
    return row;
}

} // namespace

StartupChangesResult ApplyStartupChanges(HWND listWindow) {
    const ListView list(listWindow);
    StartupChangesResult result;
    const int count = list.GetItemCount();
    for (int index = 0; index < count; ++index) {
        const Row row = ReadRow(list, index);
        if (row.change == RowChange::None)
            continue;
        result.changed = true;
        const int outcome = row.change == RowChange::Enable ? EnableServiceStart(*row.entry)
                                                            : DisableServiceStart(*row.entry);
        if (outcome != 0)
            result.failed = true;
    }
    return result;
}

bool ListHasPendingStartupChanges(HWND listWindow) {
    const ListView list(listWindow);
    const int count = list.GetItemCount();
    for (int index = 0; index < count; ++index) {
        if (ReadRow(list, index).change != RowChange::None)
            return true;
    }
    return false;
}
