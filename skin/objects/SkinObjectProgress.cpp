/*
 * Draws progress bars from the skin's PROGRESS theme class. The bar background covers the client,
 * and chunks go inside the bar's margins, either up to the current position or, with PBS_MARQUEE,
 * as a run of chunks starting at a moving offset. PBM_SETMARQUEE resets the offset and starts or
 * stops the marquee timer. Each tick of that timer advances the offset and invalidates, and
 * position changes also invalidate, so all drawing happens in DrawClient. Without a theme class
 * the client is only filled with the face colour.
 */
#include "skin/objects/SkinObjectProgress.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/DeviceContext.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectProgress, CXTPSkinObjectFrame)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
ON_MESSAGE(WM_TIMER, OnProgressTimer)
ON_MESSAGE(PBM_SETMARQUEE, OnSetMarquee)
ON_MESSAGE(PBM_SETPOS, OnPositionChange)
ON_MESSAGE(PBM_STEPIT, OnPositionChange)
END_MESSAGE_MAP()

namespace {

enum ProgressPart : int {
    PartBar = 1,
    PartBarVertical = 2,
    PartChunk = 3,
    PartChunkVertical = 4,
};
constexpr int PropertyMargins = 3601;
constexpr int PropertyChunkSize = 2411;
constexpr int PropertySpaceSize = 2412;
constexpr int MarqueeChunks = 5;
// Intervals up to this many milliseconds move the marquee two steps a tick.
constexpr UINT FastMarqueeInterval = 50;

} // namespace

CXTPSkinObjectProgress::CXTPSkinObjectProgress() {
    m_themeClassName = L"PROGRESS";
}

RECT CXTPSkinObjectProgress::GetContentRect() const {
    RECT content = GetClientRect();
    CXTPSkinManagerClass* progressClass = GetFrameThemeClass();
    if (!progressClass)
        return content;
    // Margins default to zero on each side when the class has none, leaving the content equal to
    // the client.
    const RECT margins = progressClass->GetThemeRect(IsVertical() ? PartBarVertical : PartBar, 0,
                                                     PropertyMargins, RECT{0, 0, 0, 0});
    content.left += margins.left;
    content.top += margins.top;
    content.right -= margins.right;
    content.bottom -= margins.bottom;
    return content;
}

int CXTPSkinObjectProgress::GetChunkSize(const RECT& content) const {
    const int thickness =
        IsVertical() ? content.right - content.left : content.bottom - content.top;
    CXTPSkinManagerClass* progressClass = GetFrameThemeClass();
    // Without a themed chunk size, the chunk is two thirds of the bar's thickness across it; a
    // horizontal bar 15 pixels high gets 10.
    const int fallback = thickness * 2 / 3;
    return progressClass ? progressClass->GetThemeInt(IsVertical() ? PartChunkVertical : PartChunk,
                                                      0, PropertyChunkSize, fallback)
                         : fallback;
}

int CXTPSkinObjectProgress::GetSpaceSize() const {
    CXTPSkinManagerClass* progressClass = GetFrameThemeClass();
    return progressClass ? progressClass->GetThemeInt(IsVertical() ? PartChunkVertical : PartChunk,
                                                      0, PropertySpaceSize, 2)
                         : 2;
}

// Draws the chunk that covers [from, to) along the bar: from the left, or
// from the bottom of a vertical bar.
void CXTPSkinObjectProgress::DrawChunk(HDC dc, const RECT& content, int from, int to) {
    CXTPSkinManagerClass* progressClass = GetFrameThemeClass();
    if (!progressClass || to <= from)
        return;
    RECT chunk = content;
    if (IsVertical()) {
        // Vertical bars fill upward, so from and to count from the bottom: from 0 to 8 on a bottom
        // of 100 covers rows 92 to 100.
        chunk.bottom = content.bottom - from;
        chunk.top = content.bottom - to;
    } else {
        chunk.left = content.left + from;
        chunk.right = content.left + to;
    }
    progressClass->DrawThemeBackground(dc, IsVertical() ? PartChunkVertical : PartChunk, 0, chunk);
}

void CXTPSkinObjectProgress::DrawPosition(HDC dc, const RECT& content) {
    PBRANGE range{};
    SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    const int position = static_cast<int>(SendMessage(PBM_GETPOS));
    const int length = IsVertical() ? content.bottom - content.top : content.right - content.left;
    // An empty or inverted range, or no room inside the margins, draws no chunks.
    if (range.iHigh <= range.iLow || length <= 0)
        return;
    // MulDiv scales the position into pixels, and the clamp keeps a position outside the range
    // within 0..length; length 100, range 0..200 and position 50 give 25.
    const int filled =
        std::clamp(MulDiv(length, position - range.iLow, range.iHigh - range.iLow), 0, length);
    int chunk = GetChunkSize(content);
    const int space = GetSpaceSize();
    // A chunk of one pixel or less with no space between chunks draws the filled part as one solid
    // chunk.
    if (chunk <= 1 && space == 0) {
        DrawChunk(dc, content, 0, filled);
        return;
    }
    chunk = std::max(chunk, 1);
    // The division rounds up, so a partly filled step still gets a chunk: filled 50, chunk 8 and
    // space 2 give (50+2+8-1)/10 = 5 chunks, at 0, 10, 20, 30 and 40.
    const int count = (filled + space + chunk - 1) / (space + chunk);
    for (int index = 0, from = 0; index < count && from < length; ++index) {
        int to = from + chunk;
        // The last chunk stops one pixel short of the end.
        if (to >= length)
            to = length - 1;
        DrawChunk(dc, content, from, to);
        from += chunk + space;
    }
}

void CXTPSkinObjectProgress::DrawMarquee(HDC dc, const RECT& content) {
    const int length = IsVertical() ? content.bottom - content.top : content.right - content.left;
    const int chunk = std::max(GetChunkSize(content), 1);
    const int space = GetSpaceSize();
    // An offset past the end starts the run again at the bar's start.
    int from = m_marqueeOffset > length ? 0 : m_marqueeOffset;
    for (int index = 0; index < MarqueeChunks && from < length; ++index) {
        // Marquee chunks are cut at the end of the bar, not one pixel short as in DrawPosition.
        DrawChunk(dc, content, from, std::min(from + chunk, length));
        from += chunk + space;
    }
}

void CXTPSkinObjectProgress::DrawClient(HDC dc, const RECT& client) {
    // The face fill lies under the bar and is the only drawing when the theme class is missing.
    FillRect(dc, &client, m_manager->GetMetrics()->GetBrush(COLOR_3DFACE));
    CXTPSkinManagerClass* progressClass = GetFrameThemeClass();
    if (!progressClass)
        return;
    progressClass->DrawThemeBackground(dc, IsVertical() ? PartBarVertical : PartBar, 0, client);
    const RECT content = GetContentRect();
    if (GetFrameStyle() & PBS_MARQUEE)
        DrawMarquee(dc, content);
    else
        DrawPosition(dc, content);
}

LRESULT CXTPSkinObjectProgress::OnPaint(WPARAM, LPARAM lParam) {
    return PaintClientBuffered(lParam);
}

LRESULT CXTPSkinObjectProgress::OnSetMarquee(WPARAM wParam, LPARAM lParam) {
    if (!(GetFrameStyle() & PBS_MARQUEE))
        return Default();
    // Any PBM_SETMARQUEE on a marquee bar restarts the offset and drops the old timer. Only a
    // nonzero wParam with a positive interval starts the timer again, so wParam 0 stops the
    // marquee.
    m_marqueeOffset = 0;
    KillTimer(m_hWnd, ProgressMarqueeTimer);
    m_marqueeInterval = 0;
    if (wParam && lParam > 0) {
        m_marqueeInterval = static_cast<UINT>(lParam);
        SetTimer(ProgressMarqueeTimer, m_marqueeInterval);
    }
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return 1;
}

LRESULT CXTPSkinObjectProgress::OnProgressTimer(WPARAM wParam, LPARAM lParam) {
    if (wParam != ProgressMarqueeTimer)
        return OnTimer(wParam, lParam);
    const RECT content = GetContentRect();
    const int height = content.bottom - content.top;
    const int length = IsVertical() ? height : content.right - content.left;
    CXTPSkinManagerClass* progressClass = GetFrameThemeClass();
    // The fallback chunk here comes from the content height; 18 pixels give (36-12)/3 = 8.
    const int fallback = (height * 2 - 12) / 3;
    const int chunk = progressClass ? progressClass->GetThemeInt(PartChunk, 0, PropertyChunkSize,
                                                                 fallback)
                                    : fallback;
    // An interval of 30 with chunk 8 and space 2 moves the offset (8+2)*2 = 20 pixels a tick; once
    // the offset passes the length it wraps to 0.
    const int steps = m_marqueeInterval <= FastMarqueeInterval ? 2 : 1;
    m_marqueeOffset += (chunk + GetSpaceSize()) * steps;
    if (m_marqueeOffset > length)
        m_marqueeOffset = 0;
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return 0;
}

LRESULT CXTPSkinObjectProgress::OnPositionChange(WPARAM, LPARAM) {
    // The default handler changes the position first, so the repaint reads the new one.
    const LRESULT result = Default();
    InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}
