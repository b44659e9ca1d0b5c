// Machines with few services: every one Microsoft's, or none at all.
#include <gtest/gtest.h>

#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"

namespace {

class FewServicesTest : public MainWindowSession {};

TEST_F(FewServicesTest, FilterLeavesNoRowAndNoSelectionThenRestoresBoth) {
    // Both services have publishers the filter hides, one of them written in other letter case, so
    // turning the filter on must leave an empty list.
    ASSERT_TRUE(KeepOnlyServices(
        {{L"OnlyCorp", L"Only Corp", FixtureProgramPath(FixturePublisher::MicrosoftCorporation)},
         {L"OnlyUpper", L"Only Upper", FixtureProgramPath(FixturePublisher::MicrosoftOtherCase)}}));
    ASSERT_TRUE(Open());
    ASSERT_EQ(list->RowCount(), 2);
    ClickButton(main, IDC_HIDE_MICROSOFT);
    ASSERT_TRUE(WaitUntil([&] { return list->RowCount() == 0; }, ActionLimit));
    // With no rows left, the selection mark must be -1 rather than a stale index.
    EXPECT_EQ(list->SelectionMark(), -1);

    ClickButton(main, IDC_HIDE_MICROSOFT);
    ASSERT_TRUE(WaitUntil([&] { return list->RowCount() == 2; }, ActionLimit));
    // Turning the filter off selects and marks row 0 again; the wait allows for the selection
    // arriving after the rows.
    ASSERT_TRUE(WaitUntil([&] { return list->ReadRow(0).selected; }, ActionLimit));
    EXPECT_EQ(list->SelectionMark(), 0);
    EXPECT_FALSE(list->ReadRow(1).selected);
}

TEST_F(FewServicesTest, WithoutServicesNothingIsMarkedAndNoMenuOpens) {
    ASSERT_TRUE(KeepOnlyServices({}));
    ASSERT_TRUE(Open());
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->SelectionMark(), -1);
    // The last argument asks for a right click. With no rows there is no mark, so no popup menu
    // (window class #32768) may appear within 1.5 seconds.
    ASSERT_TRUE(ClickMouseAt(list->Handle(), POINT{40, 40}, true));
    EXPECT_FALSE(WaitUntil(
        [&] { return FindProcessWindow(program.ProcessId(), L"#32768", nullptr) != nullptr; },
        1500));
}

} // namespace
