#pragma once

#include <windows.h>

#include "skin/objects/SkinObjectUser32Control.h"

// List views take the skin's window and text colours; their header is an
// object of its own.
class CXTPSkinObjectListView : public CXTPSkinObjectComCtl32Control {
public:
    CXTPSkinObjectListView();

    void OnAttached(const CREATESTRUCTW* creation, bool beingCreated) override;
    void NotifySkinChanged(bool wasEnabled, bool isEnabled) override;

protected:
    LRESULT OnListCreate(WPARAM wParam, LPARAM lParam);

private:
    void ApplyColors(bool skinned);

    DECLARE_MESSAGE_MAP()
};
