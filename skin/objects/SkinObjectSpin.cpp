/*
 * Skins up-down controls from the skin's SPIN class. The client is split into two halves along the
 * control's direction, and each half is drawn with a theme part and a state worked out from the
 * hot and pressed halves and the range. Mouse moves and the left button update those halves and
 * invalidate, while the default handler still does the spinning. When the control sits at its
 * buddy's side and the buddy has a client edge, a one-pixel ring continues the buddy's border and
 * the halves are drawn inside it.
 */
#include "skin/objects/SkinObjectSpin.h"

#include <vssym32.h>

#include "framework/ScopedHandle.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectSpin, CXTPSkinObjectFrame)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
END_MESSAGE_MAP()

namespace {

enum SpinPart : int {
    PartUp = 1,
    PartDown = 2,
    PartUpHorizontal = 3,
    PartDownHorizontal = 4,
};

POINT ClientPoint(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

CXTPSkinObjectSpin::CXTPSkinObjectSpin() {
    m_themeClassName = L"SPIN";
    m_ctlColorMessage = WM_CTLCOLORDLG;
}

int CXTPSkinObjectSpin::HalfAt(POINT point) const {
    const RECT client = GetClientRect();
    if (!PtInRect(&client, point))
        return SpinHalfNone;
    const int along = IsHorizontal() ? point.x : point.y;
    // The exact middle pixel belongs to neither half: height 20 gives middle 10, so y 9 is the
    // first half, y 10 none and y 11 the second.
    const int middle = IsHorizontal() ? client.right / 2 : client.bottom / 2;
    if (along < middle)
        return SpinHalfFirst;
    return along > middle ? SpinHalfSecond : SpinHalfNone;
}

bool CXTPSkinObjectSpin::ContinuesBuddyBorder() const {
    if (!(GetFrameStyle() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return false;
    auto buddy = reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
    return buddy && (GetWindowLongPtrW(buddy, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

RECT CXTPSkinObjectSpin::GetFaceRect() const {
    RECT face = GetClientRect();
    if (ContinuesBuddyBorder())
        InflateRect(&face, -1, -1);
    return face;
}

RECT CXTPSkinObjectSpin::GetHalfRect(int half) const {
    RECT rect = GetFaceRect();
    // The first half is the left or top one; each half keeps the face edge on its own side and
    // ends at the middle.
    if (IsHorizontal()) {
        const int middle = (rect.left + rect.right) / 2;
        (half == SpinHalfFirst ? rect.right : rect.left) = middle;
    } else {
        const int middle = (rect.top + rect.bottom) / 2;
        (half == SpinHalfFirst ? rect.bottom : rect.top) = middle;
    }
    return rect;
}

int CXTPSkinObjectSpin::GetHalfPart(int half) const {
    if (IsHorizontal())
        return half == SpinHalfFirst ? PartDownHorizontal : PartUpHorizontal;
    return half == SpinHalfFirst ? PartUp : PartDown;
}

int CXTPSkinObjectSpin::GetHalfState(int half) const {
    int low = 0;
    int high = 0;
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    // Returns 4 when the window is disabled or the range is empty, with low equal to high,
    // whatever the mouse is doing.
    if (!IsWindowEnabled(m_hWnd) || low == high)
        return 4;
    const bool hot = m_hotHalf == half;
    const bool pressed = m_pressedHalf == half;
    if (hot && pressed)
        return 3;
    // A half that is hot while the other half is pressed gets 1, like an idle half. A pressed half
    // the mouse has left gets 2, as does a hot half with nothing pressed.
    if (hot || pressed)
        return m_pressedHalf != SpinHalfNone && !pressed ? 1 : 2;
    return 1;
}

// The buddy's edge is a ring in the EDIT border colour around a ring of the
// window colour; the control overlaps the buddy's side of both rings, so it
// draws the outer ring on its other three sides and, where it meets the
// buddy, the window-coloured line that joins the two inner areas.
void CXTPSkinObjectSpin::DrawBuddyBorder(HDC dc, const RECT& client) {
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    CXTPSkinManagerClass* editClass = m_manager->FindThemeClass(L"EDIT");
    const COLORREF borderColor =
        editClass
            ? editClass->GetThemeColor(0, 0, TMT_BORDERCOLOR, metrics->GetColor(COLOR_WINDOWFRAME))
            : metrics->GetColor(COLOR_WINDOWFRAME);
    BrushHandle border(CreateSolidBrush(borderColor));
    FrameRect(dc, &client, border.Get());
    const bool buddyOnLeft = (GetFrameStyle() & UDS_ALIGNRIGHT) != 0;
    // UDS_ALIGNRIGHT puts the control right of its buddy, so the seam is the left column;
    // otherwise it is the right one.
    const int seam = buddyOnLeft ? client.left : client.right - 1;
    // The line skips the top and bottom pixels, so the ring's corners stay in the border colour.
    const RECT line{seam, client.top + 1, seam + 1, client.bottom - 1};
    FillRect(dc, &line, metrics->GetBrush(COLOR_WINDOW));
}

void CXTPSkinObjectSpin::DrawClient(HDC dc, const RECT& client) {
    FillRect(dc, &client, m_manager->GetMetrics()->GetBrush(COLOR_3DFACE));
    if (ContinuesBuddyBorder())
        DrawBuddyBorder(dc, client);
    CXTPSkinManagerClass* spinClass = GetFrameThemeClass();
    // Without a theme class, only the face fill and any buddy ring are drawn.
    if (!spinClass)
        return;
    for (int half : {SpinHalfFirst, SpinHalfSecond})
        spinClass->DrawThemeBackground(dc, GetHalfPart(half), GetHalfState(half),
                                       GetHalfRect(half));
}

LRESULT CXTPSkinObjectSpin::OnPaint(WPARAM, LPARAM lParam) {
    return PaintClientBuffered(lParam);
}

void CXTPSkinObjectSpin::SetHotHalf(int half) {
    // Invalidates only on a change of hot half.
    if (half == m_hotHalf)
        return;
    const bool wasHot = m_hotHalf != SpinHalfNone;
    m_hotHalf = half;
    InvalidateHotState(wasHot, half != SpinHalfNone);
}

LRESULT CXTPSkinObjectSpin::OnMouseMove(WPARAM, LPARAM lParam) {
    SetHotHalf(HalfAt(ClientPoint(lParam)));
    return Default();
}

LRESULT CXTPSkinObjectSpin::OnMouseLeave(WPARAM, LPARAM) {
    SetHotHalf(SpinHalfNone);
    return Default();
}

LRESULT CXTPSkinObjectSpin::OnLButtonDown(WPARAM, LPARAM lParam) {
    const LRESULT result = Default();
    // The press is recorded after the default handler runs, from the point where the button went
    // down.
    m_pressedHalf = HalfAt(ClientPoint(lParam));
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

LRESULT CXTPSkinObjectSpin::OnLButtonUp(WPARAM, LPARAM) {
    const LRESULT result = Default();
    m_pressedHalf = SpinHalfNone;
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

void CXTPSkinObjectSpin::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    // Clears both halves so that no hot or pressed state outlives the change.
    m_hotHalf = SpinHalfNone;
    m_pressedHalf = SpinHalfNone;
    CXTPSkinObjectFrame::NotifySkinChanged(wasEnabled, isEnabled);
}
