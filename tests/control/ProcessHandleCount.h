#pragma once

#include <windows.h>

// How many kernel handles this process holds, from the system's handle table.
// GetProcessHandleCount cannot serve: under Wine it always answers 0.
// Registry keys count one each, a connection to the service manager two; a
// service opened through a connection holds no kernel handle of its own.
DWORD CountProcessHandles();
