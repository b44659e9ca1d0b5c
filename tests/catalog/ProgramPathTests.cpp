#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "catalog/ProgramFile.h"

namespace {

struct ExtractCase {
    const wchar_t* commandLine;
    const wchar_t* expected;
};

class ExtractProgramPathTest : public testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractProgramPathTest, FindsProgramInCommandLine) {
    EXPECT_EQ(ExtractProgramPath(GetParam().commandLine), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractProgramPathTest,
    testing::Values(ExtractCase{L"C:\\Program Files\\Tool\\tool.exe -service",
                                L"C:\\Program Files\\Tool\\tool.exe"},
                    ExtractCase{L"\"C:\\Program Files\\Tool\\tool.exe\" -run",
                                L"C:\\Program Files\\Tool\\tool.exe"},
                    ExtractCase{L"\"C:\\Program Files\\Tool\\tool.exe -run",
                                L"C:\\Program Files\\Tool\\tool.exe -run"},
                    ExtractCase{L"\"\"", L""}, ExtractCase{L"\"", L""},
                    ExtractCase{L"C:\\TOOL.EXE", L"C:\\TOOL.EXE"},
                    ExtractCase{L"C:\\my.exec\\tool.exe", L"C:\\my.exe"},
                    ExtractCase{L"C:\\drivers\\x.SYS -a", L"C:\\drivers\\x.SYS"},
                    ExtractCase{L"C:\\x.sys\\tool.exe",
                                L"C:\\x.sys\\tool.exe"}, // .exe wins over an earlier .sys
                    ExtractCase{L"C:\\bin\\tool.com", L""}, ExtractCase{L"tool", L""},
                    ExtractCase{L"", L""}));

TEST(ExtractProgramPath, NullCommandLineGivesEmptyPath) {
    EXPECT_EQ(ExtractProgramPath(nullptr), L"");
}

TEST(ExtractProgramPath, OverlongCommandLineIsCutToTheBufferBound) {
    const std::wstring quoted = L"\"" + std::wstring(40000, L'a');
    EXPECT_EQ(ExtractProgramPath(quoted.c_str()).size(), TextBufferLength - 2u);
    const std::wstring lateExtension = std::wstring(40000, L'a') + L".exe";
    EXPECT_EQ(ExtractProgramPath(lateExtension.c_str()), L"");
}

std::wstring WindowsDirectory() {
    wchar_t buffer[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH);
    return std::wstring(buffer, length);
}

struct ResolveCase {
    const wchar_t* imagePath;
    bool onWindowsDirectory; // the expected path follows the Windows directory
    const wchar_t* expected;
};

class ResolveProgramPathTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveProgramPathTest, GivesFullProgramPath) {
    const ResolveCase& test = GetParam();
    const std::wstring expected =
        test.onWindowsDirectory ? WindowsDirectory() + test.expected : test.expected;
    EXPECT_EQ(ResolveProgramPath(test.imagePath), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveProgramPathTest,
    testing::Values(ResolveCase{L"%SystemRoot%\\System32\\svchost.exe -k netsvcs", true,
                                L"\\System32\\svchost.exe"},
                    ResolveCase{L"system32\\drivers\\x.sys", true, L"\\system32\\drivers\\x.sys"},
                    ResolveCase{L"System32\\spoolsv.exe", true, L"\\System32\\spoolsv.exe"},
                    ResolveCase{L"C:\\x.sys", false, L"C:\\x.sys"},
                    ResolveCase{L"s:\\x.sys", false, L"s:\\x.sys"},
                    ResolveCase{L"\\SystemRoot\\System32\\x.exe", true, L"\\System32\\x.exe"},
                    ResolveCase{L"\\systemroot\\system32\\x.exe -a", true, L"\\system32\\x.exe"},
                    ResolveCase{L"\\??\\C:\\x.exe", false, L"C:\\x.exe"},
                    ResolveCase{L"\\??\\system32\\x.exe", false, L""},
                    ResolveCase{L"\\\\server\\share\\x.exe", false, L"\\\\server\\share\\x.exe"},
                    ResolveCase{L"\"C:\\Program Files\\Tool\\tool.exe\" -run", false,
                                L"C:\\Program Files\\Tool\\tool.exe"},
                    ResolveCase{L"C:\\bin\\tool.com", false, L""}, ResolveCase{L"", false, L""}));

// A rooted path lies on the Windows directory's drive, and stays there even
// when its first folder starts with an s.
TEST(ResolveProgramPath, RootedPathLiesOnWindowsDrive) {
    const std::wstring drive = WindowsDirectory().substr(0, 2);
    EXPECT_EQ(ResolveProgramPath(L"\\Program Files\\Tool\\tool.exe"),
              drive + L"\\Program Files\\Tool\\tool.exe");
    EXPECT_EQ(ResolveProgramPath(L"\\SystemRootless\\x.exe"), drive + L"\\SystemRootless\\x.exe");
}

TEST(ResolveProgramPath, ExpansionBeyondTheBufferGivesNoPath) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"CATALOG_LONG", std::wstring(20000, L'a').c_str()));
    EXPECT_EQ(ResolveProgramPath(L"C:\\%CATALOG_LONG%%CATALOG_LONG%\\x.exe"), L"");
    EXPECT_EQ(ResolveProgramPath(L"C:\\%CATALOG_LONG%\\x.exe"),
              L"C:\\" + std::wstring(20000, L'a') + L"\\x.exe");
}

TEST(ResolveProgramPath, NullImagePathGivesNoPath) {
    EXPECT_EQ(ResolveProgramPath(nullptr), L"");
}

} // namespace
