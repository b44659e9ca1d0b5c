/*
 * Skins scroll-bar controls through the shared scroll-bar layout, painting and mouse tracking,
 * using the control's SB_CTL bar info. Size boxes only get a background and, with SBS_SIZEGRIP, a
 * themed grip. Setting scroll info or position forces the platform's redraw off and repaints the
 * skinned bar when the caller asked for a redraw. While the thumb is dragged, the layout and the
 * reported track position come from the skin's tracking state.
 */
#include "skin/objects/SkinObjectScrollBar.h"

#include "framework/DeviceContext.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinScrollBar.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectScrollBar, CXTPSkinObjectFrame)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDown)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(SBM_SETSCROLLINFO, OnSetScrollInfo)
ON_MESSAGE(SBM_SETPOS, OnSetPosition)
ON_MESSAGE(SBM_GETSCROLLINFO, OnGetScrollInfo)
ON_MESSAGE(WM_ENABLE, OnEnable)
ON_MESSAGE(WM_SETFOCUS, OnSetFocus)
END_MESSAGE_MAP()

namespace {

constexpr int PartSizeBox = 10;

POINT ClientPoint(LPARAM lParam) {
    // Casting each word to short keeps negative coordinates, as when the mouse is captured left of
    // or above the control.
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

CXTPSkinObjectScrollBar::CXTPSkinObjectScrollBar() {
    m_themeClassName = L"SCROLLBAR";
    m_ctlColorMessage = WM_CTLCOLORDLG;
}

bool CXTPSkinObjectScrollBar::IsDragged() const {
    const SkinScrollBarTracking* tracking = GetScrollBarTracking();
    // Dragging counts only when the active tracking belongs to this control's own bar and is
    // moving the thumb.
    return tracking && tracking->scrollBar == &const_cast<CXTPSkinObjectScrollBar*>(this)
                                                    ->GetScrollBarInfo(SB_CTL) &&
           tracking->draggingThumb;
}

void CXTPSkinObjectScrollBar::DrawClient(HDC dc, const RECT& client) {
    if (IsSizeBox()) {
        // A size box has no bar: it takes the background a static control would, and a grip is
        // drawn only with SBS_SIZEGRIP.
        ClientBackgroundBrush(dc, client, WM_CTLCOLORSTATIC);
        if (GetFrameStyle() & SBS_SIZEGRIP)
            if (CXTPSkinManagerClass* scrollBarClass = GetFrameThemeClass())
                scrollBarClass->DrawThemeBackground(dc, PartSizeBox, 1, client);
        return;
    }
    SkinScrollBarInfo& bar = GetControlBar();
    bar.vertical = (GetFrameStyle() & SBS_VERT) != 0;
    bar.visible = true;
    // During a thumb drag the layout held by the tracking is kept, not recomputed.
    if (!IsDragged())
        LayoutScrollBar(*this, bar);
    if (CXTPSkinManagerSchema* schema = m_manager->GetSchema())
        schema->PaintScrollBar(dc, *this, bar);
}

LRESULT CXTPSkinObjectScrollBar::OnPaint(WPARAM, LPARAM lParam) {
    return PaintClientBuffered(lParam);
}

LRESULT CXTPSkinObjectScrollBar::OnLButtonDown(WPARAM, LPARAM lParam) {
    if (IsSizeBox())
        return Default();
    SkinScrollBarInfo& bar = GetControlBar();
    if (!IsDragged()) {
        auto lock = m_manager->LockSkin();
        bar.vertical = (GetFrameStyle() & SBS_VERT) != 0;
        bar.visible = true;
        LayoutScrollBar(*this, bar);
    }
    // The click never reaches the default handler, and a held Shift key is passed to the tracking.
    TrackScrollBarMouse(*this, ClientPoint(lParam), bar, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return 0;
}

void CXTPSkinObjectScrollBar::SetHotPart(int part) {
    SkinScrollBarInfo& bar = GetControlBar();
    if (bar.hotPart == part)
        return;
    // Only a change of hot part invalidates, telling the base whether a part was hot before and
    // after.
    const bool wasHot = bar.hotPart != ScrollPartNone;
    bar.hotPart = part;
    InvalidateHotState(wasHot, part != ScrollPartNone);
}

LRESULT CXTPSkinObjectScrollBar::OnMouseMove(WPARAM, LPARAM lParam) {
    // While tracking, the hot part stays as it was.
    if (!IsSizeBox() && !GetScrollBarTracking())
        SetHotPart(ScrollBarPartAt(GetControlBar(), ClientPoint(lParam)));
    return Default();
}

LRESULT CXTPSkinObjectScrollBar::OnMouseLeave(WPARAM, LPARAM) {
    if (!GetScrollBarTracking())
        SetHotPart(ScrollPartNone);
    return Default();
}

void CXTPSkinObjectScrollBar::RepaintNow() {
    if (!IsWindowVisible(m_hWnd))
        return;
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CXTPSkinObjectScrollBar::OnSetScrollInfo(WPARAM wParam, LPARAM lParam) {
    // Redraw is forced off so the platform paints no bar of its own; the caller's redraw flag
    // decides whether the skinned bar repaints at once.
    const LRESULT result = DefWindowProc(SBM_SETSCROLLINFO, FALSE, lParam);
    if (wParam)
        RepaintNow();
    return result;
}

LRESULT CXTPSkinObjectScrollBar::OnSetPosition(WPARAM wParam, LPARAM lParam) {
    // As for SBM_SETSCROLLINFO, with the caller's redraw flag in lParam.
    const LRESULT result = DefWindowProc(SBM_SETPOS, wParam, FALSE);
    if (lParam)
        RepaintNow();
    return result;
}

LRESULT CXTPSkinObjectScrollBar::OnGetScrollInfo(WPARAM, LPARAM lParam) {
    const LRESULT result = Default();
    auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
    // While the thumb is dragged, the reported track position is the skin's tracked one.
    if (info && (info->fMask & SIF_TRACKPOS) && IsDragged())
        info->nTrackPos = GetScrollBarTracking()->newPosition;
    return result;
}

LRESULT CXTPSkinObjectScrollBar::OnEnable(WPARAM, LPARAM) {
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return 0;
}

LRESULT CXTPSkinObjectScrollBar::OnSetFocus(WPARAM, LPARAM) {
    return 0;
}

void CXTPSkinObjectScrollBar::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    // Clears the hot part so that no part stays hot across the change.
    GetControlBar().hotPart = ScrollPartNone;
    CXTPSkinObjectFrame::NotifySkinChanged(wasEnabled, isEnabled);
}
