/*
 * Implements the test canvas: a memory DC with a 32-bit DIB selected into it, whose pixels are
 * read directly from the DIB's memory.
 */
#include "tests/skin/Canvas.h"

#include "skin/DibSection.h"

Canvas::Canvas(int width, int height, COLORREF background)
    : m_width(width), m_height(height), m_dc(CreateCompatibleDC(nullptr)),
      m_bitmap(DibSection::Create32(width, height, &m_bits)) {
    // m_bits is declared before m_bitmap, so it is already null when Create32 writes the pixel
    // pointer into it.
    m_previous = SelectObject(m_dc.Get(), m_bitmap.Get());
    Fill(background);
}

Canvas::~Canvas() {
    // Putting the earlier object back deselects the bitmap before m_bitmap's destructor frees it,
    // since GDI will not delete a bitmap that is still selected.
    SelectObject(m_dc.Get(), m_previous);
}

void Canvas::Fill(COLORREF color) {
    // GDI may hold drawing calls in a batch; flushing makes them land in the DIB before its memory
    // is written or read.
    GdiFlush();
    for (int i = 0; i < m_width * m_height; ++i)
        m_bits[i] = DibSection::ToPixel(color, 0);
}

COLORREF Canvas::At(int x, int y) const {
    GdiFlush();
    return DibSection::ToColorRef(m_bits[y * m_width + x]);
}

int Canvas::CountOtherThan(const RECT& area, COLORREF color) const {
    GdiFlush();
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (DibSection::ToColorRef(m_bits[y * m_width + x]) != color)
                ++count;
    return count;
}
