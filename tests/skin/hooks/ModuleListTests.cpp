/*
 * Tests module enumeration and module handles. The process-status and tool-help enumerators, each
 * built from functions looked up at run time, must list the same modules and report the same image
 * of user32.dll, and a process that cannot be opened yields nothing. CXTPModuleHandle must free a
 * library only when it loaded it itself, and its versioned GetProcAddress returns null when the
 * required version exceeds the module's.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "skin/hooks/ModuleHandle.h"
#include "skin/hooks/SkinManagerModuleList.h"
#include "tests/skin/SkinTestFiles.h"

namespace {

// Stops after 1000 modules so an enumerator that never ends cannot hang the test.
std::set<HMODULE> ModulesOf(CModuleEnumerator& enumerator) {
    std::set<HMODULE> modules;
    for (HMODULE module = enumerator.FirstModule(); module && modules.size() < 1000;
         module = enumerator.NextModule())
        modules.insert(module);
    return modules;
}

// The functions come from a psapi.dll already in the process; a missing export leaves a null
// member.
CPsapiModuleEnumerator::Functions PsapiFunctions(HMODULE psapi) {
    return {reinterpret_cast<CPsapiModuleEnumerator::EnumProcessModulesFunction>(
                reinterpret_cast<void*>(GetProcAddress(psapi, "EnumProcessModules"))),
            reinterpret_cast<CPsapiModuleEnumerator::GetModuleInformationFunction>(
                reinterpret_cast<void*>(GetProcAddress(psapi, "GetModuleInformation")))};
}

// The wide-character walk functions are taken from kernel32.dll.
CToolHelpModuleEnumerator::Functions ToolHelpFunctions() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return {reinterpret_cast<CToolHelpModuleEnumerator::CreateSnapshotFunction>(
                reinterpret_cast<void*>(GetProcAddress(kernel, "CreateToolhelp32Snapshot"))),
            reinterpret_cast<CToolHelpModuleEnumerator::ModuleWalkFunction>(
                reinterpret_cast<void*>(GetProcAddress(kernel, "Module32FirstW"))),
            reinterpret_cast<CToolHelpModuleEnumerator::ModuleWalkFunction>(
                reinterpret_cast<void*>(GetProcAddress(kernel, "Module32NextW")))};
}

TEST(ModuleListTest, BothEnumeratorsListTheSameModules) {
    // Precondition for the rest of the test: some route for listing modules is available.
    ASSERT_TRUE(CXTPSkinManagerModuleList::CanEnumerateModules());
    HMODULE psapi = GetModuleHandleW(L"psapi.dll");
    ASSERT_NE(psapi, nullptr);
    CPsapiModuleEnumerator processStatus(GetCurrentProcessId(), PsapiFunctions(psapi));
    CToolHelpModuleEnumerator toolHelp(GetCurrentProcessId(), ToolHelpFunctions());
    const std::set<HMODULE> fromProcessStatus = ModulesOf(processStatus);
    const std::set<HMODULE> fromToolHelp = ModulesOf(toolHelp);
    // Sets ignore order, so only which modules appear is compared.
    EXPECT_EQ(fromProcessStatus, fromToolHelp);
    for (const wchar_t* name : {L"kernel32.dll", L"user32.dll", L"ntdll.dll"})
        EXPECT_EQ(fromProcessStatus.count(GetModuleHandleW(name)), 1u) << name;
    // The executable itself must be listed too.
    EXPECT_EQ(fromProcessStatus.count(GetModuleHandleW(nullptr)), 1u);

    HMODULE user = GetModuleHandleW(L"user32.dll");
    MODULEINFO fromPsapi{};
    MODULEINFO fromSnapshot{};
    ASSERT_TRUE(processStatus.GetModuleInformation(user, fromPsapi));
    ASSERT_TRUE(toolHelp.GetModuleInformation(user, fromSnapshot));
    EXPECT_EQ(fromPsapi.lpBaseOfDll, user);
    EXPECT_EQ(fromSnapshot.lpBaseOfDll, user);
    // Both routes give the same size for user32.dll, which must be larger than one 4096-byte page.
    EXPECT_EQ(fromPsapi.SizeOfImage, fromSnapshot.SizeOfImage);
    EXPECT_GT(fromPsapi.SizeOfImage, 4096u);
}

TEST(ModuleListTest, ListOfAnotherProcessThatCannotBeOpenedIsEmpty) {
    // This id is expected not to name a process that can be opened, so both the list and the
    // information lookup come back empty.
    CXTPSkinManagerModuleList modules(0xFFFFFFF0);
    EXPECT_EQ(modules.FirstModule(), nullptr);
    MODULEINFO information{};
    EXPECT_FALSE(modules.GetModuleInformation(GetModuleHandleW(nullptr), information));
}

TEST(ModuleHandleTest, FreesOnlyWhatItLoaded) {
    {
        // user32.dll is already loaded, so the handle only finds it and must leave it loaded at
        // scope end.
        CXTPModuleHandle user(L"user32.dll");
        EXPECT_EQ(user.GetOrigin(), CXTPModuleHandle::Origin::Found);
        EXPECT_NE(user.GetProcAddress("GetSysColor"), nullptr);
    }
    EXPECT_NE(GetModuleHandleW(L"user32.dll"), nullptr);

    const std::wstring probe = TestProgramFolder() + L"hook_probe.dll";
    // Precondition: the probe is not yet loaded, so the handle below has to load it, and its
    // destructor has to free it.
    ASSERT_EQ(GetModuleHandleW(probe.c_str()), nullptr);
    {
        CXTPModuleHandle loaded(probe.c_str());
        EXPECT_EQ(loaded.GetOrigin(), CXTPModuleHandle::Origin::Loaded);
        EXPECT_NE(loaded.GetHandle(), nullptr);
        EXPECT_NE(loaded.GetProcAddress("ProbeSysColor"), nullptr);
    }
    EXPECT_EQ(GetModuleHandleW(probe.c_str()), nullptr);
}

TEST(ModuleHandleTest, VersionComesFromDllGetVersion) {
    CXTPModuleHandle commonControls(L"comctl32.dll");
    const DWORD version = commonControls.GetModuleVersion();
    EXPECT_GE(HIWORD(version), 5u);
    EXPECT_NE(commonControls.GetProcAddress("InitCommonControlsEx", version), nullptr);
    // Requiring one more than the module's own version makes the lookup return null.
    EXPECT_EQ(commonControls.GetProcAddress("InitCommonControlsEx", version + 1), nullptr);
    CXTPModuleHandle kernel(L"kernel32.dll");
    // kernel32.dll reports version 0, so a nonzero requirement such as 0x40000 returns null while
    // a lookup without one finds the function.
    EXPECT_EQ(kernel.GetModuleVersion(), 0u);
    EXPECT_EQ(kernel.GetProcAddress("GetTickCount", 0x40000), nullptr);
    EXPECT_NE(kernel.GetProcAddress("GetTickCount"), nullptr);
}

} // namespace
