#pragma once

#include <windows.h>

#include "framework/ScopedHandle.h"

// A 32-bit top-down bitmap selected into a memory device context, for tests
// that draw and then read the pixels back.
class Canvas {
public:
    Canvas(int width, int height, COLORREF background);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc.Get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    RECT Bounds() const { return RECT{0, 0, m_width, m_height}; }

    void Fill(COLORREF color);
    // The colour at a pixel, alpha left out.
    COLORREF At(int x, int y) const;
    // How many pixels inside the rectangle differ from the colour.
    int CountOtherThan(const RECT& area, COLORREF color) const;
    // True when any pixel differs from the colour.
    bool HasOtherThan(COLORREF color) const { return CountOtherThan(Bounds(), color) > 0; }
    const DWORD* Pixels() const { return m_bits; }

private:
    int m_width;
    int m_height;
    DWORD* m_bits = nullptr;
    MemoryDC m_dc;
    BitmapHandle m_bitmap;
    HGDIOBJ m_previous = nullptr;
};
