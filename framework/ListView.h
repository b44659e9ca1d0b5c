#pragma once

#include <windows.h>
#include <commctrl.h>

// Thin operations on a report-view list control that someone else owns. Every
// call is a sent message, so a worker thread may use it too: the control's own
// thread carries the operation out.
class ListView {
public:
    explicit ListView(HWND list) : m_list(list) {}
    HWND GetSafeHwnd() const { return m_list; }

    int GetItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
    bool DeleteAllItems() const { return Send(LVM_DELETEALLITEMS) != FALSE; }

    int InsertColumn(int column, const wchar_t* heading, int width, int format = LVCFMT_LEFT) const;
    bool SetColumnWidth(int column, int width) const {
        return Send(LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0)) != FALSE;
    }
    // With mask 0 the style becomes exactly these bits.
    void SetExtendedStyle(DWORD style) const { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }

    // Answers the new row's index, or -1.
    int InsertItem(int row, const wchar_t* text) const;
    bool SetItemText(int row, int column, const wchar_t* text) const;
    // The text of one cell, cut to capacity units with the NUL.
    int GetItemText(int row, int column, wchar_t* text, int capacity) const;
    bool SetItemData(int row, LPARAM data) const;
    // The row's item data, or -1 when the row does not exist.
    LPARAM GetItemData(int row) const;

    // The check box is the row's state image: 1 unchecked, 2 checked.
    bool SetCheck(int row, bool checked) const {
        return SetItemState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
    }
    bool GetCheck(int row) const {
        return ((GetItemState(row, LVIS_STATEIMAGEMASK) >> 12) - 1) != 0;
    }
    bool SetItemState(int row, UINT state, UINT mask) const;
    UINT GetItemState(int row, UINT mask) const {
        return static_cast<UINT>(Send(LVM_GETITEMSTATE, row, mask));
    }

    int GetSelectionMark() const { return static_cast<int>(Send(LVM_GETSELECTIONMARK)); }
    int SetSelectionMark(int row) const {
        return static_cast<int>(Send(LVM_SETSELECTIONMARK, 0, row));
    }

    bool SortItems(PFNLVCOMPARE compare, LPARAM parameter) const {
        return Send(LVM_SORTITEMS, parameter, reinterpret_cast<LPARAM>(compare)) != FALSE;
    }

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_list, message, wParam, lParam);
    }

    HWND m_list;
};
