/*
 * Fills a dependents enumeration buffer from a list of names. The records come first, one per
 * name, and the name strings are packed straight after them. BytesNeeded gives the size of that
 * layout, and the answer fails before writing anything when the buffer is null or smaller than
 * that size.
 */
#include "tests/control/DependentsAnswer.h"

#include <cstring>

namespace {

// For example, for the names "ab" and "c" the size is two records plus 3 + 2 wide characters, that
// is 10 bytes, for the names and their NULs.
DWORD BytesNeeded(const std::vector<std::wstring>& names) {
    DWORD bytes = static_cast<DWORD>(names.size() * sizeof(ENUM_SERVICE_STATUSW));
    for (const std::wstring& name : names)
        bytes += static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t));
    return bytes;
}

} // namespace

BOOL AnswerDependents(const std::vector<std::wstring>& names, ENUM_SERVICE_STATUSW* services,
                      DWORD bufferSize, DWORD* bytesNeeded, DWORD* servicesReturned) {
    *servicesReturned = 0;
    // An empty list returns before *bytesNeeded is written.
    if (names.empty())
        return TRUE;
    *bytesNeeded = BytesNeeded(names);
    if (!services || bufferSize < *bytesNeeded) {
        SetLastError(ERROR_MORE_DATA);
        return FALSE;
    }
    // The names start right after the last record. Each record's service name and display name
    // point at the same copied text.
    auto* text = reinterpret_cast<wchar_t*>(services + names.size());
    for (size_t index = 0; index < names.size(); ++index) {
        std::memcpy(text, names[index].c_str(), (names[index].size() + 1) * sizeof(wchar_t));
        services[index].lpServiceName = text;
        services[index].lpDisplayName = text;
        // Only the current state is filled in; the other fields of the status are left as the
        // caller's buffer held them.
        services[index].ServiceStatus.dwCurrentState = SERVICE_RUNNING;
        text += names[index].size() + 1;
    }
    *servicesReturned = static_cast<DWORD>(names.size());
    return TRUE;
}
