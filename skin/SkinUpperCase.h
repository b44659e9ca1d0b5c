#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Skin names and INI text compare without regard to case: everything is
// upper-cased the platform's way (whole UTF-16 units, surrogates untouched)
// before it is compared or stored.
inline void MakeUpperCase(std::wstring& text) {
    if (!text.empty())
        CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
}

inline std::wstring UpperCased(std::wstring_view text) {
    std::wstring copy(text);
    MakeUpperCase(copy);
    return copy;
}
