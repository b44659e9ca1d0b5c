#pragma once

#include <windows.h>

#include <commctrl.h>

#include "skin/objects/SkinObjectFrame.h"

// The TOOLBAR parts a tool bar's buttons are drawn with.
enum SkinToolBarPart : int {
    ToolBarPartButton = 1,
    ToolBarPartSplitButton = 3,
    ToolBarPartSplitArrow = 4,
    ToolBarPartSeparator = 5,
};

// Tool bars: every visible button drawn from the skin's TOOLBAR class with
// its image and text over the parent's background; the control keeps its own
// layout, hot item and button states, which the drawing only reads.
class CXTPSkinObjectToolBar : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectToolBar();

    // The state a button at an index is drawn in: 4 disabled, 3 pressed,
    // 5 checked, 2 hot, else 1.
    int GetButtonState(const TBBUTTON& button, int index) const;
    // Whether a button is drawn as a face and a separate drop-down arrow.
    bool IsSplitDropDown(const TBBUTTON& button) const;
    // The width of the drop-down arrow at the right of a drop-down button.
    int GetArrowWidth() const;

    void DrawClient(HDC dc, const RECT& client) override;

protected:
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);

private:
    bool HasListLayout() const { return (GetFrameStyle() & TBSTYLE_LIST) != 0; }
    void DrawButton(HDC dc, const TBBUTTON& button, int index, const RECT& rect);
    void DrawContent(HDC dc, const TBBUTTON& button, int state, RECT rect);
    // Draws the image and answers the place left for the text.
    RECT DrawImage(HDC dc, const TBBUTTON& button, int state, const RECT& rect);
    void DrawLabel(HDC dc, const TBBUTTON& button, int state, const RECT& rect);
    void DrawArrowGlyph(HDC dc, const RECT& rect, int state);

    DECLARE_MESSAGE_MAP()
};
