#pragma once

#include <windows.h>

#include "skin/objects/SkinObjectFrame.h"

// Controls of the window manager's own (edits, list boxes) and, through the
// common-controls family below, the common controls: older common-controls
// libraries move these controls' scroll bars without the scroll functions
// that the skin hears of, so their bars are compared with a cache after every
// message that can scroll and redrawn when they moved.
class CXTPSkinObjectUser32Control : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectUser32Control();

    // True when the bars are compared at all on this system.
    virtual bool RefreshesScrollBars() const;
    void RefreshScrollBars();
    bool PreviewMessage(UINT message, WPARAM& wParam, LPARAM& lParam, LRESULT& result) override;

private:
    struct BarCache {
        int minimum = 0;
        int maximum = 0;
        int position = 0;
    };
    BarCache m_cache[2];
};

// The common controls' family: their bars need the refresh only on Windows 9x.
class CXTPSkinObjectComCtl32Control : public CXTPSkinObjectUser32Control {
public:
    bool RefreshesScrollBars() const override;
};
