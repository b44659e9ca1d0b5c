#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "catalog/ProgramFile.h"
#include "tests/catalog/FixturePrograms.h"

namespace {

TEST(GetProgramFolderFile, NamesAFileBesideTheRunningProgram) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring selfPath(self, length);
    const std::wstring folder = selfPath.substr(0, selfPath.rfind(L'\\') + 1);

    EXPECT_EQ(GetProgramFolderFile(CompanyPresentProgram), folder + CompanyPresentProgram);
    EXPECT_EQ(GetProgramFolderFile(L"no-such-file.html"), L"");
    EXPECT_EQ(GetProgramFolderFile(L"no-such-folder\\home.html"), L"");
}

TEST(FileExists, FindsFilesAndFoldersAndTakesEmptyPathAsPresent) {
    EXPECT_EQ(FileExists(FixtureProgramPath(CompanyPresentProgram).c_str()), 1);
    EXPECT_EQ(FileExists(L"C:\\windows\\system32"), 1);
    EXPECT_EQ(FileExists(L""), 1);
    EXPECT_EQ(FileExists(L"C:\\no-such-folder\\tool.exe"), 0);
    EXPECT_EQ(FileExists(L"C:\\windows\\system32\\no-such-file.exe"), 0);
}

// The open attempts must not hold the file: it can be deleted right after.
TEST(FileExists, LeavesNoHandleOpen) {
    const std::wstring path = L"C:\\catalog-file-exists.tmp";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(FileExists(path.c_str()), 1);
    EXPECT_TRUE(DeleteFileW(path.c_str()));
    EXPECT_EQ(FileExists(path.c_str()), 0);
}

struct CompanyCase {
    const wchar_t* program;
    int expectedResult;
    const wchar_t* expectedBuffer; // what the buffer holds afterwards
};

class GetFileCompanyNameTest : public testing::TestWithParam<CompanyCase> {};

TEST_P(GetFileCompanyNameTest, ReadsCompanyOfFirstTranslationOnly) {
    const CompanyCase& test = GetParam();
    std::vector<wchar_t> buffer(TextBufferLength);
    wcscpy(buffer.data(), L"untouched");
    EXPECT_EQ(GetFileCompanyName(FixtureProgramPath(test.program).c_str(), buffer.data()),
              test.expectedResult);
    EXPECT_STREQ(buffer.data(), test.expectedBuffer);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetFileCompanyNameTest,
                         testing::Values(CompanyCase{CompanyPresentProgram, 0,
                                                     L"Talvo Test Fixtures Ltd"},
                                         CompanyCase{CompanyInSecondTranslationProgram, -1, L""},
                                         CompanyCase{NoTranslationTableProgram, -1, L"untouched"},
                                         CompanyCase{NoVersionProgram, -1, L"untouched"},
                                         CompanyCase{L"no-such-program.exe", -1, L"untouched"}));

TEST(GetFileCompanyName, CutsCompanyToTheBuffer) {
    wchar_t buffer[6];
    EXPECT_EQ(GetFileCompanyName(FixtureProgramPath(CompanyPresentProgram).c_str(), buffer,
                                 std::size(buffer)),
              0);
    EXPECT_STREQ(buffer, L"Talvo");
}

TEST(GetFileCompanyName, ReadsWindowsOwnPrograms) {
    std::vector<wchar_t> buffer(TextBufferLength);
    EXPECT_EQ(GetFileCompanyName(L"C:\\windows\\system32\\msiexec.exe", buffer.data()), 0);
    EXPECT_STREQ(buffer.data(), L"Microsoft Corporation");
}

} // namespace
