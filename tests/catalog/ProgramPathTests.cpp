#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "catalog/ProgramPath.h"
#include "catalog/ServiceEntry.h"
#include "framework/ScopedHandle.h"
#include "tests/catalog/FixturePrograms.h"

namespace {

struct ExtractCase {
    const wchar_t* commandLine;
    const wchar_t* expected;
};

class ExtractProgramPathTest : public testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractProgramPathTest, FindsProgramInCommandLine) {
    EXPECT_EQ(ExtractProgramPath(GetParam().commandLine), GetParam().expected);
}

// An unquoted line ends at the first .exe or .sys followed by a space, a tab or the end. In
// "C:\hidden\a.exe.d\tool.exe -k", the ".exe" inside "a.exe.d" is followed by a dot, so the path
// runs on to tool.exe. An unclosed quote takes all that follows it, and ".com" or no extension
// gives an empty path.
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
                    // A command line without spaces is one file.
                    ExtractCase{L"C:\\my.exec\\tool.exe", L"C:\\my.exec\\tool.exe"},
                    ExtractCase{L"C:\\hidden\\a.exe.d\\tool.exe -k",
                                L"C:\\hidden\\a.exe.d\\tool.exe"},
                    ExtractCase{L"C:\\Tools\\run.exe --config C:\\x.exe", L"C:\\Tools\\run.exe"},
                    ExtractCase{L"C:\\Tools\\run.exe\t-k", L"C:\\Tools\\run.exe"},
                    ExtractCase{L"C:\\drivers\\x.SYS -a", L"C:\\drivers\\x.SYS"},
                    ExtractCase{L"C:\\x.sys\\tool.exe",
                                L"C:\\x.sys\\tool.exe"}, // .exe wins over an earlier .sys
                    ExtractCase{L"C:\\bin\\tool.com", L""}, ExtractCase{L"tool", L""},
                    ExtractCase{L"", L""}));

TEST(ExtractProgramPath, NullCommandLineGivesEmptyPath) {
    EXPECT_EQ(ExtractProgramPath(nullptr), L"");
}

TEST(ExtractProgramPath, OverlongCommandLineIsCutToTheBufferBound) {
    // The quoted line of 40000 characters is cut to TextBufferLength - 2 characters. The unquoted
    // one whose ".exe" comes after 40000 characters yields no program.
    const std::wstring quoted = L"\"" + std::wstring(40000, L'a');
    EXPECT_EQ(ExtractProgramPath(quoted.c_str()).size(), TextBufferLength - 2u);
    const std::wstring lateExtension = std::wstring(40000, L'a') + L".exe";
    EXPECT_EQ(ExtractProgramPath(lateExtension.c_str()), L"");
}

std::wstring WindowsDirectory() {
    wchar_t buffer[MAX_PATH];
    // The returned length excludes the terminator, so the string holds just the path.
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
    // With the flag set, the expected tail is put after the Windows directory. If that directory
    // is "C:\Windows", "%SystemRoot%\System32\svchost.exe -k netsvcs" must give
    // "C:\Windows\System32\svchost.exe".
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
    // The first two characters of the Windows directory are its drive, such as "C:".
    const std::wstring drive = WindowsDirectory().substr(0, 2);
    EXPECT_EQ(ResolveProgramPath(L"\\Program Files\\Tool\\tool.exe"),
              drive + L"\\Program Files\\Tool\\tool.exe");
    // "\SystemRootless\" is not the "\SystemRoot\" prefix, because no backslash follows
    // "SystemRoot".
    EXPECT_EQ(ResolveProgramPath(L"\\SystemRootless\\x.exe"), drive + L"\\SystemRootless\\x.exe");
}

TEST(ResolveProgramPath, ExpansionBeyondTheBufferGivesNoPath) {
    // One copy of the 20000-character value fits the expansion; two copies exceed it and give an
    // empty path.
    ASSERT_TRUE(SetEnvironmentVariableW(L"CATALOG_LONG", std::wstring(20000, L'a').c_str()));
    EXPECT_EQ(ResolveProgramPath(L"C:\\%CATALOG_LONG%%CATALOG_LONG%\\x.exe"), L"");
    EXPECT_EQ(ResolveProgramPath(L"C:\\%CATALOG_LONG%\\x.exe"),
              L"C:\\" + std::wstring(20000, L'a') + L"\\x.exe");
}

TEST(ResolveProgramPath, NullImagePathGivesNoPath) {
    EXPECT_EQ(ResolveProgramPath(nullptr), L"");
}

// "%SystemRoot%" in a test's text stands for the Windows directory.
std::wstring Expanded(const std::wstring& text) {
    // ExpandEnvironmentStringsW counts the terminator, hence length - 1. A result of 0 leaves the
    // text as it was.
    wchar_t buffer[1024];
    const DWORD length = ExpandEnvironmentStringsW(text.c_str(), buffer, 1024);
    return length ? std::wstring(buffer, length - 1) : text;
}

// Copies of a small program planted at the given paths (their folders
// made), all removed again at the end, so that no other test meets them.
class PlantedFiles {
public:
    // Each path is expanded first, so "%SystemRoot%" entries land in the Windows directory.
    explicit PlantedFiles(const std::vector<std::wstring>& paths) {
        for (const std::wstring& path : paths)
            Plant(Expanded(path));
    }
    ~PlantedFiles() {
        // Files go before folders, and deeper folders before their parents, because
        // RemoveDirectoryW removes only empty folders.
        for (auto file = m_files.rbegin(); file != m_files.rend(); ++file)
            DeleteFileW(file->c_str());
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
            RemoveDirectoryW(folder->c_str());
    }
    PlantedFiles(const PlantedFiles&) = delete;
    PlantedFiles& operator=(const PlantedFiles&) = delete;

    bool AllPlanted() const { return m_allPlanted; }

private:
    void Plant(const std::wstring& path) {
        // The search starts at index 3 to skip "C:\", so "C:\a\b\x.exe" tries "C:\a" and then
        // "C:\a\b". Only folders this call creates are recorded, so folders that already existed
        // are never removed.
        for (std::size_t end = path.find(L'\\', 3); end != std::wstring::npos;
             end = path.find(L'\\', end + 1)) {
            const std::wstring folder = path.substr(0, end);
            if (CreateDirectoryW(folder.c_str(), nullptr))
                m_folders.push_back(folder);
        }
        // TRUE refuses to overwrite. A file already there counts as a failure and is not deleted
        // afterwards.
        if (!CopyFileW(FixtureProgramPath(CompanyPresentProgram).c_str(), path.c_str(), TRUE))
            m_allPlanted = false;
        else
            m_files.push_back(path);
    }

    std::vector<std::wstring> m_files;
    std::vector<std::wstring> m_folders;
    bool m_allPlanted = true;
};

// The name becomes the test's name through the lambda at the end of the instantiation.
struct PlantedCase {
    const char* name;
    std::vector<std::wstring> planted;
    const wchar_t* imagePath;
    const wchar_t* expected; // "%SystemRoot%" expanded; empty: no program file
};

class PlantedProgramTest : public testing::TestWithParam<PlantedCase> {};

// The file the service control manager would run, even where an earlier
// file of the command line's words, or a name that merely contains ".exe",
// would mislead a simpler reading.
TEST_P(PlantedProgramTest, ResolvesToTheFileThePlatformRuns) {
    const PlantedCase& test = GetParam();
    const PlantedFiles files(test.planted);
    ASSERT_TRUE(files.AllPlanted());
    EXPECT_EQ(ResolveProgramPath(test.imagePath), Expanded(test.expected));
}

const wchar_t* const RealTool = L"C:\\Program Files\\Talvo Resolve\\tool.exe";

// An unquoted path is tried word by word: "C:\Program" with .exe added wins if that file exists,
// and a word that is no file lets later words be tried. Quoted paths are never split. Relative,
// ".\" and "C:" paths are expected in the system directory before the Windows directory, and a
// relative path found nowhere gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedProgramTest,
    testing::Values(PlantedCase{"ProgramExeInFrontOfProgramFiles",
                                {L"C:\\Program.exe", RealTool},
                                L"C:\\Program Files\\Talvo Resolve\\tool.exe -k x",
                                L"C:\\Program.exe"},
                    PlantedCase{"ProgramFilesWhenNothingIsInFront",
                                {RealTool},
                                L"C:\\Program Files\\Talvo Resolve\\tool.exe -k x",
                                RealTool},
                    PlantedCase{"QuotedPathIsNeverSplit",
                                {L"C:\\Program.exe", RealTool},
                                L"\"C:\\Program Files\\Talvo Resolve\\tool.exe\" -k x",
                                RealTool},
                    PlantedCase{"WordWithoutExtensionRunsWithExe",
                                {L"C:\\Program Files\\Talvo.exe", RealTool},
                                L"C:\\Program Files\\Talvo Resolve\\tool.exe",
                                L"C:\\Program Files\\Talvo.exe"},
                    PlantedCase{"RootedPathTriesItsWordsToo",
                                {L"C:\\Program.exe", RealTool},
                                L"\\Program Files\\Talvo Resolve\\tool.exe",
                                L"C:\\Program.exe"},
                    PlantedCase{"FolderNamedLikeAProgram",
                                {L"C:\\hidden\\a.exe", L"C:\\hidden\\a.exe.d\\tool.exe"},
                                L"C:\\hidden\\a.exe.d\\tool.exe",
                                L"C:\\hidden\\a.exe.d\\tool.exe"},
                    PlantedCase{"FolderWhoseNameHoldsExe",
                                {L"C:\\my.exec\\tool.exe"},
                                L"C:\\my.exec\\tool.exe",
                                L"C:\\my.exec\\tool.exe"},
                    PlantedCase{"LaterWordsWhenTheFirstExeIsNoFile",
                                {L"C:\\talvo a.exe tools\\run.exe"},
                                L"C:\\talvo a.exe tools\\run.exe -x",
                                L"C:\\talvo a.exe tools\\run.exe"},
                    PlantedCase{"RelativePathInTheWindowsDirectory",
                                {L"%SystemRoot%\\TalvoRelative\\tool.exe"},
                                L"TalvoRelative\\tool.exe -k",
                                L"%SystemRoot%\\TalvoRelative\\tool.exe"},
                    PlantedCase{"RelativePathInTheSystemDirectoryFirst",
                                {L"%SystemRoot%\\TalvoRelative\\tool.exe",
                                 L"%SystemRoot%\\system32\\TalvoRelative\\tool.exe"},
                                L"\"TalvoRelative\\tool.exe\"",
                                L"%SystemRoot%\\system32\\TalvoRelative\\tool.exe"},
                    PlantedCase{
                        "DotPathInTheManagersWorkingFolder",
                        {L"%SystemRoot%\\system32\\talvo-dot.exe", L"%SystemRoot%\\talvo-dot.exe"},
                        L".\\talvo-dot.exe",
                        L"%SystemRoot%\\system32\\talvo-dot.exe"},
                    PlantedCase{"DriveRelativePathInTheManagersWorkingFolder",
                                {L"%SystemRoot%\\system32\\talvo-drive.exe"},
                                L"C:talvo-drive.exe",
                                L"%SystemRoot%\\system32\\talvo-drive.exe"},
                    PlantedCase{"RelativePathFoundNowhere", {}, L"TalvoNowhere\\tool.exe", L""}),
    [](const testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.name); });

// A variable that does not exist stays in the path, which is then relative:
// it is never taken against this program's working folder.
TEST(ResolveProgramPath, NeverLooksInTheProgramsWorkingFolder) {
    // An undefined variable is not expanded, so the planted folder is really named
    // "%TALVO_NO_SUCH_VARIABLE%".
    const PlantedFiles files({L"C:\\talvo-working\\%TALVO_NO_SUCH_VARIABLE%\\tool.exe",
                              L"C:\\talvo-working\\talvo-beside.exe"});
    ASSERT_TRUE(files.AllPlanted());
    wchar_t previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\talvo-working"));
    const std::wstring undefined = ResolveProgramPath(L"%TALVO_NO_SUCH_VARIABLE%\\tool.exe -k");
    const std::wstring beside = ResolveProgramPath(L"talvo-beside.exe");
    const std::wstring dotted = ResolveProgramPath(L".\\talvo-beside.exe");
    // The working folder is restored before any result is checked.
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(undefined, L"");
    EXPECT_EQ(beside, L"");
    EXPECT_EQ(dotted, L"");
}

// The manager's search ends with the folders of the machine's own "Path".
TEST(ResolveProgramPath, LooksInTheMachinePath) {
    const PlantedFiles files({L"C:\\talvo-machine-path\\talvo-on-path.exe"});
    ASSERT_TRUE(files.AllPlanted());
    RegistryKey environment;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                            L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", 0,
                            KEY_ALL_ACCESS, environment.Receive()),
              ERROR_SUCCESS);
    // The value holds the system directory, the planted folder with a trailing backslash, and a
    // relative entry. It is stored as REG_EXPAND_SZ, with a byte size that counts the terminator.
    const std::wstring path = L"%SystemRoot%\\system32;C:\\talvo-machine-path\\;relative";
    ASSERT_EQ(RegSetValueExW(environment.Get(), L"Path", 0, REG_EXPAND_SZ,
                             reinterpret_cast<const BYTE*>(path.c_str()),
                             static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    // The file can be found only through the value's second entry.
    EXPECT_EQ(ResolveProgramPath(L"talvo-on-path.exe -x"),
              L"C:\\talvo-machine-path\\talvo-on-path.exe");
}

} // namespace
