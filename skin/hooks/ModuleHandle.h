#pragma once

#include <windows.h>

// A module through which optional platform functions are reached: taken from
// the loaded modules when it is there, loaded otherwise, and freed on release
// only when it was loaded here.
class CXTPModuleHandle {
public:
    enum class Origin { None, Found = 1, Loaded = 2 };

    CXTPModuleHandle() = default;
    explicit CXTPModuleHandle(const wchar_t* moduleName) { Init(moduleName); }
    ~CXTPModuleHandle() { Release(); }
    CXTPModuleHandle(const CXTPModuleHandle&) = delete;
    CXTPModuleHandle& operator=(const CXTPModuleHandle&) = delete;

    bool Init(const wchar_t* moduleName);
    void Release();

    HMODULE GetHandle() const { return m_module; }
    Origin GetOrigin() const { return m_origin; }

    // The module's version from its DllGetVersion export, major number in the
    // high word and minor in the low word; 0 when it has no such export.
    DWORD GetModuleVersion();

    // The export of that name; none when it is missing or, with a minimum
    // version, when the module is older.
    FARPROC GetProcAddress(const char* name, DWORD minimumVersion = 0);
    template <typename Function> Function GetFunction(const char* name, DWORD minimumVersion = 0) {
        return reinterpret_cast<Function>(
            reinterpret_cast<void*>(GetProcAddress(name, minimumVersion)));
    }

private:
    HMODULE m_module = nullptr;
    Origin m_origin = Origin::None;
    DWORD m_version = 0;
    bool m_versionRead = false;
};
