// The main window of the real program, driven from outside: first state, the
// fixture services' rows, the Microsoft filter, sorting, the start/stop
// caption, the context menu and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "catalog/FindNoCase.h"
#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"

namespace {

// One fixture service: its registry key name, the Program Name text, the program file it points
// to, the publisher text that file's version resource gives, and its registry Start value.
struct ExpectedService {
    const wchar_t* keyName;
    const wchar_t* displayName;
    FixturePublisher publisher;
    const wchar_t* publisherText;
    DWORD start;
};

// Key names spread among the prefix's own services, so that registry order
// and alphabetical order of display names differ.
const ExpectedService FixtureServices[] = {
    {L"AaaTalvoFixture", L"Talvo Fixture Alpha", FixturePublisher::Talvo, L"Talvo Software", 2},
    {L"MsCorpFixture", L"Corp Fixture", FixturePublisher::MicrosoftCorporation,
     L"Microsoft Corporation", 4},
    {L"msUpperFixture", L"upper Fixture", FixturePublisher::MicrosoftOtherCase,
     L"MICROSOFT corporation", 3},
    {L"KMsAloneFixture", L"Alone Fixture", FixturePublisher::MicrosoftAlone, L"Microsoft", 0},
    {L"ZzNoPublisherFixture", L"zeta fixture", FixturePublisher::None, L"", 1},
};

class MainWindowTest : public MainWindowSession {
protected:
    // Adds every fixture service once for the whole suite, before any program is opened, so each
    // scan finds them. Each description is the display name plus " described", which the
    // context-menu test reads back.
    static void SetUpTestSuite() {
        for (const ExpectedService& service : FixtureServices)
            ASSERT_TRUE(AddFixtureService({service.keyName, service.displayName,
                                           FixtureProgramPath(service.publisher), service.start,
                                           SERVICE_WIN32_OWN_PROCESS,
                                           std::wstring(service.displayName) + L" described"}));
    }

    // The fixture object is made anew for each test, so each test starts its own program and
    // unapplied changes never carry over.
    void SetUp() override { ASSERT_TRUE(Open()); }

    // Each row's item data in list order; before any sort, row r carries r, its index in the
    // program's table.
    std::vector<LPARAM> RowData() const {
        std::vector<LPARAM> data;
        for (const ListRow& row : list->ReadRows())
            data.push_back(row.data);
        return data;
    }
};

// Is the list in the order that a click on this column gives?
// Texts compare by code units, which is what std::wstring's order is.
bool SortedBy(int column, const std::vector<ListRow>& rows) {
    // Compares neighbours only: Location must never rise, every other column must never fall, and
    // equal neighbours pass either way. For example, Location texts "C:\b" then "C:\a" pass, while
    // "C:\a" then "C:\b" fail.
    for (std::size_t row = 1; row < rows.size(); ++row) {
        const std::wstring& before = rows[row - 1].texts[column];
        const std::wstring& after = rows[row].texts[column];
        if (column == LocationColumn ? before < after : before > after)
            return false;
    }
    return true;
}

TEST_F(MainWindowTest, FirstWindowIs1000By600WithRowZeroSelectedFocusedMarkedAndListFocused) {
    const RECT window = WindowRect(main);
    EXPECT_EQ(window.right - window.left, 1000);
    EXPECT_EQ(window.bottom - window.top, 600);
    ASSERT_GT(list->RowCount(), 0);
    const ListRow first = list->ReadRow(0);
    EXPECT_TRUE(first.selected);
    EXPECT_TRUE(first.focused);
    EXPECT_EQ(list->SelectionMark(), 0);
    EXPECT_EQ(FocusedWindow(main), list->Handle());
}

TEST_F(MainWindowTest, FixtureServicesShowTheirTextsAndBoxesInRegistryOrder) {
    const std::vector<ListRow> rows = list->ReadRows();
    // Before any sort, row r shows table record r.
    for (std::size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(rows[row].data, static_cast<LPARAM>(row));

    // Display names are taken as unique; a duplicate would keep only its last row.
    std::map<std::wstring, std::size_t> rowOfName;
    for (std::size_t row = 0; row < rows.size(); ++row)
        rowOfName[rows[row].texts[ProgramNameColumn]] = row;
    for (const ExpectedService& service : FixtureServices) {
        SCOPED_TRACE(testing::Message()
                     << "service "
                     << std::string(service.keyName, service.keyName + wcslen(service.keyName)));
        auto found = rowOfName.find(service.displayName);
        ASSERT_NE(found, rowOfName.end());
        const ListRow& row = rows[found->second];
        EXPECT_EQ(row.texts[PublisherColumn], service.publisherText);
        EXPECT_EQ(row.texts[StatusColumn], L"Stopped");
        EXPECT_EQ(row.texts[LocationColumn], FixtureProgramPath(service.publisher));
        // Only Start value 4 (disabled) leaves the box unchecked; 0 to 3 all check it.
        EXPECT_EQ(row.checked, service.start != 4);
    }

    // The fixture rows come in the order in which the registry lists their keys.
    std::vector<std::wstring> keyOrder;
    // Walks the registry's key order and picks out the fixture keys, matched regardless of letter
    // case.
    for (const std::wstring& key : ServiceKeyNames())
        for (const ExpectedService& service : FixtureServices)
            if (_wcsicmp(key.c_str(), service.keyName) == 0)
                keyOrder.push_back(service.displayName);
    // Every fixture key must be found, or the order check below would pass on too few names.
    ASSERT_EQ(keyOrder.size(), std::size(FixtureServices));
    for (std::size_t i = 1; i < keyOrder.size(); ++i)
        EXPECT_LT(rowOfName[keyOrder[i - 1]], rowOfName[keyOrder[i]]);
}

TEST_F(MainWindowTest, FilterHidesMicrosoftCorporationInAnyCaseAndResetsOrderAndBoxes) {
    const std::vector<ListRow> unfiltered = list->ReadRows();
    const int alpha = RowOf(L"Talvo Fixture Alpha");
    ASSERT_GE(alpha, 0);
    // An unapplied change made before filtering, which the filter must discard.
    ASSERT_TRUE(list->SetCheck(alpha, false));
    // A sort made before filtering, which the filter must also undo.
    ASSERT_TRUE(list->ClickHeader(ProgramNameColumn));
    ASSERT_TRUE(
        WaitUntil([&] { return SortedBy(ProgramNameColumn, list->ReadRows()); }, ActionLimit));

    ASSERT_TRUE(FilterOn(true));
    // Waits for a row the filter hides, since the box can show checked before the list is rebuilt.
    ASSERT_TRUE(WaitUntil([&] { return RowOf(L"Corp Fixture") < 0; }, ActionLimit));
    const std::vector<ListRow> filtered = list->ReadRows();
    for (const ListRow& row : filtered)
        EXPECT_EQ(FindNoCase(row.texts[PublisherColumn].c_str(), L"Microsoft Corp"), nullptr);
    EXPECT_LT(RowOf(L"upper Fixture"), 0);
    EXPECT_GE(RowOf(L"Alone Fixture"), 0);
    EXPECT_GE(RowOf(L"zeta fixture"), 0);
    // The unapplied change is gone: the box shows the applied state again.
    EXPECT_TRUE(list->ReadRow(RowOf(L"Talvo Fixture Alpha")).checked);
    // Table order, filtered rows left out.
    std::vector<LPARAM> expected;
    for (const ListRow& row : unfiltered)
        if (!FindNoCase(row.texts[PublisherColumn].c_str(), L"Microsoft Corp"))
            expected.push_back(row.data);
    // Before the sort the rows carried their table index, so sorting the kept item data gives
    // table order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RowData(), expected);
    // Row 0 is selected and marked, and the list has focus again, as in a fresh window.
    EXPECT_TRUE(list->ReadRow(0).selected);
    EXPECT_EQ(list->SelectionMark(), 0);
    EXPECT_EQ(FocusedWindow(main), list->Handle());

    ASSERT_TRUE(FilterOn(false));
    ASSERT_TRUE(WaitUntil([&] { return list->RowCount() == static_cast<int>(unfiltered.size()); },
                          ActionLimit));
    const std::vector<ListRow> restored = list->ReadRows();
    // Turning the filter off restores the full table order and the applied boxes, not the earlier
    // sort or the unchecked box.
    for (std::size_t row = 0; row < restored.size(); ++row) {
        EXPECT_EQ(restored[row].data, static_cast<LPARAM>(row));
        EXPECT_EQ(restored[row].texts[ProgramNameColumn], unfiltered[row].texts[ProgramNameColumn]);
        EXPECT_EQ(restored[row].checked, unfiltered[row].checked);
    }
}

TEST_F(MainWindowTest, HeaderClicksSortTextColumnsByCodeUnitsAndLocationDescending) {
    // Each column is sorted by one click of its own: text columns ascending, Location descending,
    // as SortedBy checks.
    for (int column : {ProgramNameColumn, PublisherColumn, LocationColumn}) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        ASSERT_TRUE(list->ClickHeader(column));
        EXPECT_TRUE(WaitUntil([&] { return SortedBy(column, list->ReadRows()); }, ActionLimit));
    }
    // A second click on Location gives the same descending order again.
    auto locations = [&] {
        std::vector<std::wstring> texts;
        for (const ListRow& row : list->ReadRows())
            texts.push_back(row.texts[LocationColumn]);
        return texts;
    };
    const std::vector<std::wstring> once = locations();
    ASSERT_TRUE(list->ClickHeader(LocationColumn));
    // A click that must leave the order unchanged gives nothing to wait for, so the test allows it
    // a fixed half second before reading again.
    Sleep(500);
    EXPECT_EQ(locations(), once);
}

TEST_F(MainWindowTest, StatusSortPutsServicesRunningAtScanTimeFirstWhateverTheText) {
    std::vector<ListRow> rows = list->ReadRows();
    // Counted before the edit below, so this is the number of services running at scan time.
    const auto running = std::count_if(rows.begin(), rows.end(), [](const ListRow& row) {
        return row.texts[StatusColumn] == L"Running";
    });
    ASSERT_GT(running, 0) << "the prefix has services running";
    // As a start would: the row reads "Running" but was stopped at scan time.
    const int corp = RowOf(L"Corp Fixture");
    // Changes only the shown text, not the scan's state, so the sort must still put this row after
    // the running ones.
    ASSERT_TRUE(list->SetText(corp, StatusColumn, L"Running"));
    const LPARAM corpData = list->ReadRow(corp).data;

    ASSERT_TRUE(list->ClickHeader(StatusColumn));
    ASSERT_TRUE(WaitUntil(
        [&] {
            rows = list->ReadRows();
            // The first `running` rows must all read "Running" and none may be the edited row; for
            // example, with 3 running services, rows 0 to 2 are checked.
            for (long row = 0; row < running; ++row)
                if (rows[row].texts[StatusColumn] != L"Running" || rows[row].data == corpData)
                    return false;
            return true;
        },
        ActionLimit));
    // Every later row must read "Stopped", except the edited one, whose text says "Running".
    for (std::size_t row = static_cast<std::size_t>(running); row < rows.size(); ++row)
        EXPECT_TRUE(rows[row].texts[StatusColumn] == L"Stopped" || rows[row].data == corpData)
            << row;
}

TEST_F(MainWindowTest, StartStopCaptionFollowsTheRowWhoseBoxChanged) {
    const std::vector<ListRow> rows = list->ReadRows();
    int running = -1;
    int stopped = -1;
    for (std::size_t row = 0; row < rows.size(); ++row)
        (rows[row].texts[StatusColumn] == L"Running" ? running : stopped) = static_cast<int>(row);
    ASSERT_GE(running, 0);
    ASSERT_GE(stopped, 0);

    ASSERT_TRUE(list->SelectRow(stopped));
    EXPECT_TRUE(WaitUntil([&] { return StartStopCaption() == L"Start Service"; }, ActionLimit));
    // Toggling a running row's box without selecting it switches the caption to "Stop Service":
    // the caption follows the changed row, not the selection.
    ASSERT_TRUE(list->SetCheck(running, !rows[running].checked));
    EXPECT_TRUE(WaitUntil([&] { return StartStopCaption() == L"Stop Service"; }, ActionLimit));
    EXPECT_FALSE(list->ReadRow(running).selected);
    ASSERT_TRUE(list->SetCheck(stopped, !rows[stopped].checked));
    EXPECT_TRUE(WaitUntil([&] { return StartStopCaption() == L"Start Service"; }, ActionLimit));
}

TEST_F(MainWindowTest, RightClickOpensTheMenuOnlyWithASelectionMark) {
    // Popup menus have the window class #32768; this looks for one in the program's process.
    auto menuShown = [&] { return FindProcessWindow(program.ProcessId(), L"#32768", nullptr); };
    const RECT row = list->RowRect(1);
    ASSERT_TRUE(
        ClickMouseAt(list->Handle(), POINT{row.left + 40, (row.top + row.bottom) / 2}, true));
    ASSERT_TRUE(WaitUntil([&] { return menuShown() != nullptr; }, ActionLimit));
    // WM_CANCELMODE to the owner closes the open menu, so the next click starts with none.
    PostMessageW(main, WM_CANCELMODE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return menuShown() == nullptr; }, ActionLimit));

    // With the selection mark cleared, the same right click must not open a menu within 1.5
    // seconds.
    ASSERT_TRUE(list->SetSelectionMark(-1));
    ASSERT_TRUE(
        ClickMouseAt(list->Handle(), POINT{row.left + 40, (row.top + row.bottom) / 2}, true));
    EXPECT_FALSE(WaitUntil([&] { return menuShown() != nullptr; }, 1500));
}

TEST_F(MainWindowTest, ContextMenuCommandsActOnTheClickedRow) {
    const int row = RowOf(L"zeta fixture");
    ASSERT_GE(row, 0);
    const RECT rect = list->RowRect(row);
    ASSERT_TRUE(
        ClickMouseAt(list->Handle(), POINT{rect.left + 40, (rect.top + rect.bottom) / 2}, true));
    ASSERT_TRUE(WaitUntil(
        [&] { return FindProcessWindow(program.ProcessId(), L"#32768", nullptr) != nullptr; },
        ActionLimit));
    // The second item is "Description".
    ASSERT_TRUE(TypeKey(main, VK_DOWN));
    ASSERT_TRUE(TypeKey(main, VK_DOWN));
    ASSERT_TRUE(TypeKey(main, VK_RETURN));
    // The command shows the row's description in a message box, which the fixture set to the
    // display name plus " described".
    EXPECT_EQ(AnswerNextMessage(), L"zeta fixture described");
}

TEST_F(MainWindowTest, EnterReachesApplyAndKeepsTheWindow) {
    ASSERT_TRUE(PressKey(main, VK_RETURN));
    // With nothing changed, Apply only says so and leaves the program running.
    EXPECT_EQ(AnswerNextMessage(), L"You did not make any change");
    // Waits a second for an exit that must not happen.
    EXPECT_FALSE(program.WaitForExit(1000));
    EXPECT_TRUE(IsWindowVisible(main));
}

TEST_F(MainWindowTest, EscapeClosesAtOnceDespiteUnappliedChanges) {
    const int alpha = RowOf(L"Talvo Fixture Alpha");
    ASSERT_TRUE(list->SetCheck(alpha, false));
    // A question about the unchecked box would keep the process alive past ActionLimit, so exiting
    // in time shows that Escape asked nothing.
    ASSERT_TRUE(PressKey(main, VK_ESCAPE));
    EXPECT_TRUE(program.WaitForExit(ActionLimit));
}

TEST_F(MainWindowTest, AboutBoxOpensFromSystemCommandWithAnyLowBits) {
    // Masked with 0xFFF0, all three give 0x10, so the program must ignore the low four bits, which
    // the platform keeps for its own use in system commands.
    for (WPARAM command : {0x10, 0x13, 0x1F}) {
        SCOPED_TRACE(testing::Message() << "command " << command);
        ASSERT_TRUE(PostSystemCommand(main, command));
        HWND about = program.WaitForDialog(L"About Talvo Service Manager", ActionLimit);
        ASSERT_TRUE(about);
        const std::vector<std::wstring> texts = ChildTexts(about);
        EXPECT_NE(std::find(texts.begin(), texts.end(), L"Talvo Service Manager, Version 2.0"),
                  texts.end());
        // The about box is a dialog, closed with the same OK answer a message box takes.
        ASSERT_TRUE(AnswerMessageBox(about, IDOK));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }, ActionLimit));
    }
}

} // namespace
