// "ServiceManager.exe /export FILE": the whole list written without a window,
// and the exit code and the reason when the file cannot be written.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/ScopedHandle.h"
#include "tests/export/CsvReader.h"
#include "tests/export/ExportFixture.h"
#include "tests/support/UiDriver.h"

namespace {

// Bounds a whole export run in RunExport, and the wait for the process in the console test.
constexpr DWORD ExportLimit = 60000;

struct ExportRun {
    bool ended = false;
    // ended is true only when the program exited by itself within the limit. exitCode keeps all
    // bits set when the exit code was never read.
    DWORD exitCode = 0xFFFFFFFF;
    bool showedWindow = false;
    std::string errorOutput;
};

// Runs the program with its standard error going to a file of the folder.
ExportRun RunExport(const std::wstring& arguments, const std::wstring& folder) {
    ExportRun run;
    // The error file lies in the parent of the test's folder, so FilesIn(folder) sees only what
    // the program wrote.
    const std::wstring errorPath = folder + L"\\..\\export-errors.txt";
    // An inheritable handle, passed with bInheritHandles TRUE below, lets the child write its
    // standard error straight into the file.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    FileHandle errors(CreateFileW(errorPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                  CREATE_ALWAYS, 0, nullptr));
    if (!errors)
        return run;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = errors.Get();
    std::wstring commandLine = L"\"" + StagedProgramPath() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process))
        return run;
    KernelHandle processHandle(process.hProcess);
    KernelHandle threadHandle(process.hThread);
    const ULONGLONG start = GetTickCount64();
    // Polls every 100 ms. While the program runs, any visible top-level window of it marks the run
    // as showing a window, so a window shown only briefly between polls could go unseen.
    while (WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT) {
        if (!TopLevelWindowsOf(process.dwProcessId).empty()) {
            for (HWND window : TopLevelWindowsOf(process.dwProcessId))
                run.showedWindow = run.showedWindow || IsWindowVisible(window);
        }
        // On timeout the program is killed and the run is returned with ended false, without
        // reading the error file.
        if (GetTickCount64() - start > ExportLimit) {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, 5000);
            return run;
        }
    }
    run.ended = GetExitCodeProcess(process.hProcess, &run.exitCode) != FALSE;
    // The write handle is closed first. FileBytes shares only reading, so it could not open the
    // file while this handle was open.
    errors.Reset();
    run.errorOutput = FileBytes(errorPath);
    return run;
}

class CommandLineExportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(KeepOnlyServices(ExportFixtureServices())); }
};

TEST_F(CommandLineExportTest, WritesEveryServiceWithoutAWindowAndEndsWithZero) {
    const std::wstring folder = NewExportFolder();
    const std::wstring path = folder + L"\\all services.csv";
    // The path is quoted because the file name holds a space.
    const ExportRun run = RunExport(L"/export \"" + path + L"\"", folder);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.showedWindow);
    EXPECT_EQ(run.errorOutput, "");

    const std::vector<std::vector<std::wstring>> lines =
        ReadCsv(TextAfterByteOrderMark(FileBytes(path)));
    const std::vector<FixtureService> services = ExportFixtureServices();
    // The header, then every service in the registry's order, the one the
    // filter would hide too.
    ASSERT_EQ(lines.size(), services.size() + 1);
    EXPECT_EQ(lines[0][0], L"Program Name");
    std::vector<std::wstring> exportedNames;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        ASSERT_EQ(lines[line].size(), 7u);
        // The fixture services are never started, so each row reports Stopped.
        EXPECT_EQ(lines[line][2], L"Stopped");
        exportedNames.push_back(lines[line][4]);
    }
    std::vector<std::wstring> keyNames = ServiceKeyNames();
    // Column 4 is the service name. Comparing the whole list checks both the registry order and
    // that the service of the filtered publisher is there.
    EXPECT_EQ(exportedNames, keyNames);
    // Display name and description are matched per service by key name, since they hold commas,
    // quotes and line breaks that the CSV reader must recover.
    for (std::size_t line = 1; line < lines.size(); ++line) {
        for (const FixtureService& service : services) {
            if (service.keyName != lines[line][4])
                continue;
            EXPECT_EQ(lines[line][0], service.displayName);
            EXPECT_EQ(lines[line][6], service.description);
        }
    }
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"all services.csv"});
}

// existingReadOnlyFile makes the case create a read-only file at the path before the run.
struct UnwritableCase {
    const char* name;
    bool existingReadOnlyFile;
    const wchar_t* relativePath;
};

TEST_F(CommandLineExportTest, APathThatCannotBeWrittenEndsNonZeroAndSaysWhy) {
    const UnwritableCase cases[] = {
        {"missing folder", false, L"\\no such folder\\list.csv"},
        {"read-only file", true, L"\\kept.csv"},
    };
    for (const UnwritableCase& unwritable : cases) {
        SCOPED_TRACE(unwritable.name);
        // The folder name comes from the tick count, which is why the loop sleeps after each case.
        const std::wstring folder = NewExportFolder();
        const std::wstring path = folder + unwritable.relativePath;
        if (unwritable.existingReadOnlyFile) {
            ASSERT_TRUE(WriteTestFile(path, "earlier export", true));
        }
        const ExportRun run = RunExport(L"/export \"" + path + L"\"", folder);
        ASSERT_TRUE(run.ended);
        EXPECT_NE(run.exitCode, 0u);
        EXPECT_FALSE(run.showedWindow);
        // The captured error text is printed on failure so the message can be read in the test
        // output.
        EXPECT_NE(run.errorOutput.find("cannot write"), std::string::npos) << run.errorOutput;
        if (unwritable.existingReadOnlyFile) {
            // The read-only file must keep its content and stay the only file, so no partial or
            // temporary file may be left beside it.
            EXPECT_EQ(FileBytes(path), "earlier export");
            EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"kept.csv"});
        } else {
            EXPECT_TRUE(FilesIn(folder).empty());
        }
        Sleep(20); // each case gets a folder of its own
    }
}

// The text of the console's screen buffer, rows joined.
std::wstring ConsoleScreenText() {
    // CONOUT$ opens the active screen buffer of the console this process is attached to.
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return L"(no console)";
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::wstring text;
    if (GetConsoleScreenBufferInfo(console, &info)) {
        // The buffer is read from its top-left cell as width times height characters, so rows
        // follow each other without separators and include their trailing blanks. The read may
        // return fewer characters than requested.
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        text.resize(cells);
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, text.data(), cells, {0, 0}, &read);
        text.resize(read);
    }
    CloseHandle(console);
    return text;
}

TEST(CommandLineExportConsole, TheReasonGoesToTheConsoleOfTheStartingProgram) {
    // A console of this test's own, whose screen can be read back.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    const std::wstring path = NewExportFolder() + L"\\no such folder\\list.csv";
    // No handles are inherited and no standard handles are set, so the reason can reach this
    // screen only through the console of the starting process.
    std::wstring commandLine = L"\"" + StagedProgramPath() + L"\" /export \"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    KernelHandle processHandle(process.hProcess);
    KernelHandle threadHandle(process.hThread);
    // The program must end on its own within the limit. A hang fails here rather than at the text
    // check.
    ASSERT_EQ(WaitForSingleObject(process.hProcess, ExportLimit), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeProcess(process.hProcess, &exitCode));
    EXPECT_NE(exitCode, 0u);
    // The message must include the full target path after "cannot write". On failure the first 400
    // characters of the screen are shown.
    EXPECT_NE(ConsoleScreenText().find(L"cannot write " + path), std::wstring::npos)
        << ConsoleScreenText().substr(0, 400).c_str();
}

} // namespace
