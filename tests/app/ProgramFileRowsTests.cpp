// Services whose command lines lead to things that are no program files, or
// to another file than a simple reading names: the window comes up as usual
// and the list shows only what the platform would run.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"
#include "tests/support/SilentPipeServer.h"

namespace {

const std::wstring Planted = L"C:\\talvo-planted";
const std::wstring Working = L"C:\\talvo-working";

class ProgramFileRowsTest : public MainWindowSession {
protected:
    static void SetUpTestSuite() {
        const std::wstring program = FixtureProgramPath(FixturePublisher::Talvo);
        for (const std::wstring& folder :
             {Planted, Planted + L"\\folder.exe", Planted + L"\\a.exe.d", Working,
              Working + L"\\%TALVO_NO_SUCH_VARIABLE%"})
            CreateDirectoryW(folder.c_str(), nullptr);
        for (const std::wstring& copy : {Planted + L"\\a.exe", Planted + L"\\a.exe.d\\tool.exe",
                                         Working + L"\\%TALVO_NO_SUCH_VARIABLE%\\tool.exe"})
            ASSERT_TRUE(CopyFileW(program.c_str(), copy.c_str(), FALSE));
        ASSERT_TRUE(KeepOnlyServices({
            {L"TalvoPipe", L"Talvo Pipe", L"\\\\.\\pipe\\talvo-silent.exe"},
            {L"TalvoFolder", L"Talvo Folder", Planted + L"\\folder.exe -k"},
            {L"TalvoConsole", L"Talvo Console", Planted + L"\\con.exe"},
            {L"TalvoNull", L"Talvo Null", Planted + L"\\nul.exe"},
            {L"TalvoUndefined", L"Talvo Undefined", L"%TALVO_NO_SUCH_VARIABLE%\\tool.exe -k"},
            {L"TalvoBesideFolder", L"Talvo Beside Folder", Planted + L"\\a.exe.d\\tool.exe"},
            {L"TalvoOrdinary", L"Talvo Ordinary", program},
        }));
    }

    // The program's working folder holds the file that the undefined
    // variable would lead to if relative paths were taken against it.
    void SetUp() override {
        wchar_t previous[MAX_PATH];
        ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
        m_previousFolder = previous;
        ASSERT_TRUE(SetCurrentDirectoryW(Working.c_str()));
    }
    void TearDown() override { SetCurrentDirectoryW(m_previousFolder.c_str()); }

private:
    std::wstring m_previousFolder;
};

TEST_F(ProgramFileRowsTest, ShowsOnlyTheFilesThePlatformWouldRun) {
    // Reading the pipe would wait for ever: the window must come up anyway.
    const SilentPipeServer pipe(L"talvo-silent.exe");
    ASSERT_FALSE(pipe.Path().empty());
    ASSERT_TRUE(Open());
    for (const wchar_t* name :
         {L"Talvo Pipe", L"Talvo Folder", L"Talvo Console", L"Talvo Null", L"Talvo Undefined"})
        EXPECT_LT(RowOf(name), 0) << testing::PrintToString(std::wstring(name));
    const int beside = RowOf(L"Talvo Beside Folder");
    ASSERT_GE(beside, 0);
    EXPECT_EQ(list->ReadRow(beside).texts[LocationColumn], Planted + L"\\a.exe.d\\tool.exe");
    EXPECT_EQ(list->ReadRow(beside).texts[PublisherColumn], L"Talvo Software");
    EXPECT_GE(RowOf(L"Talvo Ordinary"), 0);
    EXPECT_EQ(list->RowCount(), 2);
}

} // namespace
