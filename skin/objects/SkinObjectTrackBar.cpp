/*
 * Paints a track bar from the skin's TRACKBAR class within the custom-draw protocol of the
 * control's parent. DrawClient sends the prepaint notice, fills the background, draws the focus
 * frame, then draws the tics, channel and thumb, each wrapped by DrawItem in item notices when the
 * parent asks for them. Positions come from the control's own channel, thumb and range, mapped
 * through PositionOf. The hot thumb is tracked from mouse moves and the tic frequency is kept from
 * TBM_SETTICFREQ. Messages that change capture, focus or enabling repaint the whole control once
 * the control has handled them.
 */
#include "skin/objects/SkinObjectTrackBar.h"

#include <vector>

#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectTrackBar, CXTPSkinObjectFrame)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
ON_MESSAGE(TBM_SETTICFREQ, OnSetTicFrequency)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_LBUTTONDOWN, OnStateChange)
ON_MESSAGE(WM_LBUTTONUP, OnStateChange)
ON_MESSAGE(WM_CAPTURECHANGED, OnStateChange)
ON_MESSAGE(WM_SETFOCUS, OnStateChange)
ON_MESSAGE(WM_KILLFOCUS, OnStateChange)
ON_MESSAGE(WM_ENABLE, OnStateChange)
END_MESSAGE_MAP()

namespace {

// Thumb states; the channel and tics always use StateNormal.
constexpr int StateNormal = 1;
constexpr int StateHot = 2;
constexpr int StatePressed = 3;
constexpr int StateFocused = 4;
constexpr int StateDisabled = 5;
constexpr int PropertyColor = 204;
// Tics and selection marks stand this far off the thumb and are this long;
// the tics at the ends are longer, as the platform draws them.
constexpr int TicGap = 2;
constexpr int TicLength = 3;
constexpr int EndTicLength = 4;
constexpr int MarkHalfWidth = 3;

} // namespace

CXTPSkinObjectTrackBar::CXTPSkinObjectTrackBar() {
    m_themeClassName = L"TRACKBAR";
    m_ctlColorMessage = WM_CTLCOLORDLG;
}

bool CXTPSkinObjectTrackBar::ShowsFocusCues() const {
    return !(SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS);
}

int CXTPSkinObjectTrackBar::GetThumbPart() const {
    const DWORD style = GetFrameStyle();
    if (style & TBS_BOTH)
        return IsVertical() ? TrackBarPartThumbVertical : TrackBarPartThumb;
    if (IsVertical())
        return (style & TBS_LEFT) ? TrackBarPartThumbLeft : TrackBarPartThumbRight;
    return (style & TBS_TOP) ? TrackBarPartThumbTop : TrackBarPartThumbBottom;
}

// The first match wins: disabled, then pressed while the control holds the mouse capture, then
// hot, then focused when focus cues are shown, else normal.
int CXTPSkinObjectTrackBar::GetThumbState() const {
    if (!IsWindowEnabled(m_hWnd))
        return StateDisabled;
    if (GetCapture() == m_hWnd)
        return StatePressed;
    if (m_thumbHot)
        return StateHot;
    if (GetFocus() == m_hWnd && ShowsFocusCues())
        return StateFocused;
    return StateNormal;
}

RECT CXTPSkinObjectTrackBar::GetThumbRect() const {
    RECT rect{};
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The swap exchanges x and y, so a reported {10, 5, 110, 15} becomes {5, 10, 15, 110}.
RECT CXTPSkinObjectTrackBar::GetChannelRect() const {
    RECT rect{};
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rect));
    // A vertical bar may report its channel as if it lay horizontally.
    if (IsVertical() && rect.right - rect.left > rect.bottom - rect.top)
        rect = {rect.top, rect.left, rect.bottom, rect.right};
    return rect;
}

// Maps a value to a pixel along the channel. The channel is shortened by the thumb's length, so
// the range ends fall at the thumb's centre at either extreme: a channel from 10 to 110 with a
// 10-pixel thumb and a range of 0 to 100 puts 50 at 15 + 45 = 60. An empty or inverted range maps
// every value to the start.
int CXTPSkinObjectTrackBar::PositionOf(int value) const {
    const RECT channel = GetChannelRect();
    const RECT thumb = GetThumbRect();
    const bool vertical = IsVertical();
    const int thumbLength = vertical ? thumb.bottom - thumb.top : thumb.right - thumb.left;
    const int start = (vertical ? channel.top : channel.left) + thumbLength / 2;
    const int length =
        (vertical ? channel.bottom - channel.top : channel.right - channel.left) - thumbLength;
    const int low = static_cast<int>(SendMessage(TBM_GETRANGEMIN));
    const int high = static_cast<int>(SendMessage(TBM_GETRANGEMAX));
    if (high <= low)
        return start;
    return start + MulDiv(value - low, length, high - low);
}

// Sets the focus and disabled flags for the custom-draw notices; no other item-state flag is ever
// set.
UINT CXTPSkinObjectTrackBar::ItemState() const {
    UINT state = 0;
    if (GetFocus() == m_hWnd)
        state |= CDIS_FOCUS;
    if (!IsWindowEnabled(m_hWnd))
        state |= CDIS_DISABLED;
    return state;
}

// Without a parent the answer is CDRF_DODEFAULT, so every part draws by default and no item or
// post-paint notices follow.
LRESULT CXTPSkinObjectTrackBar::NotifyCustomDraw(HDC dc, DWORD stage, DWORD_PTR item,
                                                 const RECT& rect) const {
    HWND parent = GetParent(m_hWnd);
    if (!parent)
        return CDRF_DODEFAULT;
    NMCUSTOMDRAW draw{};
    draw.hdr.hwndFrom = m_hWnd;
    draw.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = stage;
    draw.hdc = dc;
    draw.rc = rect;
    draw.dwItemSpec = item;
    draw.uItemState = ItemState();
    return ::SendMessageW(parent, WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
}

// The post-paint notice goes out even when the parent skipped the default drawing.
template <typename Draw>
void CXTPSkinObjectTrackBar::DrawItem(HDC dc, bool notify, DWORD_PTR item, const RECT& rect,
                                      Draw draw) {
    if (!notify) {
        draw();
        return;
    }
    if (!(NotifyCustomDraw(dc, CDDS_ITEMPREPAINT, item, rect) & CDRF_SKIPDEFAULT))
        draw();
    NotifyCustomDraw(dc, CDDS_ITEMPOSTPAINT, item, rect);
}

// A tic of the given length runs from across away from the channel when direction is positive, and
// ends at across when it is negative: across 30 with length 3 going up fills rows 28 to 30. Both
// range ends always get long tics; the listed tics follow only when the control gives its list and
// the frequency is at least 1.
void CXTPSkinObjectTrackBar::DrawTicRow(HDC dc, int across, int direction, COLORREF color) {
    BrushHandle brush(CreateSolidBrush(color));
    const bool vertical = IsVertical();
    auto drawTic = [&](int along, int length) {
        const int from = direction > 0 ? across : across - length + 1;
        const RECT tic = vertical ? RECT{from, along, from + length, along + 1}
                                  : RECT{along, from, along + 1, from + length};
        FillRect(dc, &tic, brush.Get());
    };
    drawTic(PositionOf(static_cast<int>(SendMessage(TBM_GETRANGEMIN))), EndTicLength);
    drawTic(PositionOf(static_cast<int>(SendMessage(TBM_GETRANGEMAX))), EndTicLength);
    // The control's count includes the two ends, which it does not list.
    const int listed = static_cast<int>(SendMessage(TBM_GETNUMTICS)) - 2;
    const auto* values = reinterpret_cast<const DWORD*>(SendMessage(TBM_GETPTICS));
    if (!values || m_ticFrequency < 1)
        return;
    // Only every m_ticFrequency-th listed tic is drawn, counting from one: with a frequency of 2,
    // these are indices 1, 3, 5 and so on.
    for (int index = 0; index < listed; ++index)
        if ((index + 1) % m_ticFrequency == 0)
            drawTic(PositionOf(static_cast<int>(values[index])), TicLength);
}

// Draws one triangle at the selection start and one at its end, with the tip on across, the base
// TicLength - 1 pixels further in direction, and MarkHalfWidth to either side.
void CXTPSkinObjectTrackBar::DrawSelectionMarks(HDC dc, int across, int direction, COLORREF color) {
    BrushHandle brush(CreateSolidBrush(color));
    PenHandle pen(CreatePen(PS_SOLID, 1, color));
    SelectedObject selectedBrush(dc, brush.Get());
    SelectedObject selectedPen(dc, pen.Get());
    const int tip = across;
    const int base = across + direction * (TicLength - 1);
    for (LPARAM value : {SendMessage(TBM_GETSELSTART), SendMessage(TBM_GETSELEND)}) {
        const int along = PositionOf(static_cast<int>(value));
        // The mark points at the channel.
        const POINT horizontal[] = {
            {along, tip}, {along - MarkHalfWidth, base}, {along + MarkHalfWidth, base}};
        const POINT vertical[] = {
            {tip, along}, {base, along - MarkHalfWidth}, {base, along + MarkHalfWidth}};
        Polygon(dc, IsVertical() ? vertical : horizontal, 3);
    }
}

// Called only from DrawClient after GetFrameThemeClass has answered a class, which the colour
// lookup here relies on. COLOR_BTNTEXT is passed as the default tic colour, and the selection
// marks always use it.
void CXTPSkinObjectTrackBar::DrawTics(HDC dc) {
    const DWORD style = GetFrameStyle();
    const bool vertical = IsVertical();
    const COLORREF color = GetFrameThemeClass()->GetThemeColor(
        vertical ? TrackBarPartTicsVertical : TrackBarPartTics, StateNormal, PropertyColor,
        m_manager->GetMetrics()->GetColor(COLOR_BTNTEXT));
    const COLORREF markColor = m_manager->GetMetrics()->GetColor(COLOR_BTNTEXT);
    const bool selection = (style & TBS_ENABLESELRANGE) != 0;
    const RECT thumb = GetThumbRect();
    // The bottom or right row is drawn unless the style is TBS_TOP alone. Its first pixel is two
    // past the thumb's exclusive edge: a thumb bottom of 30 gives 32, leaving rows 30 and 31 as
    // the gap.
    if (!(style & TBS_TOP) || (style & TBS_BOTH)) {
        const int across = (vertical ? thumb.right : thumb.bottom) + TicGap;
        DrawTicRow(dc, across, 1, color);
        if (selection)
            DrawSelectionMarks(dc, across, 1, markColor);
    }
    // The top or left row is drawn with TBS_TOP or TBS_BOTH. The extra -1 keeps the same two-pixel
    // gap from the inclusive edge, so a thumb top of 10 puts the row's inner pixel at 7.
    if (style & (TBS_TOP | TBS_BOTH)) {
        const int across = (vertical ? thumb.left : thumb.top) - TicGap - 1;
        DrawTicRow(dc, across, -1, color);
        if (selection)
            DrawSelectionMarks(dc, across, -1, markColor);
    }
}

void CXTPSkinObjectTrackBar::DrawChannel(HDC dc) {
    if (CXTPSkinManagerClass* trackClass = GetFrameThemeClass())
        trackClass->DrawThemeBackground(
            dc, IsVertical() ? TrackBarPartTrackVertical : TrackBarPartTrack, StateNormal,
            GetChannelRect());
}

void CXTPSkinObjectTrackBar::DrawThumb(HDC dc) {
    if (CXTPSkinManagerClass* trackClass = GetFrameThemeClass())
        trackClass->DrawThemeBackground(dc, GetThumbPart(), GetThumbState(), GetThumbRect());
}

// Fixed black and white colours give the dotted frame a known look, whatever colours the DC held;
// the frame goes around the whole client area.
void CXTPSkinObjectTrackBar::DrawFocus(HDC dc, const RECT& client) {
    SavedDCState saved(dc);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &client);
}

void CXTPSkinObjectTrackBar::DrawClient(HDC dc, const RECT& client) {
    // A skip answer to the prepaint notice leaves the whole client area undrawn, background
    // included.
    const LRESULT answer = NotifyCustomDraw(dc, CDDS_PREPAINT, 0, client);
    if (answer & CDRF_SKIPDEFAULT)
        return;
    const bool notify = (answer & CDRF_NOTIFYITEMDRAW) != 0;
    ClientBackgroundBrush(dc, client, WM_CTLCOLORSTATIC);
    if (GetFocus() == m_hWnd && ShowsFocusCues())
        DrawFocus(dc, client);
    const DWORD style = GetFrameStyle();
    // The tics are drawn first and the thumb last, so the thumb lies over the channel.
    if (!(style & TBS_NOTICKS) && GetFrameThemeClass())
        DrawItem(dc, notify, TBCD_TICS, client, [&] { DrawTics(dc); });
    DrawItem(dc, notify, TBCD_CHANNEL, GetChannelRect(), [&] { DrawChannel(dc); });
    if (!(style & TBS_NOTHUMB))
        DrawItem(dc, notify, TBCD_THUMB, GetThumbRect(), [&] { DrawThumb(dc); });
    if (answer & CDRF_NOTIFYPOSTPAINT)
        NotifyCustomDraw(dc, CDDS_POSTPAINT, 0, client);
}

LRESULT CXTPSkinObjectTrackBar::OnPaint(WPARAM, LPARAM lParam) {
    return PaintClientBuffered(lParam);
}

LRESULT CXTPSkinObjectTrackBar::OnSetTicFrequency(WPARAM wParam, LPARAM) {
    // The control keeps no answer to read the frequency back with.
    m_ticFrequency = static_cast<int>(wParam);
    return Default();
}

// Invalidates only on a change, passing the old and the new hot flags.
void CXTPSkinObjectTrackBar::SetThumbHot(bool hot) {
    if (hot == m_thumbHot)
        return;
    m_thumbHot = hot;
    InvalidateHotState(!hot, hot);
}

LRESULT CXTPSkinObjectTrackBar::OnMouseMove(WPARAM, LPARAM lParam) {
    // The control handles the move first, so the thumb rectangle tested is the one after any drag.
    const LRESULT result = Default();
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const RECT thumb = GetThumbRect();
    SetThumbHot(!(GetFrameStyle() & TBS_NOTHUMB) && PtInRect(&thumb, point));
    return result;
}

LRESULT CXTPSkinObjectTrackBar::OnMouseLeave(WPARAM, LPARAM) {
    SetThumbHot(false);
    return Default();
}

// The message is handled first, then the whole client area is invalidated without erasing, since
// capture, focus and enabling change the thumb's state or the focus frame.
LRESULT CXTPSkinObjectTrackBar::OnStateChange(WPARAM, LPARAM) {
    const LRESULT result = Default();
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

// Drops the hot flag before the base class handles the change.
void CXTPSkinObjectTrackBar::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    m_thumbHot = false;
    CXTPSkinObjectFrame::NotifySkinChanged(wasEnabled, isEnabled);
}
