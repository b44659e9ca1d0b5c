/*
 * Lays out the main dialog when it is resized and sets its minimum tracking size.
 */
#include "app/ServiceManagerDlg.h"

#include "app/ServiceListColumns.h"
#include "app/WindowLayout.h"
#include "framework/ListView.h"

void CServiceManagerDlg::OnSize(UINT, int cx, int) {
    Default();
    const RECT client = GetClientRect();
    // Client edges are converted to unscaled units so the offsets below stay fixed whatever the
    // scaling; MoveControlScaled converts them back.
    const int left = UnscaleX(client.left);
    const int top = UnscaleY(client.top);
    const int right = UnscaleX(client.right);
    const int bottom = UnscaleY(client.bottom);

    MoveControlScaled(GetDlgItem(IDC_SERVICE_LIST), left + 10, top + 10, right - 20, bottom - 75);
    // The bottom buttons sit 2 units apart: 8+130 ends at 138, the next starts at 140; 140+140
    // gives 282; 282+120 gives 404.
    MoveControlScaled(GetDlgItem(IDC_PROGRAM_INFO), left + 8, bottom - 58, 130, 25);
    MoveControlScaled(GetDlgItem(IDC_VERIFY_SIGNATURE), left + 140, bottom - 58, 140, 25);
    MoveControlScaled(GetDlgItem(IDOK), left + 282, bottom - 58, 120, 25);
    MoveControlScaled(GetDlgItem(IDC_START_STOP), left + 404, bottom - 58, 120, 25);
    // The check box reaches 10 units past the right edge; the plan has it so.
    MoveControlScaled(GetDlgItem(IDC_HIDE_MICROSOFT), right - 150, bottom - 54, 160, 15);
    MoveControlScaled(GetDlgItem(IDC_EXPLORER), left, bottom - 25, right, 25);

    HWND listWindow = GetDlgItem(IDC_SERVICE_LIST);
    if (!listWindow)
        return;
    // Shares of the client width in pixels as the message carries it.
    const ListView list(listWindow);
    // With cx 1000 the columns get 280, 220, 120 and 330 pixels.
    list.SetColumnWidth(ProgramNameColumn, cx * 28 / 100);
    list.SetColumnWidth(PublisherColumn, cx * 22 / 100);
    list.SetColumnWidth(StatusColumn, cx * 12 / 100);
    list.SetColumnWidth(LocationColumn, cx * 33 / 100);
}

void CServiceManagerDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // Set before Default so the window cannot be dragged smaller than MinimumWindowSize.
    info->ptMinTrackSize.x = MinimumWindowSize.cx;
    info->ptMinTrackSize.y = MinimumWindowSize.cy;
    Default();
}
