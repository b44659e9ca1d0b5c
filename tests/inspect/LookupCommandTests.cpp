// The lookup commands as the user meets them: what the shell is asked to
// open (seen through the recorder registered as its handler) and what the
// program says.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"
#include "tests/inspect/ShellRecorder.h"

namespace {

constexpr DWORD ShellLimit = 20000;
constexpr DWORD SilenceLimit = 3000;

const std::wstring Described = L"Talvo Lookup & Co 100%";
const std::wstring Undescribed = L"Talvo Quiet";
const std::wstring Description = L"Looks things up for the tests.";

class LookupCommand : public MainWindowSession {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(KeepOnlyServices(
            {{L"TalvoLookup", Described, FixtureProgramPath(FixturePublisher::Talvo), 3,
              SERVICE_WIN32_OWN_PROCESS, Description},
             {L"TalvoQuiet", Undescribed, FixtureProgramPath(FixturePublisher::None)}}));
        ASSERT_TRUE(RegisterRecorderAsShellHandler(RecorderProgramPath()));
    }

    void SetUp() override {
        ForgetRecording();
        ASSERT_TRUE(Open());
    }

    void Select(const std::wstring& displayName) {
        int row = RowOf(displayName);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(list->SelectRow(row));
    }

    // What the shell was asked to open after the action, or a note that it
    // was asked nothing.
    static std::wstring OpenedAfter(const std::function<void()>& action) {
        ForgetRecording();
        action();
        return WaitForRecording(ShellLimit).value_or(L"(nothing opened)");
    }

    // The text of the program's message box after the action, answered.
    std::wstring MessageAfter(const std::function<void()>& action) {
        action();
        return AnswerNextMessage(IDOK, ShellLimit);
    }

    // A double click on the list below its last row.
    void DoubleClickBelowRows() const {
        RECT last = list->RowRect(list->RowCount() - 1);
        PostMessageW(list->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON,
                     MAKELPARAM(last.left + 20, last.bottom + 30));
    }
};

TEST_F(LookupCommand, SearchesTheWebForTheMarkedServiceUnencoded) {
    Select(Described);
    const std::wstring query = L"www.bing.com/search?q=" + Described + L" Windows Service";
    // Without a scheme the shell guesses http from the host's name.
    EXPECT_EQ(OpenedAfter([&] { ClickButton(main, IDC_PROGRAM_INFO); }), L"http://" + query);
    EXPECT_EQ(OpenedAfter([&] { PostMenuCommand(main, IDM_SEARCH_FILENAME_ONLINE); }),
              L"http://" + query);
    // The double click passes the scheme itself, and acts on the marked row
    // even when the click lands below every row.
    EXPECT_EQ(OpenedAfter([&] { DoubleClickBelowRows(); }), L"https://" + query);
}

TEST_F(LookupCommand, SearchesForTheServiceWordsAloneWithoutAMark) {
    ASSERT_TRUE(list->SetSelectionMark(-1));
    EXPECT_EQ(OpenedAfter([&] { ClickButton(main, IDC_PROGRAM_INFO); }),
              L"http://www.bing.com/search?q= Windows Service");
    ForgetRecording();
    DoubleClickBelowRows();
    EXPECT_FALSE(WaitForRecording(SilenceLimit).has_value());
}

TEST_F(LookupCommand, ShowsTheDescriptionOrSaysThereIsNone) {
    Select(Described);
    EXPECT_EQ(MessageAfter([&] { PostMenuCommand(main, IDM_DESCRIPTION); }), Description);
    Select(Undescribed);
    EXPECT_EQ(MessageAfter([&] { PostMenuCommand(main, IDM_DESCRIPTION); }),
              L"No description available");
}

TEST_F(LookupCommand, OpensTheFolderOfTheProgramPath) {
    Select(Described);
    std::wstring program = FixtureProgramPath(FixturePublisher::Talvo);
    EXPECT_EQ(OpenedAfter([&] { PostMenuCommand(main, IDM_OPEN_FOLDER_PATH); }),
              program.substr(0, program.rfind(L'\\')));

    int row = list->SelectionMark();
    wchar_t windows[MAX_PATH] = {};
    ASSERT_NE(GetEnvironmentVariableW(L"SystemRoot", windows, MAX_PATH), 0u);
    ASSERT_TRUE(list->SetText(row, 3, L"%SystemRoot%\\system32\\spoolsv.exe"));
    EXPECT_EQ(OpenedAfter([&] { PostMenuCommand(main, IDM_OPEN_FOLDER_PATH); }),
              std::wstring(windows) + L"\\system32");

    // The program asks for the bare drive; the shell opens its root.
    ASSERT_TRUE(list->SetText(row, 3, L"C:\\spoolsv.exe"));
    EXPECT_EQ(OpenedAfter([&] { PostMenuCommand(main, IDM_OPEN_FOLDER_PATH); }), L"C:\\");

    ASSERT_TRUE(list->SetText(row, 3, L"spoolsv.exe"));
    ForgetRecording();
    EXPECT_EQ(MessageAfter([&] { PostMenuCommand(main, IDM_OPEN_FOLDER_PATH); }),
              L"Unable to open the path");
    EXPECT_FALSE(WaitForRecording(SilenceLimit).has_value());
}

bool IsWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Wine shows no property sheet: its shell answers the "properties" verb with
// a modal "Error" box, "Invalid parameter.", which must be answered. Windows
// shows the file's sheet, captioned with the file's name.
TEST_F(LookupCommand, AsksTheShellForThePropertySheet) {
    Select(Described);
    PostMenuCommand(main, IDM_PROPERTIES);
    const wchar_t* caption = IsWine() ? L"Error" : L"fixture_program_1";
    HWND answer = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (answer = FindProcessWindow(program.ProcessId(), nullptr, caption)); },
        ShellLimit));
    if (IsWine()) {
        EXPECT_EQ(MessageBoxText(answer).substr(0, 18), L"Invalid parameter.");
        AnswerMessageBox(answer, IDOK);
    } else {
        PostMessageW(answer, WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(answer); }, ActionLimit));
}

TEST_F(LookupCommand, CommandsOnTheMarkedRowDoNothingWithoutOne) {
    ASSERT_TRUE(list->SetSelectionMark(-1));
    for (int command : {IDM_DESCRIPTION, IDM_PROPERTIES, IDM_OPEN_FOLDER_PATH})
        PostMenuCommand(main, command);
    EXPECT_EQ(program.WaitForMessageBox(SilenceLimit), nullptr);
    EXPECT_EQ(FindProcessWindow(program.ProcessId(), L"#32770", L"Error"), nullptr);
    EXPECT_FALSE(WaitForRecording(SilenceLimit).has_value());
}

} // namespace
