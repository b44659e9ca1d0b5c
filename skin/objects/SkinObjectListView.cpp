/*
 * Gives list-view controls the skin's window background and text colours, or the system's when the
 * skin is off. An existing window takes them when it is attached, a new one once its WM_CREATE
 * succeeds, and every window takes them again on each change of the skin's state.
 */
#include "skin/objects/SkinObjectListView.h"

#include <commctrl.h>

#include "skin/SkinManager.h"
#include "skin/SkinManagerMetrics.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectListView, CXTPSkinObjectComCtl32Control)
ON_MESSAGE(WM_CREATE, OnListCreate)
END_MESSAGE_MAP()

CXTPSkinObjectListView::CXTPSkinObjectListView() {
    m_themeClassName = L"LISTVIEW";
    m_ctlColorMessage = WM_CTLCOLORLISTBOX;
}

// skinned picks the skin's metrics colours; false restores the system colours, as
// NotifySkinChanged does when the skin is turned off.
void CXTPSkinObjectListView::ApplyColors(bool skinned) {
    const COLORREF window = skinned ? m_manager->GetMetrics()->GetColor(COLOR_WINDOW)
                                    : GetSysColor(COLOR_WINDOW);
    const COLORREF text = skinned ? m_manager->GetMetrics()->GetColor(COLOR_WINDOWTEXT)
                                  : GetSysColor(COLOR_WINDOWTEXT);
    SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(window));
    SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(window));
    SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text));
}

void CXTPSkinObjectListView::OnAttached(const CREATESTRUCTW* creation, bool beingCreated) {
    CXTPSkinObjectComCtl32Control::OnAttached(creation, beingCreated);
    // A list view being created takes colours only once it exists.
    if (!beingCreated && m_manager && m_manager->IsEnabled())
        ApplyColors(true);
}

LRESULT CXTPSkinObjectListView::OnListCreate(WPARAM wParam, LPARAM lParam) {
    // OnCreate returns -1 when creation fails, so colours are sent only to a window that now
    // exists.
    const LRESULT result = OnCreate(wParam, lParam);
    if (result != -1 && m_manager && m_manager->IsEnabled())
        ApplyColors(true);
    return result;
}

void CXTPSkinObjectListView::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    ApplyColors(isEnabled);
    CXTPSkinObjectComCtl32Control::NotifySkinChanged(wasEnabled, isEnabled);
}
