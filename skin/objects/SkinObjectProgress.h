#pragma once

#include <windows.h>

#include <commctrl.h>

#include "skin/objects/SkinObjectFrame.h"

// The progress bar's own marquee timer on a skinned window.
constexpr UINT_PTR ProgressMarqueeTimer = 102;

// Progress bars drawn from the skin's PROGRESS class: the bar, its chunks up
// to the position, or five chunks running along it for a marquee.
class CXTPSkinObjectProgress : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectProgress();

    int GetMarqueeOffset() const { return m_marqueeOffset; }
    UINT GetMarqueeInterval() const { return m_marqueeInterval; }
    // The area inside the bar's margins, where the chunks go.
    RECT GetContentRect() const;
    // Chunk and space sizes along the bar.
    int GetChunkSize(const RECT& content) const;
    int GetSpaceSize() const;

    void DrawClient(HDC dc, const RECT& client) override;

protected:
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMarquee(WPARAM wParam, LPARAM lParam);
    LRESULT OnPositionChange(WPARAM wParam, LPARAM lParam);

private:
    bool IsVertical() const { return (GetFrameStyle() & PBS_VERTICAL) != 0; }
    void DrawChunk(HDC dc, const RECT& content, int from, int to);
    void DrawPosition(HDC dc, const RECT& content);
    void DrawMarquee(HDC dc, const RECT& content);

    int m_marqueeOffset = 0;
    UINT m_marqueeInterval = 0;

    DECLARE_MESSAGE_MAP()
};
