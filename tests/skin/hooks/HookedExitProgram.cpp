// Ends with the hooks installed, a skinned library loaded and a window open:
// the process must still end with exit code 0, its hook removing itself
// during the runtime's own clean-up.
#include <windows.h>

#include <cstdio>
#include <string>

#include "skin/hooks/SkinManagerApiHook.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/skin/hooks/HookTestManager.h"

int main() {
    // Never destroyed: the hooks stay installed until the process ends.
    auto* manager = new HookTestManager;
    if (!manager->LoadLightStyle())
        return 2;
    GetSkinApiHook()->InstallHooks();
    HMODULE probe = LoadLibraryW((TestProgramFolder() + L"hook_probe.dll").c_str());
    const auto probeSysColor = reinterpret_cast<DWORD (*)(int)>(
        reinterpret_cast<void*>(GetProcAddress(probe, "ProbeSysColor")));
    if (!probeSysColor || probeSysColor(COLOR_BTNFACE) != GetSysColor(COLOR_BTNFACE))
        return 3;
    HWND window = CreateWindowExW(0, L"STATIC", L"open at exit", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    if (!window)
        return 4;
    std::printf("hooks installed at exit: %d\n", GetSkinApiHook()->IsInstalled() ? 1 : 0);
    return GetSkinApiHook()->IsInstalled() ? 0 : 1;
}
