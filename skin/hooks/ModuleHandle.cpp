/*
 * Implements CXTPModuleHandle. Init prefers a module that is already loaded and loads it only when
 * absent, recording which happened so that Release frees only what Init loaded. The version is
 * read once from DllGetVersion and cached until Release.
 */
#include "skin/hooks/ModuleHandle.h"

namespace {

// DLLVERSIONINFO as DllGetVersion fills it.
struct DllVersionInfo {
    DWORD size;
    DWORD majorVersion;
    DWORD minorVersion;
    DWORD buildNumber;
    DWORD platformId;
};
static_assert(sizeof(DllVersionInfo) == 20);

using DllGetVersionFunction = HRESULT(CALLBACK*)(DllVersionInfo*);

} // namespace

bool CXTPModuleHandle::Init(const wchar_t* moduleName) {
    // Releasing first lets Init be called again without keeping a library it loaded earlier.
    Release();
    m_module = GetModuleHandleW(moduleName);
    if (m_module) {
        m_origin = Origin::Found;
        return true;
    }
    m_module = LoadLibraryW(moduleName);
    if (m_module)
        m_origin = Origin::Loaded;
    return m_module != nullptr;
}

void CXTPModuleHandle::Release() {
    if (m_module && m_origin == Origin::Loaded)
        FreeLibrary(m_module);
    m_module = nullptr;
    m_origin = Origin::None;
    m_version = 0;
    m_versionRead = false;
}

DWORD CXTPModuleHandle::GetModuleVersion() {
    if (m_versionRead)
        return m_version;
    // Marked as read before the lookup, so a module without DllGetVersion is not asked again and
    // keeps version 0.
    m_versionRead = true;
    if (!m_module)
        return 0;
    const auto getVersion = reinterpret_cast<DllGetVersionFunction>(
        reinterpret_cast<void*>(::GetProcAddress(m_module, "DllGetVersion")));
    DllVersionInfo info{};
    info.size = sizeof(info);
    if (getVersion && SUCCEEDED(getVersion(&info)))
        m_version = MAKELONG(info.minorVersion, info.majorVersion);
    return m_version;
}

FARPROC CXTPModuleHandle::GetProcAddress(const char* name, DWORD minimumVersion) {
    if (!m_module)
        return nullptr;
    if (minimumVersion != 0 && GetModuleVersion() < minimumVersion)
        return nullptr;
    return ::GetProcAddress(m_module, name);
}
