#pragma once

#include <windows.h>

#include <vector>

#include "skin/CaptionButton.h"
#include "skin/SkinScrollBarInfo.h"

class CXTPSkinManagerClass;
class SkinManagerServices;

// What the frame drawing and the scroll-bar layout and tracking ask of the
// skin object whose window they draw and drive: a window's frame object, or a
// scroll-bar control's object (whose one bar is SB_CTL).
class SkinFrameServices {
public:
    virtual ~SkinFrameServices() = default;

    virtual HWND GetFrameWindow() const = 0;
    // The style and extended style as the frame sees them (they may differ
    // from the window's while a size refresh runs).
    virtual DWORD GetFrameStyle() const = 0;
    virtual DWORD GetFrameExStyle() const = 0;
    // Left, top (with the caption), right and bottom, as BorderWidthsOf
    // computed them for the window.
    virtual RECT GetFrameBorders() const = 0;
    // The caption is drawn active.
    virtual bool IsFrameActive() const = 0;
    // The theme class the window's own parts are drawn with ("WINDOW" for a
    // frame, a control's class for its object); none without a skin.
    virtual CXTPSkinManagerClass* GetFrameThemeClass() const = 0;

    // Close button first, in the order they stand right to left.
    virtual std::vector<CCaptionButton>& GetCaptionButtons() = 0;
    // None when no button is hot or pressed.
    virtual const CCaptionButton* GetHotCaptionButton() const = 0;
    virtual const CCaptionButton* GetPressedCaptionButton() const = 0;

    // SB_HORZ or SB_VERT for a window's own bars (each with its visible flag);
    // SB_CTL for the control's bar.
    virtual SkinScrollBarInfo& GetScrollBarInfo(int bar) = 0;
    // The tracking in progress, or none. Tracking sets it when it starts and
    // clears it when it ends; the record belongs to the tracking.
    virtual SkinScrollBarTracking* GetScrollBarTracking() const = 0;
    virtual void SetScrollBarTracking(SkinScrollBarTracking* tracking) = 0;

    // The brush the client area behind the bars is painted with.
    virtual HBRUSH ClientBackgroundBrush(HDC dc) = 0;
    // Draw one bar again now (RedrawSkinScrollBar does what is needed).
    virtual void RedrawScrollBar(SkinScrollBarInfo& scrollBar) = 0;
    // Paint the whole non-client area again now.
    virtual void RedrawFrame() = 0;

    // The manager of the skin: schema, metrics and theme classes.
    virtual SkinManagerServices* GetSkinManager() const = 0;
};
