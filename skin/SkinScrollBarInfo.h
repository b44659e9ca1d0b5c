#pragma once

#include <windows.h>

// The part of a skinned scroll bar under the mouse or being tracked.
enum SkinScrollBarPart : int {
    ScrollPartNone = 0,
    ScrollPartUpArrow = 60,   // up or left arrow
    ScrollPartDownArrow = 61, // down or right arrow
    ScrollPartPageUp = 62,    // page area before the thumb
    ScrollPartPageDown = 63,  // page area after the thumb
    ScrollPartThumb = 64,
};

// The window timer that repeats a held arrow or page command.
constexpr UINT_PTR ScrollBarRepeatTimer = 64069;

// The scroll command a tracking sends while the button is held.
enum SkinScrollCommand : int {
    ScrollCommandNone = -1,
    ScrollCommandLineUp = SB_LINEUP,
    ScrollCommandLineDown = SB_LINEDOWN,
    ScrollCommandPageUp = SB_PAGEUP,
    ScrollCommandPageDown = SB_PAGEDOWN,
    ScrollCommandThumb = 4,
};

// One skinned scroll bar: a window's own horizontal or vertical bar, or a
// scroll-bar control. Positions along the bar are pixels in the coordinates of
// the bar rectangle (window coordinates for a window's own bars, client
// coordinates for a control).
struct SkinScrollBarInfo {
    // From GetScrollInfo (SIF_RANGE, SIF_PAGE, SIF_POS).
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    // Along the bar: top and bottom of a vertical bar, left and right of a
    // horizontal one.
    int start = 0;
    int end = 0;
    // Across the bar.
    int crossStart = 0;
    int crossEnd = 0;
    int arrowSize = 0;
    int upArrowEnd = 0;
    int downArrowStart = 0;
    // The thumb start when a drag began, where it returns when the mouse
    // leaves the drag rectangle.
    int savedThumbStart = 0;
    int thumbEnd = 0;
    int thumbStart = 0;
    int trackLength = 0;
    int trackStart = 0;
    RECT barRect{};
    int hotPart = ScrollPartNone;
    bool vertical = false;
    // SB_HORZ, SB_VERT or SB_CTL.
    int bar = SB_HORZ;
    bool visible = false;
};

// One mouse tracking of a scroll bar, from the button-down that starts it to
// the button-up (or loss of capture) that ends it.
struct SkinScrollBarTracking {
    // The cursor is over the pressed part.
    bool pressed = false;
    bool vertical = false;
    int command = ScrollCommandNone;
    UINT_PTR repeatTimer = 0;
    // The pressed arrow or page area; for a thumb drag, the drag rectangle.
    RECT trackingRect{};
    // Cursor to thumb start, along the bar.
    int thumbOffset = 0;
    int lastPosition = 0;
    int newPosition = 0;
    // The scroll-bar control (SB_CTL), else none.
    HWND control = nullptr;
    // The window that receives WM_HSCROLL or WM_VSCROLL.
    HWND receiver = nullptr;
    int bar = SB_HORZ;
    // Points are window coordinates (a window's own bar), else client ones.
    bool windowCoordinates = true;
    SkinScrollBarInfo* scrollBar = nullptr;
    bool draggingThumb = false;
};
