/*
 * Counts service-manager handles that this executable opens and closes through its own imports.
 * The constructor looks up the real OpenSCManagerW, OpenServiceW and CloseServiceHandle in
 * advapi32 and stores them in file-level pointers. It then resets a file-level count and rewrites
 * matching import table slots to point at counting wrappers; the destructor finds the wrappers and
 * writes the real addresses back. Each wrapper calls the real function and changes the count only
 * when that call succeeds. Calls made from other modules go through their own import tables and
 * are not counted.
 */
#include "tests/control/ServiceHandleCounter.h"

#include <windows.h>
#include <winsvc.h>

#include <atomic>

namespace {

// Successful opens minus successful closes, kept atomic so calls through the wrappers from any
// thread update it without a data race.
std::atomic<int> openHandles{0};

using OpenManagerFunction = SC_HANDLE(WINAPI*)(const wchar_t*, const wchar_t*, DWORD);
using OpenServiceFunction = SC_HANDLE(WINAPI*)(SC_HANDLE, const wchar_t*, DWORD);
using CloseFunction = BOOL(WINAPI*)(SC_HANDLE);

// If a lookup fails the pointer stays null, and Reroute then changes no slot, because its slot
// loop stops at the first null entry before comparing.
OpenManagerFunction realOpenManager = nullptr;
OpenServiceFunction realOpenService = nullptr;
CloseFunction realClose = nullptr;

SC_HANDLE WINAPI CountedOpenManager(const wchar_t* machine, const wchar_t* database, DWORD access) {
    SC_HANDLE handle = realOpenManager(machine, database, access);
    if (handle)
        ++openHandles;
    return handle;
}

SC_HANDLE WINAPI CountedOpenService(SC_HANDLE manager, const wchar_t* name, DWORD access) {
    SC_HANDLE handle = realOpenService(manager, name, access);
    if (handle)
        ++openHandles;
    return handle;
}

BOOL WINAPI CountedClose(SC_HANDLE handle) {
    const BOOL closed = realClose(handle);
    // A failed close leaves the count alone, so closing an invalid handle cannot push it down.
    if (closed)
        --openHandles;
    return closed;
}

// Replaces every slot of this program's import address tables that holds
// `from` with `to`; answers whether any slot did.
bool Reroute(void* from, void* to) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    bool found = false;
    // The zero-address check comes first, so no descriptor is read when the image has no import
    // directory; otherwise the descriptor array ends at the entry whose Name is zero.
    for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         imports.VirtualAddress && module->Name; ++module) {
        // FirstThunk leads to the loader-filled address table, a null-terminated array of function
        // pointers; every slot equal to `from` in every imported module is replaced.
        for (auto* slot = reinterpret_cast<void**>(base + module->FirstThunk); *slot; ++slot) {
            if (*slot != from)
                continue;
            DWORD oldProtection = 0;
            // Import table pages need not be writable, so the one pointer is unprotected for the
            // write and its previous protection is put back.
            VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtection);
            *slot = to;
            VirtualProtect(slot, sizeof *slot, oldProtection, &oldProtection);
            found = true;
        }
    }
    return found;
}

template <typename Function> Function Resolve(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), name)));
}

} // namespace

ServiceHandleCounter::ServiceHandleCounter() {
    realOpenManager = Resolve<OpenManagerFunction>("OpenSCManagerW");
    realOpenService = Resolve<OpenServiceFunction>("OpenServiceW");
    realClose = Resolve<CloseFunction>("CloseServiceHandle");
    openHandles = 0;
    // Each bool adds 1 when at least one slot matched; if the executable never imports
    // OpenServiceW, for example, the total is 2 and IsCounting answers false.
    m_rerouted += Reroute(reinterpret_cast<void*>(realOpenManager),
                          reinterpret_cast<void*>(CountedOpenManager));
    m_rerouted += Reroute(reinterpret_cast<void*>(realOpenService),
                          reinterpret_cast<void*>(CountedOpenService));
    m_rerouted +=
        Reroute(reinterpret_cast<void*>(realClose), reinterpret_cast<void*>(CountedClose));
}

ServiceHandleCounter::~ServiceHandleCounter() {
    // Searches for the wrapper addresses, so a function that was never rerouted has no matching
    // slot and is left as it is.
    Reroute(reinterpret_cast<void*>(CountedOpenManager), reinterpret_cast<void*>(realOpenManager));
    Reroute(reinterpret_cast<void*>(CountedOpenService), reinterpret_cast<void*>(realOpenService));
    Reroute(reinterpret_cast<void*>(CountedClose), reinterpret_cast<void*>(realClose));
}

int ServiceHandleCounter::OpenHandles() const {
    // Can go negative: a handle opened before construction and closed afterwards lowers the count
    // without ever raising it.
    return openHandles;
}
