#pragma once

#include <windows.h>

#include <commctrl.h>

#include "skin/objects/SkinObjectFrame.h"

// Parts of the skin's TRACKBAR class.
enum SkinTrackBarPart : int {
    TrackBarPartTrack = 1,
    TrackBarPartTrackVertical = 2,
    TrackBarPartThumb = 3,
    TrackBarPartThumbBottom = 4,
    TrackBarPartThumbTop = 5,
    TrackBarPartThumbVertical = 6,
    TrackBarPartThumbLeft = 7,
    TrackBarPartThumbRight = 8,
    TrackBarPartTics = 9,
    TrackBarPartTicsVertical = 10,
};

// Track bars drawn from the skin's TRACKBAR class the way the control draws
// itself, custom-draw notifications to the parent included: tics, channel and
// thumb, the thumb hot under the mouse.
class CXTPSkinObjectTrackBar : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectTrackBar();

    bool IsThumbHot() const { return m_thumbHot; }
    // The frequency last given with TBM_SETTICFREQ (1 before any).
    int GetTicFrequency() const { return m_ticFrequency; }
    int GetThumbPart() const;
    // 5 disabled, 3 with the capture, 2 hot, 4 focused with cues shown, else 1.
    int GetThumbState() const;
    RECT GetThumbRect() const;
    RECT GetChannelRect() const;
    // Where along the bar (x, or y for TBS_VERT) a value's tic lies.
    int PositionOf(int value) const;

    void DrawClient(HDC dc, const RECT& client) override;
    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;

protected:
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTicFrequency(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnStateChange(WPARAM wParam, LPARAM lParam);

private:
    bool IsVertical() const { return (GetFrameStyle() & TBS_VERT) != 0; }
    bool ShowsFocusCues() const;
    UINT ItemState() const;
    // Sends the parent NM_CUSTOMDRAW for a stage; its answer.
    LRESULT NotifyCustomDraw(HDC dc, DWORD stage, DWORD_PTR item, const RECT& rect) const;
    // Announces an item before and after drawing it when the parent asked
    // for item notifications; the parent may skip its drawing.
    template <typename Draw>
    void DrawItem(HDC dc, bool notify, DWORD_PTR item, const RECT& rect, Draw draw);
    void DrawTics(HDC dc);
    void DrawTicRow(HDC dc, int across, int direction, COLORREF color);
    void DrawSelectionMarks(HDC dc, int across, int direction, COLORREF color);
    void DrawChannel(HDC dc);
    void DrawThumb(HDC dc);
    void DrawFocus(HDC dc, const RECT& client);
    void SetThumbHot(bool hot);

    bool m_thumbHot = false;
    int m_ticFrequency = 1;

    DECLARE_MESSAGE_MAP()
};
