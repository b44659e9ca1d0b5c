#include "app/ServiceManagerDlg.h"

#include <commctrl.h>

#include <cwchar>

#include "app/ServiceList.h"
#include "app/ServiceListColumns.h"
#include "catalog/ScanServices.h"
#include "framework/ListView.h"

void CServiceManagerDlg::OnHideMicrosoftServices() {
    const bool hide = SendDlgItemMessageW(m_hWnd, IDC_HIDE_MICROSOFT, BM_GETCHECK, 0, 0) != 0;
    const ListView list(GetDlgItem(IDC_SERVICE_LIST));
    FillServiceList(list.GetSafeHwnd(), hide);
    ::SetFocus(list.GetSafeHwnd());
    if (list.GetItemCount() > 0) {
        list.SetSelectionMark(0);
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

// The scan's fill, handed over from its worker thread. Only this dialog's own
// list is filled, whoever sends the message.
LRESULT CServiceManagerDlg::OnFillServiceList(WPARAM hideMicrosoftServices, LPARAM list) {
    HWND ownList = GetDlgItem(IDC_SERVICE_LIST);
    if (reinterpret_cast<HWND>(list) == ownList)
        FillServiceList(ownList, hideMicrosoftServices != 0);
    return 0;
}

void CServiceManagerDlg::OnListItemChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    wchar_t status[16] = {};
    ListView(header->hwndFrom).GetItemText(change->iItem, StatusColumn, status, 16);
    const bool running = wcscmp(status, RunningStatusText) == 0;
    const wchar_t* caption = running ? L"Stop Service" : L"Start Service";
    // A fill raises this for every checked row; setting the same caption again
    // would still store and draw it each time.
    wchar_t current[16] = {};
    GetDlgItemTextW(m_hWnd, IDC_START_STOP, current, 16);
    if (wcscmp(current, caption) != 0)
        SetDlgItemTextW(m_hWnd, IDC_START_STOP, caption);
    *result = 0;
}

void CServiceManagerDlg::OnHeaderItemClick(NMHDR* header, LRESULT* result) {
    const auto* click = reinterpret_cast<const NMHEADERW*>(header);
    ListView(GetDlgItem(IDC_SERVICE_LIST)).SortItems(&CompareServiceRows, click->iItem);
    *result = 0;
}

void CServiceManagerDlg::OnListRightClick(NMHDR*, LRESULT* result) {
    *result = 0;
    if (ListView(GetDlgItem(IDC_SERVICE_LIST)).GetSelectionMark() == -1)
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    m_menu.TrackPopupMenu(0, cursor.x, cursor.y, m_hWnd);
}
