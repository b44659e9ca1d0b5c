#pragma once

#include <windows.h>

#include <atomic>

class CXTPSkinManagerApiHook;

// One replaced platform function: where it really is, what replaces it, and
// whether any import table now calls the replacement.
class CXTPSkinManagerApiFunction {
public:
    CXTPSkinManagerApiFunction(CXTPSkinManagerApiHook* owner, const char* moduleName,
                               const char* functionName, void* realAddress, void* replacement);
    // Puts the real function back wherever the replacement went.
    ~CXTPSkinManagerApiFunction();
    CXTPSkinManagerApiFunction(const CXTPSkinManagerApiFunction&) = delete;
    CXTPSkinManagerApiFunction& operator=(const CXTPSkinManagerApiFunction&) = delete;

    bool Hook();
    // True when no import table calls the replacement any more.
    bool Unhook();

    // Writes the new address over the first entry of the module's import
    // tables for that library that calls the old one.
    bool PatchImportTable(const char* moduleName, void* oldAddress, void* newAddress,
                          HMODULE module);
    bool HookAllModules(const char* moduleName, void* oldAddress, void* newAddress);

    const char* GetModuleName() const { return m_moduleName; }
    const char* GetFunctionName() const { return m_functionName; }
    void* GetRealAddress() const { return m_realAddress; }
    void* GetReplacement() const { return m_replacement; }
    bool IsHooked() const { return m_hooked.load(); }
    void SetHooked() { m_hooked = true; }

private:
    CXTPSkinManagerApiHook* m_owner;
    std::atomic<bool> m_hooked{false};
    char m_moduleName[20]{};
    char m_functionName[30]{};
    void* m_realAddress;
    void* m_replacement;
};
