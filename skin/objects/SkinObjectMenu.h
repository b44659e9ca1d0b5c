#pragma once

#include <windows.h>

#include "skin/objects/SkinObjectFrame.h"

// Popup menu windows: a flat border in the skin's shadow and menu colours
// around a client area that the platform draws its items into over the
// skin's menu colour; a system menu is moved by the skin's frame offset.
class CXTPSkinObjectMenu : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectMenu();

    void PaintNonClient(HDC dc) override;
    void DrawClient(HDC dc, const RECT& client) override;

protected:
    LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectionKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);

private:
    // The platform redraws the items one by one as the selection moves; with
    // redraw off they are drawn once, over the skin's background.
    LRESULT DefaultWithoutRedraw();

    DECLARE_MESSAGE_MAP()
};
