// The replaced loader functions: libraries loaded later get the replacements
// too, the theme library's functions are handed out as replacements, and new
// threads get the skin's window-creation hook.

#include <cstring>
#include <new>

#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinApiHookServices.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "skin/hooks/ThemeLibrarySentinel.h"

namespace {

bool IsThemeLibraryName(const char* name) {
    return _stricmp(name, "UxTheme.dll") == 0;
}

template <typename Function> Function Real(int slot) {
    return GetSkinApiHook()->CallableFunction<Function>(slot);
}

// Reports each load, with the flags of the Ex forms and 0 for the plain ones, and returns the
// platform's result unchanged, null included.
HMODULE AfterLoad(HMODULE module, DWORD flags) {
    GetSkinApiHook()->OnLibraryLoaded(module, flags);
    return module;
}

// The caller's start routine and its parameter, handed to the new thread.
struct ThreadStart {
    LPTHREAD_START_ROUTINE startRoutine;
    LPVOID parameter;
};

DWORD WINAPI StartSkinnedThread(LPVOID parameter) {
    // The record is copied and then freed before the caller's routine runs, because the new thread
    // owns it once started.
    const ThreadStart start = *static_cast<ThreadStart*>(parameter);
    delete static_cast<ThreadStart*>(parameter);
    // The thread is enabled for the skin whenever a manager exists; the caller's routine then
    // runs, and its return value becomes the thread's exit code.
    if (SkinApiHookServices* manager = GetSkinApiHook()->GetSkinManager())
        manager->EnableCurrentThread();
    return start.startRoutine(start.parameter);
}

} // namespace

SkinApiHookServices* EnabledSkinManager() {
    SkinApiHookServices* manager = GetSkinApiHook()->GetSkinManager();
    return manager && manager->IsEnabled() ? manager : nullptr;
}

HMODULE WINAPI SkinnedLoadLibraryA(LPCSTR fileName) {
    return AfterLoad(Real<decltype(&LoadLibraryA)>(SlotLoadLibraryA)(fileName), 0);
}

HMODULE WINAPI SkinnedLoadLibraryW(LPCWSTR fileName) {
    return AfterLoad(Real<decltype(&LoadLibraryW)>(SlotLoadLibraryW)(fileName), 0);
}

HMODULE WINAPI SkinnedLoadLibraryExA(LPCSTR fileName, HANDLE file, DWORD flags) {
    return AfterLoad(Real<decltype(&LoadLibraryExA)>(SlotLoadLibraryExA)(fileName, file, flags),
                     flags);
}

HMODULE WINAPI SkinnedLoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags) {
    return AfterLoad(Real<decltype(&LoadLibraryExW)>(SlotLoadLibraryExW)(fileName, file, flags),
                     flags);
}

FARPROC WINAPI SkinnedGetProcAddress(HMODULE module, LPCSTR name) {
    const auto realGetProcAddress = Real<decltype(&GetProcAddress)>(SlotGetProcAddress);
    // Below 0xFFFF the name is an ordinal.
    if (reinterpret_cast<ULONG_PTR>(name) < 0xFFFF)
        return realGetProcAddress(module, name);
    // The sentinel module stands for the theme library, so a lookup on it searches the table under
    // the theme library's name without asking for a file name.
    char moduleName[MAX_PATH] = "UXTHEME.DLL";
    if (module != ThemeLibrarySentinel()) {
        char path[MAX_PATH] = "";
        GetModuleFileNameA(module, path, MAX_PATH);
        const char* lastSlash = std::strrchr(path, '\\');
        // Only the file name after the last backslash is matched against the table; a path without
        // a backslash is used whole.
        std::strcpy(moduleName, lastSlash ? lastSlash + 1 : path);
        // The real theme library keeps its real functions.
        if (IsThemeLibraryName(moduleName))
            return realGetProcAddress(module, name);
    }
    // For example, GetProcAddress on the sentinel for OpenThemeData finds the theme row and
    // returns SkinnedOpenThemeData; names not in the table go to the platform.
    if (CXTPSkinManagerApiFunction* function = GetSkinApiHook()->FindHook(moduleName, name))
        return reinterpret_cast<FARPROC>(function->GetReplacement());
    return realGetProcAddress(module, name);
}

HMODULE WINAPI SkinnedGetModuleHandleA(LPCSTR moduleName) {
    SkinApiHookServices* manager = GetSkinApiHook()->GetSkinManager();
    // The sentinel is handed out only while the Colors option is set, whether or not the manager
    // is enabled.
    if (moduleName && IsThemeLibraryName(moduleName) && manager &&
        (manager->GetSkinOptions() & SkinOptionColors))
        return ThemeLibrarySentinel();
    return Real<decltype(&GetModuleHandleA)>(SlotGetModuleHandleA)(moduleName);
}

HANDLE WINAPI SkinnedCreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize,
                                  LPTHREAD_START_ROUTINE startRoutine, LPVOID parameter,
                                  DWORD flags, LPDWORD threadId) {
    const auto realCreateThread = Real<decltype(&CreateThread)>(SlotCreateThread);
    SkinApiHookServices* manager = EnabledSkinManager();
    // No enabled manager, automatic application turned off, or no start routine leaves thread
    // creation untouched.
    if (!manager || !manager->GetAutoApplyNewThreads() || !startRoutine)
        return realCreateThread(attributes, stackSize, startRoutine, parameter, flags, threadId);
    // If the record cannot be allocated, the thread still starts, only without the skin.
    auto* start = new (std::nothrow) ThreadStart{startRoutine, parameter};
    if (!start)
        return realCreateThread(attributes, stackSize, startRoutine, parameter, flags, threadId);
    HANDLE thread =
        realCreateThread(attributes, stackSize, StartSkinnedThread, start, flags, threadId);
    // When the thread could not be created, nothing else will free the record, so it is freed
    // here.
    if (!thread)
        delete start;
    return thread;
}
