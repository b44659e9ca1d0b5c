/*
 * Verifies the signature of the file named in the selected row's Location text and shows the
 * verdict in a message box. An empty list does nothing, and when no row is selected the user is
 * asked to select one.
 */
#include "app/ServiceManagerDlg.h"

#include "app/RowText.h"
#include "app/SignatureVerdict.h"
#include "framework/ListView.h"
#include "framework/MessageBox.h"
#include "inspect/SignatureCheck.h"

void CServiceManagerDlg::OnVerifySignature() {
    ListView list(GetDlgItem(IDC_SERVICE_LIST));
    if (list.GetItemCount() == 0)
        return;
    // GetSelectionMark returns -1 when no row is marked.
    int row = list.GetSelectionMark();
    if (row == -1) {
        AppMessageBox(L"None of the items is selected", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The path as the list shows it: no environment strings are expanded here.
    std::wstring path = RowLocation(list, row);
    AppMessageBox(SignatureVerdict(VerifyServiceSignature(path.c_str())),
                  MB_OK | MB_ICONINFORMATION);
}
