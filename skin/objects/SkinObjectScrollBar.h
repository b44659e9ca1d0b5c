#pragma once

#include <windows.h>

#include "skin/objects/SkinObjectFrame.h"

// Scroll-bar controls: their whole client area is one skinned scroll bar
// (or a size box), laid out, drawn and tracked as the frames' bars are.
class CXTPSkinObjectScrollBar : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectScrollBar();

    SkinScrollBarInfo& GetControlBar() { return GetScrollBarInfo(SB_CTL); }
    bool IsSizeBox() const { return (GetFrameStyle() & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }

    void DrawClient(HDC dc, const RECT& client) override;
    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;

protected:
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetScrollInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetPosition(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetScrollInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);

private:
    bool IsDragged() const;
    void RepaintNow();
    void SetHotPart(int part);

    DECLARE_MESSAGE_MAP()
};
