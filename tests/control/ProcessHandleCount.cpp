/*
 * Counts this process's kernel handles by reading the whole system handle table through
 * NtQuerySystemInformation, found in ntdll at run time. Any failure returns 0, which callers can
 * tell apart from a real count.
 */
#include "tests/control/ProcessHandleCount.h"

#include <vector>

namespace {

constexpr ULONG SystemHandleInformationClass = 16;
constexpr LONG InfoLengthMismatch = static_cast<LONG>(0xC0000004);

// The layout of the system's handle table as ntdll hands it out.
struct HandleTableEntry {
    ULONG processId;
    BYTE objectType;
    BYTE flags;
    USHORT handle;
    void* object;
    ACCESS_MASK access;
};

struct HandleTable {
    ULONG count;
    HandleTableEntry entries[1];
};

using QuerySystemInformation = LONG(NTAPI*)(ULONG, void*, ULONG, ULONG*);

} // namespace

DWORD CountProcessHandles() {
    const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return 0;
    // Starts with 64 KiB and doubles the buffer each time the query reports InfoLengthMismatch,
    // until the whole table fits.
    std::vector<BYTE> buffer(1 << 16);
    ULONG length = 0;
    LONG status;
    while ((status = query(SystemHandleInformationClass, buffer.data(),
                           static_cast<ULONG>(buffer.size()), &length)) == InfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return 0;
    const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
    DWORD count = 0;
    // Counts the entries that belong to this process; the table lists every process's handles.
    for (ULONG index = 0; index < table->count; ++index) {
        if (table->entries[index].processId == GetCurrentProcessId())
            ++count;
    }
    return count;
}
