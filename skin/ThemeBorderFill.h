#pragma once

#include <windows.h>

class CXTPSkinManagerClass;

// A background of BGTYPE BORDERFILL: a border of BORDERSIZE in BORDERCOLOR
// and the inside filled with FILLCOLOR, either left out when not set.
// Rounded borders and gradient fills are drawn square and solid.
bool DrawThemeBorderFill(HDC dc, const CXTPSkinManagerClass& themeClass, int partCode,
                         int stateCode, const RECT& rect);
