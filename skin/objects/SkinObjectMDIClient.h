#pragma once

#include <windows.h>

#include <vector>

#include "skin/objects/SkinObjectFrame.h"

// The MDI client of an MDI frame: keeps its scroll bars skinned as the
// platform changes them, keeps a maximised skinned child's borders outside
// its area, and lets the platform arrange the children by its own frame
// sizes before the skin's are taken again.
class CXTPSkinObjectMDIClient : public CXTPSkinObjectFrame {
public:
    CXTPSkinObjectMDIClient();

    // The parent frame's object that this client is linked to, or none.
    CXTPSkinObjectFrame* GetParentFrameObject() const { return m_parentFrame; }

    void OnAttached(const CREATESTRUCTW* creation, bool beingCreated) override;
    void OnDetached(bool windowDestroyed) override;
    bool WantsDefProcMessage(UINT message) override;

protected:
    LRESULT OnHorizontalScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnVerticalScroll(WPARAM wParam, LPARAM lParam);
    // The scroll ranges were recalculated, or the client's frame activated.
    LRESULT OnScrollBarsChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnArrange(WPARAM wParam, LPARAM lParam);

private:
    LRESULT DefaultThenRedrawScrollBars(bool horizontal, bool vertical);
    std::vector<CXTPSkinObjectFrame*> SkinnedChildren() const;

    // Holds a reference, so that the link can be undone whatever order the
    // two windows go in.
    CXTPSkinObjectFrame* m_parentFrame = nullptr;
    bool m_arranging = false;

    DECLARE_MESSAGE_MAP()
};
