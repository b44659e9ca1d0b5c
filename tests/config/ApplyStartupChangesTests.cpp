/*
 * Exercises ApplyStartupChanges and ListHasPendingStartupChanges against a hidden report-style
 * list view. Each row carries a table index as its item data, and its check box holds the wanted
 * state. A row whose tick differs from its record's startEnabled is a pending change; applying it
 * writes the key's Start value and updates the record. Services are backed by ServiceKeyFixture
 * keys, so the values read back afterwards show exactly what was written.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "config/StartupChanges.h"
#include "framework/ListView.h"
#include "tests/config/ServiceKeyFixture.h"

namespace {

// A real check-box list view like the main window's, over a real table.
class ServiceListFixture : public testing::Test {
protected:
    void SetUp() override {
        // The list view class must be registered before CreateWindowExW can create one.
        INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&classes);
        // WS_POPUP with no parent and no WS_VISIBLE keeps the window standalone and never shown.
        m_window = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_REPORT, 0, 0, 400, 300,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(m_window);
        list().SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        list().InsertColumn(0, L"Program Name", 200);
        // The ASSERT stops the test in SetUp before any record is used.
        AllocateServiceTable();
        ASSERT_TRUE(ServiceTable);
    }
    void TearDown() override {
        FreeServiceTable();
        DestroyWindow(m_window);
    }

    ListView list() const { return ListView(m_window); }

    // Puts the key's service into table record `index`; `row` >= 0 also shows
    // it in the list with the entry's applied state ticked or not.
    void AddService(const ServiceKeyFixture& key, int index, int startEnabled, bool shown = true) {
        // Describe fills the record from the key; startEnabled is the state the record claims was
        // last applied.
        key.Describe(ServiceTable[index], startEnabled);
        // Marks the record after this one as the table's end, so index + 1 must be below
        // ServiceTableCapacity.
        ServiceTable[index + 1].endMarker = 1;
        if (!shown)
            return;
        const int row = list().InsertItem(list().GetItemCount(), ServiceTable[index].displayName);
        // The item data links the row to its record by table index, not by row number, so rows and
        // records need not line up.
        list().SetItemData(row, index);
        list().SetCheck(row, startEnabled == 1);
    }

    HWND m_window = nullptr;
};

// The first service goes from Start 3 to 4, the second goes from 4 back to its PreviousStart of 3,
// and the service whose box is unchanged keeps every value.
TEST_F(ServiceListFixture, AppliesEveryChangedRowAndNothingElse) {
    ServiceKeyFixture toDisable(L"TalvoApplyOff"), toEnable(L"TalvoApplyOn"),
        unchanged(L"TalvoApplySame");
    toDisable.SetNumber(L"Start", 3);
    toEnable.SetNumber(L"Start", 4);
    toEnable.SetNumber(L"PreviousStart", 3);
    unchanged.SetNumber(L"Start", 2);
    AddService(toDisable, 0, 1);
    AddService(toEnable, 1, 0);
    AddService(unchanged, 2, 1);
    // Snapshots every value, not only Start, so any stray write to this key fails the comparison.
    const ServiceKeyFixture::Values untouched = unchanged.ReadValues();
    list().SetCheck(0, false);
    list().SetCheck(1, true);
    ASSERT_TRUE(ListHasPendingStartupChanges(m_window));

    const StartupChangesResult result = ApplyStartupChanges(m_window);
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(toDisable.Number(L"Start"), std::optional<DWORD>(4));
    EXPECT_EQ(toEnable.Number(L"Start"), std::optional<DWORD>(3));
    EXPECT_EQ(unchanged.ReadValues(), untouched);
    EXPECT_EQ(ServiceTable[0].startEnabled, 0);
    EXPECT_EQ(ServiceTable[1].startEnabled, 1);
    EXPECT_FALSE(ListHasPendingStartupChanges(m_window));
}

// Unticking and then ticking returns the box to the record's state, so nothing is pending.
TEST_F(ServiceListFixture, ABoxToggledTwiceIsNoChange) {
    ServiceKeyFixture key(L"TalvoToggleTwice");
    key.SetNumber(L"Start", 3);
    AddService(key, 0, 1);
    const ServiceKeyFixture::Values before = key.ReadValues();
    list().SetCheck(0, false);
    list().SetCheck(0, true);
    EXPECT_FALSE(ListHasPendingStartupChanges(m_window));
    const StartupChangesResult result = ApplyStartupChanges(m_window);
    EXPECT_FALSE(result.changed);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(key.ReadValues(), before);
}

TEST_F(ServiceListFixture, LeavesServicesOutsideTheListUntouched) {
    ServiceKeyFixture shown(L"TalvoShown"), hidden(L"TalvoHidden");
    shown.SetNumber(L"Start", 3);
    hidden.SetNumber(L"Start", 4);
    AddService(shown, 0, 1);
    // Differs from its key, as a row would after a change; but it has no row.
    AddService(hidden, 1, 1, false);
    const ServiceKeyFixture::Values hiddenBefore = hidden.ReadValues();
    list().SetCheck(0, false);
    // Only rows are applied: the hidden record's startEnabled of 1, against its Start of 4, is
    // never looked at.
    const StartupChangesResult result = ApplyStartupChanges(m_window);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(shown.Number(L"Start"), std::optional<DWORD>(4));
    EXPECT_EQ(hidden.ReadValues(), hiddenBefore);
    EXPECT_EQ(ServiceTable[1].startEnabled, 1);
}

TEST_F(ServiceListFixture, AFailedRowIsReportedAndStaysPending) {
    ServiceKeyFixture good(L"TalvoGoodRow"), removed(L"TalvoRemovedRow");
    good.SetNumber(L"Start", 3);
    removed.SetNumber(L"Start", 3);
    AddService(removed, 0, 1);
    AddService(good, 1, 1);
    // Deleting the key after adding it makes the first row's write fail, while the second row can
    // still succeed.
    removed.RemoveKey();
    list().SetCheck(0, false);
    list().SetCheck(1, false);

    StartupChangesResult result = ApplyStartupChanges(m_window);
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.failed);
    // The rows after a failure are still applied.
    EXPECT_EQ(good.Number(L"Start"), std::optional<DWORD>(4));
    // The failed record keeps its old state, so its row still differs and stays pending; the
    // second apply tries it again and fails again.
    EXPECT_EQ(ServiceTable[0].startEnabled, 1);
    EXPECT_TRUE(ListHasPendingStartupChanges(m_window));

    result = ApplyStartupChanges(m_window);
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.failed);
}

// A list with no rows gives neither a change nor a failure.
TEST_F(ServiceListFixture, AnEmptyListHasNothingToApply) {
    EXPECT_FALSE(ListHasPendingStartupChanges(m_window));
    const StartupChangesResult result = ApplyStartupChanges(m_window);
    EXPECT_FALSE(result.changed);
    EXPECT_FALSE(result.failed);
}

} // namespace
