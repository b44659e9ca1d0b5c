// A machine whose every service is Microsoft's: the filter leaves the list
// empty and selects nothing.
#include <gtest/gtest.h>

#include "framework/ScopedHandle.h"
#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"

namespace {

class EmptyFilterTest : public MainWindowSession {
protected:
    static void SetUpTestSuite() {
        RegistryKey services;
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services", 0,
                                KEY_ALL_ACCESS, services.Receive()),
                  ERROR_SUCCESS);
        for (const std::wstring& name : ServiceKeyNames())
            RegDeleteTreeW(services.Get(), name.c_str());
        ASSERT_TRUE(
            AddFixtureService({L"OnlyCorp", L"Only Corp",
                               FixtureProgramPath(FixturePublisher::MicrosoftCorporation)}));
        ASSERT_TRUE(AddFixtureService({L"OnlyUpper", L"Only Upper",
                                       FixtureProgramPath(FixturePublisher::MicrosoftOtherCase)}));
    }
};

TEST_F(EmptyFilterTest, FilterLeavesNoRowAndNoSelectionThenRestoresBoth) {
    ASSERT_TRUE(Open());
    ASSERT_EQ(list->RowCount(), 2);
    ClickButton(main, 1003);
    ASSERT_TRUE(WaitUntil([&] { return list->RowCount() == 0; }, ActionLimit));
    EXPECT_EQ(list->SelectionMark(), -1);

    ClickButton(main, 1003);
    ASSERT_TRUE(WaitUntil([&] { return list->RowCount() == 2; }, ActionLimit));
    ASSERT_TRUE(WaitUntil([&] { return list->ReadRow(0).selected; }, ActionLimit));
    EXPECT_EQ(list->SelectionMark(), 0);
    EXPECT_FALSE(list->ReadRow(1).selected);
}

} // namespace
