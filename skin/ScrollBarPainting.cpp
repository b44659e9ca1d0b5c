/*
 * Paints a skinned scroll bar with the SCROLLBAR theme class. It fills the bar with the client
 * background, then draws the two arrow buttons, the track before the thumb, the thumb with its
 * gripper, and the track after it. MarksOf first works out, from the frame's tracking state and
 * the bar's hot part, which part to show pressed or hot, whether the bar is enabled, and whether
 * the skin has hover arrow images. ArrowState and TrackState turn those marks into theme states,
 * and PieceOf turns two positions along the bar into a rectangle.
 */
#include <windows.h>
#include <commctrl.h>
#include <vssym32.h>

#include "skin/SkinFrameServices.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"
#include "skin/SkinScrollBarInfo.h"

namespace {

// Skins with this many arrow images also have a hover row: arrows of the bar
// under the mouse that are not themselves hot.
constexpr int HoverArrowImageCount = 20;
// The image count assumed when the skin gives none. Any count other than HoverArrowImageCount
// means there is no hover row.
constexpr int PlainArrowImageCount = 16;
// The gripper is drawn only on a thumb longer than this many pixels along the bar.
constexpr int VerticalGripperMinimum = 13;
constexpr int HorizontalGripperMinimum = 9;

struct ArrowStates {
    int normal;
    int hot;
    int pressed;
    int disabled;
    int hover;
};

constexpr ArrowStates UpArrow{ABS_UPNORMAL, ABS_UPHOT, ABS_UPPRESSED, ABS_UPDISABLED, ABS_UPHOVER};
constexpr ArrowStates DownArrow{ABS_DOWNNORMAL, ABS_DOWNHOT, ABS_DOWNPRESSED, ABS_DOWNDISABLED,
                                ABS_DOWNHOVER};
constexpr ArrowStates LeftArrow{ABS_LEFTNORMAL, ABS_LEFTHOT, ABS_LEFTPRESSED, ABS_LEFTDISABLED,
                                ABS_LEFTHOVER};
constexpr ArrowStates RightArrow{ABS_RIGHTNORMAL, ABS_RIGHTHOT, ABS_RIGHTPRESSED, ABS_RIGHTDISABLED,
                                 ABS_RIGHTHOVER};

// Which parts of the bar the mouse marks, as the drawing sees them.
struct BarMarks {
    int pressedPart = ScrollPartNone;
    int hotPart = ScrollPartNone;
    bool enabled = false;
    bool hover = false;
};

// Precedence is disabled, then pressed, then hot, then hover on an active bar, then normal.
int ArrowState(const ArrowStates& states, int part, const BarMarks& marks) {
    if (!marks.enabled)
        return states.disabled;
    if (marks.pressedPart == part)
        return states.pressed;
    if (marks.hotPart == part)
        return states.hot;
    return marks.hover ? states.hover : states.normal;
}

int TrackState(int part, const BarMarks& marks) {
    if (!marks.enabled)
        return SCRBS_DISABLED;
    if (marks.pressedPart == part)
        return SCRBS_PRESSED;
    return marks.hotPart == part ? SCRBS_HOT : SCRBS_NORMAL;
}

// A piece of the bar from one point along it to another, full width across.
RECT PieceOf(const SkinScrollBarInfo& scrollBar, int from, int to) {
    if (scrollBar.vertical)
        return RECT{scrollBar.barRect.left, from, scrollBar.barRect.right, to};
    return RECT{from, scrollBar.barRect.top, to, scrollBar.barRect.bottom};
}

BarMarks MarksOf(SkinFrameServices& frame, const SkinScrollBarInfo& scrollBar,
                 CXTPSkinManagerClass& scrollClass) {
    const SkinScrollBarTracking* tracking = frame.GetScrollBarTracking();
    // While a tracking is active, other bars get no pressed or hot mark. The tracked bar gets no
    // hot mark either, only a pressed one while the button is down or the thumb is being dragged.
    const bool tracked = tracking && tracking->scrollBar == &scrollBar;
    BarMarks marks;
    if (tracked && (tracking->pressed || tracking->draggingThumb))
        marks.pressedPart = scrollBar.hotPart;
    if (!tracking)
        marks.hotPart = scrollBar.hotPart;
    const bool active = tracked || (!tracking && scrollBar.hotPart != ScrollPartNone);
    // Enabled when the range exceeds the page. Minimum 0, maximum 99 and page 100 give 0 and
    // disable the bar; a page of 50 gives 50.
    marks.enabled = scrollBar.maximum - scrollBar.page - scrollBar.minimum + 1 > 0;
    // A scroll bar control also follows its window's disabled style.
    if (scrollBar.bar == SB_CTL &&
        (GetWindowLongPtrW(frame.GetFrameWindow(), GWL_STYLE) & WS_DISABLED))
        marks.enabled = false;
    // active means the bar is the tracked one, or nothing is tracked and the mouse is over some
    // part of it.
    marks.hover = active && scrollClass.GetThemeInt(SBP_ARROWBTN, 0, TMT_IMAGECOUNT,
                                                    PlainArrowImageCount) == HoverArrowImageCount;
    return marks;
}

void DrawPiece(HDC dc, CXTPSkinManagerClass& scrollClass, int part, int state, const RECT& rect) {
    // Empty pieces are skipped, so a zero-length track or thumb draws nothing.
    if (!IsRectEmpty(&rect))
        scrollClass.DrawThemeBackground(dc, part, state, rect);
}

void DrawThumb(HDC dc, CXTPSkinManagerClass& scrollClass, const SkinScrollBarInfo& scrollBar,
               const RECT& thumb, int state) {
    const bool vertical = scrollBar.vertical;
    DrawPiece(dc, scrollClass, vertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ, state, thumb);
    const int length = vertical ? thumb.bottom - thumb.top : thumb.right - thumb.left;
    if (length > (vertical ? VerticalGripperMinimum : HorizontalGripperMinimum))
        DrawPiece(dc, scrollClass, vertical ? SBP_GRIPPERVERT : SBP_GRIPPERHORZ, state, thumb);
}

} // namespace

void CXTPSkinManagerSchema::PaintScrollBar(HDC dc, SkinFrameServices& frame,
                                           const SkinScrollBarInfo& scrollBar) {
    CXTPSkinManagerClass* scrollClass =
        m_manager ? m_manager->FindThemeClass(L"SCROLLBAR") : nullptr;
    // A bar with no thickness across is not drawn at all.
    if (!scrollClass || scrollBar.crossEnd <= scrollBar.crossStart)
        return;
    // Filling first leaves the client background wherever no piece is drawn.
    FillRect(dc, &scrollBar.barRect, frame.ClientBackgroundBrush(dc));
    const BarMarks marks = MarksOf(frame, scrollBar, *scrollClass);

    int thumbLength = scrollBar.thumbEnd - scrollBar.thumbStart;
    int thumbOffset = scrollBar.thumbStart - scrollBar.upArrowEnd;
    // Without a usable thumb, the offset and length are zero. The lower track and thumb are then
    // empty, and the upper track spans the whole track.
    if (!marks.enabled || scrollBar.thumbEnd > scrollBar.downArrowStart)
        thumbLength = thumbOffset = 0;

    const bool vertical = scrollBar.vertical;
    DrawPiece(dc, *scrollClass, SBP_ARROWBTN,
              ArrowState(vertical ? UpArrow : LeftArrow, ScrollPartUpArrow, marks),
              PieceOf(scrollBar, scrollBar.start, scrollBar.upArrowEnd));
    DrawPiece(dc, *scrollClass, SBP_ARROWBTN,
              ArrowState(vertical ? DownArrow : RightArrow, ScrollPartDownArrow, marks),
              PieceOf(scrollBar, scrollBar.downArrowStart, scrollBar.end));
    // When the arrows meet or overlap, there is no track to draw.
    if (scrollBar.downArrowStart <= scrollBar.upArrowEnd)
        return;

    const int trackStart = scrollBar.upArrowEnd;
    const int thumbStart = trackStart + thumbOffset;
    const int thumbEnd = thumbStart + thumbLength;
    // With upArrowEnd 17, a thumb from 40 to 60 and downArrowStart 100, the lower track is 17–40,
    // the thumb 40–60 and the upper track 60–100.
    DrawPiece(dc, *scrollClass, vertical ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ,
              TrackState(ScrollPartPageUp, marks), PieceOf(scrollBar, trackStart, thumbStart));
    DrawThumb(dc, *scrollClass, scrollBar, PieceOf(scrollBar, thumbStart, thumbEnd),
              TrackState(ScrollPartThumb, marks));
    DrawPiece(dc, *scrollClass, vertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ,
              TrackState(ScrollPartPageDown, marks),
              PieceOf(scrollBar, thumbEnd, scrollBar.downArrowStart));
}

COLORREF CXTPSkinManagerSchema::SizeBoxColor() {
    // Uses the skin's 3D face colour when a manager with metrics exists, and the system colour
    // otherwise.
    CXTPSkinManagerMetrics* metrics = m_manager ? m_manager->GetMetrics() : nullptr;
    return metrics ? metrics->GetColor(COLOR_3DFACE) : GetSysColor(COLOR_3DFACE);
}
