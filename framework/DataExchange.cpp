/*
 * Binds one dialog control to its wrapper, looking it up by id and subclassing it.
 */
#include "framework/DataExchange.h"

bool DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (control.GetSafeHwnd())
        return false;
    HWND item = exchange->Dialog().GetDlgItem(id);
    return item && control.SubclassWindow(item);
}
