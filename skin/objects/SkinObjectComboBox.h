#pragma once

#include <windows.h>

#include "skin/objects/SkinObjectFrame.h"

// Combo boxes: the platform draws the content, the skin the border and the
// drop-down button over it.
class CXTPSkinObjectComboBox : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectComboBox();

    UINT GetCtlColorMessage() const override;
    bool IsHot() const { return m_hot; }
    // The drop-down button's state: 1 normal, 2 hot, 3 dropped and pressed,
    // 4 disabled.
    int GetThemeState() const;
    RECT GetButtonRect() const;

    void DrawClient(HDC dc, const RECT& client) override;
    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;

protected:
    // Whether the control's drop-down list is open.
    virtual bool IsDroppedDown() const;
    virtual bool IsSimple() const { return (GetFrameStyle() & 3) == CBS_SIMPLE; }

    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnInvalidatingChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);

private:
    void DrawDropDownFrame(HDC dc, const RECT& client, HBRUSH brush);
    void DrawSimpleFrame(HDC dc, const RECT& client);
    void SetHot(bool hot);

    bool m_hot = false;

    DECLARE_MESSAGE_MAP()
};
