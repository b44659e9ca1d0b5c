/*
 * Gives drawing code a memory device context over one area of a target and copies the picture back
 * to the target when the object is destroyed. The constructor makes the bitmap, then the context,
 * and stops at the first failure, so Get then returns the target and drawing goes straight to it.
 */
#include "skin/BufferedPaint.h"

#include "skin/RectExtent.h"

BufferedPaint::BufferedPaint(HDC target, const RECT& area) : m_target(target), m_area(area) {
    if (IsEmptyRect(area))
        return;
    m_bitmap.Reset(CreateCompatibleBitmap(target, RectWidth(area), RectHeight(area)));
    if (!m_bitmap)
        return;
    m_buffer.Reset(CreateCompatibleDC(target));
    if (!m_buffer)
        return;
    SetLayout(m_buffer.Get(), GetLayout(target));
    m_previousBitmap = SelectObject(m_buffer.Get(), m_bitmap.Get());
    // Callers draw in the target's coordinates: with an area at (10, 20), a point drawn at (10,
    // 20) lands at the bitmap's (0, 0).
    SetWindowOrgEx(m_buffer.Get(), area.left, area.top, nullptr);
    // What lies under transparent pieces of the drawing stays as it was.
    BitBlt(m_buffer.Get(), area.left, area.top, RectWidth(area), RectHeight(area), target,
           area.left, area.top, SRCCOPY);
}

BufferedPaint::~BufferedPaint() {
    if (!m_buffer)
        return;
    // With the origin back at zero, the copy reads the bitmap from its own (0, 0).
    SetWindowOrgEx(m_buffer.Get(), 0, 0, nullptr);
    BitBlt(m_target, m_area.left, m_area.top, RectWidth(m_area), RectHeight(m_area), m_buffer.Get(),
           0, 0, SRCCOPY);
    SelectObject(m_buffer.Get(), m_previousBitmap);
}
