/*
 * Gives tree views, month calendars and status bars the skin's colours and metrics through each
 * control's own messages, since these controls keep that state themselves. Each class applies its
 * settings only once its control exists: either at attachment to an existing window, or after its
 * WM_CREATE succeeds. Later skin changes reach the tree through NotifySkinChanged, and the
 * calendar and status bar through OnSkinRefresh.
 */
#include "skin/objects/SkinObjectColoredControls.h"

#include <commctrl.h>

#include "skin/SkinManager.h"
#include "skin/SkinManagerMetrics.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectTreeView, CXTPSkinObjectComCtl32Control)
ON_MESSAGE(WM_CREATE, OnTreeCreate)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CXTPSkinObjectMonthCal, CXTPSkinObjectFrame)
ON_MESSAGE(WM_CREATE, OnCalendarCreate)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CXTPSkinObjectStatusBar, CXTPSkinObjectFrame)
ON_MESSAGE(WM_CREATE, OnStatusCreate)
END_MESSAGE_MAP()

CXTPSkinObjectTreeView::CXTPSkinObjectTreeView() {
    m_themeClassName = L"TREEVIEW";
    m_ctlColorMessage = WM_CTLCOLORLISTBOX;
}

void CXTPSkinObjectTreeView::ApplyColors(bool skinned) {
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    // When not skinned, -1 sets the background and text back to the control's default colours, and
    // CLR_DEFAULT does the same for lines.
    SendMessage(TVM_SETBKCOLOR, 0,
                skinned ? static_cast<LPARAM>(metrics->GetColor(COLOR_WINDOW)) : -1);
    SendMessage(TVM_SETTEXTCOLOR, 0,
                skinned ? static_cast<LPARAM>(metrics->GetColor(COLOR_WINDOWTEXT)) : -1);
    SendMessage(TVM_SETLINECOLOR, 0,
                static_cast<LPARAM>(skinned ? metrics->GetColor(COLOR_GRAYTEXT) : CLR_DEFAULT));
}

void CXTPSkinObjectTreeView::OnAttached(const CREATESTRUCTW* creation, bool beingCreated) {
    CXTPSkinObjectComCtl32Control::OnAttached(creation, beingCreated);
    // A tree being created takes colours only once it exists.
    if (!beingCreated && m_manager && m_manager->IsEnabled())
        ApplyColors(true);
}

LRESULT CXTPSkinObjectTreeView::OnTreeCreate(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = OnCreate(wParam, lParam);
    // Colours are applied only when creation did not fail (-1) and the skin is enabled.
    if (result != -1 && m_manager && m_manager->IsEnabled())
        ApplyColors(true);
    return result;
}

void CXTPSkinObjectTreeView::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    // Runs on every change, so disabling the skin restores the defaults.
    ApplyColors(isEnabled);
    CXTPSkinObjectComCtl32Control::NotifySkinChanged(wasEnabled, isEnabled);
}

CXTPSkinObjectMonthCal::CXTPSkinObjectMonthCal() {
    m_themeClassName = L"WINDOW";
    m_ctlColorMessage = WM_CTLCOLORDLG;
}

void CXTPSkinObjectMonthCal::ApplyColors() {
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    const struct {
        int which;
        int color;
    } colors[] = {
        {MCSC_BACKGROUND, COLOR_WINDOW},     {MCSC_MONTHBK, COLOR_WINDOW},
        {MCSC_TEXT, COLOR_WINDOWTEXT},       {MCSC_TITLEBK, COLOR_ACTIVECAPTION},
        {MCSC_TITLETEXT, COLOR_CAPTIONTEXT}, {MCSC_TRAILINGTEXT, COLOR_GRAYTEXT},
    };
    // Each calendar area is mapped to a skin system colour and sent with MCM_SETCOLOR.
    for (const auto& color : colors)
        SendMessage(MCM_SETCOLOR, color.which,
                    static_cast<LPARAM>(metrics->GetColor(color.color)));
}

void CXTPSkinObjectMonthCal::OnAttached(const CREATESTRUCTW* creation, bool beingCreated) {
    m_calendarExists = !beingCreated;
    CXTPSkinObjectFrame::OnAttached(creation, beingCreated);
}

void CXTPSkinObjectMonthCal::OnSkinRefresh() {
    CXTPSkinObjectFrame::OnSkinRefresh();
    if (m_calendarExists && m_manager && m_manager->IsEnabled())
        ApplyColors();
}

LRESULT CXTPSkinObjectMonthCal::OnCalendarCreate(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = OnCreate(wParam, lParam);
    // A failed creation (-1) leaves the flag false, so the refresh below sets no colours.
    m_calendarExists = result != -1;
    OnSkinRefresh();
    return result;
}

CXTPSkinObjectStatusBar::CXTPSkinObjectStatusBar() {
    // The schema's name of the status bar's theme class.
    m_themeClassName = L"STATUS";
    m_ctlColorMessage = WM_CTLCOLORDLG;
}

void CXTPSkinObjectStatusBar::OnSkinRefresh() {
    CXTPSkinObjectFrame::OnSkinRefresh();
    // Wine refuses to post this message; the bar then hears of it at once.
    if (!PostMessageW(m_hWnd, WM_WININICHANGE, 0, 0) && m_statusExists)
        SendMessage(WM_WININICHANGE, 0, 0);
}

void CXTPSkinObjectStatusBar::OnAttached(const CREATESTRUCTW* creation, bool beingCreated) {
    m_statusExists = !beingCreated;
    CXTPSkinObjectFrame::OnAttached(creation, beingCreated);
}

LRESULT CXTPSkinObjectStatusBar::OnStatusCreate(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = OnCreate(wParam, lParam);
    m_statusExists = result != -1;
    // Once created, the bar measures itself from the current skin.
    if (m_statusExists)
        SendMessage(WM_WININICHANGE, 0, 0);
    return result;
}
