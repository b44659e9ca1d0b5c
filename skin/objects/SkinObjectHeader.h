#pragma once

#include <windows.h>

#include "skin/objects/SkinObjectFrame.h"

// Column headers drawn from the skin's HEADER class: every item in display
// order with its image, text and sort mark, hot under the mouse and pressed
// while the button that went down on it is held.
class CXTPSkinObjectHeader : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectHeader();

    int GetHotItem() const { return m_hotItem; }
    bool IsPressed() const { return m_pressed; }
    // The state an item is drawn in: 1 normal, 2 hot, 3 pressed.
    int GetItemState(int item) const;

    void DrawClient(HDC dc, const RECT& client) override;
    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;

protected:
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);

private:
    int ItemAt(POINT point, UINT* flags) const;
    void SetHotItem(int item);
    void DrawItem(HDC dc, int item, const RECT& rect, int state);
    void DrawItemContent(HDC dc, int item, RECT rect, int state);

    int m_hotItem = -1;
    bool m_pressed = false;

    DECLARE_MESSAGE_MAP()
};
