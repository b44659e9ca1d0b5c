/*
 * Tests the shell lookup helpers in three groups. SearchAddress, FolderOfPath and
 * ExpandEnvironment are checked as plain functions on fixed inputs. OpenWithShell is checked end
 * to end: the suite registers the recorder as the handler for web addresses and folders, each case
 * deletes the old recording, opens a target and waits for the recorder to write what it was given.
 * ShowFileProperties runs on its own thread because the shell's answer is modal; the main thread
 * finds that window among its own process's visible top windows by caption, closes it, and then
 * waits for the thread.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <memory>

#include "framework/ScopedHandle.h"
#include "inspect/ShellLookup.h"
#include "tests/inspect/ShellRecorder.h"

namespace {

constexpr DWORD RecorderWait = 20000;

// The name goes in as it is, with no escaping of "&" or "%20"; an empty name leaves only the space
// before the service words.
TEST(SearchAddress, PutsTheNameUnencodedBeforeTheServiceWords) {
    EXPECT_EQ(SearchAddress(L"Print Spooler & Co %20", false),
              L"www.bing.com/search?q=Print Spooler & Co %20 Windows Service");
    EXPECT_EQ(SearchAddress(L"Print Spooler", true),
              L"https://www.bing.com/search?q=Print Spooler Windows Service");
    EXPECT_EQ(SearchAddress(L"", false), L"www.bing.com/search?q= Windows Service");
}

TEST(SearchAddress, StaysWithinTheTextBuffer) {
    std::wstring longName(40000, L'a');
    std::wstring address = SearchAddress(longName, true);
    // A 40000-character name is cut so the address is TextBufferLength - 1 characters long, the
    // scheme and search prefix still in front.
    EXPECT_EQ(address.size(), static_cast<std::size_t>(TextBufferLength - 1));
    EXPECT_EQ(address.rfind(L"https://www.bing.com/search?q=aaa", 0), 0u);
}

// Cuts at the last backslash: "C:\svc.exe" gives "C:" with no backslash, a trailing backslash is
// simply cut off, and a path without any backslash, or an empty one, gives no folder.
TEST(FolderOfPath, CutsAtTheLastBackslash) {
    struct {
        const wchar_t* path;
        const wchar_t* folder;
    } const cases[] = {
        {L"C:\\Program Files\\Talvo\\svc.exe", L"C:\\Program Files\\Talvo"},
        {L"C:\\svc.exe", L"C:"},
        {L"\\\\server\\share\\svc.exe", L"\\\\server\\share"},
        {L"C:\\folder\\", L"C:\\folder"},
    };
    for (const auto& entry : cases) {
        auto folder = FolderOfPath(entry.path);
        ASSERT_TRUE(folder.has_value()) << testing::PrintToString(std::wstring(entry.path));
        EXPECT_EQ(*folder, entry.folder);
    }
    EXPECT_FALSE(FolderOfPath(L"svc.exe").has_value());
    EXPECT_FALSE(FolderOfPath(L"").has_value());
}

TEST(ExpandEnvironment, ReplacesVariablesAndKeepsPlainText) {
    wchar_t windows[MAX_PATH] = {};
    ASSERT_NE(GetEnvironmentVariableW(L"SystemRoot", windows, MAX_PATH), 0u);
    EXPECT_EQ(ExpandEnvironment(L"%SystemRoot%\\system32\\spoolsv.exe"),
              std::wstring(windows) + L"\\system32\\spoolsv.exe");
    EXPECT_EQ(ExpandEnvironment(L"C:\\plain\\path.exe"), L"C:\\plain\\path.exe");
    // An unknown variable is left in place, percent signs included.
    EXPECT_EQ(ExpandEnvironment(L"%NoSuchVariableHere%\\x.exe"), L"%NoSuchVariableHere%\\x.exe");
}

class ShellOpen : public testing::Test {
protected:
    // Registered once for the suite; SetUp deletes any recording left behind so an old one cannot
    // satisfy the next wait.
    static void SetUpTestSuite() {
        ASSERT_TRUE(RegisterRecorderAsShellHandler(RecorderProgramPath()));
    }
    void SetUp() override { ForgetRecording(); }
};

TEST_F(ShellOpen, HandsWebAndFolderTargetsToTheirHandlers) {
    struct {
        std::wstring target;
        std::wstring opened;
    } const cases[] = {
        {SearchAddress(L"Print Spooler", true),
         L"https://www.bing.com/search?q=Print Spooler Windows Service"},
        // Without a scheme the shell guesses one from the host's name.
        {SearchAddress(L"Print Spooler", false),
         L"http://www.bing.com/search?q=Print Spooler Windows Service"},
        {L"C:\\windows\\system32", L"C:\\windows\\system32"},
        {L"C:", L"C:\\"},
    };
    for (const auto& entry : cases) {
        ForgetRecording();
        OpenWithShell(entry.target);
        auto recorded = WaitForRecording(RecorderWait);
        ASSERT_TRUE(recorded.has_value()) << testing::PrintToString(entry.target);
        EXPECT_EQ(*recorded, entry.opened);
    }
}

struct WindowSearch {
    DWORD process;
    const wchar_t* caption;
    HWND found;
};

// Skips windows of other processes, hidden windows, and captions that do not contain the wanted
// text; returning FALSE stops EnumWindows once a match is stored.
BOOL CALLBACK MatchTopWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t caption[256] = {};
    // Captions longer than 255 characters are truncated before the substring test.
    GetWindowTextW(window, caption, 256);
    if (process != search->process || !IsWindowVisible(window) ||
        wcsstr(caption, search->caption) == nullptr)
        return TRUE;
    search->found = window;
    return FALSE;
}

// Polls every 50 ms until the deadline, and always makes at least one pass, even with zero
// milliseconds.
HWND WaitForOwnWindow(const wchar_t* caption, DWORD milliseconds) {
    ULONGLONG deadline = GetTickCount64() + milliseconds;
    do {
        WindowSearch search{GetCurrentProcessId(), caption, nullptr};
        EnumWindows(MatchTopWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(50);
    } while (GetTickCount64() < deadline);
    return nullptr;
}

// Appends the text of every Static child in enumeration order; children without text add nothing.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM parameter) {
    wchar_t className[32] = {};
    wchar_t text[512] = {};
    GetClassNameW(child, className, 32);
    if (_wcsicmp(className, L"Static") == 0 && GetWindowTextW(child, text, 512) > 0)
        *reinterpret_cast<std::wstring*>(parameter) += text;
    return TRUE;
}

// The text a message box shows; its icon is a static control without text.
std::wstring StaticTextOf(HWND dialog) {
    std::wstring text;
    EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&text));
    // Trailing CR and LF are cut; text made only of line breaks gives npos + 1, which is 0, and so
    // an empty string.
    return text.substr(0, text.find_last_not_of(L"\r\n") + 1);
}

bool IsWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
}

TEST(ShowFileProperties, ShowsTheShellsAnswerForTheFile) {
    wchar_t notepad[MAX_PATH] = {};
    ASSERT_NE(ExpandEnvironmentStringsW(L"%SystemRoot%\\notepad.exe", notepad, MAX_PATH), 0u);
    // Owned by the request thread, which may outlive a failed test.
    auto* path = new std::wstring(notepad);
    KernelHandle request(CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD {
            std::unique_ptr<std::wstring> file(static_cast<std::wstring*>(parameter));
            ShowFileProperties(*file);
            return 0;
        },
        path, 0, nullptr));
    ASSERT_TRUE(request);
    // The shell's answer is modal: the request returns only once it is closed.
    HWND answer = WaitForOwnWindow(IsWine() ? L"Error" : L"notepad", 20000);
    if (answer) {
        if (IsWine()) {
            EXPECT_EQ(StaticTextOf(answer), L"Invalid parameter.");
        }
        // Posting IDOK closes the modal window, which lets ShowFileProperties return on the
        // request thread.
        PostMessageW(answer, WM_COMMAND, IDOK, 0);
    }
    EXPECT_EQ(WaitForSingleObject(request.Get(), 20000), WAIT_OBJECT_0)
        << "the request never returned";
    // Checked last, so the thread wait above still runs when no window was found.
    EXPECT_NE(answer, nullptr) << "the shell put up no window for the file";
}

} // namespace
