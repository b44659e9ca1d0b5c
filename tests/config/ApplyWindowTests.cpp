// Apply, the Enter key, closing and Escape on the main window, driven from
// outside the program, with the registry read back after each.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"
#include "tests/config/ServiceKeyFixture.h"

namespace {

// Control id of the Apply button; the Enter key is expected to have the same effect.
constexpr int ApplyButton = IDOK;
// Exact text of the question shown when closing with unapplied rows; AnswerNextMessage results are
// compared against it.
constexpr wchar_t CloseQuestion[] =
    L"You have made changes to Startup List. Do you want to apply these changes?";

class ApplyWindowTest : public MainWindowSession {
protected:
    // A service of the scan with the given start type.
    static void AddService(const wchar_t* keyName, DWORD start) {
        // Every service gets the display name "Test " plus its key name, which SetCheckOf relies
        // on to find its row.
        ASSERT_TRUE(AddFixtureService({keyName, std::wstring(L"Test ") + keyName,
                                       FixtureProgramPath(FixturePublisher::Talvo), start}));
    }

    bool SetCheckOf(const wchar_t* keyName, bool checked) {
        // RowOf gives a negative row when the display name is not listed, and then the call fails.
        const int row = RowOf(std::wstring(L"Test ") + keyName);
        return row >= 0 && list->SetCheck(row, checked);
    }

    // A message box would hold the program open past the limit.
    bool EndsWithoutAnotherMessage() { return program.WaitForExit(ActionLimit); }
};

// Unticking writes Start 4 and keeps 3 in PreviousStart. Ticking again restores 3 and removes
// PreviousStart. Enter applies just as the button does, and the program keeps running.
TEST_F(ApplyWindowTest, ApplyAndEnterWriteTheStartTypesAndKeepTheWindow) {
    ServiceKeyFixture key(L"TalvoWindowDemand");
    AddService(L"TalvoWindowDemand", 3);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(SetCheckOf(L"TalvoWindowDemand", false));
    ClickButton(main, ApplyButton);
    EXPECT_EQ(AnswerNextMessage(), L"Settings Applied");
    EXPECT_EQ(key.Number(L"Start"), std::optional<DWORD>(4));
    EXPECT_EQ(key.Number(L"PreviousStart"), std::optional<DWORD>(3));

    ASSERT_TRUE(SetCheckOf(L"TalvoWindowDemand", true));
    PressKey(main, VK_RETURN);
    EXPECT_EQ(AnswerNextMessage(), L"Settings Applied");
    EXPECT_EQ(key.Number(L"Start"), std::optional<DWORD>(3));
    EXPECT_EQ(key.Number(L"PreviousStart"), std::nullopt);
    EXPECT_TRUE(program.IsRunning());
}

// A remembered start type that would not let the service start counts as
// none: ticking the box and applying enables the service from the next
// source, the system configuration tool's record, else automatic.
TEST_F(ApplyWindowTest, TickingEnablesTheServiceWhateverPreviousStartHolds) {
    struct Remembered {
        const wchar_t* keyName;
        DWORD previousStart;
        DWORD recordedStartType; // 0xFFFFFFFF: no record
        DWORD expectedStart;
    } const services[] = {
        {L"TalvoWindowPreviousDisabled", 4, 0xFFFFFFFF, 2},
        {L"TalvoWindowPreviousInvalid", 7, 0xFFFFFFFF, 2},
        {L"TalvoWindowPreviousDisabledRecord", 4, 3, 3},
        {L"TalvoWindowPreviousInvalidRecord", 7, 3, 3},
    };
    // Owned through unique_ptr so that each key lives, and is removed, with the test.
    std::vector<std::unique_ptr<ServiceKeyFixture>> keys;
    for (const Remembered& service : services) {
        keys.push_back(std::make_unique<ServiceKeyFixture>(service.keyName));
        // Each service starts at 4, so ticking its box is a change that enables it.
        AddService(service.keyName, 4);
        keys.back()->SetNumber(L"PreviousStart", service.previousStart);
        if (service.recordedStartType != 0xFFFFFFFF)
            keys.back()->SetSystemConfigurationRecord(service.recordedStartType);
    }
    ASSERT_TRUE(Open());
    for (const Remembered& service : services)
        ASSERT_TRUE(SetCheckOf(service.keyName, true));
    ClickButton(main, ApplyButton);
    EXPECT_EQ(AnswerNextMessage(), L"Settings Applied");
    // keys and services share indices, because both were filled in the same loop order.
    for (std::size_t index = 0; index < keys.size(); ++index) {
        EXPECT_EQ(keys[index]->Number(L"Start"),
                  std::optional<DWORD>(services[index].expectedStart))
            << testing::PrintToString(std::wstring(services[index].keyName));
        EXPECT_EQ(keys[index]->Number(L"PreviousStart"), std::nullopt);
    }
    // Applied: closing has nothing left to ask.
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(EndsWithoutAnotherMessage());
}

// Unticking and ticking again leaves nothing to apply, so the program says so and the registry is
// untouched.
TEST_F(ApplyWindowTest, ABoxToggledTwiceMakesNoChange) {
    ServiceKeyFixture key(L"TalvoWindowToggle");
    AddService(L"TalvoWindowToggle", 2);
    const ServiceKeyFixture::Values before = key.ReadValues();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(SetCheckOf(L"TalvoWindowToggle", false));
    ASSERT_TRUE(SetCheckOf(L"TalvoWindowToggle", true));
    ClickButton(main, ApplyButton);
    EXPECT_EQ(AnswerNextMessage(), L"You did not make any change");
    EXPECT_EQ(key.ReadValues(), before);
}

TEST_F(ApplyWindowTest, AKeyRemovedSinceTheScanIsReportedAndStaysPending) {
    ServiceKeyFixture removed(L"TalvoWindowRemoved");
    ServiceKeyFixture kept(L"TalvoWindowKept");
    AddService(L"TalvoWindowRemoved", 3);
    AddService(L"TalvoWindowKept", 3);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(SetCheckOf(L"TalvoWindowRemoved", false));
    ASSERT_TRUE(SetCheckOf(L"TalvoWindowKept", false));
    // The key is removed after the window has opened, so the row exists but writing to it fails.
    removed.RemoveKey();
    ClickButton(main, ApplyButton);
    EXPECT_EQ(AnswerNextMessage(), L"Some settings could not be applied.");
    EXPECT_EQ(kept.Number(L"Start"), std::optional<DWORD>(4));
    // The failed row is tried again, and closing still asks about it.
    ClickButton(main, ApplyButton);
    EXPECT_EQ(AnswerNextMessage(), L"Some settings could not be applied.");
    PostMessageW(main, WM_CLOSE, 0, 0);
    // Declining closes without applying; the removed service has no Start value because its key is
    // gone.
    EXPECT_EQ(AnswerNextMessage(IDNO), CloseQuestion);
    EXPECT_TRUE(EndsWithoutAnotherMessage());
    EXPECT_EQ(removed.Number(L"Start"), std::nullopt);
}

TEST_F(ApplyWindowTest, ClosingWithPendingChangesAsksAndAppliesOnYes) {
    ServiceKeyFixture key(L"TalvoWindowCloseYes");
    AddService(L"TalvoWindowCloseYes", 2);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(SetCheckOf(L"TalvoWindowCloseYes", false));
    PostMessageW(main, WM_CLOSE, 0, 0);
    // Yes applies before the program exits, so a confirmation box follows the question.
    EXPECT_EQ(AnswerNextMessage(IDYES), CloseQuestion);
    EXPECT_EQ(AnswerNextMessage(), L"Settings Applied");
    EXPECT_TRUE(EndsWithoutAnotherMessage());
    EXPECT_EQ(key.Number(L"Start"), std::optional<DWORD>(4));
    EXPECT_EQ(key.Number(L"PreviousStart"), std::optional<DWORD>(2));
}

TEST_F(ApplyWindowTest, ClosingWithPendingChangesAndNoWritesNothing) {
    ServiceKeyFixture key(L"TalvoWindowCloseNo");
    AddService(L"TalvoWindowCloseNo", 2);
    const ServiceKeyFixture::Values before = key.ReadValues();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(SetCheckOf(L"TalvoWindowCloseNo", false));
    PostMessageW(main, WM_CLOSE, 0, 0);
    // No ends the program and leaves the registry as it was.
    EXPECT_EQ(AnswerNextMessage(IDNO), CloseQuestion);
    EXPECT_TRUE(EndsWithoutAnotherMessage());
    EXPECT_EQ(key.ReadValues(), before);
}

// Nothing was unticked, so the close goes straight through without a question.
TEST_F(ApplyWindowTest, ClosingWithoutChangesDoesNotAsk) {
    AddService(L"TalvoWindowCloseQuiet", 2);
    ASSERT_TRUE(Open());
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(EndsWithoutAnotherMessage());
}

TEST_F(ApplyWindowTest, EscapeEndsAtOnceWithoutAsking) {
    ServiceKeyFixture key(L"TalvoWindowEscape");
    AddService(L"TalvoWindowEscape", 2);
    const ServiceKeyFixture::Values before = key.ReadValues();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(SetCheckOf(L"TalvoWindowEscape", false));
    // Escape ends the program without the close question, dropping the unticked box.
    PressKey(main, VK_ESCAPE);
    EXPECT_TRUE(EndsWithoutAnotherMessage());
    EXPECT_EQ(key.ReadValues(), before);
}

// Every service of this machine is Microsoft's, so the filter empties the list.
class EmptyListApplyTest : public ApplyWindowTest {
protected:
    // KeepOnlyServices runs once for the whole suite, before any of its tests opens the window.
    static void SetUpTestSuite() {
        ASSERT_TRUE(
            KeepOnlyServices({{L"TalvoWindowCorp", L"Test TalvoWindowCorp",
                               FixtureProgramPath(FixturePublisher::MicrosoftCorporation)}}));
    }
};

// The box is unticked before hiding, so the table holds a change that no row shows. Apply reports
// the empty list and then no change, and closing does not ask.
TEST_F(EmptyListApplyTest, ApplyOnAnEmptyListSaysSoTwiceAndClosingDoesNotAsk) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(SetCheckOf(L"TalvoWindowCorp", false));
    ClickButton(main, IDC_HIDE_MICROSOFT);
    // Hiding does not take effect at once, so the test waits up to ActionLimit for the rows to go.
    ASSERT_TRUE(WaitUntil([&] { return list->RowCount() == 0; }, ActionLimit));
    ClickButton(main, ApplyButton);
    EXPECT_EQ(AnswerNextMessage(), L"There are no items in the list");
    EXPECT_EQ(AnswerNextMessage(), L"You did not make any change");
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(EndsWithoutAnotherMessage());
}

} // namespace
