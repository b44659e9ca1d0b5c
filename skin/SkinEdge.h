#pragma once

#include <windows.h>

class CXTPSkinManagerMetrics;

// Draws a 3-D edge as the platform's DrawEdge lays it out (outer pass, then
// inner pass, each line one border width thick), in the skin's colours.
// With BF_ADJUST the rectangle becomes the inside. False for an edge that is
// raised and sunken in one pass (unless flat) and for diagonal edges, which
// are left to the platform.
bool DrawSkinEdge(HDC dc, RECT& rect, UINT edge, UINT flags, const CXTPSkinManagerMetrics& metrics);
