/*
 * Runs the lookup commands on the row holding the list's selection mark: a web search for its
 * program name, its description, the file properties of its program, and opening the folder that
 * holds the program.
 */
#include "app/ServiceManagerDlg.h"

#include "app/RowText.h"
#include "catalog/ServiceEntry.h"
#include "framework/ListView.h"
#include "framework/MessageBox.h"
#include "inspect/ShellLookup.h"

namespace {

void SearchForRow(const ListView& list, int row, bool withScheme) {
    // RowText is empty for row -1, so the search then has no program name.
    OpenWithShell(SearchAddress(RowText(list, row, ProgramNameColumn), withScheme));
}

} // namespace

void CServiceManagerDlg::OnGetProgramInfo() {
    ListView list(GetDlgItem(IDC_SERVICE_LIST));
    // Without a selection the search is for the service words alone.
    SearchForRow(list, list.GetSelectionMark(), false);
}

void CServiceManagerDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    ListView list(GetDlgItem(IDC_SERVICE_LIST));
    // The marked row, not the one under the mouse: a click below the rows
    // still searches for the service the commands act on.
    int row = list.GetSelectionMark();
    if (row != -1)
        SearchForRow(list, row, true);
}

void CServiceManagerDlg::OnShowDescription() {
    ListView list(GetDlgItem(IDC_SERVICE_LIST));
    int row = list.GetSelectionMark();
    if (row == -1)
        return;
    const ServiceEntry* entry = ServiceTableEntry(list.GetItemData(row));
    // A missing entry, missing description or empty description all give the same notice.
    if (!entry || !entry->description || !entry->description[0])
        AppMessageBox(L"No description available", MB_OK | MB_ICONINFORMATION);
    else
        AppMessageBox(entry->description, MB_OK | MB_ICONINFORMATION);
}

void CServiceManagerDlg::OnShowProperties() {
    ListView list(GetDlgItem(IDC_SERVICE_LIST));
    int row = list.GetSelectionMark();
    if (row != -1)
        ShowFileProperties(ExpandEnvironment(RowLocation(list, row)));
}

void CServiceManagerDlg::OnOpenFolderPath() {
    ListView list(GetDlgItem(IDC_SERVICE_LIST));
    int row = list.GetSelectionMark();
    if (row == -1)
        return;
    std::optional<std::wstring> folder = FolderOfPath(ExpandEnvironment(RowLocation(list, row)));
    // FolderOfPath gives nothing when no folder can be taken from the path.
    if (!folder)
        AppMessageBox(L"Unable to open the path", MB_OK | MB_ICONINFORMATION);
    else
        OpenWithShell(*folder);
}
