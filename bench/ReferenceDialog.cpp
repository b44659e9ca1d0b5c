// The reference for the start-up benchmark: the least a dialog program with a
// list does before its window shows (common controls, one dialog template,
// four columns), with no scan and no loading dialog.
#include <windows.h>
#include <commctrl.h>

namespace {

INT_PTR CALLBACK ReferenceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        HWND list = GetDlgItem(dialog, 1000);
        const wchar_t* headings[] = {L"Program Name", L"Publisher", L"Status", L"Location"};
        for (int column = 0; column < 4; ++column) {
            LVCOLUMNW item{};
            item.mask = LVCF_TEXT | LVCF_WIDTH;
            item.cx = 150;
            item.pszText = const_cast<wchar_t*>(headings[column]);
            SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&item));
        }
        SetWindowPos(dialog, nullptr, 0, 0, 1000, 600, SWP_NOMOVE | SWP_NOZORDER);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    if (message == WM_CLOSE) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    return static_cast<int>(
        DialogBoxParamW(instance, MAKEINTRESOURCEW(102), nullptr, &ReferenceDialogProc, 0));
}
