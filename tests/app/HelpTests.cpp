// F1 and the caption's help command open the help file beside the program, or
// say that it is missing.
#include <gtest/gtest.h>

#include "tests/app/MainWindowSession.h"
#include "tests/inspect/ShellRecorder.h"

namespace {

class HelpTest : public MainWindowSession {};

TEST_F(HelpTest, F1AndTheHelpCommandOpenTheHelpFileBesideTheProgram) {
    // The recorder opens help files in this prefix, so the test sees which
    // file the shell was asked to open.
    ASSERT_TRUE(RegisterRecorderForFileType(L".chm", RecorderProgramPath()));
    ASSERT_TRUE(Open());
    const std::wstring expected =
        WindowsPathOfUnixPath(UI_TEST_DIST_DIR "/help/Service_Manager.chm");
    const std::function<bool()> triggers[] = {
        [&] { return TypeKey(main, VK_F1); },
        [&] { return PostSystemCommand(main, SC_CONTEXTHELP); },
    };
    for (const auto& trigger : triggers) {
        ForgetRecording();
        ASSERT_TRUE(trigger());
        const std::optional<std::wstring> opened = WaitForRecording(15000);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(_wcsicmp(opened->c_str(), expected.c_str()), 0)
            << std::string(opened->begin(), opened->end());
    }
    EXPECT_TRUE(program.IsRunning());
}

TEST_F(HelpTest, F1WithoutTheHelpFileSaysSo) {
    wchar_t temporary[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temporary), 0u);
    const std::wstring folder = std::wstring(temporary) + L"without-help";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring copy = folder + L"\\ServiceManager.exe";
    ASSERT_TRUE(CopyFileW(StagedProgramPath().c_str(), copy.c_str(), FALSE));
    ASSERT_TRUE(Open(copy));

    ASSERT_TRUE(TypeKey(main, VK_F1));
    EXPECT_EQ(AnswerNextMessage(), L"Help not found. Please re-install");
    EXPECT_TRUE(program.IsRunning());
}

} // namespace
