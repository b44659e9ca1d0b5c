// Edges and frame controls drawn in the skin's colours and images.

#include <vssym32.h>

#include "framework/ScopedHandle.h"
#include "skin/SkinEdge.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinApiHookServices.h"
#include "skin/hooks/SkinManagerApiHook.h"

namespace {

// Returns what the hook's CallableFunction gives for the slot, typed as a pointer to the platform
// function.
template <typename Function> Function Real(int slot) {
    return GetSkinApiHook()->CallableFunction<Function>(slot);
}

// Fills through the function that SlotFillRect holds rather than through FillRect by name, using a
// brush made for this one fill.
void FillWithColor(HDC dc, const RECT& rect, COLORREF color) {
    BrushHandle brush(CreateSolidBrush(color));
    Real<decltype(&FillRect)>(SlotFillRect)(dc, &rect, brush.Get());
}

// The scroll-bar arrow state: normal, pressed or disabled of one of the four
// directions (up, down, left, right), four states each.
int ArrowState(UINT state) {
    // The low four bits give the direction, from DFCS_SCROLLUP (0) to DFCS_SCROLLRIGHT (3), and
    // each direction owns four consecutive arrow states; disabled is checked before pushed. For
    // example, a pushed left arrow (2) gives 2 * 4 + ABS_UPPRESSED, the pressed left state.
    const int direction = static_cast<int>(state & 0xF);
    if (state & DFCS_INACTIVE)
        return direction * 4 + ABS_UPDISABLED;
    if (state & DFCS_PUSHED)
        return direction * 4 + ABS_UPPRESSED;
    return direction * 4 + ABS_UPNORMAL;
}

bool DrawScrollControl(HDC dc, const RECT& rect, UINT state, SkinApiHookServices& manager) {
    CXTPSkinManagerClass* scrollBar = manager.FindThemeClass(L"SCROLLBAR");
    // The size grip is checked first: its face is filled with the skin's 3D face colour and the
    // right-aligned size box is drawn over it.
    if (state & DFCS_SCROLLSIZEGRIP) {
        FillWithColor(dc, rect, manager.GetMetrics()->GetColor(COLOR_3DFACE));
        if (scrollBar)
            scrollBar->DrawThemeBackground(dc, SBP_SIZEBOX, SZB_RIGHTALIGN, rect);
        return true;
    }
    // Combo-box arrows and any other kind past DFCS_SCROLLRIGHT return false and are left to the
    // platform.
    if ((state & 0xF) > DFCS_SCROLLRIGHT)
        return false;
    if (scrollBar)
        scrollBar->DrawThemeBackground(dc, SBP_ARROWBTN, ArrowState(state), rect);
    return true;
}

bool IsPlainPushButton(UINT state) {
    const UINT allowed = DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_ADJUSTRECT;
    // The low five bits must be exactly DFCS_BUTTONPUSH, and no flag beyond pushed and adjust-rect
    // may be set. DFCS_BUTTONPUSH | DFCS_PUSHED passes, while adding DFCS_FLAT or DFCS_CHECKED
    // sends the call to the platform.
    return (state & 0x1F) == DFCS_BUTTONPUSH && (state & ~allowed) == 0;
}

void DrawPushButtonControl(HDC dc, RECT& rect, UINT state, const CXTPSkinManagerMetrics& metrics) {
    RECT inside = rect;
    // BF_ADJUST shrinks the copy past the edge, sunken when pushed and raised otherwise, so the
    // face fill covers only the inside.
    DrawSkinEdge(dc, inside, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST,
                 metrics);
    FillWithColor(dc, inside, metrics.GetColor(COLOR_3DFACE));
    // The caller's rectangle changes only on DFCS_ADJUSTRECT, as it does with the platform's
    // DrawFrameControl.
    if (state & DFCS_ADJUSTRECT)
        rect = inside;
}

} // namespace

BOOL WINAPI SkinnedDrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    SkinApiHookServices* manager = EnabledSkinManager();
    // Diagonal edges, a null rectangle, or no enabled skin with metrics go to the platform's
    // DrawEdge.
    if (!manager || !manager->GetMetrics() || !rect || (flags & BF_DIAGONAL))
        return Real<decltype(&DrawEdge)>(SlotDrawEdge)(dc, rect, edge, flags);
    return DrawSkinEdge(dc, *rect, edge, flags, *manager->GetMetrics()) ? TRUE : FALSE;
}

BOOL WINAPI SkinnedDrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    SkinApiHookServices* manager = EnabledSkinManager();
    if (manager && manager->GetMetrics() && rect) {
        // Scroll controls the skin declines, and everything that is not a plain push button, fall
        // through to the platform's DrawFrameControl below.
        if (type == DFC_SCROLL && DrawScrollControl(dc, *rect, state, *manager))
            return TRUE;
        if (type == DFC_BUTTON && IsPlainPushButton(state)) {
            DrawPushButtonControl(dc, *rect, state, *manager->GetMetrics());
            return TRUE;
        }
    }
    return Real<decltype(&DrawFrameControl)>(SlotDrawFrameControl)(dc, rect, type, state);
}
