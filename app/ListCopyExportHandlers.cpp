/*
 * Handles Copy and Export list for the main service list: both read the visible cell texts of the
 * list, the copy putting one row as tab-separated text on the clipboard, the export saving all
 * shown rows through ExportServiceList to a file the user picks.
 */
#include "app/ServiceManagerDlg.h"

#include <commdlg.h>

#include <vector>

#include "app/ServiceListColumns.h"
#include "export/ServiceListExport.h"
#include "framework/Clipboard.h"
#include "framework/ListView.h"
#include "framework/MessageBox.h"

namespace {

// Buffer size for one cell read; ShownColumns is the number of columns that copies take.
constexpr int CellLength = 33000;
constexpr int ShownColumns = 4;
constexpr DWORD ExportPathLength = 32768;

std::wstring CellText(const ListView& list, int row, int column) {
    std::vector<wchar_t> text(CellLength);
    list.GetItemText(row, column, text.data(), CellLength);
    // The text ends at the first null the list wrote into the buffer.
    return text.data();
}

// A tab or line break inside a cell would split the copied row.
std::wstring OnOneLine(std::wstring text) {
    for (wchar_t& unit : text)
        if (unit == L'\t' || unit == L'\r' || unit == L'\n')
            unit = L' ';
    return text;
}

// E.g. cells "A", "B", "Running", "C:\x.exe" give "A\tB\tRunning\tC:\x.exe".
std::wstring RowAsTabSeparatedText(const ListView& list, int row) {
    std::wstring text;
    for (int column = 0; column < ShownColumns; ++column) {
        if (column > 0)
            text += L'\t';
        text += OnOneLine(CellText(list, row, column));
    }
    return text;
}

// The rows in the order and with the texts the list shows now.
std::vector<ExportedService> RowsAsShown(const ListView& list) {
    std::vector<ExportedService> services;
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        // Item data holds the row's index in the service table; rows whose entry cannot be found
        // are left out.
        const ServiceEntry* entry = ServiceTableEntry(list.GetItemData(row));
        if (!entry)
            continue;
        services.push_back(ExportedServiceOf(
            *entry, CellText(list, row, ProgramNameColumn), CellText(list, row, PublisherColumn),
            CellText(list, row, StatusColumn), CellText(list, row, LocationColumn)));
    }
    return services;
}

// The file the user names in the save dialog, or the empty text when the
// dialog was cancelled.
std::wstring AskForExportPath(HWND owner) {
    std::vector<wchar_t> path(ExportPathLength);
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    // Each filter is a description and a pattern, each ending in a null; the closing empty pair
    // ends the list.
    request.lpstrFilter = L"CSV files (*.csv)\0*.csv\0All files (*.*)\0*.*\0";
    request.lpstrFile = path.data();
    request.nMaxFile = ExportPathLength;
    request.lpstrTitle = L"Export list";
    request.lpstrDefExt = L"csv";
    // Asks before replacing an existing file, and NOCHANGEDIR leaves the process's current
    // directory as it was.
    request.Flags =
        OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&request))
        return {};
    return path.data();
}

} // namespace

void CServiceManagerDlg::OnCopyRow() {
    const ListView list(GetDlgItem(IDC_SERVICE_LIST));
    const int row = list.GetSelectionMark();
    // Only a mark that names an existing row is copied; otherwise nothing happens.
    if (row < 0 || row >= list.GetItemCount())
        return;
    if (!PutTextOnClipboard(m_hWnd, RowAsTabSeparatedText(list, row)))
        AppMessageBox(L"Unable to copy the row.", MB_OK | MB_ICONINFORMATION);
}

void CServiceManagerDlg::OnExportList() {
    const ListView list(GetDlgItem(IDC_SERVICE_LIST));
    // Read before the dialog opens, so the file holds what the user saw.
    const std::vector<ExportedService> services = RowsAsShown(list);
    const std::wstring path = AskForExportPath(m_hWnd);
    if (path.empty())
        return;
    if (ExportServiceList(path, services) != ERROR_SUCCESS)
        AppMessageBox(L"Unable to export the list.", MB_OK | MB_ICONINFORMATION);
    else
        AppMessageBox(L"List Exported", MB_OK | MB_ICONINFORMATION);
}
