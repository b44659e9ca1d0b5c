// Caption buttons of a skinned frame: which there are, which is under the
// mouse, and the press that ends in a system command.
#include "skin/objects/SkinObjectFrame.h"

#include "skin/SkinManager.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinScrollBar.h"

namespace {

// Milliseconds between hot-state polls while a caption button or scroll-bar part is hot.
constexpr UINT HotStatePollPeriod = 50;

// Whether the system menu still offers SC_CLOSE.
bool CloseCommandEnabled(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    // Without a system menu, close counts as enabled.
    if (!menu)
        return true;
    const UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
    // GetMenuState answers -1 when the menu has no SC_CLOSE item, and that also counts as enabled.
    return state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}

} // namespace

int CXTPSkinObjectFrame::IndexOf(const CCaptionButton* button) const {
    // A pointer difference, meaningful only for pointers into m_captionButtons such as
    // CaptionButtonAt's answer.
    return button ? static_cast<int>(button - m_captionButtons.data()) : -1;
}

void CXTPSkinObjectFrame::RebuildCaptionButtons() {
    const DWORD style = GetFrameStyle();
    const DWORD exStyle = GetFrameExStyle();
    // Rebuilds only after style or extended style changed; the -1 starting values force the first
    // build.
    if (style == m_buttonsStyle && exStyle == m_buttonsExStyle)
        return;
    m_buttonsStyle = style;
    m_buttonsExStyle = exStyle;
    m_captionButtons.clear();
    // Hot and pressed indexes belonged to the old list, so they are dropped with it.
    m_hotButton = -1;
    m_pressedButton = -1;
    if ((style & WS_CAPTION) != WS_CAPTION)
        return;
    const bool dialogFrame = (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME);
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    const bool sysMenu = (style & WS_SYSMENU) != 0;
    const bool systemButtons = sysMenu && !tool && (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
    // Close is disabled only for a non-tool window with a system menu whose SC_CLOSE is greyed or
    // disabled.
    const bool closeEnabled = !(sysMenu && !tool) || CloseCommandEnabled(m_hWnd);
    const bool minimized = (style & WS_MINIMIZE) != 0;
    const bool maximized = (style & WS_MAXIMIZE) != 0;
    const bool maximizeBox = (style & WS_MAXIMIZEBOX) != 0;
    const bool minimizeBox = (style & WS_MINIMIZEBOX) != 0;
    struct Row {
        bool added;
        int command;
        bool enabled;
        int hitCode;
        int part;
    };
    // Rows go in this order, so index 0, close, is the outermost button. An overlapped window with
    // both boxes gets close, maximize and minimize. Maximised, it gets close, restore (as
    // HTMAXBUTTON) and minimize. Minimised, it gets close, maximize and restore (as HTMINBUTTON).
    const Row rows[] = {
        {!dialogFrame || sysMenu, SC_CLOSE, closeEnabled, HTCLOSE, tool ? 19 : 18},
        {systemButtons && !maximized, SC_MAXIMIZE, maximizeBox, HTMAXBUTTON, 17},
        {systemButtons && minimized, SC_RESTORE, minimizeBox, HTMINBUTTON, 21},
        {systemButtons && !minimized && maximized, SC_RESTORE, maximizeBox, HTMAXBUTTON, 21},
        {systemButtons && !minimized, SC_MINIMIZE, minimizeBox, HTMINBUTTON, 15},
        {sysMenu && (exStyle & WS_EX_CONTEXTHELP) && !tool, SC_CONTEXTHELP, true, HTHELP, 23},
    };
    for (const Row& row : rows)
        if (row.added)
            m_captionButtons.emplace_back(this, row.hitCode, row.part, row.command, row.enabled);
}

CCaptionButton* CXTPSkinObjectFrame::CaptionButtonAt(POINT point) {
    const DWORD style = GetFrameStyle();
    // A maximised window's buttons reach the screen's top edge, and the
    // outermost one its right edge.
    const bool reachesEdges = (style & WS_MAXIMIZE) && !(style & WS_CHILD);
    for (std::size_t index = 0; index < m_captionButtons.size(); ++index) {
        CCaptionButton& button = m_captionButtons[index];
        RECT rect = button.GetRect();
        if (reachesEdges) {
            // Two extra pixels up, and to the right for index 0, so a point at the very screen
            // edge still hits.
            rect.top -= 2;
            if (index == 0)
                rect.right += 2;
        }
        // Disabled buttons are never answered, so a point over one hits nothing.
        if (button.IsEnabled() && PtInRect(&rect, point))
            return &button;
    }
    return nullptr;
}

bool CXTPSkinObjectFrame::SizableAncestorEndsAtCorner() {
    HWND window = m_hWnd;
    // Walks up to the first ancestor with a sizing border; a top-level or captioned window without
    // one ends the walk with false.
    while (window) {
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        if (style & WS_THICKFRAME) {
            // A maximised sizable window answers false, so no grip is drawn or hit.
            if (style & WS_MAXIMIZE)
                return false;
            RECT client{};
            ::GetClientRect(window, &client);
            MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
            RECT own{};
            GetWindowRect(m_hWnd, &own);
            CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
            // True when this window's bottom-right lies within one edge width of the ancestor's
            // client bottom-right both ways. With SM_CXEDGE 2, being 1 pixel short or over matches
            // and 3 does not.
            return own.right - client.right <= metrics->GetSystemMetric(SM_CXEDGE) &&
                   own.bottom - client.bottom <= metrics->GetSystemMetric(SM_CYEDGE) &&
                   client.right - own.right <= metrics->GetSystemMetric(SM_CXEDGE) &&
                   client.bottom - own.bottom <= metrics->GetSystemMetric(SM_CYEDGE);
        }
        if (!(style & WS_CHILD) || (style & WS_CAPTION) == WS_CAPTION)
            return false;
        window = GetParent(window);
    }
    return false;
}

int CXTPSkinObjectFrame::HitTestFrame(POINT point) {
    // Scroll bars are tested before the size corner and caption buttons; points are in window
    // coordinates.
    if (m_verticalBar.visible && PtInRect(&m_verticalBar.barRect, point))
        return HTVSCROLL;
    if (m_horizontalBar.visible && PtInRect(&m_horizontalBar.barRect, point))
        return HTHSCROLL;
    if (m_verticalBar.visible && m_horizontalBar.visible) {
        const RECT corner{m_verticalBar.barRect.left, m_horizontalBar.barRect.top,
                          m_verticalBar.barRect.right, m_horizontalBar.barRect.bottom};
        if (PtInRect(&corner, point) && SizableAncestorEndsAtCorner())
            return (GetFrameExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    if (const CCaptionButton* button = CaptionButtonAt(point))
        return button->GetHitCode();
    return 0;
}

bool CXTPSkinObjectFrame::UpdateHotState(const POINT* point) {
    bool reported = false;
    // A null point clears everything, as when the mouse has left.
    const int hot = point ? IndexOf(CaptionButtonAt(*point)) : -1;
    if (hot != m_hotButton) {
        // The poll timer runs while anything is hot; it is stopped here and started again below
        // for a new hot button.
        if (m_hotButton != -1)
            KillTimer(m_hWnd, HotStatePollTimer);
        m_hotButton = hot;
        RedrawFrame();
        if (hot != -1) {
            SetTimer(HotStatePollTimer, HotStatePollPeriod);
            reported = true;
        }
    }
    // While a scroll bar is tracked, the bars' hot parts stay as they are and the answer is true.
    if (m_tracking)
        return true;
    for (SkinScrollBarInfo* bar : {&m_horizontalBar, &m_verticalBar}) {
        if (!bar->visible)
            continue;
        const int part = point ? ScrollBarPartAt(*bar, *point) : ScrollPartNone;
        if (part == bar->hotPart)
            continue;
        // The timer is stopped only if no caption button is hot and nothing earlier in this call
        // was reported hot.
        if (part == ScrollPartNone && !reported && m_hotButton == -1)
            KillTimer(m_hWnd, HotStatePollTimer);
        bar->hotPart = part;
        RedrawScrollBar(*bar);
        if (part != ScrollPartNone) {
            SetTimer(HotStatePollTimer, HotStatePollPeriod);
            reported = true;
        }
    }
    return reported;
}

void CXTPSkinObjectFrame::ClearHotState() {
    UpdateHotState(nullptr);
    KillTimer(m_hWnd, HotStatePollTimer);
}

void CXTPSkinObjectFrame::OnHotStatePoll() {
    // No polling while any window holds the mouse capture.
    if (GetCapture())
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    const LRESULT hit = SendMessage(WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
    // Hot state clears once the cursor is outside the window, or over nowhere, the client area or
    // a size corner.
    if (!PtInRect(&window, cursor) || hit == HTNOWHERE || hit == HTCLIENT || hit == HTBOTTOMLEFT ||
        hit == HTBOTTOMRIGHT)
        ClearHotState();
}

void CXTPSkinObjectFrame::TrackCaptionButtonPress() {
    if (m_hotButton == -1)
        return;
    const int button = m_hotButton;
    // The command is taken before the loop, while the index surely matches the list.
    const int command = m_captionButtons[button].GetCommand();
    SetCapture(m_hWnd);
    m_pressedButton = button;
    RedrawFrame();
    bool clicked = false;
    MSG message{};
    // A private message loop that ends on capture loss, button release, a failed GetMessageW or
    // WM_QUIT.
    while (GetCapture() == m_hWnd) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT ends the loop and is posted again so that the outer loop also sees it.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1)
            break;
        if (message.message == WM_LBUTTONUP) {
            // The command runs only if the button is released while still over the pressed button.
            clicked = m_pressedButton == button;
            break;
        }
        // Non-client mouse-leave messages are dropped during the press.
        if (message.message == WM_NCMOUSELEAVE)
            continue;
        if (message.message == WM_MOUSEMOVE) {
            // Captured mouse messages carry client coordinates.
            POINT point{static_cast<short>(LOWORD(message.lParam)),
                        static_cast<short>(HIWORD(message.lParam))};
            ClientToScreen(m_hWnd, &point);
            RECT windowRect{};
            GetWindowRect(m_hWnd, &windowRect);
            // Client point 5,-10 maps to screen 105,90; with the window at 100,60 that becomes
            // window point 5,30.
            point.x -= windowRect.left;
            point.y -= windowRect.top;
            // A message dispatched meanwhile may have rebuilt the buttons.
            const bool over = button < static_cast<int>(m_captionButtons.size()) &&
                              PtInRect(&m_captionButtons[button].GetRect(), point);
            const int pressed = over ? button : -1;
            if (pressed != m_pressedButton) {
                m_pressedButton = pressed;
                RedrawFrame();
            }
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    m_pressedButton = -1;
    // Hot state is cleared too, so the frame is redrawn with no button highlighted.
    m_hotButton = -1;
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    RedrawFrame();
    if (clicked)
        SendMessage(WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
}
