/*
 * Redraws the skin's scroll bars for controls whose own code moves them past the skin. For each
 * message that can scroll, PreviewMessage runs the message first, through the frame or else the
 * default procedure. RefreshScrollBars then compares each visible bar's range and position with
 * the per-bar cache and redraws only a bar that moved. RefreshesScrollBars gates all of it on the
 * common-controls version, and for the common-controls family also on Windows 9x.
 */
#include "skin/objects/SkinObjectUser32Control.h"

#include "skin/SkinManager.h"

namespace {

// The first common-controls version that moves scroll bars through the
// functions the skin replaces.
constexpr DWORD ScrollingComCtlVersion = 0x60000;

// Messages after which a control may have moved its bars; any other message goes straight to the
// frame with no refresh.
bool MayMoveScrollBars(UINT message) {
    switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_WINDOWPOSCHANGED:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_ERASEBKGND:
    case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

} // namespace

CXTPSkinObjectUser32Control::CXTPSkinObjectUser32Control() = default;

bool CXTPSkinObjectUser32Control::RefreshesScrollBars() const {
    return m_manager && m_manager->GetComCtlVersion() < ScrollingComCtlVersion;
}

bool CXTPSkinObjectComCtl32Control::RefreshesScrollBars() const {
    return m_manager && m_manager->IsWin9x() && CXTPSkinObjectUser32Control::RefreshesScrollBars();
}

void CXTPSkinObjectUser32Control::RefreshScrollBars() {
    if (!RefreshesScrollBars())
        return;
    for (int bar : {SB_HORZ, SB_VERT}) {
        SkinScrollBarInfo& info = GetScrollBarInfo(bar);
        if (!info.visible)
            continue;
        SCROLLINFO current{};
        current.cbSize = sizeof(current);
        current.fMask = SIF_RANGE | SIF_POS;
        if (!GetScrollInfo(m_hWnd, bar, &current))
            continue;
        // Indexed by SB_HORZ (0) and SB_VERT (1). The cache starts at all zeros, so a bar first
        // seen with range 0 to 0 at position 0 counts as unchanged and is not redrawn.
        BarCache& cached = m_cache[bar];
        if (cached.minimum == current.nMin && cached.maximum == current.nMax &&
            cached.position == current.nPos)
            continue;
        cached = {current.nMin, current.nMax, current.nPos};
        RedrawScrollBar(info);
    }
}

bool CXTPSkinObjectUser32Control::PreviewMessage(UINT message, WPARAM& wParam, LPARAM& lParam,
                                                 LRESULT& result) {
    if (!MayMoveScrollBars(message) || !RefreshesScrollBars())
        return CXTPSkinObjectFrame::PreviewMessage(message, wParam, lParam, result);
    if (!CXTPSkinObjectFrame::PreviewMessage(message, wParam, lParam, result))
        result = DefWindowProc(message, wParam, lParam);
    RefreshScrollBars();
    return true;
}
