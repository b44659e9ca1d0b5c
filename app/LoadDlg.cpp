#include "app/LoadDlg.h"

#include <commctrl.h>

#include "app/ResourceIds.h"
#include "catalog/ScanServices.h"

CLoadDlg theLoadDlg;

BEGIN_MESSAGE_MAP(CLoadDlg, CDialog)
ON_COMMAND(IDOK, OnIgnoreCommand)
ON_COMMAND(IDCANCEL, OnIgnoreCommand)
ON_WM_TIMER()
END_MESSAGE_MAP()

CLoadDlg::CLoadDlg() : CDialog(IDD_LOADING_DIALOG) {}

BOOL CLoadDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    HWND progress = GetDlgItem(IDC_LOADING_PROGRESS);
    SetWindowLongPtrW(progress, GWL_STYLE, GetWindowLongPtrW(progress, GWL_STYLE) | PBS_MARQUEE);
    ::SendMessageW(progress, PBM_SETMARQUEE, TRUE, 50);
    SetTimer(0, 1000);
    return TRUE;
}

void CLoadDlg::OnTimer(UINT_PTR) {
    if (scanFinished.load(std::memory_order_acquire) == 1)
        OnOK();
    Default();
}

// Enter, Escape and the close box must not end the dialog before the scan has.
void CLoadDlg::OnIgnoreCommand() {}

DWORD WINAPI ScanThreadProc(LPVOID list) {
    DWORD result = 0;
    // An exception leaving a thread procedure ends the process; a scan that
    // runs out of memory must instead let the loading dialog end and the
    // program go on.
    try {
        ScanServices(static_cast<HWND>(list));
    } catch (...) {
        result = 1;
    }
    // Set on every path: the loading dialog waits for nothing else to end.
    theLoadDlg.scanFinished.store(1, std::memory_order_release);
    return result;
}
