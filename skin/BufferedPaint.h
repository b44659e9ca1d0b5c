#pragma once

#include <windows.h>

#include "framework/ScopedHandle.h"

// Drawing that lands on the target in one copy: a memory device context over
// an area of the target, addressed in the target's coordinates, starting with
// the target's picture there and copied back to the target when the object goes. The buffer takes
// the target's layout, so right-to-left windows are drawn mirrored in it as in the target.
class BufferedPaint {
public:
    BufferedPaint(HDC target, const RECT& area);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    // The buffer, or the target itself when no buffer could be made.
    HDC Get() const { return m_buffer ? m_buffer.Get() : m_target; }

private:
    HDC m_target;
    RECT m_area;
    MemoryDC m_buffer;
    BitmapHandle m_bitmap;
    HGDIOBJ m_previousBitmap = nullptr;
};
