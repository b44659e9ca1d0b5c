#pragma once

#include <string>
#include <string_view>

#include "catalog/ServiceEntry.h"

// The text cut to what a catalog text buffer holds beside its terminating NUL.
inline std::wstring BoundedText(std::wstring_view text) {
    return std::wstring(text.substr(0, TextBufferLength - 1));
}
