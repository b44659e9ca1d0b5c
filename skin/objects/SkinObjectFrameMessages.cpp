// The window messages through which a frame object sizes, paints and drives
// its window's non-client area.
#include <algorithm>
#include <cstdint>

#include "skin/BufferedPaint.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinScrollBar.h"
#include "skin/objects/SkinObjectFrame.h"

// Handles the non-client and paint-related messages of a skinned frame window, turning each into
// calls on the frame object's own helpers. WM_NCCALCSIZE shrinks the window rectangle by the
// skin's borders and scroll bars, and the hit-testing, mouse and paint handlers then work on
// window-relative points against those same borders, caption buttons and scroll-bar rectangles.
// Most handlers call Default() so the underlying window procedure still runs, then repaint or
// adjust around it. The counter m_suppressDrawing is held raised while the default procedure
// prints the client or the frame size is recomputed. When flat scroll bars are in use, sizing and
// non-client painting pass through unchanged.
BEGIN_MESSAGE_MAP(CXTPSkinObjectFrame, CXTPSkinObject)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_MESSAGE(WM_NCPAINT, OnNcPaint)
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMove)
ON_MESSAGE(WM_NCMOUSELEAVE, OnNcMouseLeave)
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDown)
ON_MESSAGE(WM_NCRBUTTONUP, OnNcRButtonUp)
ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_PRINT, OnPrint)
ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
ON_MESSAGE(WM_SYSCOMMAND, OnSysCommand)
ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
ON_MESSAGE(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
ON_MESSAGE(WM_STYLECHANGED, OnStyleChanged)
ON_MESSAGE(WM_CREATE, OnCreate)
ON_MESSAGE(WM_TIMER, OnTimer)
ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColor)
ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColor)
ON_MESSAGE(WM_CTLCOLORBTN, OnCtlColor)
ON_MESSAGE(WM_CTLCOLORDLG, OnCtlColor)
ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColor)
END_MESSAGE_MAP()

namespace {

// True for the hit-test codes of the minimize, maximize, close and help buttons, the platform's
// own caption buttons that the skin does not show in their usual places.
bool IsCaptionButtonCode(WPARAM code) {
    return code == HTMINBUTTON || code == HTMAXBUTTON || code == HTCLOSE || code == HTHELP;
}

} // namespace

// Converts a mouse message's screen position to coordinates relative to the window's top-left
// corner, the space in which borders, caption buttons and scroll-bar rectangles are kept; for
// example screen (-50, 20) over a window whose rectangle starts at (-200, 0) becomes (150, 20).
POINT CXTPSkinObjectFrame::ScreenToWindowPoint(LPARAM lParam) const {
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    // Screen coordinates are signed: a second monitor may lie left of the first.
    return {static_cast<short>(LOWORD(lParam)) - window.left,
            static_cast<short>(HIWORD(lParam)) - window.top};
}

// With wParam nonzero, lParam points to NCCALCSIZE_PARAMS whose first rectangle is the proposed
// window rectangle; otherwise it is a bare RECT. Either way the rectangle is shrunk in place to
// the client area and 0 is returned, so no WVR_ flags are requested.
LRESULT CXTPSkinObjectFrame::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
    // Flat scroll bars are drawn by the platform, so the skin keeps no bars of its own and leaves
    // the whole calculation to the default procedure.
    if (UsesFlatScrollBars()) {
        m_horizontalBar.visible = false;
        m_verticalBar.visible = false;
        return Default();
    }
    // Borders are refreshed before they are subtracted, so the insets used below belong to the
    // current frame.
    RefreshBorders();
    RECT& rect = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                        : *reinterpret_cast<RECT*>(lParam);
    rect.left += m_borders.left;
    rect.top += m_borders.top;
    rect.right -= m_borders.right;
    rect.bottom -= m_borders.bottom;
    const DWORD style = GetFrameStyle();
    const DWORD exStyle = GetFrameExStyle();
    // Visibility read here is what the mouse handlers later check before testing a bar's
    // rectangle.
    m_horizontalBar.visible = (style & WS_HSCROLL) != 0;
    m_verticalBar.visible = (style & WS_VSCROLL) != 0;
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    if (m_verticalBar.visible) {
        // Left-side scroll bars and right-to-left layouts put the vertical bar on the left edge,
        // so its width comes off the left instead of the right.
        if (exStyle & (WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL))
            rect.left += metrics->GetSystemMetric(SM_CXVSCROLL);
        else
            rect.right -= metrics->GetSystemMetric(SM_CXVSCROLL);
    }
    if (m_horizontalBar.visible)
        rect.bottom -= metrics->GetSystemMetric(SM_CYHSCROLL);
    // Clamping keeps a window smaller than its borders and bars from getting an inverted client:
    // with top 30 and bottom reduced to 20, bottom becomes 30 and the client is empty.
    rect.bottom = std::max(rect.bottom, rect.top);
    rect.right = std::max(rect.right, rect.left);
    return 0;
}

// Caption buttons are rebuilt before each non-client paint so the frame draws the current set; the
// default procedure is skipped, so the platform frame is not painted here.
LRESULT CXTPSkinObjectFrame::OnNcPaint(WPARAM, LPARAM) {
    if (UsesFlatScrollBars())
        return Default();
    RebuildCaptionButtons();
    RedrawFrame();
    return 0;
}

// Default() runs first so the platform's answer is available as a fallback; any nonzero code from
// the skin's own frame hit test takes precedence.
LRESULT CXTPSkinObjectFrame::OnNcHitTest(WPARAM, LPARAM lParam) {
    const LRESULT platform = Default();
    if (const int own = HitTestFrame(ScreenToWindowPoint(lParam)))
        return own;
    if ((platform == HTHSCROLL || platform == HTVSCROLL) && !UsesFlatScrollBars())
        return HTCLIENT;
    // The platform's own buttons sit elsewhere; their places are caption.
    if (IsCaptionButtonCode(static_cast<WPARAM>(platform)))
        return HTCAPTION;
    return platform;
}

// When UpdateHotState returns true the move is consumed; otherwise the default procedure also sees
// it.
LRESULT CXTPSkinObjectFrame::OnNcMouseMove(WPARAM, LPARAM lParam) {
    const POINT point = ScreenToWindowPoint(lParam);
    return UpdateHotState(&point) ? 0 : Default();
}

// A null point tells UpdateHotState that the mouse is no longer over the frame.
LRESULT CXTPSkinObjectFrame::OnNcMouseLeave(WPARAM, LPARAM) {
    return UpdateHotState(nullptr) ? 0 : Default();
}

// Also mapped to double-clicks. The order is: a hot skinned caption button, then a visible skinned
// scroll bar under the point, then swallowing platform caption-button codes, and only then the
// default procedure.
LRESULT CXTPSkinObjectFrame::OnNcLButtonDown(WPARAM wParam, LPARAM lParam) {
    if (GetHotCaptionButton()) {
        TrackCaptionButtonPress();
        return 0;
    }
    const POINT point = ScreenToWindowPoint(lParam);
    for (SkinScrollBarInfo* bar : {&m_verticalBar, &m_horizontalBar}) {
        if (bar->visible && PtInRect(&bar->barRect, point)) {
            // The last argument is true while Shift is held, read from the high bit of
            // GetKeyState.
            TrackScrollBarMouse(*this, point, *bar, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
            return 0;
        }
    }
    // A press reported on a platform caption button is swallowed so those buttons cannot act.
    if (IsCaptionButtonCode(wParam))
        return 0;
    return Default();
}

// Only right-clicks on a visible skinned scroll bar are handled: the frame size is recomputed
// through CalculatePlatformFrameSize, WM_CONTEXTMENU is sent with the original screen position,
// and RefreshFrameSize runs once the menu message returns.
LRESULT CXTPSkinObjectFrame::OnNcRButtonUp(WPARAM, LPARAM lParam) {
    const POINT point = ScreenToWindowPoint(lParam);
    const bool onBar = (m_verticalBar.visible && PtInRect(&m_verticalBar.barRect, point)) ||
                       (m_horizontalBar.visible && PtInRect(&m_horizontalBar.barRect, point));
    if (!onBar)
        return Default();
    CalculatePlatformFrameSize();
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), lParam);
    RefreshFrameSize();
    return 0;
}

// Without a caption the skin has nothing to repaint on activation, so the default procedure
// handles it.
LRESULT CXTPSkinObjectFrame::OnNcActivate(WPARAM wParam, LPARAM lParam) {
    if (!HasCaption())
        return Default();
    if (GetWindowKind() == FrameKindDialog) {
        // The dialog's own procedure still hears of the activation, which the
        // dialog manager would otherwise have passed on.
        auto dialogProc = reinterpret_cast<DLGPROC>(IsWindowUnicode(m_hWnd)
                                                        ? GetWindowLongPtrW(m_hWnd, DWLP_DLGPROC)
                                                        : GetWindowLongPtrA(m_hWnd, DWLP_DLGPROC));
        const auto address = reinterpret_cast<std::uintptr_t>(dialogProc);
        if (dialogProc && (address & 0xFFFF0000u) != 0xFFFF0000u)
            dialogProc(m_hWnd, WM_NCACTIVATE, wParam, lParam);
    }
    // The active MDI child's caption follows the activation of its siblings'
    // frame, which the platform would otherwise leave unpainted.
    if (IsMDIChild()) {
        HWND activeChild = ActiveMDIChild();
        if (activeChild && activeChild != m_hWnd) {
            ::SendMessageW(activeChild, WM_NCACTIVATE, wParam, 0);
            ::SendMessageW(activeChild, WM_NCPAINT, 1, 0);
        }
    }
    // The framework has no windows that ask to stay active, so the flag is
    // the platform's.
    m_active = wParam != 0;
    RedrawFrame();
    // TRUE is returned without calling Default(), so the platform does not paint its own active or
    // inactive caption.
    return TRUE;
}

// The default procedure stores the text first, then the frame is redrawn so the caption shows it;
// the default result is passed back unchanged.
LRESULT CXTPSkinObjectFrame::OnSetText(WPARAM, LPARAM) {
    if (!HasCaption())
        return Default();
    const LRESULT result = Default();
    RedrawFrame();
    return result;
}

// Frames draw nothing in the client by default; the header object overrides this to paint its
// items into the buffer.
void CXTPSkinObjectFrame::DrawClient(HDC, const RECT&) {}

// Shared client paint path: a WM_PRINTCLIENT without PRF_CLIENT goes to the default procedure, and
// otherwise DrawClient paints into an off-screen buffer covering the client. If no paint DC is
// obtained, 0 is returned without drawing.
LRESULT CXTPSkinObjectFrame::PaintClientBuffered(LPARAM lParam) {
    if (GetCurrentMessage()->message == WM_PRINTCLIENT && !(lParam & PRF_CLIENT))
        return Default();
    CXTPSkinObjectPaintDC dc(m_hWnd);
    if (!dc.Get())
        return 0;
    // The lock is declared before the buffer, so it is released only after the buffer object has
    // been destroyed.
    auto lock = m_manager->LockSkin();
    const RECT client = GetClientRect();
    BufferedPaint buffer(dc.Get(), client);
    DrawClient(buffer.Get(), client);
    return 0;
}

// Repaints area (the whole client when null) without erasing, and on the change from nothing hot
// to something hot requests a WM_MOUSELEAVE so the hot state can be cleared later; a leave request
// lasts until that message arrives, so it is made only once per hot period.
void CXTPSkinObjectFrame::InvalidateHotState(bool wasHot, bool isHot, const RECT* area) {
    InvalidateRect(m_hWnd, area, FALSE);
    if (!wasHot && isHot) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
    }
}

// Only a request of exactly PRF_NONCLIENT is painted by the skin; any other flag combination goes
// to the default procedure with m_suppressDrawing raised for its duration.
LRESULT CXTPSkinObjectFrame::OnPrint(WPARAM wParam, LPARAM lParam) {
    if (lParam != PRF_NONCLIENT) {
        ++m_suppressDrawing;
        const LRESULT result = Default();
        --m_suppressDrawing;
        return result;
    }
    // Visibility is re-read from the style as in OnNcCalcSize, so the printed frame follows the
    // current style.
    const DWORD style = GetFrameStyle();
    m_horizontalBar.visible = (style & WS_HSCROLL) != 0;
    m_verticalBar.visible = (style & WS_VSCROLL) != 0;
    HDC dc = reinterpret_cast<HDC>(wParam);
    // The caller's DC is mirrored for right-to-left windows so the print has the same orientation
    // as the screen.
    if (GetFrameExStyle() & WS_EX_LAYOUTRTL)
        SetLayout(dc, LAYOUT_RTL);
    PaintNonClient(dc);
    return 0;
}

// Property pages fill their client with the dialog background brush, with the brush origin reset
// so a patterned brush starts at the client's corner.
LRESULT CXTPSkinObjectFrame::OnEraseBackground(WPARAM wParam, LPARAM) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (GetWindowKind() == FrameKindPropertyPage) {
        RECT client = GetClientRect();
        SetBrushOrgEx(dc, 0, 0, nullptr);
        FillRect(dc, &client, DialogBackgroundBrush(dc, m_hWnd));
        return TRUE;
    }
    const LONG_PTR classBrush = GetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND);
    // Class brushes from 1 to COLOR_MENUBAR + 1 are system colour indices plus one, as window
    // classes encode them; anything else is a real brush handle and is left to the default erase.
    // For example COLOR_WINDOW + 1 becomes index COLOR_WINDOW.
    if (classBrush < 1 || classBrush > COLOR_MENUBAR + 1)
        return Default();
    HBRUSH skinBrush = m_manager->GetMetrics()->GetBrush(static_cast<int>(classBrush) - 1);
    if (!skinBrush)
        return Default();
    // The skin brush sits in the class only for the default erase and the original value is put
    // back afterwards; the class setting is shared by every window of that class.
    SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(skinBrush));
    const LRESULT result = Default();
    SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND, classBrush);
    return result;
}

// The default procedure fills the limits first; the skin only raises the minimum tracking size,
// never lowers it.
LRESULT CXTPSkinObjectFrame::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    const LRESULT result = Default();
    if ((m_manager->GetSkinOptions() & SkinOptionFrame) && HasCaption()) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
        const int buttons = static_cast<int>(m_captionButtons.size());
        info->ptMinTrackSize.x =
            std::max<LONG>(info->ptMinTrackSize.x, m_borders.top * buttons +
                                                       2 * metrics->GetSystemMetric(SM_CXEDGE) +
                                                       GetSystemMetrics(SM_CYSIZE));
        info->ptMinTrackSize.y =
            std::max<LONG>(info->ptMinTrackSize.y, m_borders.top + m_borders.bottom);
    }
    // A maximised MDI child hides its skinned caption above the client's top.
    if ((m_manager->GetSkinOptions() & SkinOptionMetrics) && IsMDIChild()) {
        // raised is how far the maximised window must grow upward: with ptMaxPosition.y 0 and a
        // top border of 30, the position becomes -30 and the height grows by 30, so the bottom
        // edge stays where it was.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const LONG raised = info->ptMaxPosition.y + m_borders.top;
        info->ptMaxPosition.y = -m_borders.top;
        info->ptMaxSize.y += raised;
    }
    return result;
}

LRESULT CXTPSkinObjectFrame::OnSysCommand(WPARAM wParam, LPARAM) {
    // The low four bits of a system command are used by the platform internally, so they are
    // masked off before comparing.
    const WPARAM command = wParam & 0xFFF0;
    const bool skinnedMetrics = (m_manager->GetSkinOptions() & SkinOptionMetrics) != 0;
    // Worked out before Default() because the maximise changes IsZoomed; only a child that was not
    // already maximised is stretched afterwards.
    const bool maximisingMDIChild =
        command == SC_MAXIMIZE && skinnedMetrics && IsMDIChild() && !::IsZoomed(m_hWnd);
    const bool systemMenu =
        (command == SC_MOUSEMENU || command == SC_KEYMENU) && skinnedMetrics && HasCaption();
    // The menu position offset applies only while Default() runs the system menu and is cleared
    // once it returns.
    if (systemMenu)
        m_manager->SetMenuPositionOffset(OffsetFromPlatformFrame());
    // A minimised window about to be moved gets a platform non-client paint followed by the skin's
    // own redraw.
    if (command == SC_MOVE && IsIconic()) {
        DefWindowProc(WM_NCPAINT, 1, 0);
        RedrawFrame();
    }
    const LRESULT result = Default();
    if (command == SC_MINIMIZE)
        RedrawFrame();
    if (maximisingMDIChild)
        FillMDIClient();
    if (systemMenu)
        m_manager->SetMenuPositionOffset({});
    return result;
}

// Sends WM_NCCALCSIZE with wParam FALSE and the current window rectangle while m_suppressDrawing
// is raised; the resulting rectangle is not kept.
void CXTPSkinObjectFrame::CalculatePlatformFrameSize() {
    ++m_suppressDrawing;
    RECT rect{};
    GetWindowRect(m_hWnd, &rect);
    SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    --m_suppressDrawing;
}

// Places the child so its client covers the parent's client: an 800×600 parent client with borders
// left 4, top 30, right 4, bottom 4 gives a window at (-4, -30) sized 808×634.
void CXTPSkinObjectFrame::FillMDIClient() {
    RECT client{};
    ::GetClientRect(GetParent(m_hWnd), &client);
    ::SetWindowPos(m_hWnd, nullptr, -m_borders.left, -m_borders.top,
                   client.right + m_borders.left + m_borders.right,
                   client.bottom + m_borders.top + m_borders.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Left-to-right windows refresh their region here from the new size in WINDOWPOS; right-to-left
// windows do it in OnWindowPosChanged from the size after the move.
LRESULT CXTPSkinObjectFrame::OnWindowPosChanging(WPARAM, LPARAM lParam) {
    const LRESULT result = Default();
    const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    // The size change repaints the window itself (or its caller does, after
    // SWP_NOREDRAW): a repaint for the region alone would paint it twice.
    if (!(position->flags & SWP_NOSIZE) && !(GetFrameExStyle() & WS_EX_LAYOUTRTL))
        RefreshWindowRegion({position->cx, position->cy}, false, false);
    return result;
}

LRESULT CXTPSkinObjectFrame::OnWindowPosChanged(WPARAM, LPARAM lParam) {
    const LRESULT result = Default();
    const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (!(position->flags & SWP_NOSIZE) && (GetFrameExStyle() & WS_EX_LAYOUTRTL))
        RefreshWindowRegion(WindowSize(), false);
    return result;
}

// Borders, region and caption buttons are all rebuilt after the default procedure has applied the
// new style.
LRESULT CXTPSkinObjectFrame::OnStyleChanged(WPARAM, LPARAM) {
    const LRESULT result = Default();
    RefreshBorders();
    RefreshWindowRegion(WindowSize(), true);
    RebuildCaptionButtons();
    return result;
}

// A result of -1 means creation failed, so the frame is only set up for a window that was created.
LRESULT CXTPSkinObjectFrame::OnCreate(WPARAM, LPARAM) {
    const LRESULT result = Default();
    if (result != -1)
        UpdateFrame();
    return result;
}

LRESULT CXTPSkinObjectFrame::OnTimer(WPARAM wParam, LPARAM) {
    // The frame-refresh timer fires once and is killed after its first tick; the hot-state poll
    // timer keeps running, and any other timer goes to the default procedure.
    if (wParam == FrameRefreshTimer) {
        RefreshFrameSize();
        KillTimer(m_hWnd, FrameRefreshTimer);
        return 0;
    }
    if (wParam == HotStatePollTimer) {
        OnHotStatePoll();
        return 0;
    }
    return Default();
}

// Edit and list box children get the skin's window text, background and brush; every other kind
// gets the dialog background brush for the child in lParam. An object whose theme class is
// COMBOBOX leaves all of these to the default procedure.
LRESULT CXTPSkinObjectFrame::OnCtlColor(WPARAM wParam, LPARAM lParam) {
    const UINT message = GetCurrentMessage()->message;
    if (m_themeClassName == L"COMBOBOX")
        return Default();
    HDC dc = reinterpret_cast<HDC>(wParam);
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
        SetBkColor(dc, metrics->GetColor(COLOR_WINDOW));
        SetTextColor(dc, metrics->GetColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(metrics->GetBrush(COLOR_WINDOW));
    }
    return reinterpret_cast<LRESULT>(DialogBackgroundBrush(dc, reinterpret_cast<HWND>(lParam)));
}
