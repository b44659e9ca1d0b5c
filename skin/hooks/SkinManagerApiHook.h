#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "skin/hooks/SkinManagerApiFunction.h"

class SkinApiHookServices;

// The platform functions that the skin replaces inside this process, by
// rewriting the import tables of its modules, and the bookkeeping to put them
// back. One per process.
class CXTPSkinManagerApiHook {
public:
    static constexpr int SlotCount = 41;

    CXTPSkinManagerApiHook();
    ~CXTPSkinManagerApiHook();
    CXTPSkinManagerApiHook(const CXTPSkinManagerApiHook&) = delete;
    CXTPSkinManagerApiHook& operator=(const CXTPSkinManagerApiHook&) = delete;

    // The skin manager whose skin the replacements answer from; none while no
    // manager exists, and the replacements then answer as the platform does.
    void SetSkinManager(SkinApiHookServices* manager) { m_manager = manager; }
    SkinApiHookServices* GetSkinManager() const { return m_manager.load(); }

    // Installs the replacements that the manager's options call for; once.
    void InstallHooks();
    void RemoveHooks();
    bool IsInstalled() const { return m_installed.load(); }

    CXTPSkinManagerApiFunction* AddHook(int slot, const char* moduleName, const char* functionName,
                                        void* replacement);
    CXTPSkinManagerApiFunction* FindHook(const char* moduleName, const char* functionName) const;
    // The real function of a filled slot; none for an empty slot or one past 40.
    void* GetRealFunction(int slot) const;
    // What a replacement calls on to: the real function of its slot, or the
    // platform's own function when the slot is empty.
    void* GetCallableFunction(int slot) const;
    template <typename Function> Function CallableFunction(int slot) const {
        return reinterpret_cast<Function>(GetCallableFunction(slot));
    }

    // A library has just loaded through one of the replaced LoadLibrary
    // functions: its import tables get every replacement in force.
    void OnLibraryLoaded(HMODULE module, DWORD loadFlags);

    bool IsExcludedModule(HMODULE module) const;

    // The modules whose import tables a patch of every module visits: on the
    // thread running an install or removal pass, those listed when the pass
    // began; otherwise the process's modules now.
    std::vector<HMODULE> ModulesToPatch() const;

    // Serialises every write into an import table, and every change of which
    // slots are filled.
    CRITICAL_SECTION& GetLock() { return m_lock; }

private:
    struct ExcludedModule {
        std::atomic<HMODULE> module{nullptr};
        std::wstring name;
        bool onlyOnWindows9x = false;
    };

    void RefreshExcludedModules(bool onlyMissing);
    bool IsSlotWanted(int slot, int options) const;
    // Listing the modules takes milliseconds where the system reads the
    // loader's list through its server, so a pass over the slots lists them
    // once instead of once a slot.
    void BeginPass();
    void EndPass();
    // A library loaded while an install pass ran may have missed the slots
    // filled after it was listed.
    void PatchModulesLoadedDuringPass(const std::vector<HMODULE>& listed);

    CRITICAL_SECTION m_lock;
    // A slot's object stays until the hook goes (or the slot is filled
    // differently), because replacements on other threads read slots without
    // a lock; emptying a slot only clears its flag.
    std::array<std::unique_ptr<CXTPSkinManagerApiFunction>, SlotCount> m_functions;
    std::array<std::atomic<bool>, SlotCount> m_filled{};
    // The platform's own functions, taken before anything was replaced.
    std::array<void*, SlotCount> m_platformFunctions{};
    std::vector<std::unique_ptr<ExcludedModule>> m_excludedModules;
    std::atomic<bool> m_installed{false};
    std::vector<HMODULE> m_passModules;
    std::atomic<DWORD> m_passThread{0};
    std::atomic<SkinApiHookServices*> m_manager{nullptr};
};

// The process's API hook, created on first use.
CXTPSkinManagerApiHook* GetSkinApiHook();
