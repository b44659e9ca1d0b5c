/*
 * Replaces platform functions process-wide through the single CXTPSkinManagerApiHook. InstallHooks
 * lists the modules once, fills through AddHook each hook-table slot the skin options want, then
 * patches modules that appeared meanwhile. RemoveHooks clears each filled flag and restores the
 * real functions. A library loaded later reaches OnLibraryLoaded and gets every filled slot's
 * replacement. Replacements call on through GetCallableFunction, which falls back to addresses
 * captured by the constructor when a slot is empty.
 */
#include "skin/hooks/SkinManagerApiHook.h"

#include <algorithm>
#include <cstring>

#include "skin/hooks/HookTable.h"
#include "skin/hooks/LockScope.h"
#include "skin/hooks/SkinApiHookServices.h"
#include "skin/hooks/SkinManagerModuleList.h"

namespace {

std::vector<HMODULE> ProcessModules() {
    std::vector<HMODULE> modules;
    CXTPSkinManagerModuleList list(GetCurrentProcessId());
    for (HMODULE module = list.FirstModule(); module; module = list.NextModule())
        modules.push_back(module);
    return modules;
}

// Data files and image resources are mapped, not loaded: nothing in them
// runs, and their handles are not image bases.
constexpr DWORD MappedOnlyFlags =
    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

// Theme-library functions get no real address, so their slots are filled without patching any
// import table.
bool IsThemeLibrary(const char* moduleName) {
    return _stricmp(moduleName, "UXTHEME.DLL") == 0;
}

// The platform's function, before anything was replaced; GetProcAddress
// itself may already be replaced when this runs, so its real address is asked.
void* PlatformFunction(const char* moduleName, const char* functionName) {
    HMODULE module = GetModuleHandleA(moduleName);
    if (!module)
        module = LoadLibraryA(moduleName);
    if (!module)
        return nullptr;
    // Either the real GetProcAddress of a filled slot or, when that slot is empty, the one
    // captured at construction.
    const auto getProcAddress =
        GetSkinApiHook()->CallableFunction<decltype(&GetProcAddress)>(SlotGetProcAddress);
    return reinterpret_cast<void*>(getProcAddress(module, functionName));
}

} // namespace

CXTPSkinManagerApiHook::CXTPSkinManagerApiHook() {
    InitializeCriticalSection(&m_lock);
    // Handles stay null until RefreshExcludedModules looks them up; entries marked for Windows 9x
    // never count as excluded.
    const struct {
        const wchar_t* name;
        bool onlyOnWindows9x;
    } excluded[] = {
        {L"SHLWAPI.DLL", true}, {L"COMCTL32.DLL", true}, {L"KERNEL32.DLL", false},
        {L"USER32.DLL", false}, {L"GDI32.DLL", false},   {L"WININET.DLL", false},
    };
    for (const auto& entry : excluded) {
        auto module = std::make_unique<ExcludedModule>();
        module->name = entry.name;
        module->onlyOnWindows9x = entry.onlyOnWindows9x;
        m_excludedModules.push_back(std::move(module));
    }
    // Only libraries already loaded now get a platform address; a library loaded later, or the
    // theme library, leaves its slot's fallback null.
    for (const HookTableRow& row : HookTable()) {
        if (IsThemeLibrary(row.moduleName))
            continue;
        HMODULE module = GetModuleHandleA(row.moduleName);
        if (module)
            m_platformFunctions[row.slot] =
                reinterpret_cast<void*>(::GetProcAddress(module, row.functionName));
    }
}

CXTPSkinManagerApiHook::~CXTPSkinManagerApiHook() {
    // Imports are restored while every object still exists; each reset then unhooks again only an
    // object still flagged as hooked.
    RemoveHooks();
    for (auto& function : m_functions)
        function.reset();
    DeleteCriticalSection(&m_lock);
}

bool CXTPSkinManagerApiHook::IsSlotWanted(int slot, int options) const {
    // The first row with the slot decides, and a slot in no row is unwanted; for example, a Colors
    // row with options holding only SkinOptionFrame gives false.
    for (const HookTableRow& row : HookTable()) {
        if (row.slot != slot)
            continue;
        switch (row.condition) {
        case HookCondition::Always:
            return true;
        case HookCondition::Colors:
            return (options & SkinOptionColors) != 0;
        case HookCondition::Frame:
            return (options & SkinOptionFrame) != 0;
        case HookCondition::Metrics:
            return (options & SkinOptionMetrics) != 0;
        }
    }
    return false;
}

void CXTPSkinManagerApiHook::RefreshExcludedModules(bool onlyMissing) {
    for (auto& excluded : m_excludedModules) {
        // With onlyMissing, handles already found are kept and only null ones are looked up again.
        if (!onlyMissing || !excluded->module.load())
            excluded->module = GetModuleHandleW(excluded->name.c_str());
    }
}

void CXTPSkinManagerApiHook::InstallHooks() {
    // Installs and removals come from the thread that applies skins; the
    // flag is set first so that a second install finds it.
    if (m_installed.exchange(true))
        return;
    // The module list loads its library now, not while the lock is held.
    CXTPSkinManagerModuleList::CanEnumerateModules();
    RefreshExcludedModules(false);
    SkinApiHookServices* manager = GetSkinManager();
    // Without a manager all three option bits are set, so every conditional slot is wanted.
    const int options = manager ? manager->GetSkinOptions()
                                : SkinOptionMetrics | SkinOptionFrame | SkinOptionColors;
    BeginPass();
    const std::vector<HMODULE> listed = m_passModules;
    for (const HookTableRow& row : HookTable()) {
        if (IsSlotWanted(row.slot, options))
            AddHook(row.slot, row.moduleName, row.functionName, row.replacement);
    }
    EndPass();
    PatchModulesLoadedDuringPass(listed);
}

void CXTPSkinManagerApiHook::RemoveHooks() {
    // Under the lock, so that a library loading meanwhile is either patched
    // before this or not at all.
    LockScope lock(m_lock);
    if (!m_installed)
        return;
    BeginPass();
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The flag is cleared before the unhook, so name lookups and OnLibraryLoaded stop using
        // the slot while its object stays.
        if (m_filled[slot].exchange(false) && m_functions[slot])
            m_functions[slot]->Unhook();
    }
    EndPass();
    m_installed = false;
}

void CXTPSkinManagerApiHook::BeginPass() {
    m_passModules = ProcessModules();
    // Other threads compare this id with their own, so they list modules afresh instead of using
    // the pass list.
    m_passThread = GetCurrentThreadId();
}

void CXTPSkinManagerApiHook::EndPass() {
    m_passThread = 0;
    m_passModules.clear();
}

std::vector<HMODULE> CXTPSkinManagerApiHook::ModulesToPatch() const {
    if (m_passThread.load() == GetCurrentThreadId())
        return m_passModules;
    return ProcessModules();
}

void CXTPSkinManagerApiHook::PatchModulesLoadedDuringPass(const std::vector<HMODULE>& listed) {
    for (HMODULE module : ProcessModules()) {
        if (std::find(listed.begin(), listed.end(), module) != listed.end())
            continue;
        // Held while it is patched, as another thread may be freeing it.
        HMODULE held = nullptr;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                reinterpret_cast<LPCWSTR>(module), &held))
            continue;
        // Flags 0 count as an ordinary load, so only exclusion keeps the module unpatched.
        if (held == module)
            OnLibraryLoaded(module, 0);
        FreeLibrary(held);
    }
}

CXTPSkinManagerApiFunction* CXTPSkinManagerApiHook::AddHook(int slot, const char* moduleName,
                                                            const char* functionName,
                                                            void* replacement) {
    // A module and function pair already filled in any slot adds nothing and gives null.
    if (FindHook(moduleName, functionName))
        return nullptr;
    if (slot < 0 || slot >= SlotCount || !replacement)
        return nullptr;
    // Looked up before the lock is taken: the lookup may wait for the loader,
    // and a library's start-up code may be waiting for this lock inside a
    // replaced LoadLibrary.
    void* realAddress = nullptr;
    if (!IsThemeLibrary(moduleName)) {
        realAddress = PlatformFunction(moduleName, functionName);
        if (!realAddress)
            return nullptr;
    }
    LockScope lock(m_lock);
    std::unique_ptr<CXTPSkinManagerApiFunction>& function = m_functions[slot];
    // A reused object keeps its real address and hooked flag. Otherwise, assigning a new one
    // destroys the old, whose destructor restores its imports if still flagged, under this
    // re-entrant lock.
    const bool reusable = function && function->GetReplacement() == replacement &&
                          _stricmp(function->GetModuleName(), moduleName) == 0 &&
                          _stricmp(function->GetFunctionName(), functionName) == 0;
    if (!reusable)
        function = std::make_unique<CXTPSkinManagerApiFunction>(this, moduleName, functionName,
                                                                realAddress, replacement);
    // The slot is filled whatever Hook returns, so libraries loaded later still get the
    // replacement through OnLibraryLoaded.
    if (realAddress)
        function->Hook();
    // Set only once the object is in place, since readers use the object whenever the flag is set.
    m_filled[slot] = true;
    return function.get();
}

CXTPSkinManagerApiFunction* CXTPSkinManagerApiHook::FindHook(const char* moduleName,
                                                             const char* functionName) const {
    if (!moduleName || !functionName)
        return nullptr;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!m_filled[slot].load())
            continue;
        CXTPSkinManagerApiFunction* function = m_functions[slot].get();
        if (_stricmp(function->GetModuleName(), moduleName) == 0 &&
            _stricmp(function->GetFunctionName(), functionName) == 0)
            return function;
    }
    return nullptr;
}

void* CXTPSkinManagerApiHook::GetRealFunction(int slot) const {
    if (slot < 0 || slot >= SlotCount || !m_filled[slot].load())
        return nullptr;
    return m_functions[slot]->GetRealAddress();
}

void* CXTPSkinManagerApiHook::GetCallableFunction(int slot) const {
    void* real = GetRealFunction(slot);
    if (real)
        return real;
    return slot >= 0 && slot < SlotCount ? m_platformFunctions[slot] : nullptr;
}

bool CXTPSkinManagerApiHook::IsExcludedModule(HMODULE module) const {
    if (!module)
        return false;
    for (const auto& excluded : m_excludedModules) {
        // This program never runs on Windows 9x.
        if (excluded->module.load() == module && !excluded->onlyOnWindows9x)
            return true;
    }
    return false;
}

void CXTPSkinManagerApiHook::OnLibraryLoaded(HMODULE module, DWORD loadFlags) {
    // Refreshed first so that an excluded library loaded just now is recognised by its handle.
    RefreshExcludedModules(true);
    // Any mapped-only flag, such as LOAD_LIBRARY_AS_DATAFILE, skips the module.
    if (!module || IsExcludedModule(module) || (loadFlags & MappedOnlyFlags))
        return;
    LockScope lock(m_lock);
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!m_filled[slot].load())
            continue;
        CXTPSkinManagerApiFunction* function = m_functions[slot].get();
        // Slots without a real address are skipped; a successful patch marks the function hooked,
        // so a later Unhook walks the modules back.
        if (function->GetRealAddress() &&
            function->PatchImportTable(function->GetModuleName(), function->GetRealAddress(),
                                       function->GetReplacement(), module))
            function->SetHooked();
    }
}

CXTPSkinManagerApiHook* GetSkinApiHook() {
    // Built once on the first call, even with several threads calling, and destroyed at process
    // exit, which runs RemoveHooks.
    static CXTPSkinManagerApiHook hook;
    return &hook;
}
