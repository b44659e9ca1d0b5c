// Scroll-bar changes of skinned windows redraw the skin's scroll bars instead
// of letting the platform draw its own over them.

#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinApiHookServices.h"
#include "skin/hooks/SkinManagerApiHook.h"

namespace {

template <typename Function> Function Real(int slot) {
    return GetSkinApiHook()->CallableFunction<Function>(slot);
}

// A null window, or a window with no skin object, gets the platform's behaviour unchanged.
SkinObjectHookTarget* SkinObjectOf(HWND window) {
    SkinApiHookServices* manager = GetSkinApiHook()->GetSkinManager();
    return manager && window ? manager->FindSkinObject(window) : nullptr;
}

} // namespace

int WINAPI SkinnedSetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    const auto realSetScrollPos = Real<decltype(&SetScrollPos)>(SlotSetScrollPos);
    SkinObjectHookTarget* object = SkinObjectOf(window);
    if (!object)
        return realSetScrollPos(window, bar, position, redraw);
    // The platform sets the position without redrawing, so it does not paint its own bar over the
    // skin's; the previous position is still returned.
    const int previous = realSetScrollPos(window, bar, position, FALSE);
    if (redraw) {
        // A scroll-bar control paints itself: it is told to, not drawn over.
        if (bar == SB_CTL)
            InvalidateRect(window, nullptr, FALSE);
        else if (bar == SB_HORZ || bar == SB_VERT)
            object->RedrawScrollBar(bar);
    }
    return previous;
}

int WINAPI SkinnedSetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
    const auto realSetScrollInfo = Real<decltype(&SetScrollInfo)>(SlotSetScrollInfo);
    SkinObjectHookTarget* object = SkinObjectOf(window);
    // Scroll-bar controls, and calls that ask for no redraw, are left entirely to the platform.
    if (!object || bar == SB_CTL || !redraw)
        return realSetScrollInfo(window, bar, info, redraw);
    const int position = realSetScrollInfo(window, bar, info, FALSE);
    // Every bar value other than SB_CTL reaches RedrawScrollBar here, SB_BOTH included.
    object->RedrawScrollBar(bar);
    return position;
}

BOOL WINAPI SkinnedEnableScrollBar(HWND window, UINT which, UINT arrows) {
    const BOOL answer =
        Real<decltype(&EnableScrollBar)>(SlotEnableScrollBar)(window, which, arrows);
    // The platform call keeps its own redraw; the skin then repaints each bar named, both for
    // SB_BOTH and none for SB_CTL.
    if (SkinObjectHookTarget* object = SkinObjectOf(window)) {
        if (which == SB_HORZ || which == SB_BOTH)
            object->RedrawScrollBar(SB_HORZ);
        if (which == SB_VERT || which == SB_BOTH)
            object->RedrawScrollBar(SB_VERT);
    }
    return answer;
}

BOOL WINAPI SkinnedGetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
    const BOOL answer = Real<decltype(&GetScrollInfo)>(SlotGetScrollInfo)(window, bar, info);
    SkinObjectHookTarget* object = SkinObjectOf(window);
    int trackPosition = 0;
    // Only the track position is taken from the skin object, and only when the caller asked for it
    // and the object has one; the platform's answer is returned as it is.
    if (object && info && (info->fMask & SIF_TRACKPOS) &&
        object->GetTrackPosition(bar, trackPosition))
        info->nTrackPos = trackPosition;
    return answer;
}
