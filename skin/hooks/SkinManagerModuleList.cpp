/*
 * Lists a process's modules through PSAPI.DLL when it loads, else through the tool-help snapshot
 * functions of KERNEL32. The choice and every function address are looked up once per process in
 * EnumerationSupport. CXTPSkinManagerModuleList builds the chosen enumerator in its constructor
 * and forwards each call to it. FirstModule starts a walk, and NextModule before it returns null.
 * The PSAPI enumerator reads all handles into a vector and hands them out by index; the tool-help
 * one walks a snapshot through one reused entry record.
 */
#include "skin/hooks/SkinManagerModuleList.h"

namespace {

// The record the walk functions fill is MODULEENTRY32W; its size field must
// say so.
constexpr DWORD ModuleEntrySize = 1080;
static_assert(sizeof(void*) != 8 || sizeof(MODULEENTRY32W) == ModuleEntrySize);

// A null module yields null, so lookups after a failed PSAPI.DLL load leave those function
// pointers null.
template <typename Function> Function ExportOf(HMODULE module, const char* name) {
    if (!module)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Decided once per process: the process-status library if it loads (kept
// loaded for the rest of the process), else the tool-help functions if the
// system has them.
// The functions are looked up here once, so that listing modules later never
// waits for the loader.
struct ModuleEnumerationSupport {
    HMODULE psapi = nullptr;
    bool toolHelp = false;
    CPsapiModuleEnumerator::Functions psapiFunctions;
    CToolHelpModuleEnumerator::Functions toolHelpFunctions;

    ModuleEnumerationSupport() {
        psapi = LoadLibraryA("PSAPI.DLL");
        HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
        // Tool-help is considered only when PSAPI.DLL failed to load, and it is chosen when
        // KERNEL32 exports CreateToolhelp32Snapshot.
        if (!psapi)
            toolHelp = ExportOf<FARPROC>(kernel, "CreateToolhelp32Snapshot") != nullptr;
        psapiFunctions.enumProcessModules =
            ExportOf<CPsapiModuleEnumerator::EnumProcessModulesFunction>(psapi,
                                                                         "EnumProcessModules");
        psapiFunctions.getModuleInformation =
            ExportOf<CPsapiModuleEnumerator::GetModuleInformationFunction>(psapi,
                                                                           "GetModuleInformation");
        // Looked up whichever way was chosen; the module list only ever builds the chosen
        // enumerator.
        toolHelpFunctions.createSnapshot =
            ExportOf<CToolHelpModuleEnumerator::CreateSnapshotFunction>(kernel,
                                                                        "CreateToolhelp32Snapshot");
        toolHelpFunctions.moduleFirst =
            ExportOf<CToolHelpModuleEnumerator::ModuleWalkFunction>(kernel, "Module32FirstW");
        toolHelpFunctions.moduleNext =
            ExportOf<CToolHelpModuleEnumerator::ModuleWalkFunction>(kernel, "Module32NextW");
    }
};

const ModuleEnumerationSupport& EnumerationSupport() {
    // Built once on first use, thread-safely under C++11 rules, and never rebuilt.
    static const ModuleEnumerationSupport support;
    return support;
}

} // namespace

CPsapiModuleEnumerator::CPsapiModuleEnumerator(DWORD processId, const Functions& functions)
    : CModuleEnumerator(processId), m_enumProcessModules(functions.enumProcessModules),
      m_getModuleInformation(functions.getModuleInformation) {}

bool CPsapiModuleEnumerator::ReadModules() {
    m_modules.clear();
    // Without the function the list stays empty and the walk yields nothing.
    if (!m_enumProcessModules)
        return false;
    KernelHandle process(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, m_processId));
    if (!process)
        return false;
    // First with room for one handle, to learn how many there are.
    HMODULE first = nullptr;
    DWORD needed = 0;
    // A call that fails or reports no bytes ends the read. For example, 30 modules need 240 bytes
    // where a handle is 8 bytes, and the vector gets 30 places.
    if (!m_enumProcessModules(process.Get(), &first, sizeof(first), &needed) || needed == 0)
        return false;
    m_modules.resize(needed / sizeof(HMODULE));
    DWORD filled = 0;
    if (!m_enumProcessModules(process.Get(), m_modules.data(),
                              static_cast<DWORD>(m_modules.size() * sizeof(HMODULE)), &filled)) {
        // Emptied so that NextModule returns null after a failed read.
        m_modules.clear();
        return false;
    }
    // A module loaded between the two calls is left for the next enumeration.
    if (filled / sizeof(HMODULE) < m_modules.size())
        m_modules.resize(filled / sizeof(HMODULE));
    return true;
}

HMODULE CPsapiModuleEnumerator::FirstModule() {
    // The index restarts and the list is read again, so each walk sees the modules loaded now.
    m_index = 0;
    if (!ReadModules())
        return nullptr;
    return NextModule();
}

HMODULE CPsapiModuleEnumerator::NextModule() {
    if (m_index >= m_modules.size())
        return nullptr;
    return m_modules[m_index++];
}

bool CPsapiModuleEnumerator::GetModuleInformation(HMODULE module, MODULEINFO& information) {
    if (!m_getModuleInformation)
        return false;
    // The process is opened afresh for every query.
    KernelHandle process(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, m_processId));
    if (!process)
        return false;
    return m_getModuleInformation(process.Get(), module, &information, sizeof(information)) !=
           FALSE;
}

CToolHelpModuleEnumerator::CToolHelpModuleEnumerator(DWORD processId, const Functions& functions)
    : CModuleEnumerator(processId), m_createSnapshot(functions.createSnapshot),
      m_moduleFirst(functions.moduleFirst), m_moduleNext(functions.moduleNext) {
    // The walk functions need the size set before the first call; every step reuses this same
    // record.
    m_entry.dwSize = ModuleEntrySize;
}

HMODULE CToolHelpModuleEnumerator::CurrentModule(BOOL found) const {
    // A failed step, including the end of the snapshot, gives null.
    return found ? m_entry.hModule : nullptr;
}

HMODULE CToolHelpModuleEnumerator::FirstModule() {
    if (!m_createSnapshot || !m_moduleFirst)
        return nullptr;
    // Each walk takes a new snapshot in place of the last one.
    m_snapshot.Reset(m_createSnapshot(TH32CS_SNAPMODULE, m_processId));
    if (!m_snapshot)
        return nullptr;
    return CurrentModule(m_moduleFirst(m_snapshot.Get(), &m_entry));
}

HMODULE CToolHelpModuleEnumerator::NextModule() {
    // Without a snapshot from FirstModule, the walk yields null.
    if (!m_snapshot || !m_moduleNext)
        return nullptr;
    return CurrentModule(m_moduleNext(m_snapshot.Get(), &m_entry));
}

bool CToolHelpModuleEnumerator::GetModuleInformation(HMODULE module, MODULEINFO& information) {
    if (!m_createSnapshot || !m_moduleFirst || !m_moduleNext)
        return false;
    // A snapshot of its own, so that a walk in progress keeps its place.
    FileHandle snapshot(m_createSnapshot(TH32CS_SNAPMODULE, m_processId));
    if (!snapshot)
        return false;
    MODULEENTRY32W entry{};
    entry.dwSize = ModuleEntrySize;
    for (BOOL found = m_moduleFirst(snapshot.Get(), &entry); found;
         found = m_moduleNext(snapshot.Get(), &entry)) {
        if (entry.hModule == module) {
            information.lpBaseOfDll = entry.modBaseAddr;
            information.SizeOfImage = entry.modBaseSize;
            // A snapshot entry has only base and size, so the entry point is reported as null.
            information.EntryPoint = nullptr;
            return true;
        }
    }
    return false;
}

CXTPSkinManagerModuleList::CXTPSkinManagerModuleList(DWORD processId) {
    const ModuleEnumerationSupport& support = EnumerationSupport();
    // PSAPI is preferred; with neither way, no enumerator exists and every call returns null or
    // false.
    if (support.psapi)
        m_enumerator = std::make_unique<CPsapiModuleEnumerator>(processId, support.psapiFunctions);
    else if (support.toolHelp)
        m_enumerator =
            std::make_unique<CToolHelpModuleEnumerator>(processId, support.toolHelpFunctions);
}

HMODULE CXTPSkinManagerModuleList::FirstModule() {
    return m_enumerator ? m_enumerator->FirstModule() : nullptr;
}

HMODULE CXTPSkinManagerModuleList::NextModule() {
    return m_enumerator ? m_enumerator->NextModule() : nullptr;
}

bool CXTPSkinManagerModuleList::GetModuleInformation(HMODULE module, MODULEINFO& information) {
    return m_enumerator && m_enumerator->GetModuleInformation(module, information);
}

bool CXTPSkinManagerModuleList::CanEnumerateModules() {
    const ModuleEnumerationSupport& support = EnumerationSupport();
    // Asking this also performs the once-per-process lookup.
    return support.psapi || support.toolHelp;
}
