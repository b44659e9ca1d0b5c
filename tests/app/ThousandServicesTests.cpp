// More services than the table holds: the list shows exactly the table.
#include <gtest/gtest.h>

#include <cwchar>

#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"

namespace {

// SetUpTestSuite runs once for the suite and adds keys "Bulk0000" to "Bulk0999". key + 4 skips
// "Bulk", so index 7 gives key "Bulk0007" and display name "Bulk service 0007".
class ThousandServicesTest : public MainWindowSession {
protected:
    static void SetUpTestSuite() {
        for (int index = 0; index < 1000; ++index) {
            wchar_t key[32];
            swprintf(key, 32, L"Bulk%04d", index);
            ASSERT_TRUE(AddFixtureService({key, std::wstring(L"Bulk service ") + (key + 4),
                                           FixtureProgramPath(FixturePublisher::Talvo)}));
        }
    }
};

TEST_F(ThousandServicesTest, ListHoldsTheThousandRecordsOfTheTable) {
    ASSERT_TRUE(Open());
    const std::vector<ListRow> rows = list->ReadRows();
    ASSERT_EQ(rows.size(), 1000u);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Each row's item data equals its position, 0 to 999.
        EXPECT_EQ(rows[row].data, static_cast<LPARAM>(row));
        EXPECT_FALSE(rows[row].texts[ProgramNameColumn].empty());
    }
    ASSERT_TRUE(list->ClickHeader(LocationColumn));
    // After the header click, the poll passes only once no Location text is smaller than the one
    // after it, which means descending order, and all 1000 rows are still present.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<ListRow> sorted = list->ReadRows();
            for (std::size_t row = 1; row < sorted.size(); ++row)
                if (sorted[row - 1].texts[LocationColumn] < sorted[row].texts[LocationColumn])
                    return false;
            return sorted.size() == 1000;
        },
        30000));
    // The program must survive the load and the sort.
    EXPECT_TRUE(program.IsRunning());
}

} // namespace
