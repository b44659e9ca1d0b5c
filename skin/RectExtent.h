#pragma once

#include <windows.h>

// Sizes of a rectangle that may be inverted: a skin's rectangles are the
// author's word, so an inverted one gives a negative width and counts as empty
// rather than being put right.
inline int RectWidth(const RECT& rect) {
    return rect.right - rect.left;
}

inline int RectHeight(const RECT& rect) {
    return rect.bottom - rect.top;
}

inline bool IsEmptyRect(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}
