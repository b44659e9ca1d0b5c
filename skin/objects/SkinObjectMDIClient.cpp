#include "skin/objects/SkinObjectMDIClient.h"

#include "skin/SkinFrameworkMessages.h"
#include "skin/SkinManager.h"

namespace {

// The MDI client's own message that recalculates its scroll ranges after a
// child moved; the platform's headers leave it out.
constexpr UINT MDIRecalculateScrollMessage = 0x003F;

constexpr UINT FrameRefreshDelay = 1000;

} // namespace

BEGIN_MESSAGE_MAP(CXTPSkinObjectMDIClient, CXTPSkinObjectFrame)
ON_MESSAGE(WM_HSCROLL, OnHorizontalScroll)
ON_MESSAGE(WM_VSCROLL, OnVerticalScroll)
ON_MESSAGE(MDIRecalculateScrollMessage, OnScrollBarsChange)
ON_MESSAGE(WM_NCACTIVATE, OnScrollBarsChange)
ON_MESSAGE(WM_SIZE, OnSize)
ON_MESSAGE(WM_MDITILE, OnArrange)
ON_MESSAGE(WM_MDICASCADE, OnArrange)
ON_MESSAGE(WM_MDIICONARRANGE, OnArrange)
END_MESSAGE_MAP()

CXTPSkinObjectMDIClient::CXTPSkinObjectMDIClient() {
    m_themeClassName = L"WINDOW";
    m_ctlColorMessage = WM_CTLCOLORDLG;
}

void CXTPSkinObjectMDIClient::OnAttached(const CREATESTRUCTW* creation, bool beingCreated) {
    CXTPSkinObjectFrame::OnAttached(creation, beingCreated);
    auto* parent = dynamic_cast<CXTPSkinObjectFrame*>(m_manager->FindSkinObject(GetParent(m_hWnd)));
    if (!parent)
        return;
    parent->InternalAddRef();
    parent->SetMDIClientObject(this);
    m_parentFrame = parent;
}

void CXTPSkinObjectMDIClient::OnDetached(bool windowDestroyed) {
    if (m_parentFrame) {
        if (m_parentFrame->GetMDIClientObject() == this)
            m_parentFrame->SetMDIClientObject(nullptr);
        m_parentFrame->InternalRelease();
        m_parentFrame = nullptr;
    }
    CXTPSkinObjectFrame::OnDetached(windowDestroyed);
}

// The platform's MDI client calls its default procedure inside the system,
// where no hook sees it: even when the application has subclassed the
// client, the skin must take its messages in the subclass procedure.
bool CXTPSkinObjectMDIClient::WantsDefProcMessage(UINT message) {
    return message == SkinFrameworkQueryStateMessage();
}

LRESULT CXTPSkinObjectMDIClient::DefaultThenRedrawScrollBars(bool horizontal, bool vertical) {
    const LRESULT result = Default();
    if (horizontal)
        RedrawScrollBar(SB_HORZ);
    if (vertical)
        RedrawScrollBar(SB_VERT);
    return result;
}

LRESULT CXTPSkinObjectMDIClient::OnHorizontalScroll(WPARAM, LPARAM) {
    return DefaultThenRedrawScrollBars(true, false);
}

LRESULT CXTPSkinObjectMDIClient::OnVerticalScroll(WPARAM, LPARAM) {
    return DefaultThenRedrawScrollBars(false, true);
}

LRESULT CXTPSkinObjectMDIClient::OnScrollBarsChange(WPARAM, LPARAM) {
    return DefaultThenRedrawScrollBars(true, true);
}

LRESULT CXTPSkinObjectMDIClient::OnSize(WPARAM, LPARAM) {
    BOOL maximised = FALSE;
    auto active = reinterpret_cast<HWND>(
        SendMessage(WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised)));
    auto* child = active && maximised && (m_manager->GetSkinOptions() & SkinOptionMetrics)
                      ? dynamic_cast<CXTPSkinObjectFrame*>(m_manager->FindSkinObject(active))
                      : nullptr;
    if (!child || child->IsPaused())
        return Default();
    child->FillMDIClient();
    return 0;
}

// The platform arranges the children by its own frame sizes; each child takes
// the skin's again when its frame refresh timer fires.
LRESULT CXTPSkinObjectMDIClient::OnArrange(WPARAM, LPARAM) {
    if (m_arranging)
        return Default();
    m_arranging = true;
    for (CXTPSkinObjectFrame* child : SkinnedChildren()) {
        child->CalculatePlatformFrameSize();
        ::SetTimer(child->GetFrameWindow(), FrameRefreshTimer, FrameRefreshDelay, nullptr);
    }
    Default();
    for (CXTPSkinObjectFrame* child : SkinnedChildren())
        child->RedrawFrame();
    m_arranging = false;
    return 0;
}

std::vector<CXTPSkinObjectFrame*> CXTPSkinObjectMDIClient::SkinnedChildren() const {
    std::vector<CXTPSkinObjectFrame*> children;
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (auto* frame = dynamic_cast<CXTPSkinObjectFrame*>(m_manager->FindSkinObject(child)))
            children.push_back(frame);
    return children;
}
