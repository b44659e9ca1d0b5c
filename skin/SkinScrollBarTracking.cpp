/*
 * Runs the modal mouse loop for one press on a skinned scroll bar. TrackScrollBarMouse builds a
 * ScrollBarTracker. Its Start picks the pressed part and, for the thumb or a Shift-pressed page
 * area, begins a drag. Run publishes the tracking to the frame, captures the mouse and pumps
 * messages itself: mouse messages go to PressStep or DragStep, the repeat timer goes to
 * RepeatStep, and everything else is dispatched. Once the loop ends, Finish sends the closing
 * commands and clears the frame's tracking.
 */
#include <windows.h>

#include <algorithm>

#include "skin/SkinFrameServices.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerServices.h"
#include "skin/SkinScrollBar.h"

namespace {

// How far the mouse may stray from the bar, in bar widths across it, before a
// dragged thumb goes back where it started.
constexpr int DragAcrossBarWidths = 8;

// One press in a scroll bar, from the button-down to the end of tracking.
class ScrollBarTracker {
public:
    ScrollBarTracker(SkinFrameServices& frame, SkinScrollBarInfo& scrollBar);

    // False when the press starts nothing (a thumb that cannot move).
    bool Start(POINT point, bool shiftHeld);
    void Run(POINT point);

private:
    int Along(POINT point) const { return m_scrollBar.vertical ? point.y : point.x; }
    RECT Span(int from, int to) const;
    RECT DragRect() const;
    int SkinMetric(int index) const;
    void Send(int command, int position) const;
    POINT PointOf(const MSG& message) const;
    void ChoosePart(POINT point);
    void StartDrag(POINT point, bool centreOnCursor);
    void PressStep(UINT message, POINT point);
    void RepeatStep();
    void DragStep(UINT message, WPARAM keys, POINT point);
    void SendDragPosition(int pixel);
    void Finish();

    SkinFrameServices& m_frame;
    SkinScrollBarInfo& m_scrollBar;
    SkinScrollBarTracking m_tracking;
    HWND m_window;
    // The part chosen at the press; Run copies it into the bar's hotPart for painting.
    int m_hotPart = ScrollPartNone;
    // Set by a button release; it stops Run's loop.
    bool m_ended = false;
};

// A control's messages go to its parent with the control's handle in lParam, and its points stay
// in client coordinates. A window's own bar sends to the window itself, and its points are taken
// relative to the window's outer corner.
ScrollBarTracker::ScrollBarTracker(SkinFrameServices& frame, SkinScrollBarInfo& scrollBar)
    : m_frame(frame), m_scrollBar(scrollBar), m_window(frame.GetFrameWindow()) {
    m_tracking.bar = scrollBar.bar;
    m_tracking.vertical = scrollBar.vertical;
    m_tracking.scrollBar = &scrollBar;
    if (scrollBar.bar == SB_CTL) {
        m_tracking.control = m_window;
        m_tracking.receiver = GetParent(m_window);
        m_tracking.windowCoordinates = false;
    } else {
        m_tracking.receiver = m_window;
        m_tracking.windowCoordinates = true;
    }
}

// Turns a stretch along the bar into a rectangle that covers the full width across the bar.
RECT ScrollBarTracker::Span(int from, int to) const {
    if (m_scrollBar.vertical)
        return RECT{m_scrollBar.crossStart, from, m_scrollBar.crossEnd, to};
    return RECT{from, m_scrollBar.crossStart, to, m_scrollBar.crossEnd};
}

int ScrollBarTracker::SkinMetric(int index) const {
    SkinManagerServices* manager = m_frame.GetSkinManager();
    CXTPSkinManagerMetrics* metrics = manager ? manager->GetMetrics() : nullptr;
    return metrics ? metrics->GetSystemMetric(index) : GetSystemMetrics(index);
}

// The drag keeps following the cursor within eight bar widths to either side and two thumb metrics
// past either end. For example, a 17-pixel-wide vertical bar gets 136 pixels of slack on each
// side.
RECT ScrollBarTracker::DragRect() const {
    RECT rect = m_scrollBar.barRect;
    const int across = DragAcrossBarWidths * (m_scrollBar.crossEnd - m_scrollBar.crossStart);
    if (m_scrollBar.vertical)
        InflateRect(&rect, across, 2 * SkinMetric(SM_CYVTHUMB));
    else
        InflateRect(&rect, 2 * SkinMetric(SM_CXHTHUMB), across);
    return rect;
}

// The command goes in the low word of wParam and the position in the high word, so only the low 16
// bits of the position travel.
void ScrollBarTracker::Send(int command, int position) const {
    SendMessageW(m_tracking.receiver, m_tracking.vertical ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(command, position), reinterpret_cast<LPARAM>(m_tracking.control));
}

// Mouse messages carry signed 16-bit coordinates in their own window's client area. The point is
// first taken to screen coordinates and then into the bar's frame: client coordinates for a
// control, or offsets from the outer corner for a window's own bar.
POINT ScrollBarTracker::PointOf(const MSG& message) const {
    POINT point{static_cast<short>(LOWORD(message.lParam)),
                static_cast<short>(HIWORD(message.lParam))};
    // The wheel alone reports screen coordinates.
    if (message.message != WM_MOUSEWHEEL)
        ClientToScreen(message.hwnd, &point);
    if (!m_tracking.windowCoordinates) {
        ScreenToClient(m_window, &point);
        return point;
    }
    RECT window{};
    GetWindowRect(m_window, &window);
    return POINT{point.x - window.left, point.y - window.top};
}

// Uses the same order of tests as ScrollBarPartAt. A thumb press leaves trackingRect alone because
// StartDrag fills it with the drag rectangle.
void ScrollBarTracker::ChoosePart(POINT point) {
    const int along = Along(point);
    const SkinScrollBarInfo& bar = m_scrollBar;
    if (along < bar.upArrowEnd) {
        m_tracking.command = ScrollCommandLineUp;
        m_hotPart = ScrollPartUpArrow;
        m_tracking.trackingRect = Span(bar.start, bar.upArrowEnd);
    } else if (along >= bar.downArrowStart) {
        m_tracking.command = ScrollCommandLineDown;
        m_hotPart = ScrollPartDownArrow;
        m_tracking.trackingRect = Span(bar.downArrowStart, bar.end);
    } else if (along < bar.thumbStart) {
        m_tracking.command = ScrollCommandPageUp;
        m_hotPart = ScrollPartPageUp;
        m_tracking.trackingRect = Span(bar.upArrowEnd, bar.thumbStart);
    } else if (along < bar.thumbEnd) {
        m_tracking.command = ScrollCommandThumb;
        m_hotPart = ScrollPartThumb;
    } else {
        m_tracking.command = ScrollCommandPageDown;
        m_hotPart = ScrollPartPageDown;
        m_tracking.trackingRect = Span(bar.thumbEnd, bar.downArrowStart);
    }
}

void ScrollBarTracker::StartDrag(POINT point, bool centreOnCursor) {
    SkinScrollBarInfo& bar = m_scrollBar;
    m_tracking.command = ScrollCommandThumb;
    m_hotPart = ScrollPartThumb;
    m_tracking.draggingThumb = true;
    // DragStep puts the thumb back here whenever the cursor leaves the drag rectangle.
    bar.savedThumbStart = bar.thumbStart;
    m_tracking.lastPosition = m_tracking.newPosition = bar.position;
    // With centreOnCursor, which is set for a Shift-pressed page area, the offset puts the thumb's
    // middle under the cursor, so the thumb jumps there on the first DragStep. Otherwise the thumb
    // keeps its distance from the point where it was grabbed.
    m_tracking.thumbOffset =
        centreOnCursor ? -(bar.thumbEnd - bar.thumbStart) / 2 : bar.thumbStart - Along(point);
    m_tracking.trackingRect = DragRect();
    Send(SB_THUMBTRACK, bar.position);
}

bool ScrollBarTracker::Start(POINT point, bool shiftHeld) {
    ChoosePart(point);
    const bool pageArea =
        m_tracking.command == ScrollCommandPageUp || m_tracking.command == ScrollCommandPageDown;
    if (m_tracking.command == ScrollCommandThumb || (pageArea && shiftHeld)) {
        const SkinScrollBarInfo& bar = m_scrollBar;
        // A thumb that fills the whole space between the arrows cannot move, so the press is
        // ignored and Run is never entered.
        if (bar.thumbEnd - bar.thumbStart >= bar.downArrowStart - bar.upArrowEnd)
            return false;
        StartDrag(point, pageArea);
    }
    return true;
}

void ScrollBarTracker::PressStep(UINT message, POINT point) {
    // Paging stops once the thumb reaches the cursor.
    RECT& rect = m_tracking.trackingRect;
    // Clips the page rectangle at the thumb again on each step, because the thumb moves as pages
    // are sent. Once the thumb passes the cursor, the point falls outside the rectangle.
    if (m_tracking.command == ScrollCommandPageUp)
        (m_scrollBar.vertical ? rect.bottom : rect.right) =
            std::min<LONG>(m_scrollBar.vertical ? rect.bottom : rect.right, m_scrollBar.thumbStart);
    else if (m_tracking.command == ScrollCommandPageDown)
        (m_scrollBar.vertical ? rect.top : rect.left) =
            std::max<LONG>(m_scrollBar.vertical ? rect.top : rect.left, m_scrollBar.thumbEnd);

    const bool inside = PtInRect(&rect, point) != FALSE;
    const bool becamePressed = inside && !m_tracking.pressed;
    // Redraws only when the state changes, so the pressed look follows the cursor into and out of
    // the part.
    if (inside != m_tracking.pressed) {
        m_tracking.pressed = inside;
        m_frame.RedrawScrollBar(m_scrollBar);
    }
    if (message == WM_LBUTTONUP) {
        m_ended = true;
        return;
    }
    // A button press arms the first repeat after four fifths of the double-click time, 400 ms of a
    // 500 ms setting. Moving back into the part arms it after a tenth, 50 ms. RepeatStep passes
    // message 0 and so never arms a timer here.
    UINT delay = 0;
    if (message == WM_LBUTTONDOWN)
        delay = GetDoubleClickTime() * 4 / 5;
    else if (message == WM_MOUSEMOVE)
        delay = GetDoubleClickTime() / 10;
    // The first command is sent at once on entering the part. SetTimer with the same identifier
    // replaces any earlier timer.
    if (becamePressed && delay != 0) {
        m_tracking.repeatTimer = SetTimer(m_window, ScrollBarRepeatTimer, delay, nullptr);
        Send(m_tracking.command, 0);
    }
}

// Timer messages carry no point, so the cursor is read and mapped into the bar's frame the way
// PointOf does. While the cursor stays over the part, each tick re-arms the short interval and
// sends the command again. Outside the part, the timer keeps firing and each tick only rechecks.
void ScrollBarTracker::RepeatStep() {
    POINT cursor{};
    GetCursorPos(&cursor);
    if (m_tracking.windowCoordinates) {
        RECT window{};
        GetWindowRect(m_window, &window);
        cursor = POINT{cursor.x - window.left, cursor.y - window.top};
    } else {
        ScreenToClient(m_window, &cursor);
    }
    PressStep(0, cursor);
    if (!m_tracking.pressed)
        return;
    m_tracking.repeatTimer =
        SetTimer(m_window, ScrollBarRepeatTimer, GetDoubleClickTime() / 10, nullptr);
    Send(m_tracking.command, 0);
}

// Records every computed position in newPosition, but sends SB_THUMBTRACK only when the position
// differs from the last one sent.
void ScrollBarTracker::SendDragPosition(int pixel) {
    const int position = ScrollPositionAtPixel(m_scrollBar, pixel);
    m_tracking.newPosition = position;
    if (position == m_tracking.lastPosition)
        return;
    Send(SB_THUMBTRACK, position);
    m_tracking.lastPosition = position;
}

void ScrollBarTracker::DragStep(UINT message, WPARAM keys, POINT point) {
    SkinScrollBarInfo& bar = m_scrollBar;
    const int trackEnd = bar.trackStart + bar.trackLength;
    // Outside the drag rectangle the thumb returns to where the drag began. Inside, it follows the
    // cursor by the grab offset, clamped to the track.
    int thumbStart = bar.savedThumbStart;
    if (PtInRect(&m_tracking.trackingRect, point))
        thumbStart = std::clamp(Along(point) + m_tracking.thumbOffset, bar.trackStart,
                                std::max(bar.trackStart, trackEnd));
    if (thumbStart != bar.thumbStart) {
        SendDragPosition(thumbStart);
        if (thumbStart >= trackEnd)
            SendDragPosition(trackEnd);
        // The thumb keeps its length while it moves, and the redraw paints it from these fields
        // because layout is skipped during the drag.
        const int thumb = bar.thumbEnd - bar.thumbStart;
        bar.thumbStart = thumbStart;
        bar.thumbEnd = thumbStart + thumb;
        m_frame.RedrawScrollBar(bar);
    }
    m_tracking.pressed = true;
    // Every mouse message says whether the button is still down.
    const bool buttonUp =
        message == WM_LBUTTONUP || (message == WM_MOUSEMOVE && !(keys & MK_LBUTTON));
    if (buttonUp)
        m_ended = true;
}

void ScrollBarTracker::Run(POINT point) {
    m_scrollBar.hotPart = m_hotPart;
    // Publishing the tracking lets the redraw see the drag. The capture keeps mouse messages
    // coming while the cursor is off the window, and the loop stops as soon as the capture is
    // lost.
    m_frame.SetScrollBarTracking(&m_tracking);
    SetCapture(m_window);
    // The press itself is handled once before the loop, which arms the first repeat for an arrow
    // or a page area.
    if (m_tracking.draggingThumb)
        DragStep(WM_LBUTTONDOWN, MK_LBUTTON, point);
    else
        PressStep(WM_LBUTTONDOWN, point);

    MSG message{};
    while (!m_ended && GetCapture() == m_window) {
        // GetMessageW returns 0 for WM_QUIT and -1 on failure, and both end the tracking.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The loop that waits for it is further out.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1)
            break;
        // Only this window's repeat timer drives RepeatStep; other timers are dispatched as usual.
        if (message.message == WM_TIMER && message.hwnd == m_window &&
            message.wParam == ScrollBarRepeatTimer) {
            RepeatStep();
        } else if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSEWHEEL &&
                   message.hwnd) {
            // Every mouse message with a window, including the wheel, is consumed here and never
            // dispatched.
            const POINT at = PointOf(message);
            if (m_tracking.draggingThumb)
                DragStep(message.message, message.wParam, at);
            else
                PressStep(message.message, at);
        } else {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    Finish();
}

void ScrollBarTracker::Finish() {
    // A drag ends with SB_THUMBPOSITION at the last position sent, and every tracking ends with
    // SB_ENDSCROLL.
    if (GetCapture() == m_window)
        ReleaseCapture();
    if (m_tracking.draggingThumb) {
        Send(SB_THUMBPOSITION, m_tracking.lastPosition);
        m_frame.RedrawScrollBar(m_scrollBar);
    } else {
        KillTimer(m_window, ScrollBarRepeatTimer);
    }
    Send(SB_ENDSCROLL, 0);
    KillTimer(m_window, ScrollBarRepeatTimer);
    m_scrollBar.hotPart = ScrollPartNone;
    // Clearing the frame's tracking before the last redraw means RedrawSkinScrollBar no longer
    // treats the thumb as dragged. The bar is then laid out from the window's scroll position,
    // without the pressed part.
    m_frame.SetScrollBarTracking(nullptr);
    m_frame.RedrawScrollBar(m_scrollBar);
}

} // namespace

void TrackScrollBarMouse(SkinFrameServices& frame, POINT point, SkinScrollBarInfo& scrollBar,
                         bool shiftHeld) {
    // The tracker lives only for this call. When Start declines the press, nothing is captured and
    // no message is sent.
    ScrollBarTracker tracker(frame, scrollBar);
    if (tracker.Start(point, shiftHeld))
        tracker.Run(point);
}
