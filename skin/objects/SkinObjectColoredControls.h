#pragma once

#include <windows.h>

#include "skin/objects/SkinObjectFrame.h"
#include "skin/objects/SkinObjectUser32Control.h"

// Tree views draw themselves in the skin's window, text and line colours.
class CXTPSkinObjectTreeView : public CXTPSkinObjectComCtl32Control {
public:
    CXTPSkinObjectTreeView();

    void OnAttached(const CREATESTRUCTW* creation, bool beingCreated) override;
    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;

protected:
    LRESULT OnTreeCreate(WPARAM wParam, LPARAM lParam);

private:
    void ApplyColors(bool skinned);

    DECLARE_MESSAGE_MAP()
};

// Month calendars take the skin's window, caption and grey-text colours.
class CXTPSkinObjectMonthCal : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectMonthCal();

    void OnAttached(const CREATESTRUCTW* creation, bool beingCreated) override;
    void OnSkinRefresh() override;

protected:
    LRESULT OnCalendarCreate(WPARAM wParam, LPARAM lParam);

private:
    void ApplyColors();

    // Until its creation the calendar has nowhere to keep colours.
    bool m_calendarExists = false;

    DECLARE_MESSAGE_MAP()
};

// Status bars measure themselves again from the skin's fonts and sizes
// whenever the skin changes.
class CXTPSkinObjectStatusBar : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectStatusBar();

    void OnAttached(const CREATESTRUCTW* creation, bool beingCreated) override;
    void OnSkinRefresh() override;

protected:
    LRESULT OnStatusCreate(WPARAM wParam, LPARAM lParam);

private:
    bool m_statusExists = false;

    DECLARE_MESSAGE_MAP()
};
