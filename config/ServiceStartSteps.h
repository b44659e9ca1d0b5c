#pragma once

#include "catalog/ServiceEntry.h"

// Lets the service start again: "Start" is restored from "PreviousStart", else
// from the system configuration tool's record of the disabled service, else
// set to 2 (automatic); a remembered value counts only when it is a start type
// of an enabled service (0 to 3). Then "PreviousStart" is deleted and
// startEnabled set.
// 0 on success, -1 on failure (the entry is then unchanged).
int EnableServiceStart(ServiceEntry& entry);

// Disables the service: the current "Start" is kept in "PreviousStart", then
// "Start" is set to 4 and startEnabled cleared. 0 on success, -1 on failure
// (the entry is then unchanged).
int DisableServiceStart(ServiceEntry& entry);
