#pragma once

#include <windows.h>

#include "framework/ScopedHandle.h"

// The transparent pixels of a skin's caption corners for one caption height:
// what a window's shape leaves out at its top corners.
struct FRAMEREGION {
    int topHeight = 0;
    bool toolWindow = false;
    // Key-coloured pixels of the left corner, in window coordinates.
    RegionHandle leftCorner;
    // Key-coloured pixels of the right corner, relative to the corner's left edge.
    RegionHandle rightCorner;
    // Rows transparent all the way from the left corner to the right one.
    int transparentRows = 0;
    // Left corner width, top margin, right corner width, bottom margin.
    RECT cornerWidths{};
    // Made for a window too narrow for both corners; not kept.
    bool temporary = false;
};
