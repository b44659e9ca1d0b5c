// The installer under a fresh machine: a silent install lays out the staged
// files, the Start-menu shortcut and the installed-programs entry; the
// installed program runs and tells the same version as its resource and its
// entry; a second install upgrades the first where it is; the quiet uninstall
// command removes exactly what was installed.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/installer/Installation.h"
#include "tests/support/UiDriver.h"

namespace {

// Time limits in milliseconds: for an installer or uninstaller run, for the installed program to
// show its window, and for one dialog to appear.
constexpr DWORD InstallLimit = 120000;
constexpr DWORD ProgramLimit = 60000;
constexpr DWORD ActionLimit = 10000;

const std::wstring ProductName = L"Talvo Service Manager";
// The project's version, as CMake has it.
const std::wstring ExpectedVersion = L"" EXPECTED_VERSION;
// A folder of the administrator's choosing.
const std::wstring ChosenFolder = L"C:\\Tools\\Talvo";

std::wstring InFolder(const std::wstring& folder, const std::wstring& file) {
    return folder + L"\\" + file;
}

// "a.b" of "a.b.c.d".
std::wstring MajorAndMinor(const std::wstring& version) {
    const auto first = version.find(L'.');
    return version.substr(0, version.find(L'.', first + 1));
}

// SetUp insists on a clean machine and TearDown cleans up whatever the test left. Both cover the
// default folder and the chosen one.
class InstallerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RemoveInstallationTraces(Folders())); }
    void TearDown() override { RemoveInstallationTraces(Folders()); }

    static std::vector<std::wstring> Folders() { return {DefaultInstallFolder(), ChosenFolder}; }

    // Expects exit code 0; a timeout gives none and also fails. EXPECT lets the test go on to
    // report what was laid out.
    static void Install(const std::wstring& arguments = L"/S") {
        EXPECT_EQ(RunInstaller(arguments, InstallLimit), std::optional<DWORD>(0));
    }

    // Compares each installed file byte for byte with its staged copy. The ASSERT leaves only this
    // helper, and SCOPED_TRACE names the file.
    static void ExpectStagedFilesIn(const std::wstring& folder) {
        for (const std::wstring& file : InstalledFiles()) {
            SCOPED_TRACE(file);
            const std::optional<std::string> installed = FileBytes(InFolder(folder, file));
            ASSERT_TRUE(installed);
            EXPECT_TRUE(*installed == FileBytes(StagedPath(file)));
        }
    }

    // Runs exactly the command the registry entry advertises, not a path the test builds itself.
    static void UninstallQuietly() {
        const std::optional<std::wstring> command = UninstallText(L"QuietUninstallString");
        ASSERT_TRUE(command);
        ASSERT_TRUE(RunCommandAndItsChildren(*command, InstallLimit));
    }
};

TEST_F(InstallerTest, SilentInstallPutsTheStagedFilesUnder64BitProgramFiles) {
    ASSERT_FALSE(FolderExists(DefaultInstallFolder()));
    Install();
    ExpectStagedFilesIn(DefaultInstallFolder());
    EXPECT_TRUE(FileExists(InFolder(DefaultInstallFolder(), UninstallerFile)));
    // Dropping the drive letter lets the check pass on any system drive while still requiring the
    // 64-bit Program Files folder.
    EXPECT_EQ(DefaultInstallFolder().substr(1), L":\\Program Files\\Talvo Service Manager");
}

TEST_F(InstallerTest, InstallerAndUninstallerAskForAdministratorRights) {
    Install();
    for (const std::wstring& program :
         {StagedInstallerPath(), InFolder(DefaultInstallFolder(), UninstallerFile)}) {
        SCOPED_TRACE(program);
        EXPECT_NE(ProgramManifest(program).find("level=\"requireAdministrator\""),
                  std::string::npos);
    }
}

TEST_F(InstallerTest, SilentInstallAddsAStartMenuShortcutToTheProgram) {
    Install();
    const std::optional<ShortcutTarget> shortcut = ReadShortcut(ShortcutPath());
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->path, InFolder(DefaultInstallFolder(), L"ServiceManager.exe"));
    EXPECT_EQ(shortcut->workingFolder, DefaultInstallFolder());
}

TEST_F(InstallerTest, SilentInstallRegistersTheProgramForAdministrators) {
    Install();
    const std::wstring folder = DefaultInstallFolder();
    const std::wstring uninstaller = InFolder(folder, UninstallerFile);
    const struct {
        const wchar_t* name;
        std::wstring value;
    } texts[] = {
        {L"DisplayName", ProductName},
        {L"Publisher", L"Talvo Software"},
        {L"DisplayVersion", ExpectedVersion},
        {L"InstallLocation", folder},
        {L"DisplayIcon", InFolder(folder, L"ServiceManager.exe") + L",0"},
        {L"UninstallString", L"\"" + uninstaller + L"\""},
        {L"QuietUninstallString", L"\"" + uninstaller + L"\" /S"},
    };
    for (const auto& text : texts)
        EXPECT_EQ(UninstallText(text.name), text.value) << text.name;

    const std::wstring majorAndMinor = MajorAndMinor(ExpectedVersion);
    const struct {
        const wchar_t* name;
        DWORD value;
    } numbers[] = {
        {L"NoModify", 1},
        {L"NoRepair", 1},
        {L"VersionMajor", static_cast<DWORD>(std::stoul(majorAndMinor))},
        {L"VersionMinor",
         static_cast<DWORD>(std::stoul(majorAndMinor.substr(majorAndMinor.find(L'.') + 1)))},
    };
    for (const auto& number : numbers)
        EXPECT_EQ(UninstallNumber(number.name), number.value) << number.name;

    // In kilobytes, the installed files without the uninstaller, each rounded
    // up at most once.
    unsigned long long bytes = 0;
    for (const std::wstring& file : InstalledFiles())
        bytes += FileBytes(InFolder(folder, file)).value_or("").size();
    const std::optional<DWORD> size = UninstallNumber(L"EstimatedSize");
    ASSERT_TRUE(size);
    // Bounds: the floor of the total in KB up to that plus one KB for each of the four files. For
    // example, 5000 bytes in all allows 4 to 8.
    EXPECT_GE(*size, bytes / 1024);
    EXPECT_LE(*size, bytes / 1024 + InstalledFiles().size());
}

TEST_F(InstallerTest, InstalledProgramShowsItsWindowAndTellsTheOneVersion) {
    Install();
    const std::wstring program = InFolder(DefaultInstallFolder(), L"ServiceManager.exe");
    ProgramUnderTest running;
    ASSERT_TRUE(running.Start(program));
    HWND main = running.WaitForMainWindow(ProgramLimit);
    ASSERT_TRUE(main);
    EXPECT_TRUE(IsWindowVisible(main));

    ASSERT_TRUE(PostSystemCommand(main, 0x10));
    HWND about = running.WaitForDialog(L"About Talvo Service Manager", ActionLimit);
    ASSERT_TRUE(about);
    const std::vector<std::wstring> texts = ChildTexts(about);
    const std::wstring aboutVersion =
        L"Talvo Service Manager, Version " + MajorAndMinor(ExpectedVersion);
    EXPECT_NE(std::find(texts.begin(), texts.end(), aboutVersion), texts.end());
    ASSERT_TRUE(AnswerMessageBox(about, IDOK));

    EXPECT_EQ(FixedFileVersion(program), ExpectedVersion);
    EXPECT_EQ(VersionText(program, L"ProductVersion"), ExpectedVersion);
    EXPECT_EQ(VersionText(program, L"FileVersion"), ExpectedVersion);
    EXPECT_EQ(VersionText(program, L"ProductName"), ProductName);
    EXPECT_EQ(VersionText(program, L"CompanyName"), UninstallText(L"Publisher"));
    EXPECT_EQ(UninstallText(L"DisplayVersion"), ExpectedVersion);
    EXPECT_EQ(VersionText(StagedInstallerPath(), L"ProductVersion"), ExpectedVersion);
}

// A running program cannot be replaced or removed: the installer and the
// uninstaller then fail, say so by their exit code and leave the install
// whole, instead of reporting success over a half-done job.
TEST_F(InstallerTest, InstallAndUninstallFailWhileTheProgramRunsAndLeaveTheInstallWhole) {
    Install();
    const std::wstring program = InFolder(DefaultInstallFolder(), L"ServiceManager.exe");
    ProgramUnderTest running;
    ASSERT_TRUE(running.Start(program));
    ASSERT_TRUE(running.WaitForMainWindow(ProgramLimit));
    ASSERT_TRUE(SetUninstallText(L"DisplayVersion", L"1.0.0.0"));

    const std::optional<DWORD> exitCode = RunInstaller(L"/S", InstallLimit);
    ASSERT_TRUE(exitCode);
    EXPECT_NE(*exitCode, 0u);
    EXPECT_EQ(UninstallText(L"DisplayVersion"), L"1.0.0.0");

    const std::optional<std::wstring> command = UninstallText(L"QuietUninstallString");
    ASSERT_TRUE(command);
    // The uninstall command itself ends in time, yet the entry, the shortcut and the files must
    // all remain.
    ASSERT_TRUE(RunCommandAndItsChildren(*command, InstallLimit));
    EXPECT_TRUE(UninstallEntryExists());
    EXPECT_TRUE(FileExists(ShortcutPath()));
    ExpectStagedFilesIn(DefaultInstallFolder());
    EXPECT_TRUE(running.IsRunning());
}

// Installing again, plainly, over an install in the default folder or in one
// the administrator chose.
class UpgradeTest : public InstallerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UpgradeTest, InstallingAgainUpgradesTheInstallWhereItIs) {
    const bool chosenFolder = GetParam();
    const std::wstring folder = chosenFolder ? ChosenFolder : DefaultInstallFolder();
    // Only the first install names the folder with /D=; the second one below is a plain "/S", so
    // it has to find the existing install by itself.
    Install(chosenFolder ? L"/S /D=" + ChosenFolder : L"/S");
    ASSERT_TRUE(FolderExists(folder));
    // What an older version would have left: other files, another version.
    ASSERT_TRUE(WriteFileBytes(InFolder(folder, L"home.html"), "older page"));
    ASSERT_TRUE(DeleteFileW(InFolder(folder, L"help\\Service_Manager.chm").c_str()));
    ASSERT_TRUE(SetUninstallText(L"DisplayVersion", L"1.0.0.0"));

    Install();
    ExpectStagedFilesIn(folder);
    EXPECT_EQ(UninstallText(L"DisplayVersion"), ExpectedVersion);
    EXPECT_EQ(UninstallText(L"InstallLocation"), folder);
    // Exactly one entry, so the upgrade replaced the old registration instead of adding a second
    // one.
    EXPECT_EQ(UninstallEntriesNamed(ProductName), 1);
    const std::optional<ShortcutTarget> shortcut = ReadShortcut(ShortcutPath());
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->path, InFolder(folder, L"ServiceManager.exe"));
    if (chosenFolder) {
        // The upgrade must not also create a copy in the default folder.
        EXPECT_FALSE(FolderExists(DefaultInstallFolder()));
    }
}

// Gives the two cases readable names instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Folders, UpgradeTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "ChosenFolder" : "DefaultFolder";
});

TEST_F(InstallerTest, QuietUninstallLeavesNothingBehind) {
    Install();
    ASSERT_TRUE(UninstallEntryExists());
    UninstallQuietly();
    EXPECT_EQ(FolderEntries(DefaultInstallFolder()), std::vector<std::wstring>{});
    EXPECT_FALSE(FolderExists(DefaultInstallFolder()));
    EXPECT_FALSE(FileExists(ShortcutPath()));
    EXPECT_FALSE(UninstallEntryExists());
    EXPECT_EQ(UninstallEntriesNamed(ProductName), 0);
}

TEST_F(InstallerTest, QuietUninstallKeepsFilesOfTheAdministratorsOwn) {
    Install();
    const std::wstring notes = InFolder(DefaultInstallFolder(), L"notes.txt");
    ASSERT_TRUE(WriteFileBytes(notes, "kept"));
    UninstallQuietly();
    // The uninstaller removes only what it installed, so the folder stays behind holding the
    // administrator's file.
    EXPECT_EQ(FolderEntries(DefaultInstallFolder()), std::vector<std::wstring>{L"notes.txt"});
    EXPECT_EQ(FileBytes(notes), std::optional<std::string>("kept"));
    EXPECT_FALSE(FileExists(ShortcutPath()));
    EXPECT_FALSE(UninstallEntryExists());
}

} // namespace
