/*
 * Implements the skin's frame services on a real Win32 window, so skin code can draw and drive it
 * in tests. The first constructor creates a top-level window of its own class, and the window
 * procedure finds the object through a window property stored during WM_NCCREATE. The second wraps
 * an existing window and subclasses its parent, so that scroll notifications sent to the parent
 * are routed back into WindowProcedure. The procedure lets an optional test hook claim any message
 * first. It then sizes the non-client area from the skin's borders and bars, paints the frame
 * through the skin schema and records scroll messages under a lock.
 */
#include "tests/skin/TestFrame.h"

#include <algorithm>

#include "framework/DeviceContext.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinScrollBar.h"

namespace {

const wchar_t TestFrameClass[] = L"SkinTestFrame";
const wchar_t FrameProperty[] = L"SkinTestFrameObject";
const wchar_t ParentProcedureProperty[] = L"SkinTestParentProcedure";

// This runs on every owning construction, and the result of RegisterClassExW is ignored, so a
// repeat registration fails without effect.
void RegisterTestFrameClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = TestFrame::WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = TestFrameClass;
    RegisterClassExW(&windowClass);
}

// Returns null for windows without the property, such as messages arriving before WM_NCCREATE or
// the parent of a wrapped control.
TestFrame* FrameOf(HWND window) {
    return static_cast<TestFrame*>(GetPropW(window, FrameProperty));
}

// The parent of a wrapped control hears its scroll messages.
LRESULT CALLBACK ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
        // For a control notification, lParam holds the control's handle; when that names a wrapped
        // window, the message is handled as if that window had received it, so the wrapped frame
        // records it.
        if (TestFrame* frame = FrameOf(reinterpret_cast<HWND>(lParam)))
            return TestFrame::WindowProcedure(frame->GetFrameWindow(), message, wParam, lParam);
    }
    // The free function has no object, so the procedure replaced by subclassing is read back from
    // the parent's property.
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, ParentProcedureProperty));
    return previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                    : DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

TestFrame::TestFrame(SkinFixture& skin, DWORD style, DWORD exStyle, SIZE size, const wchar_t* title)
    : m_skin(skin), m_ownsWindow(true) {
    m_horizontal.bar = SB_HORZ;
    m_vertical.bar = SB_VERT;
    m_vertical.vertical = true;
    m_horizontal.visible = (style & WS_HSCROLL) != 0;
    m_vertical.visible = (style & WS_VSCROLL) != 0;
    RegisterTestFrameClass();
    // Passing this as the creation parameter lets WM_NCCREATE attach the object, so messages sent
    // during creation already reach it.
    m_window = CreateWindowExW(exStyle, TestFrameClass, title, style, 40, 40, size.cx, size.cy,
                               nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // The first size calculation came before the system completed the
    // extended style; the frame is measured again with the style it has.
    SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// m_ownsWindow stays false, so the destructor leaves the wrapped window alive.
TestFrame::TestFrame(SkinFixture& skin, HWND window)
    : m_skin(skin), m_window(window), m_parent(GetParent(window)) {
    m_control.bar = SB_CTL;
    m_control.visible = true;
    SetPropW(window, FrameProperty, this);
    if (m_parent) {
        // The previous procedure is kept twice: in the member for restoring it and in a parent
        // property for ParentProcedure's forwarding.
        m_parentProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ParentProcedure)));
        SetPropW(m_parent, ParentProcedureProperty, reinterpret_cast<HANDLE>(m_parentProcedure));
    }
}

TestFrame::~TestFrame() {
    // Restoring the procedure before removing the property means ParentProcedure never runs
    // without a procedure to forward to.
    if (m_parentProcedure) {
        SetWindowLongPtrW(m_parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_parentProcedure));
        RemovePropW(m_parent, ParentProcedureProperty);
    }
    RemovePropW(m_window, FrameProperty);
    if (m_ownsWindow)
        DestroyWindow(m_window);
}

CCaptionButton& TestFrame::AddButton(int hitCode, int partCode, int command, bool enabled) {
    m_buttons.emplace_back(this, hitCode, partCode, command, enabled);
    return m_buttons.back();
}

const CCaptionButton* TestFrame::ButtonAt(int index) const {
    // An index of -1, the initial value of m_hot and m_pressed, means no button and yields null.
    if (index < 0 || index >= static_cast<int>(m_buttons.size()))
        return nullptr;
    return &m_buttons[static_cast<size_t>(index)];
}

std::vector<ScrollMessage> TestFrame::ScrollMessages() const {
    // Copies under the lock, giving the caller a snapshot while the window thread may still
    // append.
    std::lock_guard<std::mutex> lock(m_lock);
    return m_scrollMessages;
}

DWORD TestFrame::GetFrameStyle() const {
    // Zero means no override; any nonzero override replaces the whole window style.
    return m_styleOverride ? m_styleOverride
                           : static_cast<DWORD>(GetWindowLongPtrW(m_window, GWL_STYLE));
}

DWORD TestFrame::GetFrameExStyle() const {
    return static_cast<DWORD>(GetWindowLongPtrW(m_window, GWL_EXSTYLE));
}

RECT TestFrame::GetFrameBorders() const {
    return m_skin.GetSchema()->ComputeBorderWidths(GetFrameStyle(), GetFrameExStyle());
}

CXTPSkinManagerClass* TestFrame::GetFrameThemeClass() const {
    return m_skin.FindThemeClass(L"WINDOW");
}

SkinScrollBarInfo& TestFrame::GetScrollBarInfo(int bar) {
    // Any value other than SB_CTL or SB_VERT selects the horizontal bar.
    if (bar == SB_CTL)
        return m_control;
    return bar == SB_VERT ? m_vertical : m_horizontal;
}

HBRUSH TestFrame::ClientBackgroundBrush(HDC) {
    return m_skin.GetMetrics()->GetBrush(COLOR_WINDOW);
}

void TestFrame::RedrawScrollBar(SkinScrollBarInfo& scrollBar) {
    ++m_redraws;
    RedrawSkinScrollBar(*this, scrollBar);
}

void TestFrame::RedrawFrame() {
    WindowDC dc(m_window, true);
    if (dc)
        m_skin.GetSchema()->PaintFrame(dc.Get(), *this);
}

void TestFrame::RecordScroll(UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> lock(m_lock);
    // The signed cast turns a position word of 0xFFFF into -1; the tick lets tests check timing.
    m_scrollMessages.push_back(ScrollMessage{message, LOWORD(wParam),
                                             static_cast<short>(HIWORD(wParam)),
                                             reinterpret_cast<HWND>(lParam), GetTickCount()});
}

// Example: a 0,0,200,100 rect with 4-pixel borders and a 17-pixel vertical bar yields a client
// rect of 4,4,179,96.
LRESULT TestFrame::CalculateNonClient(NCCALCSIZE_PARAMS& params) {
    RECT& rect = params.rgrc[0];
    const RECT borders = GetFrameBorders();
    rect.left += borders.left;
    rect.top += borders.top;
    rect.right -= borders.right;
    rect.bottom -= borders.bottom;
    const DWORD style = GetFrameStyle();
    const CXTPSkinManagerMetrics& metrics = *m_skin.GetMetrics();
    if (style & WS_VSCROLL)
        rect.right -= metrics.GetSystemMetric(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        rect.bottom -= metrics.GetSystemMetric(SM_CYHSCROLL);
    // When borders and bars exceed the window, the client rect collapses to zero size instead of
    // inverting.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
    return 0;
}

LRESULT CALLBACK TestFrame::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* frame = static_cast<TestFrame*>(create->lpCreateParams);
        frame->m_window = window;
        SetPropW(window, FrameProperty, frame);
    }
    TestFrame* frame = FrameOf(window);
    if (!frame)
        return DefWindowProcW(window, message, wParam, lParam);
    if (frame->m_hook) {
        bool handled = false;
        const LRESULT result = frame->m_hook(window, message, wParam, lParam, handled);
        if (handled)
            return result;
    }
    switch (message) {
    case WM_NCCALCSIZE:
        // When wParam is FALSE, lParam is a plain RECT, and it is left to the default handling.
        if (wParam)
            return frame->CalculateNonClient(*reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        break;
    case WM_NCPAINT:
        frame->RedrawFrame();
        return 0;
    case WM_NCACTIVATE:
        // Returning TRUE without default processing stops the system from drawing its own active
        // or inactive caption over the skin.
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Covers both the window's own bars and notifications forwarded by ParentProcedure for
        // wrapped controls.
        frame->RecordScroll(message, wParam, lParam);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
