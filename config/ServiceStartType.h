#pragma once

#include "catalog/ServiceEntry.h"

// The start types an administrator chooses between, and the two that only
// drivers and the system itself use.
enum class StartType { Boot, System, Automatic, AutomaticDelayed, Manual, Disabled, Unknown };

// The start type that the service's key holds: "Start", and for an automatic
// service its "DelayedAutostart" flag. Unknown when "Start" cannot be read.
StartType ReadServiceStartType(const wchar_t* keyPath);

// "Automatic", "Automatic (delayed start)", "Manual", "Disabled", ...; the
// empty text for Unknown.
const wchar_t* StartTypeName(StartType type);

// Sets the start type through the service control manager, at once.
// Disabled keeps the type it replaces in "PreviousStart", as the disable step
// of the apply pass does, so that enabling the service later restores it; any
// other type drops "PreviousStart", as the enable step does. startEnabled
// follows. 0 on success; -1 on failure, with the service's configuration,
// its key and the entry as they were.
int ChangeServiceStartType(ServiceEntry& entry, StartType type);
