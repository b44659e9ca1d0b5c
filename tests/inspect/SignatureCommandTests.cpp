// The signature check as the user meets it: the button and the menu command
// on services whose program files are signed, unsigned, altered or gone.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"

namespace {

constexpr DWORD VerdictLimit = 20000;

std::wstring SigningFixture(const wchar_t* name) {
    return WindowsPathOfUnixPath(SIGNING_UNIX_DIR "/") + name;
}

// A program file that exists while the list is filled and is deleted after.
const std::wstring VanishingProgram = L"C:\\talvo-vanishing\\vanishing.exe";

class SignatureCommand : public MainWindowSession {
protected:
    static void SetUpTestSuite() {
        CreateDirectoryW(L"C:\\talvo-vanishing", nullptr);
        ASSERT_TRUE(
            CopyFileW(SigningFixture(L"unsigned.exe").c_str(), VanishingProgram.c_str(), FALSE));
        ASSERT_TRUE(KeepOnlyServices({
            {L"TalvoSigned", L"Talvo Signed", SigningFixture(L"signed.exe")},
            {L"TalvoUnsigned", L"Talvo Unsigned", SigningFixture(L"unsigned.exe")},
            {L"TalvoAltered", L"Talvo Altered", SigningFixture(L"altered.exe")},
            {L"TalvoVanishing", L"Talvo Vanishing", VanishingProgram},
        }));
    }

    // Selects the row, asks for the check and answers the box; the box's text.
    std::wstring Verify(const std::wstring& displayName, bool fromMenu) {
        int row = RowOf(displayName);
        if (row < 0 || !list->SelectRow(row))
            return L"(row not selectable)";
        return VerdictOfCommand(fromMenu);
    }

    std::wstring VerdictOfCommand(bool fromMenu) {
        if (fromMenu)
            PostMenuCommand(main, IDM_VERIFY_SIGNATURE);
        else
            ClickButton(main, IDC_VERIFY_SIGNATURE);
        return AnswerNextMessage(IDOK, VerdictLimit);
    }
};

TEST_F(SignatureCommand, TellsTheVerdictForEachProgramFile) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(DeleteFileW(VanishingProgram.c_str()));
    struct {
        const wchar_t* service;
        bool fromMenu;
        const wchar_t* verdict;
    } const cases[] = {
        {L"Talvo Signed", false, L"The signature of this service is OK"},
        {L"Talvo Unsigned", false, L"No signature found on this service"},
        {L"Talvo Altered", false, L"The signature of this service is invalid"},
        {L"Talvo Vanishing", false, L"Unable to verify signature of this service"},
        {L"Talvo Signed", true, L"The signature of this service is OK"},
        {L"Talvo Altered", true, L"The signature of this service is invalid"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Verify(entry.service, entry.fromMenu), entry.verdict)
            << testing::PrintToString(std::wstring(entry.service)) << " menu " << entry.fromMenu;
}

TEST_F(SignatureCommand, AsksForASelectionWhenNoRowIsMarked) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(list->SetSelectionMark(-1));
    EXPECT_EQ(VerdictOfCommand(false), L"None of the items is selected");
    EXPECT_EQ(VerdictOfCommand(true), L"None of the items is selected");
}

// A program planted where the platform looks first, and a program whose
// name disguises itself with a right-to-left override: the rows and the
// check concern the files the platform would run.
const std::wstring PlantedProgram = L"C:\\Program.exe";
const std::wstring RealSignedProgram = L"C:\\Program Files\\Talvo Signed\\signed.exe";
// On screen "...\\talvo-signed<RLO>exe.txt" reads "...\\talvo-signedtxt.exe".
const std::wstring DisguisedProgram = L"C:\\talvo-disguised\\talvo-signed\u202Etxt.exe";

class SignatureOfTheFileThatRuns : public MainWindowSession {
protected:
    static void SetUpTestSuite() {
        CreateDirectoryW(L"C:\\Program Files\\Talvo Signed", nullptr);
        CreateDirectoryW(L"C:\\talvo-disguised", nullptr);
        ASSERT_TRUE(
            CopyFileW(SigningFixture(L"signed.exe").c_str(), RealSignedProgram.c_str(), FALSE));
        ASSERT_TRUE(
            CopyFileW(SigningFixture(L"signed.exe").c_str(), DisguisedProgram.c_str(), FALSE));
        ASSERT_TRUE(CopyFileW(FixtureProgramPath(FixturePublisher::Talvo).c_str(),
                              PlantedProgram.c_str(), FALSE));
        ASSERT_TRUE(KeepOnlyServices({
            {L"TalvoPlanted", L"Talvo Planted", RealSignedProgram + L" -k netsvcs"},
            {L"TalvoDisguised", L"Talvo Disguised", L"\"" + DisguisedProgram + L"\""},
        }));
    }

    std::wstring Verify(const std::wstring& displayName) {
        const int row = RowOf(displayName);
        if (row < 0 || !list->SelectRow(row))
            return L"(row not selectable)";
        ClickButton(main, IDC_VERIFY_SIGNATURE);
        return AnswerNextMessage(IDOK, VerdictLimit);
    }
};

// The signed program under "Program Files" does not run: the unsigned
// C:\Program.exe in front of it does, and is what the row and the check show.
TEST_F(SignatureOfTheFileThatRuns, ConcernsAProgramPlantedInFront) {
    ASSERT_TRUE(Open());
    const int row = RowOf(L"Talvo Planted");
    ASSERT_GE(row, 0);
    const ListRow shown = list->ReadRow(row);
    EXPECT_EQ(shown.texts[LocationColumn], PlantedProgram);
    EXPECT_EQ(shown.texts[PublisherColumn], L"Talvo Software");
    EXPECT_EQ(Verify(L"Talvo Planted"), L"No signature found on this service");
}

// The override is shown as text; the check still finds the real file.
TEST_F(SignatureOfTheFileThatRuns, ShowsADisguiseAndChecksTheRealFile) {
    ASSERT_TRUE(Open());
    const int row = RowOf(L"Talvo Disguised");
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->ReadRow(row).texts[LocationColumn],
              L"C:\\talvo-disguised\\talvo-signed<U+202E>txt.exe");
    EXPECT_EQ(Verify(L"Talvo Disguised"), L"The signature of this service is OK");
}

// Every fixture file's version resource names a publisher; with only a
// Microsoft one left, the filter empties the list.
class SignatureCommandOnEmptyList : public MainWindowSession {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(
            KeepOnlyServices({{L"TalvoMicrosoftOnly", L"Microsoft Only",
                               FixtureProgramPath(FixturePublisher::MicrosoftCorporation)}}));
    }
};

TEST_F(SignatureCommandOnEmptyList, SaysNothing) {
    ASSERT_TRUE(Open());
    ClickButton(main, IDC_HIDE_MICROSOFT);
    ASSERT_TRUE(WaitUntil([&] { return list->RowCount() == 0; }, ActionLimit));
    ClickButton(main, IDC_VERIFY_SIGNATURE);
    PostMenuCommand(main, IDM_VERIFY_SIGNATURE);
    EXPECT_EQ(program.WaitForMessageBox(3000), nullptr);
}

} // namespace
