#pragma once

#include <windows.h>

// The module handle that GetModuleHandleA answers for the theme library while
// the skin supplies the visual styles: GetProcAddress on it hands out the
// skin's replacements. It is no real module.
inline HMODULE ThemeLibrarySentinel() {
    return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x21FFFF1));
}
