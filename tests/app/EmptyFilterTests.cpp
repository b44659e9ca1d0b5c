// Machines with few services: every one Microsoft's, or none at all.
#include <gtest/gtest.h>

#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"

namespace {

// Leaves the services key with exactly these services.
void KeepOnly(const std::vector<FixtureService>& services) {
    ASSERT_TRUE(RemoveEveryService());
    for (const FixtureService& service : services)
        ASSERT_TRUE(AddFixtureService(service));
}

class FewServicesTest : public MainWindowSession {};

TEST_F(FewServicesTest, FilterLeavesNoRowAndNoSelectionThenRestoresBoth) {
    KeepOnly(
        {{L"OnlyCorp", L"Only Corp", FixtureProgramPath(FixturePublisher::MicrosoftCorporation)},
         {L"OnlyUpper", L"Only Upper", FixtureProgramPath(FixturePublisher::MicrosoftOtherCase)}});
    ASSERT_TRUE(Open());
    ASSERT_EQ(list->RowCount(), 2);
    ClickButton(main, IDC_HIDE_MICROSOFT);
    ASSERT_TRUE(WaitUntil([&] { return list->RowCount() == 0; }, ActionLimit));
    EXPECT_EQ(list->SelectionMark(), -1);

    ClickButton(main, IDC_HIDE_MICROSOFT);
    ASSERT_TRUE(WaitUntil([&] { return list->RowCount() == 2; }, ActionLimit));
    ASSERT_TRUE(WaitUntil([&] { return list->ReadRow(0).selected; }, ActionLimit));
    EXPECT_EQ(list->SelectionMark(), 0);
    EXPECT_FALSE(list->ReadRow(1).selected);
}

TEST_F(FewServicesTest, WithoutServicesNothingIsMarkedAndNoMenuOpens) {
    KeepOnly({});
    ASSERT_TRUE(Open());
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->SelectionMark(), -1);
    ASSERT_TRUE(ClickMouseAt(list->Handle(), POINT{40, 40}, true));
    EXPECT_FALSE(WaitUntil(
        [&] { return FindProcessWindow(program.ProcessId(), L"#32768", nullptr) != nullptr; },
        1500));
}

} // namespace
