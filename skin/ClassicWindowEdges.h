#pragma once

#include <windows.h>

class CXTPSkinManagerClass;
class CXTPSkinManagerMetrics;

// What the classic edges need to know of the window they frame.
struct ClassicEdgeWindow {
    DWORD style = 0;
    DWORD exStyle = 0;
    // The window's theme class; none when it has no skin class.
    CXTPSkinManagerClass* themeClass = nullptr;
    // The brush the window's client area is painted with.
    HBRUSH clientBrush = nullptr;
};

// Draws the classic borders of a window without a skinned caption, outside
// in, in the skin's colours, and shrinks the rectangle past each of them.
void DrawClassicWindowEdges(HDC dc, RECT& rect, const ClassicEdgeWindow& window,
                            const CXTPSkinManagerMetrics& metrics);

// The client edge alone: the theme class's border colour when its background is
// a border-fill, else the classic sunken edge. Shrinks the rectangle by 2.
void DrawClientEdge(HDC dc, RECT& rect, const ClassicEdgeWindow& window,
                    const CXTPSkinManagerMetrics& metrics);
