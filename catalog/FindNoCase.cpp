#include "catalog/FindNoCase.h"

#include <cwchar>

namespace {

// Only the ASCII letters fold: every other unit must match exactly.
wchar_t FoldCase(wchar_t unit) {
    return (unit >= L'a' && unit <= L'z') ? static_cast<wchar_t>(unit - (L'a' - L'A')) : unit;
}

} // namespace

const wchar_t* FindNoCase(const wchar_t* text, const wchar_t* pattern) {
    if (!text || !pattern)
        return nullptr;
    const std::size_t patternLength = std::wcslen(pattern);
    for (const wchar_t* position = text; *position; ++position) {
        std::size_t matched = 0;
        while (matched < patternLength && position[matched] &&
               FoldCase(position[matched]) == FoldCase(pattern[matched]))
            ++matched;
        if (matched == patternLength)
            return position;
        if (!position[matched])
            return nullptr; // the rest of the text is shorter than the pattern
    }
    return nullptr;
}
