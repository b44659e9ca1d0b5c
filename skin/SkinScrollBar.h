#pragma once

#include <windows.h>

#include "skin/SkinScrollBarInfo.h"

class SkinFrameServices;

// Lays the bar out from GetScrollInfo of its window and the window's geometry:
// the bar rectangle, arrows, track and thumb. The bar kind (bar) and, for a
// window's own bars, the side come from the record and the frame.
void LayoutScrollBar(SkinFrameServices& frame, SkinScrollBarInfo& scrollBar);

// The scroll position that a pixel along the bar stands for.
int ScrollPositionAtPixel(const SkinScrollBarInfo& scrollBar, int pixel);

// The part of the bar at a point (coordinates of the bar rectangle);
// ScrollPartNone outside the bar.
int ScrollBarPartAt(const SkinScrollBarInfo& scrollBar, POINT point);

// The modal tracking of a button press at the point (coordinates of the bar
// rectangle): arrows and page areas repeat, the thumb (or a page area with
// Shift held) is dragged, and WM_HSCROLL or WM_VSCROLL tell the window. Returns
// when the button is released, the capture is lost or WM_QUIT arrives. The
// frame must outlive the call.
void TrackScrollBarMouse(SkinFrameServices& frame, POINT point, SkinScrollBarInfo& scrollBar,
                         bool shiftHeld);

// Lays the bar out again (not while its thumb is dragged) and draws it through
// the schema into the window's device context (client device context for
// SB_CTL); nothing for an invisible bar or a destroyed window.
void RedrawSkinScrollBar(SkinFrameServices& frame, SkinScrollBarInfo& scrollBar);
