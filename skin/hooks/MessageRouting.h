#pragma once

#include <windows.h>

#include "skin/hooks/SkinApiHookServices.h"

// Hands a message that reached a replaced default procedure to the window's
// skin object. True when the object handled it: the caller then returns the
// result instead of calling the real function, which otherwise gets the
// (possibly changed) arguments.
bool RouteMessage(HWND window, void* realFunction, DefWindowProcKind kind, void* previousProcedure,
                  UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result);
