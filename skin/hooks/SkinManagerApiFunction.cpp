/*
 * Redirects one platform function inside this process by rewriting import address table entries.
 * HookAllModules walks the modules the owning hook lists, skipping the program's own module and
 * excluded ones, then patches the program's own module last. PatchImportTable finds the entry
 * under the owner's lock, and WriteImportEntry overwrites it. Hook runs the walk from the real
 * address to the replacement and remembers whether anything was patched; Unhook runs it the other
 * way, and only while that flag is set.
 */
#include "skin/hooks/SkinManagerApiFunction.h"

#include <cstring>

#include "skin/hooks/ImportTable.h"
#include "skin/hooks/LockScope.h"
#include "skin/hooks/SkinManagerApiHook.h"

namespace {

template <size_t Size> void CopyName(char (&field)[Size], const char* name) {
    // A null name is stored as empty and a longer one is cut, so the 20-byte module field holds at
    // most 19 characters; the terminator is written separately because strncpy adds none when the
    // source fills the count.
    std::strncpy(field, name ? name : "", Size - 1);
    field[Size - 1] = '\0';
}

// Writes one import-table entry, making its page writable for the moment.
bool WriteImportEntry(void** entry, void* newAddress) {
    MEMORY_BASIC_INFORMATION page{};
    if (!VirtualQuery(entry, &page, sizeof(page)))
        return false;
    DWORD previousProtection = 0;
    if (!VirtualProtect(page.BaseAddress, page.RegionSize, PAGE_READWRITE, &previousProtection))
        return false;
    *entry = newAddress;
    DWORD unused = 0;
    VirtualProtect(page.BaseAddress, page.RegionSize, previousProtection, &unused);
    return true;
}

// The first entry of the library's import address tables that calls the old
// address; none when there is none.
void** FindImportEntry(HMODULE module, const char* moduleName, void* oldAddress) {
    const IMAGE_IMPORT_DESCRIPTOR* descriptor = ImportDescriptorsOf(module);
    if (!descriptor)
        return nullptr;
    auto* base = reinterpret_cast<BYTE*>(module);
    // Each descriptor is checked to lie inside the image before it is read, and the list ends at a
    // descriptor with no name.
    for (;
         IsInsideImage(module, static_cast<DWORD>(reinterpret_cast<const BYTE*>(descriptor) - base),
                       sizeof(*descriptor)) &&
         descriptor->Name != 0;
         ++descriptor) {
        // Descriptors of other libraries, or whose name lies outside the image, are skipped; names
        // compare case-insensitively.
        if (!IsInsideImage(module, descriptor->Name, 1) ||
            _stricmp(reinterpret_cast<const char*>(base + descriptor->Name), moduleName) != 0)
            continue;
        if (!IsInsideImage(module, descriptor->FirstThunk, sizeof(void*)))
            continue;
        auto** entry = reinterpret_cast<void**>(base + descriptor->FirstThunk);
        for (; IsInsideImage(module, static_cast<DWORD>(reinterpret_cast<BYTE*>(entry) - base),
                             sizeof(void*)) &&
               *entry;
             ++entry) {
            if (ImportEntryCalls(*entry, oldAddress))
                return entry;
        }
    }
    return nullptr;
}

} // namespace

CXTPSkinManagerApiFunction::CXTPSkinManagerApiFunction(CXTPSkinManagerApiHook* owner,
                                                       const char* moduleName,
                                                       const char* functionName, void* realAddress,
                                                       void* replacement)
    : m_owner(owner), m_realAddress(ForwardedAddress(realAddress)), m_replacement(replacement) {
    CopyName(m_moduleName, moduleName);
    CopyName(m_functionName, functionName);
}

CXTPSkinManagerApiFunction::~CXTPSkinManagerApiFunction() {
    Unhook();
}

bool CXTPSkinManagerApiFunction::Hook() {
    // False when no module was patched, for example when no loaded module imports the function;
    // OnLibraryLoaded may still mark it hooked later.
    m_hooked = HookAllModules(m_moduleName, m_realAddress, m_replacement);
    return m_hooked;
}

bool CXTPSkinManagerApiFunction::Unhook() {
    // The exchange clears the flag first, so a second Unhook, as the destructor makes after
    // RemoveHooks, walks the modules only once.
    if (m_hooked.exchange(false))
        HookAllModules(m_moduleName, m_replacement, m_realAddress);
    return true;
}

bool CXTPSkinManagerApiFunction::PatchImportTable(const char* moduleName, void* oldAddress,
                                                  void* newAddress, HMODULE module) {
    // Critical sections are re-entrant, so callers already holding this lock, such as
    // OnLibraryLoaded, pass straight through.
    LockScope lock(m_owner->GetLock());
    void** entry = FindImportEntry(module, moduleName, oldAddress);
    return entry && WriteImportEntry(entry, newAddress);
}

bool CXTPSkinManagerApiFunction::HookAllModules(const char* moduleName, void* oldAddress,
                                                void* newAddress) {
    if (!oldAddress || !newAddress)
        return false;
    // The program's own module is patched even when the process's modules
    // cannot be listed.
    HMODULE ownModule = GetModuleHandleW(nullptr);
    bool patched = false;
    for (HMODULE module : m_owner->ModulesToPatch()) {
        if (module == ownModule || m_owner->IsExcludedModule(module))
            continue;
        // Another thread may free the module after it was listed: it is held
        // while its tables are read, or skipped when it is already gone.
        HMODULE held = nullptr;
        // The flag takes the handle as an address inside an image and adds a reference; a returned
        // handle that differs from the listed one means another module now holds that address.
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                reinterpret_cast<LPCWSTR>(module), &held))
            continue;
        if (held == module && PatchImportTable(moduleName, oldAddress, newAddress, module))
            patched = true;
        FreeLibrary(held);
    }
    // Patched whether or not the listing worked.
    if (PatchImportTable(moduleName, oldAddress, newAddress, ownModule))
        patched = true;
    return patched;
}
