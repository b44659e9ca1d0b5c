#pragma once

#include <windows.h>

#include <commctrl.h>

#include "skin/objects/SkinObjectFrame.h"

// Tab parts of the skin's TAB class, and the BUTTON part of button-like tabs.
enum SkinTabPart : int {
    TabPartItem = 5,
    TabPartFirstItem = 6,
    TabPartLastItem = 7,
    TabPartPane = 9,
    TabPartButton = 1,
};

// Tab controls drawn from the skin's TAB class: the pane beyond the tab rows,
// every item with its image and text, the selected one last and larger, and
// the item under the mouse hot.
class CXTPSkinObjectTab : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectTab();

    int GetHotItem() const { return m_hotItem; }
    // The item at a client point by the items' rectangles; -1 for none.
    int ItemAt(POINT point) const;
    // The part an item is drawn with: the TAB part, or the BUTTON part with
    // TCS_BUTTONS.
    int GetItemPart(int item) const;
    // 3 selected, 2 hot, 1 normal; with TCS_BUTTONS 3 selected, else 1.
    int GetItemState(int item) const;
    // Where the item is drawn: the selected one grows by 2 pixels unless the
    // tabs are buttons.
    RECT GetItemDrawRect(int item) const;
    // The pane beyond the tab rows; empty with TCS_BUTTONS.
    RECT GetPaneRect() const;

    void DrawClient(HDC dc, const RECT& client) override;
    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;

protected:
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

private:
    bool HasButtons() const { return (GetFrameStyle() & TCS_BUTTONS) != 0; }
    int ItemCount() const;
    int SelectedItem() const;
    RECT ItemRect(int item) const;
    // Where the item's image and text go.
    RECT ContentRect(int item) const;
    // The client area the items cover, the selected one's growth included.
    RECT TabArea() const;
    void DrawBackground(HDC dc, const RECT& client);
    void DrawItem(HDC dc, int item);
    void DrawItemContent(HDC dc, int item, RECT rect);
    void SetHotItem(int item);

    int m_hotItem = -1;

    DECLARE_MESSAGE_MAP()
};
