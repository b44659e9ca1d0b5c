#pragma once

#include <windows.h>

// The layout is planned in 96-dpi units (1/96 inch). The screen's resolution
// is read once, at the first conversion, and kept for the process's life.
int ScaleX(int value);
int ScaleY(int value);
int UnscaleX(int value);
int UnscaleY(int value);

// Moves and sizes a control given in 96-dpi units; nothing when it does not
// exist (yet).
void MoveControlScaled(HWND control, int x, int y, int width, int height);

// Smallest window the user can make, in pixels (not scaled).
inline constexpr SIZE MinimumWindowSize{900, 480};
