#pragma once

#include <windows.h>

class CXTPSkinManagerMetrics;

// How many border lines of SM_CXBORDER each the classic frame of this style
// draws: 2 for a window edge or 1 for a static edge, 1 for a border or dialog
// frame, and the border multiplier for a sizing frame.
int BorderCountOf(const CXTPSkinManagerMetrics& metrics, DWORD style, DWORD exStyle);

// The widths of a skinned window's four borders (left, top with the caption,
// right, bottom) for its style and extended style.
RECT ComputeBorderWidths(const CXTPSkinManagerMetrics& metrics, DWORD style, DWORD exStyle);

// ComputeBorderWidths of the window's own style and extended style.
RECT BorderWidthsOf(const CXTPSkinManagerMetrics& metrics, HWND window);
