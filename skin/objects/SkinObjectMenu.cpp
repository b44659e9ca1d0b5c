/*
 * Skins popup menu windows. The non-client border is painted as a one-pixel shadow line around a
 * band of the menu colour. The client is filled with the menu colour before the platform prints
 * its items over it. WM_PAINT and WM_PRINTCLIENT go through buffered client painting, while
 * WM_PRINT paints the border and the client separately into a window-relative DC. Keys and
 * characters that move the selection run the default handling with redraw off, then invalidate
 * once.
 */
#include "skin/objects/SkinObjectMenu.h"

#include "skin/SkinManager.h"
#include "skin/SkinManagerMetrics.h"

namespace {

// The menu window's own message that moves its selection to an item; the
// platform's headers leave it out.
constexpr UINT MenuSelectItemMessage = 0x01E5;

// The window's rectangle with its origin at 0,0.
RECT WindowAtOrigin(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Shifting by minus left and top keeps the size: a window at 100,200 to 260,400 becomes 0,0 to
    // 160,200.
    OffsetRect(&rect, -rect.left, -rect.top);
    return rect;
}

// Where the client area starts in the window's own coordinates.
POINT ClientOriginInWindow(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // ClientToScreen of 0,0 gives the client origin on screen, and subtracting the window's
    // top-left makes it window-relative; a three-pixel border on every side gives 3,3.
    return {origin.x - rect.left, origin.y - rect.top};
}

// Fills a band of the given width just inside the rectangle's edges.
void FillBand(HDC dc, const RECT& outer, int width, HBRUSH brush) {
    // A width of zero or less draws nothing, as when the left frame border is one pixel or less.
    if (width <= 0)
        return;
    // The top and bottom bands span the full width and the side bands run only between them, so no
    // corner is filled twice.
    const RECT bands[] = {
        {outer.left, outer.top, outer.right, outer.top + width},
        {outer.left, outer.bottom - width, outer.right, outer.bottom},
        {outer.left, outer.top + width, outer.left + width, outer.bottom - width},
        {outer.right - width, outer.top + width, outer.right, outer.bottom - width},
    };
    for (const RECT& band : bands)
        FillRect(dc, &band, brush);
}

} // namespace

BEGIN_MESSAGE_MAP(CXTPSkinObjectMenu, CXTPSkinObjectFrame)
ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
ON_MESSAGE(WM_PRINT, OnPrint)
ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
ON_MESSAGE(WM_KEYDOWN, OnSelectionKey)
ON_MESSAGE(WM_SYSKEYDOWN, OnSelectionKey)
ON_MESSAGE(MenuSelectItemMessage, OnSelectionKey)
ON_MESSAGE(WM_CHAR, OnChar)
END_MESSAGE_MAP()

CXTPSkinObjectMenu::CXTPSkinObjectMenu() {
    m_themeClassName = L"WINDOW";
    m_ctlColorMessage = WM_CTLCOLORDLG;
}

// Only the non-client area is painted here: a menu window without a border
// of its own keeps its client edge to the platform's drawing.
void CXTPSkinObjectMenu::PaintNonClient(HDC dc) {
    if (!m_manager)
        return;
    auto lock = m_manager->LockSkin();
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    const RECT window = WindowAtOrigin(m_hWnd);
    const POINT clientOrigin = ClientOriginInWindow(m_hWnd);
    RECT client = GetClientRect();
    OffsetRect(&client, clientOrigin.x, clientOrigin.y);
    const int savedState = SaveDC(dc);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    FrameRect(dc, &window, metrics->GetBrush(COLOR_BTNSHADOW));
    RECT inner = window;
    InflateRect(&inner, -1, -1);
    // The outer pixel is already the shadow line, so the menu band takes the rest of the left
    // border: a border of 3 gives a two-pixel band.
    FillBand(dc, inner, GetFrameBorders().left - 1, metrics->GetBrush(COLOR_MENU));
    RestoreDC(dc, savedState);
}

// The platform draws the items into the skin's background.
void CXTPSkinObjectMenu::DrawClient(HDC dc, const RECT& client) {
    FillRect(dc, &client, m_manager->GetMetrics()->GetBrush(COLOR_MENU));
    SetBkMode(dc, TRANSPARENT);
    // The transparent background mode lets the item text the platform draws sit on the menu fill.
    DefWindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

LRESULT CXTPSkinObjectMenu::OnWindowPosChanging(WPARAM wParam, LPARAM lParam) {
    const POINT offset = m_manager->GetMenuPositionOffset();
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    // The manager's offset is added to every proposed position before the frame's own handling
    // runs.
    position->x += offset.x;
    position->y += offset.y;
    return CXTPSkinObjectFrame::OnWindowPosChanging(wParam, lParam);
}

LRESULT CXTPSkinObjectMenu::OnPaint(WPARAM, LPARAM lParam) {
    return PaintClientBuffered(lParam);
}

LRESULT CXTPSkinObjectMenu::OnPrint(WPARAM wParam, LPARAM lParam) {
    // With neither part requested, the frame's handling takes the message.
    if (!(lParam & (PRF_NONCLIENT | PRF_CLIENT)))
        return CXTPSkinObjectFrame::OnPrint(wParam, lParam);
    if ((lParam & PRF_CHECKVISIBLE) && !IsWindowVisible(m_hWnd))
        return 0;
    HDC dc = reinterpret_cast<HDC>(wParam);
    if (lParam & PRF_NONCLIENT)
        PaintNonClient(dc);
    if (lParam & PRF_CLIENT) {
        const POINT origin = ClientOriginInWindow(m_hWnd);
        POINT previous{};
        // The WM_PRINT DC is window-relative, so the viewport moves to the client origin for the
        // client painting and is put back afterwards.
        OffsetViewportOrgEx(dc, origin.x, origin.y, &previous);
        PaintClientBuffered(lParam);
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    }
    return 0;
}

LRESULT CXTPSkinObjectMenu::OnEraseBackground(WPARAM, LPARAM) {
    // Reporting the background as erased leaves DrawClient's fill as the only background.
    return 1;
}

LRESULT CXTPSkinObjectMenu::DefaultWithoutRedraw() {
    SendMessage(WM_SETREDRAW, FALSE);
    const LRESULT result = Default();
    SendMessage(WM_SETREDRAW, TRUE);
    // Invalidating without erase repaints the whole client once, after redraw is back on.
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

LRESULT CXTPSkinObjectMenu::OnSelectionKey(WPARAM, LPARAM) {
    return DefaultWithoutRedraw();
}

LRESULT CXTPSkinObjectMenu::OnChar(WPARAM wParam, LPARAM) {
    if (wParam == L'&' || wParam == L'(')
        return DefaultWithoutRedraw();
    return Default();
}
