#pragma once

#include <windows.h>

#include <commctrl.h>

#include "skin/objects/SkinObjectComboBox.h"

// Date pickers: drawn as a drop-down combo box, with the skin's check box
// over the platform's where the picker may hold no date (DTS_SHOWNONE).
class CXTPSkinObjectDateTime : public CXTPSkinObjectComboBox {
public:
    CXTPSkinObjectDateTime() = default;

    bool HasCheckBox() const { return (GetFrameStyle() & DTS_SHOWNONE) != 0; }
    // The BUTTON check-box state: 1 or 4 (disabled) without a date, 5 or 8
    // with one.
    int GetCheckBoxState() const;
    RECT GetCheckBoxRect() const;

    void DrawClient(HDC dc, const RECT& client) override;

protected:
    bool IsDroppedDown() const override;
    // DTS_UPDOWN shares its bit with CBS_SIMPLE; a picker always has the
    // drop-down frame.
    bool IsSimple() const override { return false; }
};
