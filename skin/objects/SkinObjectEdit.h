#pragma once

#include <windows.h>

#include "skin/objects/SkinObjectUser32Control.h"

// Edits: their border is the skin's, and their colours come from the parent
// as for a static control while they are read-only or disabled.
class CXTPSkinObjectEdit : public CXTPSkinObjectUser32Control {
public:
    CXTPSkinObjectEdit();

    UINT GetCtlColorMessage() const override;
    void PaintNonClient(HDC dc) override;
};

// List boxes, and the drop-down lists of combo boxes.
class CXTPSkinObjectListBox : public CXTPSkinObjectUser32Control {
public:
    CXTPSkinObjectListBox();
};
