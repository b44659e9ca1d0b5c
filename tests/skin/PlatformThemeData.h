#pragma once

#include <windows.h>
#include <uxtheme.h>

#include "framework/ScopedHandle.h"

// The platform's own theme data for one class, which the tests and benchmarks
// compare our drawing with.
struct PlatformThemeDataTraits {
    using Handle = HTHEME;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle theme) { CloseThemeData(theme); }
};
using PlatformThemeData = ScopedHandle<PlatformThemeDataTraits>;
