/*
 * Fills an LVCOLUMNW or LVITEMW on the stack and sends it to the control; the mask says which
 * fields the control reads, and the row or column travels either in wParam or in the structure,
 * depending on the message.
 */
#include "framework/ListView.h"

int ListView::InsertColumn(int column, const wchar_t* heading, int width, int format) const {
    LVCOLUMNW item{};
    item.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    item.fmt = format;
    item.cx = width;
    item.pszText = const_cast<wchar_t*>(heading);
    item.iSubItem = column;
    return static_cast<int>(Send(LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&item)));
}

int ListView::InsertItem(int row, const wchar_t* text) const {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(text);
    // The row comes from iItem, not wParam; the control may place the item elsewhere, and the
    // answer is the index it actually used.
    return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

bool ListView::SetItemText(int row, int column, const wchar_t* text) const {
    LVITEMW item{};
    // LVM_SETITEMTEXTW takes the row in wParam and the column in iSubItem, so no mask is needed.
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text);
    return Send(LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)) != FALSE;
}

int ListView::GetItemText(int row, int column, wchar_t* text, int capacity) const {
    if (capacity <= 0)
        return 0;
    // Starts with an empty string, so the buffer holds a terminated string even when the control
    // writes nothing.
    text[0] = L'\0';
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = capacity;
    return static_cast<int>(Send(LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
}

bool ListView::SetItemData(int row, LPARAM data) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = data;
    return Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != FALSE;
}

LPARAM ListView::GetItemData(int row) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return -1;
    return item.lParam;
}

bool ListView::SetItemState(int row, UINT state, UINT mask) const {
    LVITEMW item{};
    // A row of -1 in wParam applies the state to every item.
    item.state = state;
    item.stateMask = mask;
    return Send(LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item)) != FALSE;
}
