/*
 * Skins combo boxes by letting the platform paint the list selection and text into a buffer, then
 * drawing the skin's frame and drop-down button over it. Simple combo boxes get a border around
 * their edit field. Other combo boxes get a theme background that is either an image or a solid
 * border and band, plus the button part. GetThemeState turns m_hot, capture, the drop-down state
 * and the left mouse button into the theme state. Focus, capture, clicks and enabling all
 * invalidate, so each paint reflects the current state.
 */
#include "skin/objects/SkinObjectComboBox.h"

#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectComboBox, CXTPSkinObjectFrame)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_SETFOCUS, OnInvalidatingChange)
ON_MESSAGE(WM_KILLFOCUS, OnInvalidatingChange)
ON_MESSAGE(WM_CAPTURECHANGED, OnInvalidatingChange)
ON_MESSAGE(WM_LBUTTONDOWN, OnInvalidatingChange)
ON_MESSAGE(WM_LBUTTONUP, OnInvalidatingChange)
ON_MESSAGE(WM_ENABLE, OnEnable)
END_MESSAGE_MAP()

namespace {

constexpr int PartBackground = 0;
constexpr int PartDropDownButton = 1;
constexpr int PropertyBackgroundType = 4001;
constexpr int PropertyBorderColor = 3801;
constexpr int BackgroundImage = 0;
constexpr int BackgroundBorderFill = 1;
// The skin's own border and band around the content.
constexpr int InnerInset = 3;

// Fills four strips of the given width along the rectangle's inside edges.
void FillBorder(HDC dc, const RECT& rect, int width, HBRUSH brush) {
    const RECT sides[] = {
        {rect.left, rect.top, rect.right, rect.top + width},
        {rect.left, rect.bottom - width, rect.right, rect.bottom},
        {rect.left, rect.top, rect.left + width, rect.bottom},
        {rect.right - width, rect.top, rect.right, rect.bottom},
    };
    for (const RECT& side : sides)
        FillRect(dc, &side, brush);
}

} // namespace

CXTPSkinObjectComboBox::CXTPSkinObjectComboBox() {
    m_themeClassName = L"COMBOBOX";
    m_ctlColorMessage = WM_CTLCOLOREDIT;
}

UINT CXTPSkinObjectComboBox::GetCtlColorMessage() const {
    // Disabled combo boxes and those with a read-only edit child ask for static-control colours.
    if (!IsWindowEnabled(m_hWnd))
        return WM_CTLCOLORSTATIC;
    HWND edit = GetWindow(m_hWnd, GW_CHILD);
    if (edit && (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY))
        return WM_CTLCOLORSTATIC;
    return WM_CTLCOLOREDIT;
}

int CXTPSkinObjectComboBox::GetThemeState() const {
    if (!IsWindowEnabled(m_hWnd))
        return 4;
    // Pressed (3) only while the list is open and the left button is held, as shown by the high
    // bit of GetKeyState.
    if (IsDroppedDown() && (GetKeyState(VK_LBUTTON) & 0x8000))
        return 3;
    if (m_hot || GetCapture() == m_hWnd)
        return 2;
    return 1;
}

bool CXTPSkinObjectComboBox::IsDroppedDown() const {
    return SendMessage(CB_GETDROPPEDSTATE) != 0;
}

RECT CXTPSkinObjectComboBox::GetButtonRect() const {
    const RECT client = GetClientRect();
    const int width = m_manager->GetMetrics()->GetSystemMetric(SM_CXVSCROLL);
    // One scroll-bar width, inset one pixel from the client edge. For example, width 17 in a
    // 120-wide client gives 102 to 119. WS_EX_RIGHT moves it to the left side.
    RECT button{client.right - 1 - width, client.top + 1, client.right - 1, client.bottom - 1};
    if (GetFrameExStyle() & WS_EX_RIGHT)
        button = {client.left + 1, client.top + 1, client.left + 1 + width, client.bottom - 1};
    return button;
}

void CXTPSkinObjectComboBox::DrawDropDownFrame(HDC dc, const RECT& client, HBRUSH brush) {
    CXTPSkinManagerClass* comboClass = GetFrameThemeClass();
    if (!comboClass)
        return;
    const int state = GetThemeState();
    const RECT button = GetButtonRect();
    // The button's side is filled with the background brush across the button width plus 3 before
    // anything is drawn over it.
    const int buttonArea = m_manager->GetMetrics()->GetSystemMetric(SM_CXVSCROLL) + 3;
    RECT area = client;
    if (GetFrameExStyle() & WS_EX_RIGHT)
        area.right = area.left + buttonArea;
    else
        area.left = area.right - buttonArea;
    FillRect(dc, &area, brush);
    // A missing property counts as border-and-fill.
    const int type = comboClass->GetThemeEnumValue(PartBackground, state, PropertyBackgroundType,
                                                   BackgroundBorderFill);
    if (type == BackgroundImage) {
        RECT inner = client;
        InflateRect(&inner, -InnerInset, -InnerInset);
        if (GetFrameExStyle() & WS_EX_RIGHT)
            inner.left = button.right;
        else
            inner.right = button.left;
        SavedDCState saved(dc);
        // Clipping out the content area (everything inside the 3-pixel inset except the button)
        // makes the background image paint only the border and the button's column.
        ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
        comboClass->DrawThemeBackground(dc, PartBackground, state, client);
    } else if (type == BackgroundBorderFill) {
        BrushHandle border(CreateSolidBrush(comboClass->GetThemeColor(
            PartBackground, state, PropertyBorderColor,
            m_manager->GetMetrics()->GetColor(COLOR_WINDOWFRAME))));
        // A 1-pixel border in the skin's border colour, then a 2-pixel band in the background
        // brush just inside it.
        FillBorder(dc, client, 1, border.Get());
        RECT band = client;
        InflateRect(&band, -1, -1);
        FillBorder(dc, band, 2, brush);
    }
    comboClass->DrawThemeBackground(dc, PartDropDownButton, state, button);
}

void CXTPSkinObjectComboBox::DrawSimpleFrame(HDC dc, const RECT& client) {
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    // Item height -1 asks for the selection field, so the edit area is that height plus a dialog
    // frame above and below.
    const int itemHeight = static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
    const RECT edit{client.left, client.top, client.right,
                    client.top + itemHeight + 2 * metrics->GetSystemMetric(SM_CYDLGFRAME)};
    CXTPSkinManagerClass* editClass = m_manager->FindThemeClass(L"EDIT");
    // Here a missing property counts as an image, which leads to the two sunken rings below rather
    // than a flat border.
    if (editClass && editClass->GetThemeEnumValue(0, 1, PropertyBackgroundType, BackgroundImage) ==
                         BackgroundBorderFill) {
        BrushHandle border(CreateSolidBrush(
            editClass->GetThemeColor(0, 1, PropertyBorderColor, metrics->GetColor(COLOR_3DSHADOW))));
        FillBorder(dc, edit, 1, border.Get());
        return;
    }
    const EdgeColors& edges = metrics->GetEdgeColors();
    const struct {
        RECT rect;
        COLORREF topLeft;
        COLORREF bottomRight;
    } rings[] = {{edit, edges.shadow, edges.highlight},
                 {{edit.left + 1, edit.top + 1, edit.right - 1, edit.bottom - 1},
                  edges.darkShadow,
                  edges.light}};
    for (const auto& ring : rings) {
        BrushHandle topLeft(CreateSolidBrush(ring.topLeft));
        BrushHandle bottomRight(CreateSolidBrush(ring.bottomRight));
        const RECT& r = ring.rect;
        const RECT top{r.left, r.top, r.right, r.top + 1};
        const RECT left{r.left, r.top, r.left + 1, r.bottom};
        const RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
        const RECT right{r.right - 1, r.top, r.right, r.bottom};
        FillRect(dc, &top, topLeft.Get());
        FillRect(dc, &left, topLeft.Get());
        FillRect(dc, &bottom, bottomRight.Get());
        FillRect(dc, &right, bottomRight.Get());
    }
}

void CXTPSkinObjectComboBox::DrawClient(HDC dc, const RECT& client) {
    // Fills first, because the platform's paint goes over this background and the frame goes over
    // that paint.
    HBRUSH brush = ClientBackgroundBrush(dc);
    FillRect(dc, &client, brush);
    // The platform draws the selection and text into the same buffer.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    if (IsSimple())
        DrawSimpleFrame(dc, client);
    else
        DrawDropDownFrame(dc, client, brush);
}

LRESULT CXTPSkinObjectComboBox::OnPaint(WPARAM, LPARAM lParam) {
    // Painting goes through PaintClientBuffered.
    return PaintClientBuffered(lParam);
}

void CXTPSkinObjectComboBox::SetHot(bool hot) {
    if (hot == m_hot)
        return;
    m_hot = hot;
    InvalidateHotState(!hot, hot);
}

LRESULT CXTPSkinObjectComboBox::OnMouseMove(WPARAM, LPARAM lParam) {
    // Coordinates are signed, so positions outside the window while captured clear the hot state.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const RECT client = GetClientRect();
    SetHot(PtInRect(&client, point) != FALSE);
    return Default();
}

LRESULT CXTPSkinObjectComboBox::OnMouseLeave(WPARAM, LPARAM) {
    SetHot(false);
    return Default();
}

LRESULT CXTPSkinObjectComboBox::OnInvalidatingChange(WPARAM, LPARAM) {
    // Runs the default handling first, so the repaint sees the changed focus, capture or drop-down
    // state.
    const LRESULT result = Default();
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

LRESULT CXTPSkinObjectComboBox::OnEnable(WPARAM, LPARAM) {
    const LRESULT result = Default();
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

void CXTPSkinObjectComboBox::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    // The hot state is cleared before the frame handles the skin change.
    m_hot = false;
    CXTPSkinObjectFrame::NotifySkinChanged(wasEnabled, isEnabled);
}
