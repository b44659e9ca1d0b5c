#pragma once

#include <windows.h>

// What one apply pass over the service list did.
struct StartupChangesResult {
    // At least one row differed from its entry, so a step ran.
    bool changed = false;
    // At least one of those steps failed; its row stays pending.
    bool failed = false;
};

// Runs the enable or disable step for every row of the list whose check box
// differs from its entry's startEnabled, in list order.
StartupChangesResult ApplyStartupChanges(HWND list);

// Whether any row's check box differs from its entry's startEnabled.
bool ListHasPendingStartupChanges(HWND list);
