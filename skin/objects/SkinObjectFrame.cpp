/*
 * Runs the frame object behind skinned top-level windows and controls. It keeps style bits, border
 * widths and the window region, paints the non-client area through the skin schema, and picks
 * background brushes for client areas and dialogs. A skin switch or pause goes through
 * NotifySkinChanged or OnPausedChanged, which force a frame recalculation with SWP_FRAMECHANGED,
 * rebuild the region and repaint. The counter m_suppressDrawing is shared by RefreshFrameSize,
 * IsMessageSkipped and PaintNonClient, and it mutes painting and style messages during a temporary
 * style change. CXTPSkinObjectPaintDC supplies the device context for WM_PAINT handlers.
 */
#include "skin/objects/SkinObjectFrame.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinManagerApiHook.h"

#include <commctrl.h>

#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/BufferedPaint.h"
#include "skin/RectExtent.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinScrollBar.h"

namespace {

// Answers whether the window's caption is drawn active; the platform's
// headers leave it out.
constexpr UINT IsActiveIconMessage = 0x0035;

// SWP_FRAMECHANGED with move, size, z-order and activation all held back, so the window only gets
// a fresh WM_NCCALCSIZE.
constexpr UINT FrameChangedFlags =
    SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;

} // namespace

CXTPSkinObjectFrame::CXTPSkinObjectFrame() {
    // Each bar record knows which bar it is: m_controlBar serves SB_CTL, and only the vertical
    // record is flagged vertical.
    m_horizontalBar.bar = SB_HORZ;
    m_verticalBar.bar = SB_VERT;
    m_verticalBar.vertical = true;
    m_controlBar.bar = SB_CTL;
}

CXTPSkinObjectFrame::~CXTPSkinObjectFrame() = default;

DWORD CXTPSkinObjectFrame::GetFrameStyle() const {
    return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

DWORD CXTPSkinObjectFrame::GetFrameExStyle() const {
    return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
}

SkinScrollBarInfo& CXTPSkinObjectFrame::GetScrollBarInfo(int bar) {
    if (bar == SB_VERT)
        return m_verticalBar;
    // Any value other than SB_VERT and SB_HORZ, SB_CTL included, maps to m_controlBar.
    return bar == SB_HORZ ? m_horizontalBar : m_controlBar;
}

CXTPSkinManagerClass* CXTPSkinObjectFrame::GetFrameThemeClass() const {
    // Null when there is no manager or it is disabled, so callers then have no theme class to draw
    // from.
    return m_manager && m_manager->IsEnabled() ? m_manager->FindThemeClass(m_themeClassName.c_str())
                                               : nullptr;
}

SkinManagerServices* CXTPSkinObjectFrame::GetSkinManager() const {
    return m_manager;
}

bool CXTPSkinObjectFrame::HasCaption() const {
    return (GetFrameStyle() & WS_CAPTION) == WS_CAPTION;
}

bool CXTPSkinObjectFrame::IsMDIChild() const {
    return (GetFrameExStyle() & WS_EX_MDICHILD) != 0;
}

HWND CXTPSkinObjectFrame::ActiveMDIChild() const {
    return reinterpret_cast<HWND>(::SendMessageW(::GetParent(m_hWnd), WM_MDIGETACTIVE, 0, 0));
}

POINT CXTPSkinObjectFrame::OffsetFromPlatformFrame() const {
    // Any rectangle works, because AdjustWindowRectEx grows it outward and left and top become
    // minus the frame sizes. With a platform frame of 8 and a skin border of 4, x is 4 + (-8) =
    // -4.
    RECT platform{0, 0, 100, 100};
    // The platform's own frame, not the skinned answer of the hooked function.
    const auto adjust =
        GetSkinApiHook()->CallableFunction<decltype(&AdjustWindowRectEx)>(SlotAdjustWindowRectEx);
    // FALSE computes the frame without a menu bar.
    adjust(&platform, GetFrameStyle(), FALSE, GetFrameExStyle());
    return {m_borders.left + platform.left, m_borders.top + platform.top};
}

bool CXTPSkinObjectFrame::UsesFlatScrollBars() const {
    int style = 0;
    // A failing query counts as no flat scroll bars, and so does a zero window style.
    return FlatSB_GetScrollProp(m_hWnd, WSB_PROP_WINSTYLE, &style) && style != 0;
}

bool CXTPSkinObjectFrame::SkinsFrame() const {
    // The frame is skinned only while the manager is enabled, the frame option is on and this
    // object is not paused.
    return m_manager && m_manager->IsEnabled() && (m_manager->GetSkinOptions() & SkinOptionFrame) &&
           !IsPaused();
}

SIZE CXTPSkinObjectFrame::WindowSize() const {
    RECT rect{};
    GetWindowRect(m_hWnd, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void CXTPSkinObjectFrame::RefreshBorders() {
    // Border widths are read under the skin lock; without a schema the previous widths stay.
    auto lock = m_manager->LockSkin();
    if (CXTPSkinManagerSchema* schema = m_manager->GetSchema())
        m_borders = schema->BorderWidthsOf(m_hWnd);
}

void CXTPSkinObjectFrame::RecalculateFrame() {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, FrameChangedFlags);
}

void CXTPSkinObjectFrame::OnAttached(const CREATESTRUCTW* creation, bool beingCreated) {
    CXTPSkinObject::OnAttached(creation, beingCreated);
    if (IsMDIChild())
        m_mdiClientObject = m_manager->FindSkinObject(GetParent(m_hWnd));
}

void CXTPSkinObjectFrame::OnSkinRefresh() {
    // Clearing the cached size makes the next RefreshWindowRegion rebuild even without force. The
    // message is posted, so the window handles it after this call returns.
    m_regionSize = {};
    PostMessageW(m_hWnd, WM_SYSCOLORCHANGE, 0, 0);
}

void CXTPSkinObjectFrame::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    // Platform frame sizes are refreshed only when the skin is now on, before the SWP_FRAMECHANGED
    // recalculation below.
    if (isEnabled)
        RefreshFrameSize();
    if (!wasEnabled)
        m_active = SendMessage(IsActiveIconMessage) != 0;
    RecalculateFrame();
    OnSkinRefresh();
    RefreshWindowRegion(WindowSize(), true);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CXTPSkinObjectFrame::OnPausedChanged() {
    RecalculateFrame();
    RefreshWindowRegion(WindowSize(), true);
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

void CXTPSkinObjectFrame::OnDetached(bool windowDestroyed) {
    m_mdiClientObject = nullptr;
    // Only a region this object set is removed, and not when the window is already destroyed,
    // since the window's region goes with it.
    if (m_regionSet && !windowDestroyed && IsWindow(m_hWnd)) {
        m_regionSet = false;
        SetWindowRgn(m_hWnd, nullptr, TRUE);
        RecalculateFrame();
    }
}

// The frame takes the whole non-client area, so the platform's frame sizes
// are dropped while the skin's are taken: with drawing suppressed, the bits
// that make the platform add a frame or scroll bars are off for one size
// calculation.
void CXTPSkinObjectFrame::RefreshFrameSize() {
    if (!m_manager || !(m_manager->GetSkinOptions() & SkinOptionFrame))
        return;
    const DWORD style = GetFrameStyle();
    const DWORD frameBits = WS_DLGFRAME | WS_VSCROLL | WS_HSCROLL;
    if (!(style & frameBits))
        return;
    // While the counter is non-zero, PaintNonClient draws nothing and IsMessageSkipped answers
    // true for the WM_STYLECHANGING, WM_STYLECHANGED and WM_NCCALCSIZE this swap brings. Nested
    // calls nest.
    ++m_suppressDrawing;
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, style & ~frameBits);
    RECT rect{};
    GetWindowRect(m_hWnd, &rect);
    SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    // The original style is put back, so callers see no style change.
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, style);
    --m_suppressDrawing;
}

void CXTPSkinObjectFrame::UpdateFrame() {
    const DWORD style = GetFrameStyle();
    // Only captioned top-level windows under the metrics option grow; child windows keep their
    // size.
    if (HasCaption() && m_manager && (m_manager->GetSkinOptions() & SkinOptionMetrics) &&
        !(style & WS_CHILD)) {
        CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
        const bool tool = (GetFrameExStyle() & WS_EX_TOOLWINDOW) != 0;
        // Growth is the skin's caption height minus the system's: a skin caption of 26 against a
        // system 23 makes the window 3 pixels taller. A smaller skin caption shrinks it.
        const int growth =
            tool ? metrics->GetSmallCaptionHeight() - metrics->GetSystemSmallCaptionHeight()
                 : metrics->GetCaptionHeight() - metrics->GetSystemCaptionHeight();
        if (growth != 0) {
            const SIZE size = WindowSize();
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy + growth,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    // Not forced, so the region is rebuilt only when the size differs from the cached one.
    RefreshWindowRegion(WindowSize(), false);
}

void CXTPSkinObjectFrame::RefreshWindowRegion(SIZE size, bool force, bool redraw) {
    // Setting a region from inside a refresh can re-enter; nested calls return at once.
    if (m_inRegionRefresh)
        return;
    m_inRegionRefresh = true;
    // Windows without a full caption get no region, and one set earlier is removed.
    if (!HasCaption()) {
        if (m_regionSet)
            SetWindowRgn(m_hWnd, nullptr, TRUE);
        m_regionSet = false;
    } else if (force || size.cx != m_regionSize.cx || size.cy != m_regionSize.cy) {
        HRGN region = nullptr;
        // A null region, whether from an unskinned frame, no schema or the schema itself, clears
        // any region set before.
        if (SkinsFrame()) {
            auto lock = m_manager->LockSkin();
            if (CXTPSkinManagerSchema* schema = m_manager->GetSchema())
                region = schema->ComputeFrameRegion(*this, size);
        }
        if (region) {
            // The window owns the region from here on.
            SetWindowRgn(m_hWnd, region, redraw);
            m_regionSet = true;
        } else if (m_regionSet) {
            SetWindowRgn(m_hWnd, nullptr, TRUE);
            m_regionSet = false;
        }
    }
    // The size is cached even when nothing was rebuilt, so a later unforced call with the same
    // size does nothing.
    m_regionSize = size;
    m_inRegionRefresh = false;
}

bool CXTPSkinObjectFrame::IsMessageSkipped(UINT message) {
    const DWORD style = GetFrameStyle();
    // A visible, minimised, captioned window gets its frame redrawn on each WM_ENTERIDLE.
    if (message == WM_ENTERIDLE && (style & (WS_CAPTION | WS_VISIBLE | WS_MINIMIZE)) ==
                                       (WS_CAPTION | WS_VISIBLE | WS_MINIMIZE))
        RedrawFrame();
    if (m_suppressDrawing &&
        (message == WM_STYLECHANGING || message == WM_STYLECHANGED || message == WM_NCCALCSIZE))
        return true;
    // With frame skinning off, these sizing, non-client and print messages are answered as
    // skipped.
    if (m_manager && !(m_manager->GetSkinOptions() & SkinOptionFrame)) {
        switch (message) {
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case WM_NCCALCSIZE:
        case WM_NCHITTEST:
        case WM_NCPAINT:
        case WM_NCACTIVATE:
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCMOUSELEAVE:
        case WM_PRINT:
            return true;
        default:
            break;
        }
    }
    return CXTPSkinObject::IsMessageSkipped(message);
}

void CXTPSkinObjectFrame::RedrawFrame() {
    if (!IsWindow(m_hWnd))
        return;
    WindowDC dc(m_hWnd, true);
    // Nothing is painted if no window DC could be had.
    if (dc)
        PaintNonClient(dc.Get());
}

void CXTPSkinObjectFrame::RedrawScrollBar(SkinScrollBarInfo& scrollBar) {
    if (!m_manager)
        return;
    auto lock = m_manager->LockSkin();
    RedrawSkinScrollBar(*this, scrollBar);
}

void CXTPSkinObjectFrame::RedrawScrollBar(int bar) {
    // SB_CTL and other values are ignored; only the frame's own two bars are redrawn here.
    if (bar == SB_HORZ || bar == SB_VERT)
        RedrawScrollBar(GetScrollBarInfo(bar));
}

bool CXTPSkinObjectFrame::GetTrackPosition(int bar, int& position) const {
    // A position is given only while this bar's thumb is being dragged; otherwise the caller's
    // value is left as it was.
    if (!m_tracking || !m_tracking->draggingThumb || m_tracking->bar != bar)
        return false;
    position = m_tracking->newPosition;
    return true;
}

void CXTPSkinObjectFrame::PaintNonClient(HDC dc) {
    // Nothing is drawn during the style swap in RefreshFrameSize.
    if (m_suppressDrawing || !m_manager)
        return;
    auto lock = m_manager->LockSkin();
    CXTPSkinManagerSchema* schema = m_manager->GetSchema();
    if (!schema)
        return;
    // The frame is drawn first and the scroll bars over it, all under the same lock.
    schema->PaintFrame(dc, *this);
    PaintScrollBars(dc);
}

void CXTPSkinObjectFrame::PaintScrollBars(HDC dc) {
    CXTPSkinManagerSchema* schema = m_manager->GetSchema();
    for (SkinScrollBarInfo* bar : {&m_verticalBar, &m_horizontalBar}) {
        if (!bar->visible)
            continue;
        const bool dragged =
            m_tracking && m_tracking->scrollBar == bar && m_tracking->draggingThumb;
        // A bar whose thumb is being dragged keeps its layout, so a fresh layout does not
        // overwrite the drag's thumb position.
        if (!dragged)
            LayoutScrollBar(*this, *bar);
        if (IsEmptyRect(bar->barRect))
            continue;
        // Each bar paints through a buffer the size of its rectangle.
        BufferedPaint buffer(dc, bar->barRect);
        schema->PaintScrollBar(buffer.Get(), *this, *bar);
    }
    if (!m_verticalBar.visible || !m_horizontalBar.visible)
        return;
    // The corner is where the vertical bar's columns meet the horizontal bar's rows. A vertical
    // bar at x 480..497 and a horizontal bar at y 300..317 give 480,300 to 497,317.
    RECT corner{m_verticalBar.barRect.left, m_horizontalBar.barRect.top,
                m_verticalBar.barRect.right, m_horizontalBar.barRect.bottom};
    if (IsEmptyRect(corner))
        return;
    BrushHandle brush(CreateSolidBrush(schema->SizeBoxColor()));
    FillRect(dc, &corner, brush.Get());
    // The grip is drawn only when a sizable ancestor's client corner meets this corner; otherwise
    // the corner is just filled.
    if (SizableAncestorEndsAtCorner())
        if (CXTPSkinManagerClass* scrollBarClass = m_manager->FindThemeClass(L"SCROLLBAR"))
            scrollBarClass->DrawThemeBackground(dc, 10, 1, corner);
}

HBRUSH CXTPSkinObjectFrame::ClientBackgroundBrush(HDC dc) {
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    const UINT message = GetCtlColorMessage();
    HWND parent = GetParent(m_hWnd);
    if (!parent)
        return metrics->GetFaceBrush();
    const LRESULT answer = ::SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(m_hWnd));
    // An answer from 1 to COLOR_MENUBAR is read as a system colour index and a larger one as a
    // brush handle. Zero or a negative value falls back to a default.
    if (answer > 0 && answer <= COLOR_MENUBAR)
        return metrics->GetBrush(static_cast<int>(answer));
    if (answer > COLOR_MENUBAR)
        return reinterpret_cast<HBRUSH>(answer);
    // Edits and list boxes default to the window colour, everything else to the face colour.
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX)
        return metrics->GetBrush(COLOR_WINDOW);
    return metrics->GetFaceBrush();
}

HBRUSH CXTPSkinObjectFrame::ClientBackgroundBrush(HDC dc, const RECT& rect, UINT ctlColorMessage) {
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    HWND parent = GetParent(m_hWnd);
    const LRESULT answer =
        parent ? ::SendMessageW(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                                reinterpret_cast<LPARAM>(m_hWnd))
               : 0;
    // Reads the answer as the other overload does, but every fallback is the face brush.
    HBRUSH brush = answer > COLOR_MENUBAR ? reinterpret_cast<HBRUSH>(answer)
                   : answer > 0           ? metrics->GetBrush(static_cast<int>(answer))
                                          : nullptr;
    if (!brush)
        brush = metrics->GetFaceBrush();
    FillRect(dc, &rect, brush);
    return brush;
}

HBRUSH CXTPSkinObjectFrame::DialogBackgroundBrush(HDC dc, HWND control) {
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    SetTextColor(dc, metrics->GetColor(COLOR_BTNTEXT));
    // Only property pages get the patterned page brush; other kinds get plain face colours.
    if (m_windowKind != FrameKindPropertyPage) {
        SetBkColor(dc, metrics->GetColor(COLOR_3DFACE));
        return metrics->GetFaceBrush();
    }
    // A page's pattern continues across its controls.
    if (control && control != m_hWnd) {
        RECT rect{};
        GetWindowRect(control, &rect);
        // Maps the control's screen rectangle into page coordinates. A control at 40,30 in the
        // page gets brush origin -40,-30, so its pattern lines up with the page behind.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        SetBrushOrgEx(dc, -rect.left, -rect.top, nullptr);
        // Transparent text lets the pattern show behind it.
        SetBkMode(dc, TRANSPARENT);
    }
    return metrics->GetPropertyPageBrush();
}

CXTPSkinObjectPaintDC::CXTPSkinObjectPaintDC(HWND window) : m_window(window) {
    const MSG* message = CWnd::GetCurrentMessage();
    // A non-zero wParam is a DC from the sender. BeginPaint is not called, so the destructor skips
    // EndPaint.
    if (message->wParam) {
        m_dc = reinterpret_cast<HDC>(message->wParam);
        return;
    }
    m_dc = BeginPaint(window, &m_paint);
    m_began = true;
}

CXTPSkinObjectPaintDC::~CXTPSkinObjectPaintDC() {
    if (m_began)
        EndPaint(m_window, &m_paint);
}
