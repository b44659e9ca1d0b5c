/*
 * Tests of the skin's API hook object, reached through GetSkinApiHook. Installing patches the
 * import tables of this program and of loaded system libraries so listed functions point at
 * Skinned* replacements, and removing puts the tables back. The skin options decide which rows of
 * the table get a real function. Most tests load the light style into a HookTestManager, install,
 * check through import-table snapshots or by reading this program's own import entries, and remove
 * before the manager goes out of scope. The AddressHandOutTest cases run with HookedSkinTest's
 * manager member and with hooks already in place, as their first assertions show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/ScopedHandle.h"
#include "skin/FileBytes.h"
#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/ThemeLibrarySentinel.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/skin/hooks/HookedSkinTest.h"
#include "tests/skin/hooks/ImportTableSnapshot.h"

namespace {

// Casts any function pointer to void* so replacements, import entries and saved real functions can
// be compared with EXPECT_EQ.
template <typename Function> void* Address(Function function) {
    return reinterpret_cast<void*>(function);
}

// Reads the address this program's executable currently imports for library!function, so the value
// follows hooks being installed or removed. Gives null when ImportEntryOf finds no such import.
void* OwnImportOf(const char* library, const char* function) {
    void** entry = ImportEntryOf(GetModuleHandleW(nullptr), library, function);
    return entry ? *entry : nullptr;
}

TEST(ApiHookInstallTest, RemovingLeavesEveryImportTableAsItWas) {
    HookTestManager manager;
    ASSERT_TRUE(manager.LoadLightStyle());
    // The baseline taken before installing; requiring more than ten entries keeps a snapshot that
    // found almost nothing from making the later equality checks pass trivially.
    const ImportTableSnapshot before = TakeImportTableSnapshot();
    ASSERT_GT(before.size(), 10u);

    GetSkinApiHook()->InstallHooks();
    const ImportTableSnapshot installed = TakeImportTableSnapshot();
    const std::vector<std::wstring> patched = ChangedModules(before, installed);
    // The program and the system's libraries that draw (comctl32 among them).
    EXPECT_GE(patched.size(), 3u);
    // The program's own import of GetSysColor must now be the replacement itself.
    EXPECT_EQ(OwnImportOf("USER32.dll", "GetSysColor"), Address(SkinnedGetSysColor));

    GetSkinApiHook()->RemoveHooks();
    const ImportTableSnapshot removed = TakeImportTableSnapshot();
    // After removal no module differs from the baseline, and the own import entry holds the
    // callable function the hook object reports for the GetSysColor slot.
    EXPECT_EQ(ChangedModules(before, removed), std::vector<std::wstring>{});
    EXPECT_EQ(OwnImportOf("USER32.dll", "GetSysColor"),
              GetSkinApiHook()->GetCallableFunction(SlotGetSysColor));
}

// A second InstallHooks must leave every import table as the first one left it, and a second
// RemoveHooks must keep the tables at the baseline.
TEST(ApiHookInstallTest, InstallingTwiceInstallsOnceAndRemovingTwiceDoesNothingMore) {
    HookTestManager manager;
    ASSERT_TRUE(manager.LoadLightStyle());
    const ImportTableSnapshot before = TakeImportTableSnapshot();
    GetSkinApiHook()->InstallHooks();
    const ImportTableSnapshot once = TakeImportTableSnapshot();
    GetSkinApiHook()->InstallHooks();
    EXPECT_EQ(ChangedModules(once, TakeImportTableSnapshot()), std::vector<std::wstring>{});
    EXPECT_TRUE(GetSkinApiHook()->IsInstalled());

    GetSkinApiHook()->RemoveHooks();
    GetSkinApiHook()->RemoveHooks();
    EXPECT_FALSE(GetSkinApiHook()->IsInstalled());
    EXPECT_EQ(ChangedModules(before, TakeImportTableSnapshot()), std::vector<std::wstring>{});
    // Removal clears the saved real function, so the slot then answers null.
    EXPECT_EQ(GetSkinApiHook()->GetRealFunction(SlotGetSysColor), nullptr);
}

TEST(ApiHookInstallTest, OptionsChooseTheRowsOfTheTable) {
    struct Case {
        int options;
        int slot;
        bool filled;
    };
    // Option 0 still fills LoadLibraryW and DefWindowProcW. SkinOptionColors adds colour rows such
    // as GetSysColor and FillRect. SkinOptionFrame adds SetScrollPos but not DeleteObject.
    // SkinOptionMetrics adds SystemParametersInfoW but not GetSysColorBrush. A row counts as
    // filled when its real function is non-null after InstallHooks.
    const Case cases[] = {
        {0, SlotLoadLibraryW, true},
        {0, SlotDefWindowProcW, true},
        {0, SlotGetSysColor, false},
        {0, SlotSetScrollPos, false},
        {0, SlotAdjustWindowRectEx, false},
        {SkinOptionColors, SlotGetSysColor, true},
        {SkinOptionColors, SlotFillRect, true},
        {SkinOptionColors, SlotSetScrollPos, false},
        {SkinOptionFrame, SlotSetScrollPos, true},
        {SkinOptionFrame, SlotDeleteObject, false},
        {SkinOptionMetrics, SlotSystemParametersInfoW, true},
        {SkinOptionMetrics, SlotGetSysColorBrush, false},
    };
    HookTestManager manager;
    ASSERT_TRUE(manager.LoadLightStyle());
    for (const Case& test : cases) {
        // The options are set before each install so the install sees them. Removing at the end of
        // each case lets the next case start from an unhooked table.
        manager.SetSkinOptions(test.options);
        GetSkinApiHook()->InstallHooks();
        EXPECT_EQ(GetSkinApiHook()->GetRealFunction(test.slot) != nullptr, test.filled)
            << "options " << test.options << " slot " << test.slot;
        GetSkinApiHook()->RemoveHooks();
    }
}

TEST(ApiHookInstallTest, FindHookComparesNamesWithoutCaseAndRealFunctionStopsAt40) {
    HookTestManager manager;
    ASSERT_TRUE(manager.LoadLightStyle());
    GetSkinApiHook()->InstallHooks();
    // Lower-case library and function names still find the USER32 GetSysColor entry, whose
    // replacement is SkinnedGetSysColor.
    CXTPSkinManagerApiFunction* found = GetSkinApiHook()->FindHook("user32.dll", "getsyscolor");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetReplacement(), Address(SkinnedGetSysColor));
    EXPECT_EQ(GetSkinApiHook()->FindHook("USER32.DLL", "GetSysColorX"), nullptr);
    // Adding a hook for a slot and function already in the table returns null instead of a second
    // entry.
    EXPECT_EQ(GetSkinApiHook()->AddHook(SlotGetSysColor, "USER32.DLL", "GetSysColor",
                                        Address(SkinnedGetSysColor)),
              nullptr);
    // Slot numbers 41 and -1 both give null.
    EXPECT_EQ(GetSkinApiHook()->GetRealFunction(41), nullptr);
    EXPECT_EQ(GetSkinApiHook()->GetRealFunction(-1), nullptr);
    // The theme library's functions are entered but patch nothing.
    EXPECT_EQ(GetSkinApiHook()->GetRealFunction(SlotOpenThemeData), nullptr);
    EXPECT_NE(GetSkinApiHook()->FindHook("UXTHEME.DLL", "OpenThemeData"), nullptr);
    GetSkinApiHook()->RemoveHooks();
}

class AddressHandOutTest : public HookedSkinTest {};

// With GetProcAddress routed to SkinnedGetProcAddress, only a replaced function of a hooked module
// comes back as the replacement. Ordinals, the real theme library and unreplaced user32 functions
// get what the real GetProcAddress gives. The theme-library sentinel handle yields
// SkinnedOpenThemeData for a replaced function and null for any other.
TEST_F(AddressHandOutTest, GetProcAddressAnswersByModuleAndName) {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    HMODULE theme = LoadLibraryW(L"uxtheme.dll");
    ASSERT_NE(theme, nullptr);
    // Expected values are taken from the slot's real GetProcAddress, so they never pass through
    // the replacement.
    const auto realGetProcAddress = Real<decltype(&GetProcAddress)>(SlotGetProcAddress);
    ASSERT_NE(realGetProcAddress, nullptr);
    // The table below calls GetProcAddress through this program's own import
    // table, which now holds the replacement.
    ASSERT_EQ(OwnImportOf("KERNEL32.dll", "GetProcAddress"), Address(SkinnedGetProcAddress));

    struct Case {
        const char* what;
        HMODULE module;
        const char* name;
        void* expected;
    };
    const Case cases[] = {
        {"ordinal", user, MAKEINTRESOURCEA(1),
         Address(realGetProcAddress(user, MAKEINTRESOURCEA(1)))},
        {"real theme library", theme, "OpenThemeData",
         Address(realGetProcAddress(theme, "OpenThemeData"))},
        {"sentinel", ThemeLibrarySentinel(), "OpenThemeData", Address(SkinnedOpenThemeData)},
        {"sentinel, unreplaced function", ThemeLibrarySentinel(), "DrawThemeText", nullptr},
        {"user32 GetSysColor", user, "GetSysColor", Address(SkinnedGetSysColor)},
        {"user32 unreplaced", user, "GetWindowTextW",
         Address(realGetProcAddress(user, "GetWindowTextW"))},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Address(GetProcAddress(test.module, test.name)), test.expected) << test.what;
    // The real library's OpenThemeData differs from the skin's, so the sentinel case cannot pass
    // by coincidence.
    EXPECT_NE(Address(realGetProcAddress(theme, "OpenThemeData")), Address(SkinnedOpenThemeData));
    FreeLibrary(theme);
}

// While colours are skinned, GetModuleHandleA returns the theme-library sentinel for any spelling
// of the name, while GetModuleHandleW still returns the loaded library. Options without
// SkinOptionColors make GetModuleHandleA return the real handle again, and user32 is unaffected
// either way.
TEST_F(AddressHandOutTest, ThemeLibraryHandleIsTheSentinelOnlyWithSkinnedColors) {
    HMODULE theme = LoadLibraryW(L"uxtheme.dll");
    ASSERT_NE(theme, nullptr);
    for (const char* name : {"UxTheme.dll", "UXTHEME.DLL", "uxtheme.dll"})
        EXPECT_EQ(GetModuleHandleA(name), ThemeLibrarySentinel()) << name;
    EXPECT_EQ(GetModuleHandleW(L"UxTheme.dll"), theme);
    manager.SetSkinOptions(SkinOptionMetrics | SkinOptionFrame);
    EXPECT_EQ(GetModuleHandleA("UxTheme.dll"), theme);
    EXPECT_EQ(GetModuleHandleA("USER32.DLL"), GetModuleHandleW(L"user32.dll"));
    FreeLibrary(theme);
}

// A library loaded after installation has its imports patched too, so its GetSysColor import is
// the replacement and ProbeSysColor answers with the skin's colour. After RemoveHooks the same
// probe gives the system colour, so removal also restores libraries loaded later.
TEST_F(AddressHandOutTest, LibraryLoadedLaterCallsTheSkin) {
    ModuleHandle probe(LoadLibraryW((TestProgramFolder() + L"hook_probe.dll").c_str()));
    ASSERT_TRUE(probe);
    const auto probeSysColor = reinterpret_cast<DWORD (*)(int)>(
        reinterpret_cast<void*>(GetProcAddress(probe.Get(), "ProbeSysColor")));
    ASSERT_NE(probeSysColor, nullptr);
    EXPECT_EQ(*ImportEntryOf(probe.Get(), "USER32.dll", "GetSysColor"),
              Address(SkinnedGetSysColor));
    // Inverting the colours and reloading the metrics makes the skin's COLOR_WINDOW differ from
    // the system's, so the two expectations below can tell the sources apart.
    manager.Fixture().AddColorFilter([](COLORREF& color) { color ^= 0x00FFFFFF; });
    manager.GetMetrics()->ReloadMetrics();
    const auto realGetSysColor = Real<decltype(&GetSysColor)>(SlotGetSysColor);
    EXPECT_EQ(probeSysColor(COLOR_WINDOW), manager.GetMetrics()->GetColor(COLOR_WINDOW));
    EXPECT_NE(probeSysColor(COLOR_WINDOW), realGetSysColor(COLOR_WINDOW));

    GetSkinApiHook()->RemoveHooks();
    EXPECT_EQ(probeSysColor(COLOR_WINDOW), realGetSysColor(COLOR_WINDOW));
}

// A module mapped with LOAD_LIBRARY_AS_DATAFILE must stay byte for byte as it is on disk, which a
// patched import table would break. After FreeLibrary it must not be found as a loaded module.
TEST_F(AddressHandOutTest, DataFileModuleIsLeftUnpatched) {
    const std::wstring path = TestProgramFolder() + L"hook_data_probe.dll";
    HMODULE mapped = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(mapped, nullptr);
    std::vector<BYTE> bytes;
    ASSERT_TRUE(ReadFileBytes(path.c_str(), bytes));
    // Keeps an empty or truncated read from turning the comparison below into a trivial pass.
    ASSERT_GT(bytes.size(), 1024u);
    // A data file is mapped as it lies on disk; its handle is tagged in its low bits.
    const auto* view =
        reinterpret_cast<const char*>(reinterpret_cast<ULONG_PTR>(mapped) & ~ULONG_PTR{3});
    EXPECT_EQ(std::memcmp(view, bytes.data(), bytes.size()), 0);
    FreeLibrary(mapped);
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
}

LRESULT CALLBACK UnusedProcedure(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// A class registered through the hooked RegisterClassW with the hooked DefWindowProcW as its
// procedure is stored with some other procedure. Windows of that class therefore still work after
// the hooks are removed. A class with its own procedure keeps that procedure unchanged.
TEST(ClassRegistrationTest, ClassWithTheHookedDefaultProcedureWorksAfterRemoval) {
    HookTestManager manager;
    ASSERT_TRUE(manager.LoadLightStyle());
    GetSkinApiHook()->InstallHooks();
    // As a module of the process takes them, through its import table.
    const auto registerClass =
        reinterpret_cast<decltype(&RegisterClassW)>(OwnImportOf("USER32.dll", "RegisterClassW"));
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc =
        reinterpret_cast<WNDPROC>(OwnImportOf("USER32.dll", "DefWindowProcW"));
    // Without this the test would register an ordinary procedure and prove nothing.
    ASSERT_EQ(Address(windowClass.lpfnWndProc), Address(SkinnedDefWindowProcW));
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HookedDefaultProcedureClass";
    ASSERT_NE(registerClass(&windowClass), 0);
    windowClass.lpfnWndProc = UnusedProcedure;
    windowClass.lpszClassName = L"OwnProcedureClass";
    ASSERT_NE(registerClass(&windowClass), 0);

    WNDCLASSW registered{};
    ASSERT_TRUE(GetClassInfoW(windowClass.hInstance, L"HookedDefaultProcedureClass", &registered));
    // What the system stored is not the replacement, while the class with its own procedure is
    // stored as given.
    EXPECT_NE(Address(registered.lpfnWndProc), Address(SkinnedDefWindowProcW));
    ASSERT_TRUE(GetClassInfoW(windowClass.hInstance, L"OwnProcedureClass", &registered));
    EXPECT_EQ(Address(registered.lpfnWndProc), Address(UnusedProcedure));
    GetSkinApiHook()->RemoveHooks();

    // The window is created only after RemoveHooks and must still set and read its text through
    // its class's procedure.
    HWND window = CreateWindowExW(0, L"HookedDefaultProcedureClass", L"before", WS_OVERLAPPED, 0, 0,
                                  50, 50, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SetWindowTextW(window, L"after removal"));
    wchar_t text[32] = L"";
    GetWindowTextW(window, text, 32);
    EXPECT_STREQ(text, L"after removal");
    EXPECT_TRUE(DestroyWindow(window));
    UnregisterClassW(L"HookedDefaultProcedureClass", windowClass.hInstance);
    UnregisterClassW(L"OwnProcedureClass", windowClass.hInstance);
}

// Filled in by the new thread: the manager's hooked thread ids as they stand when the start
// routine begins, and the thread's own id.
struct ThreadRecord {
    std::vector<DWORD> hookedBeforeStart;
    DWORD threadId = 0;
};

// The parameter points at a pair of the manager and the record. Exit code 7 lets the test confirm
// this routine really ran.
DWORD WINAPI RecordThread(LPVOID parameter) {
    auto* record = static_cast<std::pair<HookTestManager*, ThreadRecord*>*>(parameter);
    record->second->hookedBeforeStart = record->first->HookedThreads();
    record->second->threadId = GetCurrentThreadId();
    return 7;
}

// A thread created through the hooked CreateThread is already hooked when its start routine runs
// only if the manager is enabled and set to skin new threads. Turning off either one leaves the
// thread out of HookedThreads.
TEST(ThreadCreationTest, NewThreadsGetTheCreationHookBeforeTheirStartRoutine) {
    struct Case {
        const char* what;
        bool enabled;
        bool skinningNewThreads;
        bool hooked;
    };
    const Case cases[] = {
        {"enabled and skinning threads", true, true, true},
        {"threads not skinned", true, false, false},
        {"manager not enabled", false, true, false},
    };
    for (const Case& test : cases) {
        HookTestManager manager;
        ASSERT_TRUE(manager.LoadLightStyle());
        GetSkinApiHook()->InstallHooks();
        manager.SetEnabled(test.enabled);
        manager.SetAutoApplyNewThreads(test.skinningNewThreads);
        ThreadRecord record;
        // The pair lives on this iteration's stack; the wait below keeps it alive until the thread
        // has finished with it.
        std::pair<HookTestManager*, ThreadRecord*> parameter{&manager, &record};
        // Read from the import table at each call: the compiler may keep an
        // imported function's address from before the hooks went in.
        const auto createThread =
            reinterpret_cast<decltype(&CreateThread)>(OwnImportOf("KERNEL32.dll", "CreateThread"));
        KernelHandle thread(createThread(nullptr, 0, RecordThread, &parameter, 0, nullptr));
        ASSERT_TRUE(thread) << test.what;
        // Waits at most ten seconds, so a hung thread fails the case instead of blocking the run.
        ASSERT_EQ(WaitForSingleObject(thread.Get(), 10000), WAIT_OBJECT_0) << test.what;
        DWORD exitCode = 0;
        GetExitCodeThread(thread.Get(), &exitCode);
        EXPECT_EQ(exitCode, 7u) << test.what;
        // Other threads of the process may have been started meanwhile.
        const bool hooked =
            std::find(record.hookedBeforeStart.begin(), record.hookedBeforeStart.end(),
                      record.threadId) != record.hookedBeforeStart.end();
        EXPECT_EQ(hooked, test.hooked) << test.what;
        GetSkinApiHook()->RemoveHooks();
    }
}

} // namespace
