/*
 * Tests GetProgramFolderFile, FileExists and GetFileCompanyName against fixture programs built
 * beside the test executable, temporary files on C:, a silent named pipe and device names. Calls
 * that might block run through FinishesWithin. Their results go through shared_ptr copies captured
 * by value, so the results outlive the loop iteration even if a call is still running when the
 * limit passes. The parameterised cases pin down what the company buffer holds for each kind of
 * version resource.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <memory>
#include <vector>

#include "catalog/ProgramFile.h"
#include "tests/catalog/FixturePrograms.h"
#include "tests/support/FinishesWithin.h"
#include "tests/support/SilentPipeServer.h"

namespace {

TEST(GetProgramFolderFile, NamesAFileBesideTheRunningProgram) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring selfPath(self, length);
    // The folder keeps its trailing backslash, so appending a file name gives a full path.
    const std::wstring folder = selfPath.substr(0, selfPath.rfind(L'\\') + 1);

    EXPECT_EQ(GetProgramFolderFile(CompanyPresentProgram), folder + CompanyPresentProgram);
    // A file or folder that is not there gives an empty string rather than a path.
    EXPECT_EQ(GetProgramFolderFile(L"no-such-file.html"), L"");
    EXPECT_EQ(GetProgramFolderFile(L"no-such-folder\\home.html"), L"");
}

TEST(FileExists, FindsFilesAndTakesEmptyPathAsPresent) {
    EXPECT_EQ(FileExists(FixtureProgramPath(CompanyPresentProgram).c_str()), 1);
    // A folder is no program file.
    EXPECT_EQ(FileExists(L"C:\\windows\\system32"), 0);
    // An empty path counts as present (1).
    EXPECT_EQ(FileExists(L""), 1);
    EXPECT_EQ(FileExists(L"C:\\no-such-folder\\tool.exe"), 0);
    EXPECT_EQ(FileExists(L"C:\\windows\\system32\\no-such-file.exe"), 0);
}

// The open attempts must not hold the file: it can be deleted right after.
TEST(FileExists, LeavesNoHandleOpen) {
    const std::wstring path = L"C:\\catalog-file-exists.tmp";
    // The file is created with share mode 0 and closed at once. DeleteFileW right after FileExists
    // succeeds only if FileExists left no handle open.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(FileExists(path.c_str()), 1);
    EXPECT_TRUE(DeleteFileW(path.c_str()));
    EXPECT_EQ(FileExists(path.c_str()), 0);
}

// Names that open without being regular files on a disk: a pipe whose server
// never writes (reading it would wait for ever), a folder named like a
// program, and devices, which a folder's "con.exe" or "nul.exe" names too.
TEST(FileExists, TakesNoPipeFolderOrDeviceForAFileAndNeverWaitsOnThem) {
    const SilentPipeServer pipe(L"catalog-silent.exe");
    ASSERT_FALSE(pipe.Path().empty());
    CreateDirectoryW(L"C:\\catalog-devices", nullptr);
    CreateDirectoryW(L"C:\\catalog-devices\\folder.exe", nullptr);
    // Equality with FILE_ATTRIBUTE_DIRECTORY alone also shows that no other attribute bit is set.
    ASSERT_EQ(GetFileAttributesW(L"C:\\catalog-devices\\folder.exe"), FILE_ATTRIBUTE_DIRECTORY);
    const std::wstring paths[] = {pipe.Path(),
                                  L"C:\\catalog-devices\\folder.exe",
                                  L"C:\\catalog-devices\\con.exe",
                                  L"C:\\catalog-devices\\nul.exe",
                                  L"CON",
                                  L"NUL"};
    for (const std::wstring& path : paths) {
        auto exists = std::make_shared<int>(-1);
        auto company = std::make_shared<std::vector<wchar_t>>(TextBufferLength);
        // The "untouched" text shows that a failed call never wrote the buffer.
        wcscpy(company->data(), L"untouched");
        auto companyResult = std::make_shared<int>(0);
        ASSERT_TRUE(FinishesWithin(10000, [=] {
            *exists = FileExists(path.c_str());
            *companyResult = GetFileCompanyName(path.c_str(), company->data());
        })) << testing::PrintToString(path);
        EXPECT_EQ(*exists, 0) << testing::PrintToString(path);
        EXPECT_EQ(*companyResult, -1) << testing::PrintToString(path);
        EXPECT_STREQ(company->data(), L"untouched") << testing::PrintToString(path);
    }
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

// With the company in the first translation, the result is 0 and the name. With it only in the
// second translation, the result is -1 and the buffer is emptied. With no translation table, no
// version resource or no file, the result is -1 and the buffer is left as it was.
INSTANTIATE_TEST_SUITE_P(Cases, GetFileCompanyNameTest,
                         testing::Values(CompanyCase{CompanyPresentProgram, 0,
                                                     L"Talvo Test Fixtures Ltd"},
                                         CompanyCase{CompanyInSecondTranslationProgram, -1, L""},
                                         CompanyCase{NoTranslationTableProgram, -1, L"untouched"},
                                         CompanyCase{NoVersionProgram, -1, L"untouched"},
                                         CompanyCase{L"no-such-program.exe", -1, L"untouched"}));

TEST(GetFileCompanyName, CutsCompanyToTheBuffer) {
    // Six characters hold five letters and the terminator, so the company name is cut to its first
    // five characters and the call still returns 0.
    wchar_t buffer[6];
    EXPECT_EQ(GetFileCompanyName(FixtureProgramPath(CompanyPresentProgram).c_str(), buffer,
                                 std::size(buffer)),
              0);
    EXPECT_STREQ(buffer, L"Talvo");
}

TEST(GetFileCompanyName, ReadsWindowsOwnPrograms) {
    std::vector<wchar_t> buffer(TextBufferLength);
    // A system program is read as well as the fixtures.
    EXPECT_EQ(GetFileCompanyName(L"C:\\windows\\system32\\msiexec.exe", buffer.data()), 0);
    EXPECT_STREQ(buffer.data(), L"Microsoft Corporation");
}

} // namespace
