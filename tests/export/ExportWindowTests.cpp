// Copy and "Export list..." through the main window, with the clipboard and
// the written file read back.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/app/MainWindowSession.h"
#include "tests/export/CsvReader.h"
#include "tests/export/ExportFixture.h"

namespace {

// Bounds the wait for the save dialog and for the message box that follows an export.
constexpr DWORD DialogLimit = 10000;
// The seven columns of the exported file, in order. Only the first four are compared against list
// texts.
const std::vector<std::wstring> Header = {L"Program Name", L"Publisher",    L"Status",
                                          L"Location",     L"Service Name", L"Start Type",
                                          L"Description"};

std::wstring ClipboardText() {
    // The marker text never equals an expected copy, so a wait on ClipboardText keeps retrying
    // while the clipboard cannot be opened.
    if (!OpenClipboard(nullptr))
        return L"(clipboard not available)";
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text is copied before GlobalUnlock, since the pointer is valid only while the
            // memory is locked.
            text = units;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Clearing the clipboard before a copy keeps an earlier text from matching the expected one.
void EmptyTheClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

class ExportWindowTest : public MainWindowSession {
protected:
    void SetUp() override { ASSERT_TRUE(KeepOnlyServices(ExportFixtureServices())); }

    // Opens "Export list...", names the file in the save dialog and presses
    // its Save button; the dialog, or null.
    HWND ExportThroughDialog(const std::wstring& path) {
        PostMenuCommand(main, IDM_EXPORT_LIST);
        HWND dialog = program.WaitForDialog(L"Export list", DialogLimit);
        if (!dialog)
            return nullptr;
        HWND name = GetDlgItem(dialog, 0x47C); // the file name combo box
        if (!name)
            name = GetDlgItem(dialog, 0x480); // the file name edit
        if (!name)
            return nullptr;
        DWORD_PTR answer = 0;
        // SendMessageTimeoutW limits the wait to ActionLimit if the dialog stops answering.
        SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()),
                            SMTO_NORMAL, ActionLimit, &answer);
        // Null answers a missing dialog, a missing name field and a failed click alike.
        return ClickButton(dialog, IDOK) ? dialog : nullptr;
    }

    // Cells of the first four columns are joined by tabs, with line breaks and tabs turned into
    // spaces. For example, "Comma, \"Quoted\"\nService" becomes "Comma, \"Quoted\" Service".
    std::wstring ExpectedCopy(int row) const {
        std::wstring text;
        for (int column = 0; column < 4; ++column) {
            std::wstring cell = list->Text(row, column);
            for (wchar_t& unit : cell)
                if (unit == L'\n' || unit == L'\r' || unit == L'\t')
                    unit = L' ';
            text += (column ? L"\t" : L"") + cell;
        }
        return text;
    }
};

TEST_F(ExportWindowTest, ExportWritesTheRowsAsShownWithTheirOtherColumns) {
    ASSERT_TRUE(Open());
    // With the filter on, the Microsoft publisher's service is hidden, leaving three rows.
    ASSERT_TRUE(FilterOn(true));
    const std::vector<ListRow> before = list->ReadRows();
    ASSERT_TRUE(list->ClickHeader(ProgramNameColumn));
    // Sorting by name changes the first row. Waiting for that change makes sure the export sees
    // the sorted order rather than the registry's.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<ListRow> rows = list->ReadRows();
            return !rows.empty() && rows[0].texts[0] != before[0].texts[0];
        },
        ActionLimit));
    const std::vector<ListRow> shown = list->ReadRows();
    ASSERT_EQ(shown.size(), 3u);

    const std::wstring path = NewExportFolder() + L"\\services.csv";
    ASSERT_TRUE(ExportThroughDialog(path));
    EXPECT_EQ(AnswerNextMessage(IDOK, DialogLimit), L"List Exported");

    const std::vector<std::vector<std::wstring>> lines =
        ReadCsv(TextAfterByteOrderMark(FileBytes(path)));
    // One header line plus one line per shown row, so the hidden row must not be exported.
    ASSERT_EQ(lines.size(), shown.size() + 1);
    EXPECT_EQ(lines[0], Header);
    const std::vector<FixtureService> services = ExportFixtureServices();
    for (std::size_t row = 0; row < shown.size(); ++row) {
        SCOPED_TRACE(shown[row].texts[0]);
        const std::vector<std::wstring>& fields = lines[row + 1];
        ASSERT_EQ(fields.size(), Header.size());
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(fields[column], shown[row].texts[column]);
        const FixtureService* service = nullptr;
        for (const FixtureService& candidate : services)
            if (candidate.displayName == shown[row].texts[0])
                service = &candidate;
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(fields[4], service->keyName);
        // Indexed by the service's start value: 2, 3 and 4 are the automatic, manual and disabled
        // start types. The fixture uses neither 0 nor 1.
        const wchar_t* startTypes[] = {L"", L"", L"Automatic", L"Manual", L"Disabled"};
        EXPECT_EQ(fields[5], startTypes[service->start]);
        EXPECT_EQ(fields[6], service->description);
    }
}

TEST_F(ExportWindowTest, ControlCAndCopyPutTheSelectedRowOnTheClipboard) {
    ASSERT_TRUE(Open());
    const int quoted = RowOf(L"Comma, \"Quoted\"\nService");
    ASSERT_GE(quoted, 0);
    ASSERT_TRUE(list->SelectRow(quoted));
    EmptyTheClipboard();
    ASSERT_TRUE(TypeKeyWithModifier(main, VK_CONTROL, 'C'));
    const std::wstring expected = ExpectedCopy(quoted);
    // The line break in the display name must not reach the copied line.
    EXPECT_EQ(expected.find(L'\n'), std::wstring::npos);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == expected; }, ActionLimit))
        << ClipboardText().c_str();

    const int unicode = RowOf(L"Dienst f\u00fcr Gr\u00f6\u00dfen \u2013 \u65e5\u672c");
    ASSERT_GE(unicode, 0);
    ASSERT_TRUE(list->SelectRow(unicode));
    // The menu command must give the same text as Ctrl+C, here for a name with characters outside
    // ASCII.
    PostMenuCommand(main, IDM_COPY);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == ExpectedCopy(unicode); }, ActionLimit));
}

TEST_F(ExportWindowTest, AReadOnlyFileIsLeftAsItWas) {
    ASSERT_TRUE(Open());
    const std::wstring folder = NewExportFolder();
    const std::wstring path = folder + L"\\kept.csv";
    ASSERT_TRUE(WriteTestFile(path, "earlier export", true));
    HWND dialog = ExportThroughDialog(path);
    ASSERT_TRUE(dialog);
    // The save dialog first asks whether to replace the file.
    HWND question = program.WaitForDialog(L"Export list", DialogLimit, {dialog});
    ASSERT_TRUE(question);
    AnswerMessageBox(question, IDYES);
    // After Yes the write still fails on the read-only file, and the program reports it in a
    // message box.
    EXPECT_EQ(AnswerNextMessage(IDOK, DialogLimit), L"Unable to export the list.");
    EXPECT_EQ(FileBytes(path), "earlier export");
    // The failed write leaves no other file in the folder.
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"kept.csv"});
}

} // namespace
