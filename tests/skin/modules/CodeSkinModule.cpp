// A skin module that carries code: if its entry point ever runs, it leaves
// a mark in the loading process's environment.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        SetEnvironmentVariableW(L"TALVO_SKIN_MODULE_RAN", L"1");
    return TRUE;
}
