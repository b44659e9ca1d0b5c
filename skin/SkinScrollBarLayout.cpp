/*
 * Computes the geometry of a skinned scroll bar from its window and paints it. LayoutScrollBar
 * fills the record's rectangle, arrow ends, track and thumb from GetScrollInfo and the skin
 * metrics. ScrollPositionAtPixel and ScrollBarPartAt only read those fields, so their answers
 * match the bar as of the last layout. RedrawSkinScrollBar lays the bar out again before painting
 * unless that same bar's thumb is being dragged, since the drag then owns the thumb fields.
 */
#include <windows.h>

#include <algorithm>

#include "framework/DeviceContext.h"
#include "skin/BufferedPaint.h"
#include "skin/SkinFrameServices.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"
#include "skin/SkinScrollBar.h"

namespace {

// Prefers the skin manager's metrics when both a manager and its metrics exist, and falls back to
// the system's otherwise.
int SkinMetric(SkinFrameServices& frame, int index) {
    SkinManagerServices* manager = frame.GetSkinManager();
    CXTPSkinManagerMetrics* metrics = manager ? manager->GetMetrics() : nullptr;
    return metrics ? metrics->GetSystemMetric(index) : GetSystemMetrics(index);
}

// The client area in window coordinates.
RECT ClientRectInWindow(HWND window) {
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    RECT client{};
    GetClientRect(window, &client);
    // Maps the client rectangle to screen coordinates and then shifts it by the window's top-left
    // corner, which gives the client area relative to the window's outer corner.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -windowRect.left, -windowRect.top);
    return client;
}

// A control's bar fills its whole client area. A window's own vertical bar sits one metric wide
// against the client area's right edge, or its left edge with WS_EX_LEFTSCROLLBAR. A horizontal
// bar sits one metric high just below the client area.
RECT BarRectOf(SkinFrameServices& frame, const SkinScrollBarInfo& scrollBar) {
    const HWND window = frame.GetFrameWindow();
    if (scrollBar.bar == SB_CTL) {
        RECT client{};
        GetClientRect(window, &client);
        return client;
    }
    const RECT client = ClientRectInWindow(window);
    if (scrollBar.bar == SB_VERT) {
        const int width = SkinMetric(frame, SM_CXVSCROLL);
        if (frame.GetFrameExStyle() & WS_EX_LEFTSCROLLBAR)
            return RECT{client.left - width, client.top, client.left, client.bottom};
        return RECT{client.right, client.top, client.right + width, client.bottom};
    }
    const int height = SkinMetric(frame, SM_CYHSCROLL);
    return RECT{client.left, client.bottom, client.right, client.bottom + height};
}

// A control's direction comes from its SBS_VERT style, while a window's own bar is vertical only
// for SB_VERT.
bool IsVerticalBar(HWND window, int bar) {
    if (bar == SB_CTL)
        return (GetWindowLongPtrW(window, GWL_STYLE) & SBS_VERT) != 0;
    return bar == SB_VERT;
}

} // namespace

void LayoutScrollBar(SkinFrameServices& frame, SkinScrollBarInfo& scrollBar) {
    const HWND window = frame.GetFrameWindow();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(window, scrollBar.bar, &info);
    scrollBar.minimum = info.nMin;
    scrollBar.maximum = info.nMax;
    scrollBar.page = static_cast<int>(info.nPage);
    scrollBar.position = info.nPos;

    scrollBar.vertical = IsVerticalBar(window, scrollBar.bar);
    scrollBar.barRect = BarRectOf(frame, scrollBar);
    const RECT& bar = scrollBar.barRect;
    if (scrollBar.vertical) {
        scrollBar.start = bar.top;
        scrollBar.end = bar.bottom;
        scrollBar.crossStart = bar.left;
        scrollBar.crossEnd = bar.right;
        scrollBar.arrowSize = SkinMetric(frame, SM_CYVSCROLL);
    } else {
        scrollBar.start = bar.left;
        scrollBar.end = bar.right;
        scrollBar.crossStart = bar.top;
        scrollBar.crossEnd = bar.bottom;
        scrollBar.arrowSize = SkinMetric(frame, SM_CXHSCROLL);
    }

    // On a bar too short for full arrows, each arrow shrinks to half the length. For example, a
    // 30-pixel bar with 17-pixel arrows gets 15-pixel arrows and no track.
    const int arrow = std::min((scrollBar.end - scrollBar.start) / 2, scrollBar.arrowSize);
    scrollBar.arrowSize = arrow;
    scrollBar.upArrowEnd = scrollBar.start + arrow;
    scrollBar.downArrowStart = scrollBar.end - arrow;

    // range counts positions inclusively, so 0..99 gives 100. With no page or an empty range, the
    // thumb is as long as an arrow. Otherwise it takes page/range of the space between the arrows,
    // but never less than half an arrow. For example, a 200-pixel bar with 17-pixel arrows and
    // page 10 gets MulDiv(166, 10, 100) = 17.
    const int range = scrollBar.maximum + 1 - scrollBar.minimum;
    int thumb = arrow;
    if (scrollBar.page != 0 && range != 0)
        thumb = std::max(MulDiv(scrollBar.end - scrollBar.start - 2 * arrow, scrollBar.page, range),
                         arrow / 2);
    // trackLength is how far the thumb start can travel, 200 - (17 + 17 + 17) = 149 in that
    // example.
    scrollBar.trackStart = scrollBar.start + arrow;
    scrollBar.trackLength = scrollBar.end - (scrollBar.trackStart + arrow + thumb);

    // A zero page counts as one. When the page covers the whole range, the thumb start sits one
    // pixel before the track. Otherwise the position is scaled over range - page: position 30 with
    // page 10 gives MulDiv(30, 149, 90) = 50 pixels past the track start.
    const int page = scrollBar.page != 0 ? scrollBar.page : 1;
    if (range == page)
        scrollBar.thumbStart = scrollBar.trackStart - 1;
    else
        scrollBar.thumbStart =
            MulDiv(scrollBar.position - scrollBar.minimum, scrollBar.trackLength, range - page) +
            scrollBar.trackStart;
    scrollBar.thumbEnd = scrollBar.thumbStart + thumb;
}

// Inverts the thumb placement. A pixel before the track, or a track with no room, gives the
// minimum. A pixel past the track gives the last position a full page can start at. In between,
// the pixel is scaled over maximum - minimum - (page - 1): pixel trackStart + 50 gives MulDiv(90,
// 50, 149) = 30.
int ScrollPositionAtPixel(const SkinScrollBarInfo& scrollBar, int pixel) {
    if (pixel < scrollBar.trackStart || scrollBar.trackLength <= 0)
        return scrollBar.minimum;
    if (pixel <= scrollBar.trackStart + scrollBar.trackLength) {
        const int pageSpan = scrollBar.page != 0 ? scrollBar.page - 1 : 0;
        return scrollBar.minimum + MulDiv(scrollBar.maximum - scrollBar.minimum - pageSpan,
                                          pixel - scrollBar.trackStart, scrollBar.trackLength);
    }
    return scrollBar.page != 0 ? scrollBar.maximum - scrollBar.page + 1 : scrollBar.maximum;
}

int ScrollBarPartAt(const SkinScrollBarInfo& scrollBar, POINT point) {
    if (!PtInRect(&scrollBar.barRect, point))
        return ScrollPartNone;
    const int along = scrollBar.vertical ? point.y : point.x;
    // The arrows are tested before the thumb, so where they overlap on a short bar the arrow wins.
    if (along < scrollBar.upArrowEnd)
        return ScrollPartUpArrow;
    if (along >= scrollBar.downArrowStart)
        return ScrollPartDownArrow;
    if (along < scrollBar.thumbStart)
        return ScrollPartPageUp;
    if (along < scrollBar.thumbEnd)
        return ScrollPartThumb;
    return ScrollPartPageDown;
}

void RedrawSkinScrollBar(SkinFrameServices& frame, SkinScrollBarInfo& scrollBar) {
    const HWND window = frame.GetFrameWindow();
    if (!scrollBar.visible || !IsWindow(window))
        return;
    const SkinScrollBarTracking* tracking = frame.GetScrollBarTracking();
    // Skipping the layout during this bar's drag keeps the thumb where DragStep put it, instead of
    // snapping it back to the window's scroll position.
    if (!(tracking && tracking->scrollBar == &scrollBar && tracking->draggingThumb))
        LayoutScrollBar(frame, scrollBar);
    SkinManagerServices* manager = frame.GetSkinManager();
    CXTPSkinManagerSchema* schema = manager ? manager->GetSchema() : nullptr;
    if (!schema)
        return;
    // The flag chooses a window device context for a window's own bars and a client one for
    // SB_CTL, which matches the coordinates of barRect.
    WindowDC dc(window, scrollBar.bar != SB_CTL);
    if (!dc)
        return;
    BufferedPaint buffer(dc.Get(), scrollBar.barRect);
    schema->PaintScrollBar(buffer.Get(), frame, scrollBar);
}
