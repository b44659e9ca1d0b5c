#pragma once

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <memory>
#include <vector>

#include "framework/ScopedHandle.h"

// Walks the modules of one process. Two ways exist because the process-status
// library is missing on some systems and the tool-help functions on others.
class CModuleEnumerator {
public:
    explicit CModuleEnumerator(DWORD processId) : m_processId(processId) {}
    virtual ~CModuleEnumerator() = default;
    CModuleEnumerator(const CModuleEnumerator&) = delete;
    CModuleEnumerator& operator=(const CModuleEnumerator&) = delete;

    virtual HMODULE FirstModule() = 0;
    virtual HMODULE NextModule() = 0;
    virtual bool GetModuleInformation(HMODULE module, MODULEINFO& information) = 0;

protected:
    DWORD m_processId;
};

// Through "PSAPI.DLL", taken at run time.
class CPsapiModuleEnumerator : public CModuleEnumerator {
public:
    using EnumProcessModulesFunction = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*);
    using GetModuleInformationFunction = BOOL(WINAPI*)(HANDLE, HMODULE, MODULEINFO*, DWORD);
    struct Functions {
        EnumProcessModulesFunction enumProcessModules = nullptr;
        GetModuleInformationFunction getModuleInformation = nullptr;
    };

    CPsapiModuleEnumerator(DWORD processId, const Functions& functions);

    HMODULE FirstModule() override;
    HMODULE NextModule() override;
    bool GetModuleInformation(HMODULE module, MODULEINFO& information) override;

private:
    bool ReadModules();

    EnumProcessModulesFunction m_enumProcessModules = nullptr;
    GetModuleInformationFunction m_getModuleInformation = nullptr;
    std::vector<HMODULE> m_modules;
    size_t m_index = 0;
};

// Through the tool-help snapshot functions of "KERNEL32".
class CToolHelpModuleEnumerator : public CModuleEnumerator {
public:
    using CreateSnapshotFunction = HANDLE(WINAPI*)(DWORD, DWORD);
    using ModuleWalkFunction = BOOL(WINAPI*)(HANDLE, MODULEENTRY32W*);
    struct Functions {
        CreateSnapshotFunction createSnapshot = nullptr;
        ModuleWalkFunction moduleFirst = nullptr;
        ModuleWalkFunction moduleNext = nullptr;
    };

    CToolHelpModuleEnumerator(DWORD processId, const Functions& functions);

    HMODULE FirstModule() override;
    HMODULE NextModule() override;
    bool GetModuleInformation(HMODULE module, MODULEINFO& information) override;

private:
    HMODULE CurrentModule(BOOL found) const;

    CreateSnapshotFunction m_createSnapshot = nullptr;
    ModuleWalkFunction m_moduleFirst = nullptr;
    ModuleWalkFunction m_moduleNext = nullptr;
    FileHandle m_snapshot;
    MODULEENTRY32W m_entry{};
};

// The modules of one process, through whichever enumerator the system allows.
class CXTPSkinManagerModuleList {
public:
    explicit CXTPSkinManagerModuleList(DWORD processId);

    // Null when the list is at its end or there is no enumerator.
    HMODULE FirstModule();
    HMODULE NextModule();
    bool GetModuleInformation(HMODULE module, MODULEINFO& information);

    // Whether either way of enumerating modules works in this process.
    static bool CanEnumerateModules();

private:
    std::unique_ptr<CModuleEnumerator> m_enumerator;
};
