/*
 * Draws the platform's push buttons, check boxes, radio buttons and group boxes from the skin's
 * BUTTON theme class instead of letting the control paint itself. WM_PAINT and WM_PRINTCLIENT lead
 * to PaintInto, which prepares a device context and calls DrawClient. DrawClient picks a theme
 * part and state from the style, check state, m_hot and m_pushed, draws the face or box, then
 * DrawContent lays out the text or image and the focus rectangle. Mouse handlers keep m_hot
 * current, and BM_SETSTATE keeps m_pushed current. Each message that changes what is shown ends
 * with an invalidation, so every change is drawn by the next paint.
 */
#include "skin/objects/SkinObjectButton.h"

#include <uxtheme.h>

#include <algorithm>
#include <string>

#include "framework/DeviceContext.h"
#include "skin/BufferedPaint.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectButton, CXTPSkinObjectFrame)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(BM_SETSTATE, OnSetState)
ON_MESSAGE(WM_SETTEXT, OnButtonSetText)
ON_MESSAGE(WM_SETFOCUS, OnInvalidatingChange)
ON_MESSAGE(WM_KILLFOCUS, OnInvalidatingChange)
ON_MESSAGE(BM_SETSTYLE, OnInvalidatingChange)
ON_MESSAGE(BM_SETCHECK, OnInvalidatingChange)
ON_MESSAGE(WM_CAPTURECHANGED, OnInvalidatingChange)
ON_MESSAGE(WM_ENABLE, OnEnable)
ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUiState)
END_MESSAGE_MAP()

namespace {

constexpr int PropertyTextColor = 3803;
// Box edge used when the skin reports no usable check or radio box size.
constexpr int DefaultBoxSize = 13;
// Space between a box and the text beside it.
constexpr int BoxGap = 3;

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

bool IsCheckBoxType(int type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}

bool IsRadioType(int type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Places a block of that size inside the area by the style's alignment.
RECT Align(const RECT& area, SIZE size, DWORD style, bool centreByDefault) {
    // Starts at the area's top-left corner; both axes are then shifted from there.
    RECT placed{area.left, area.top, area.left + size.cx, area.top + size.cy};
    const DWORD horizontal = style & BS_CENTER;
    // The text is centred when BS_CENTER is set or when no horizontal bit is set and
    // centreByDefault is true. For example, a 40-wide block in a 100-wide area at left 0 gives x =
    // 0 + (100 - 40) / 2 = 30.
    if (horizontal == BS_RIGHT || (horizontal == BS_CENTER) ||
        (horizontal == 0 && centreByDefault)) {
        const int x = horizontal == BS_RIGHT ? area.right - size.cx
                                              : area.left + (Width(area) - size.cx) / 2;
        OffsetRect(&placed, x - area.left, 0);
    }
    // BS_VCENTER is BS_TOP and BS_BOTTOM together, so centring applies both to BS_VCENTER and to
    // no vertical bits.
    const DWORD vertical = style & BS_VCENTER;
    if (vertical == BS_BOTTOM)
        OffsetRect(&placed, 0, area.bottom - size.cy - area.top);
    else if (vertical != BS_TOP)
        OffsetRect(&placed, 0, (Height(area) - size.cy) / 2);
    return placed;
}

std::wstring WindowText(HWND window) {
    // Reserves room for the terminating null, then trims to the count actually copied, so a window
    // with no text gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(),
                                                        static_cast<int>(text.size()))));
    return text;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return {0, 0};
    // A bottom-up bitmap reports a negative height, hence the absolute value.
    return {info.bmWidth, std::abs(info.bmHeight)};
}

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return {0, 0};
    // A monochrome icon has no colour bitmap, and its mask stacks the AND and XOR masks, so its
    // height is halved. GetIconInfo creates both bitmaps, and they are deleted here.
    SIZE size = BitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
    if (!info.hbmColor)
        size.cy /= 2;
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return size;
}

} // namespace

CXTPSkinObjectButton::CXTPSkinObjectButton() {
    m_themeClassName = L"BUTTON";
    m_ctlColorMessage = WM_CTLCOLORBTN;
}

int CXTPSkinObjectButton::GetButtonType() const {
    // ButtonTypeFromStyle (255) means there is no override. Any other value is masked like a style
    // so it stays within the button types.
    if (m_typeOverride != ButtonTypeFromStyle)
        return m_typeOverride & BS_TYPEMASK;
    return static_cast<int>(Style() & BS_TYPEMASK);
}

bool CXTPSkinObjectButton::IsPushLike() const {
    const int type = GetButtonType();
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW ||
           (Style() & BS_PUSHLIKE) != 0;
}

int CXTPSkinObjectButton::GetThemePart() const {
    const int type = GetButtonType();
    if (IsPushLike())
        return ButtonPartPush;
    if (IsCheckBoxType(type))
        return ButtonPartCheckBox;
    if (IsRadioType(type))
        return ButtonPartRadio;
    if (type == BS_GROUPBOX)
        return ButtonPartGroupBox;
    return ButtonPartNone;
}

int CXTPSkinObjectButton::CheckLikeState(bool withIndeterminate) const {
    // Starts at 1, or at 2 when hot. Disabled forces 4 and pushed forces 3, disabled taking
    // priority. Any check adds 4, and indeterminate adds 4 more when asked. For example, hot and
    // checked gives 6, and hot and indeterminate on a three-state box gives 10.
    int state = m_hot ? 2 : 1;
    if (!IsWindowEnabled(m_hWnd))
        state = 4;
    else if (m_pushed)
        state = 3;
    const LRESULT check = SendMessage(BM_GETCHECK);
    if (check != BST_UNCHECKED)
        state += 4;
    if (withIndeterminate && check == BST_INDETERMINATE)
        state += 4;
    return state;
}

int CXTPSkinObjectButton::GetThemeState() const {
    const int type = GetButtonType();
    switch (GetThemePart()) {
    case ButtonPartPush:
        // The order of the checks decides which state wins: disabled, then pushed, then hot or
        // captured, then checked. Otherwise a default push button gets 5 and others get 1.
        if (!IsWindowEnabled(m_hWnd))
            return 4;
        if (m_pushed)
            return 3;
        if (m_hot || GetCapture() == m_hWnd)
            return 2;
        if (SendMessage(BM_GETCHECK) != BST_UNCHECKED)
            return 3;
        return type == BS_DEFPUSHBUTTON ? 5 : 1;
    case ButtonPartCheckBox:
        return CheckLikeState(type == BS_3STATE || type == BS_AUTO3STATE);
    case ButtonPartRadio:
        return CheckLikeState(false);
    case ButtonPartGroupBox:
        return IsWindowEnabled(m_hWnd) ? 1 : 2;
    default:
        return 0;
    }
}

SIZE CXTPSkinObjectButton::BoxSize() const {
    // Measures state 1 of the radio or check part. It falls back on 13 by 13 if there is no class,
    // the query fails, or either side is not positive.
    SIZE size{DefaultBoxSize, DefaultBoxSize};
    CXTPSkinManagerClass* buttonClass = GetFrameThemeClass();
    const int part = IsRadioType(GetButtonType()) ? ButtonPartRadio : ButtonPartCheckBox;
    SIZE measured{};
    if (buttonClass && buttonClass->GetThemePartSize(part, 1, nullptr, TS_TRUE, measured) &&
        measured.cx > 0 && measured.cy > 0)
        size = measured;
    return size;
}

int CXTPSkinObjectButton::BoxWidth() const {
    return BoxSize().cx;
}

int CXTPSkinObjectButton::TextLineHeight(HDC dc) const {
    TEXTMETRICW metrics{};
    // Uses whatever font is selected into dc. If the call fails, the zeroed metrics give 0.
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

RECT CXTPSkinObjectButton::GetBoxRect(HDC dc) const {
    const RECT client = GetClientRect();
    const SIZE box = BoxSize();
    RECT rect{client.left, client.top, client.left + box.cx, client.top + box.cy};
    if (Style() & BS_LEFTTEXT)
        OffsetRect(&rect, Width(client) - box.cx, 0);
    const DWORD vertical = Style() & BS_VCENTER;
    const int lineOffset = (TextLineHeight(dc) * 5 / 4 - box.cy) / 2;
    if (vertical == BS_TOP)
        OffsetRect(&rect, 0, lineOffset);
    else if (vertical == BS_BOTTOM)
        OffsetRect(&rect, 0, Height(client) - box.cy - lineOffset);
    else
        OffsetRect(&rect, 0, (Height(client) - box.cy) / 2);
    return rect;
}

RECT CXTPSkinObjectButton::GetGroupCaptionRect(HDC dc) const {
    const std::wstring text = WindowText(m_hWnd);
    if (text.empty())
        return {0, 0, 0, 0};
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    // The caption is the text plus an edge width on each side. For example, extent 50 and edge 2
    // give 54.
    const int width = extent.cx + 2 * metrics->GetSystemMetric(SM_CXEDGE);
    const int border = metrics->GetSystemMetric(SM_CXBORDER);
    const RECT client = GetClientRect();
    // Left-aligned captions start 8 pixels past the border. BS_RIGHT puts them 6 pixels in from
    // the right border instead.
    RECT rect{client.left + border + 8, client.top, 0, client.top + TextLineHeight(dc)};
    if ((Style() & BS_CENTER) == BS_RIGHT)
        rect.left = client.right - border - 6 - width;
    rect.right = rect.left + width;
    return rect;
}

RECT CXTPSkinObjectButton::GetContentRect(HDC dc) const {
    RECT client = GetClientRect();
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    const int type = GetButtonType();
    if (IsPushLike()) {
        InflateRect(&client, -metrics->GetSystemMetric(SM_CXEDGE),
                    -metrics->GetSystemMetric(SM_CYEDGE));
        return client;
    }
    if (type == BS_GROUPBOX)
        return GetGroupCaptionRect(dc);
    if (type == BS_USERBUTTON || type == BS_PUSHBOX)
        return GetBoxRect(dc);
    // A check or radio button gives the box's width plus the gap to the box's side, so a 13 box
    // leaves 16 pixels to that side.
    const int taken = BoxWidth() + BoxGap;
    if (Style() & BS_LEFTTEXT)
        client.right -= taken;
    else
        client.left += taken;
    return client;
}

bool CXTPSkinObjectButton::HasFocusCues() const {
    // Focus is drawn unless the window's UI state hides focus cues.
    return !(SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS);
}

void CXTPSkinObjectButton::SetTextColorOfPart(HDC dc, int part, int state) {
    CXTPSkinManagerClass* buttonClass = GetFrameThemeClass();
    if (!buttonClass)
        return;
    // Push buttons only override the text colour. Other parts always get one, falling back on the
    // skin's COLOR_BTNTEXT.
    if (part == ButtonPartPush) {
        // Without a colour of the skin's own, the parent's choice stands.
        const COLORREF color = buttonClass->GetThemeColor(part, state, PropertyTextColor,
                                                          CLR_INVALID);
        if (color != CLR_INVALID)
            SetTextColor(dc, color);
        return;
    }
    SetTextColor(dc, buttonClass->GetThemeColor(part, state, PropertyTextColor,
                                                m_manager->GetMetrics()->GetColor(COLOR_BTNTEXT)));
}

void CXTPSkinObjectButton::DrawGroupFrame(HDC dc, const RECT& client) {
    RECT frame = client;
    // Lowers the frame's top by half a line, so the line runs through the middle of the caption.
    frame.top += TextLineHeight(dc) / 2;
    if (CXTPSkinManagerClass* buttonClass = GetFrameThemeClass())
        buttonClass->DrawThemeBackground(dc, ButtonPartGroupBox, GetThemeState(), frame);
    // Handled after the frame so the caption's background lands over the frame line behind the
    // text.
    const RECT caption = GetGroupCaptionRect(dc);
    if (!IsRectEmpty(&caption))
        ClientBackgroundBrush(dc, caption, WM_CTLCOLORBTN);
}

void CXTPSkinObjectButton::DrawClient(HDC dc, const RECT& client) {
    const int part = GetThemePart();
    // Only user buttons and push boxes go on without a theme part. Their content is still laid
    // out, but nothing is drawn behind it.
    if (part == ButtonPartNone && GetButtonType() != BS_USERBUTTON &&
        GetButtonType() != BS_PUSHBOX)
        return;
    const int state = GetThemeState();
    CXTPSkinManagerClass* buttonClass = GetFrameThemeClass();
    if (part == ButtonPartGroupBox)
        DrawGroupFrame(dc, client);
    else if (part == ButtonPartPush && buttonClass)
        buttonClass->DrawThemeBackground(dc, part, state, client);
    else if (part != ButtonPartNone && buttonClass)
        buttonClass->DrawThemeBackground(dc, part, state, GetBoxRect(dc));
    if (part != ButtonPartNone)
        SetTextColorOfPart(dc, part, state);
    // Content comes last so text and images sit on top of the face or box.
    DrawContent(dc, GetContentRect(dc));
}

void CXTPSkinObjectButton::DrawContent(HDC dc, const RECT& content) {
    const DWORD style = Style();
    const bool pushLike = IsPushLike();
    const bool disabled = !IsWindowEnabled(m_hWnd);
    const RECT client = GetClientRect();
    // Image buttons draw only the image. Without an image set, nothing is drawn, not even focus.
    if (style & (BS_BITMAP | BS_ICON)) {
        const bool icon = (style & BS_ICON) != 0;
        HANDLE image = reinterpret_cast<HANDLE>(
            SendMessage(BM_GETIMAGE, icon ? IMAGE_ICON : IMAGE_BITMAP));
        if (!image)
            return;
        const SIZE size = icon ? IconSize(static_cast<HICON>(image))
                               : BitmapSize(static_cast<HBITMAP>(image));
        // Images are centred by default only on push-like buttons.
        const RECT placed = Align(content, size, style, pushLike);
        DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(image), 0, placed.left,
                   placed.top, size.cx, size.cy,
                   (icon ? DST_ICON : DST_BITMAP) | (disabled ? DSS_DISABLED : DSS_NORMAL));
        if (GetFocus() == m_hWnd && HasFocusCues())
            DrawFocus(dc, client, placed);
        return;
    }
    const std::wstring text = WindowText(m_hWnd);
    // With no text, the focus rectangle surrounds the whole content area.
    if (text.empty()) {
        if (GetFocus() == m_hWnd && HasFocusCues())
            DrawFocus(dc, client, content);
        return;
    }
    const bool multiline = (style & BS_MULTILINE) != 0;
    UINT flags = multiline ? DT_WORDBREAK : DT_SINGLELINE;
    if (SendMessage(WM_QUERYUISTATE) & UISF_HIDEACCEL)
        flags |= DT_HIDEPREFIX;
    if (GetFrameExStyle() & WS_EX_RTLREADING)
        flags |= DT_RTLREADING;
    RECT area = content;
    if (pushLike && !multiline) {
        CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
        InflateRect(&area, -metrics->GetSystemMetric(SM_CXBORDER),
                    -metrics->GetSystemMetric(SM_CYBORDER));
    }
    RECT measured = area;
    // DT_CALCRECT only measures. The width is then capped to the area's width, so long single
    // lines are not placed outside it.
    DrawTextW(dc, text.c_str(), -1, &measured, flags | DT_CALCRECT);
    const SIZE size{std::min(Width(measured), Width(area)), Height(measured)};
    // A group caption is the text with an edge's margin on each side.
    const bool groupCaption = GetButtonType() == BS_GROUPBOX;
    // A group caption rectangle is sized to the text, so its horizontal bits are forced to
    // BS_CENTER to keep the text between the edge margins.
    RECT placed = Align(area, size, groupCaption ? (style & ~BS_CENTER) | BS_CENTER : style,
                        pushLike);
    // Word-wrapped lines differ in width, so the alignment is also passed to DrawTextW within the
    // placed block.
    if (multiline) {
        const DWORD horizontal = style & BS_CENTER;
        if (horizontal == BS_RIGHT)
            flags |= DT_RIGHT;
        else if (horizontal == BS_CENTER || (horizontal == 0 && pushLike))
            flags |= DT_CENTER;
    }
    DrawTextW(dc, text.c_str(), -1, &placed, flags);
    if (GetFocus() == m_hWnd && HasFocusCues())
        DrawFocus(dc, client, placed);
}

void CXTPSkinObjectButton::DrawFocus(HDC dc, const RECT& client, const RECT& textRect) {
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    const int borderX = metrics->GetSystemMetric(SM_CXBORDER);
    const int borderY = metrics->GetSystemMetric(SM_CYBORDER);
    RECT focus = client;
    // Push-like buttons get the focus inset from the edge and border. Other types get it around
    // the content, widened by an edge and clipped to the client. User buttons get the whole client
    // area.
    if (IsPushLike()) {
        InflateRect(&focus, -metrics->GetSystemMetric(SM_CXEDGE) - borderX,
                    -metrics->GetSystemMetric(SM_CYEDGE) - borderY);
    } else if (GetButtonType() != BS_USERBUTTON) {
        focus = {textRect.left - borderX, textRect.top - borderY,
                 textRect.left - borderX + Width(textRect) + metrics->GetSystemMetric(SM_CXEDGE),
                 textRect.top - borderY + Height(textRect) + metrics->GetSystemMetric(SM_CYEDGE)};
        IntersectRect(&focus, &focus, &client);
    }
    // Fixed colours keep the dotted rectangle from depending on the text colour set for the
    // content.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &focus);
}

void CXTPSkinObjectButton::PaintInto(HDC dc) {
    // The skin stays locked for the whole paint.
    auto lock = m_manager->LockSkin();
    const RECT client = GetClientRect();
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // Group boxes on a subclassed window are drawn straight into dc, without a buffer or
    // background fill, so the parent's background shows inside the frame.
    if (GetButtonType() == BS_GROUPBOX && !IsAttachedWithoutSubclassing()) {
        SavedDCState saved(dc);
        if (font)
            SelectObject(dc, font);
        SetBkColor(dc, m_manager->GetMetrics()->GetColor(COLOR_3DFACE));
        SetBkMode(dc, TRANSPARENT);
        DrawClient(dc, client);
        return;
    }
    // Every other button is composed off-screen. The background is filled before the font is
    // selected and the content is drawn.
    BufferedPaint buffer(dc, client);
    HDC target = buffer.Get();
    SavedDCState saved(target);
    ClientBackgroundBrush(target, client, WM_CTLCOLORBTN);
    if (font)
        SelectObject(target, font);
    SetBkMode(target, TRANSPARENT);
    DrawClient(target, client);
}

LRESULT CXTPSkinObjectButton::OnPaint(WPARAM, LPARAM lParam) {
    const MSG* message = GetCurrentMessage();
    // WM_PRINTCLIENT requests that leave out the client area go to the platform unchanged.
    if (message->message == WM_PRINTCLIENT && !(lParam & PRF_CLIENT))
        return Default();
    CXTPSkinObjectPaintDC dc(m_hWnd);
    // If no device context is obtained, the message is still treated as handled.
    if (dc.Get())
        PaintInto(dc.Get());
    return 0;
}

void CXTPSkinObjectButton::SetHot(bool hot) {
    if (hot == m_hot)
        return;
    m_hot = hot;
    // Invalidates only when the hot state actually changes.
    InvalidateHotState(!hot, hot);
}

LRESULT CXTPSkinObjectButton::OnMouseMove(WPARAM, LPARAM lParam) {
    // Group boxes never become hot.
    if (GetButtonType() != BS_GROUPBOX) {
        // Coordinates are signed, so points left of or above the window while captured fall
        // outside the client and clear the hot state.
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const RECT client = GetClientRect();
        SetHot(PtInRect(&client, point) != FALSE);
    }
    return Default();
}

LRESULT CXTPSkinObjectButton::OnMouseLeave(WPARAM, LPARAM) {
    if (GetButtonType() != BS_GROUPBOX)
        SetHot(false);
    return Default();
}

LRESULT CXTPSkinObjectButton::OnSetState(WPARAM wParam, LPARAM) {
    m_pushed = wParam != 0;
    // The platform would draw the new state itself at once; hidden, it only
    // records it.
    const DWORD style = Style();
    // WS_VISIBLE is cleared around the default call. The restore keeps any style changes Default
    // made and puts back only the saved visibility bit.
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, style & ~WS_VISIBLE);
    const LRESULT result = Default();
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, Style() | (style & WS_VISIBLE));
    // Repaints with the new m_pushed.
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

LRESULT CXTPSkinObjectButton::OnButtonSetText(WPARAM wParam, LPARAM lParam) {
    const DWORD style = Style();
    // Hidden the same way as in OnSetState, so the new text is stored but drawn only by the skin's
    // next paint.
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, style & ~WS_VISIBLE);
    const LRESULT result = OnSetText(wParam, lParam);
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, Style() | (style & WS_VISIBLE));
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

LRESULT CXTPSkinObjectButton::OnInvalidatingChange(WPARAM, LPARAM) {
    const LRESULT result = Default();
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

LRESULT CXTPSkinObjectButton::OnEnable(WPARAM, LPARAM) {
    // The enabled state is read at paint time through IsWindowEnabled, so invalidating is enough.
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return 0;
}

LRESULT CXTPSkinObjectButton::OnUpdateUiState(WPARAM wParam, LPARAM lParam) {
    // Updates the UI-state flags that HasFocusCues and DrawContent query through WM_QUERYUISTATE,
    // then repaints.
    const LRESULT result = ::DefWindowProcW(m_hWnd, WM_UPDATEUISTATE, wParam, lParam);
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

void CXTPSkinObjectButton::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    // A new skin starts from the normal, unpressed state.
    m_hot = false;
    m_pushed = false;
    CXTPSkinObjectFrame::NotifySkinChanged(wasEnabled, isEnabled);
}

bool CXTPSkinObjectButton::PreviewMessage(UINT message, WPARAM& wParam, LPARAM& lParam,
                                          LRESULT& result) {
    // Owner-drawn types, those above BS_PUSHBOX, skip the frame's handling and stay with their
    // owner.
    if (IsOwnerDrawn())
        return false;
    return CXTPSkinObjectFrame::PreviewMessage(message, wParam, lParam, result);
}

bool CXTPSkinObjectButton::HandleDefProcMessage(UINT message, WPARAM& wParam, LPARAM& lParam,
                                                LRESULT& result) {
    if (IsOwnerDrawn())
        return false;
    return CXTPSkinObjectFrame::HandleDefProcMessage(message, wParam, lParam, result);
}

bool CXTPSkinObjectButton::WantsDefProcMessage(UINT message) {
    // WM_TIMER never goes to the frame.
    if (message == WM_TIMER)
        return false;
    // A window attached without subclassing passes only the WM_CTLCOLOR messages on to the frame.
    if (IsAttachedWithoutSubclassing() &&
        (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC))
        return false;
    return CXTPSkinObjectFrame::WantsDefProcMessage(message);
}
