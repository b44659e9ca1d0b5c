#pragma once

#include <windows.h>

#include <array>

// The four strips of a frame of the given width just inside the rectangle:
// top and bottom span the full width, left and right fill the height between.
inline std::array<RECT, 4> FrameStrips(const RECT& rect, int width) {
    return {{
        {rect.left, rect.top, rect.right, rect.top + width},
        {rect.left, rect.bottom - width, rect.right, rect.bottom},
        {rect.left, rect.top + width, rect.left + width, rect.bottom - width},
        {rect.right - width, rect.top + width, rect.right, rect.bottom - width},
    }};
}
