/*
 * Picks the control-colour message for skinned edits and paints their border, leaving the strip an
 * attached up-down control overlaps to that control. List boxes only set their theme class and
 * colour message.
 */
#include "skin/objects/SkinObjectEdit.h"

#include "framework/DeviceContext.h"

namespace {

// An up-down control attached to an edit overlaps the edit's border by this
// much; that strip is the up-down's to draw.
constexpr int AttachedSpinOverlap = 2;

} // namespace

CXTPSkinObjectEdit::CXTPSkinObjectEdit() {
    m_themeClassName = L"EDIT";
    m_ctlColorMessage = WM_CTLCOLOREDIT;
}

UINT CXTPSkinObjectEdit::GetCtlColorMessage() const {
    const DWORD style = GetFrameStyle();
    // A disabled or read-only edit asks its parent with WM_CTLCOLORSTATIC, so it gets the static
    // background.
    if ((style & WS_DISABLED) || (style & ES_READONLY))
        return WM_CTLCOLORSTATIC;
    return WM_CTLCOLOREDIT;
}

void CXTPSkinObjectEdit::PaintNonClient(HDC dc) {
    HWND next = GetWindow(m_hWnd, GW_HWNDNEXT);
    RECT own{};
    RECT other{};
    RECT overlap{};
    if (next && IsWindowVisible(next) && GetWindowRect(m_hWnd, &own) &&
        GetWindowRect(next, &other) && IntersectRect(&overlap, &own, &other) &&
        overlap.right - overlap.left == AttachedSpinOverlap) {
        SavedDCState saved(dc);
        // Both rectangles are in screen coordinates; subtracting the edit's origin gives window-DC
        // coordinates for the clip.
        OffsetRect(&overlap, -own.left, -own.top);
        ExcludeClipRect(dc, overlap.left, overlap.top, overlap.right, overlap.bottom);
        CXTPSkinObjectUser32Control::PaintNonClient(dc);
        return;
    }
    CXTPSkinObjectUser32Control::PaintNonClient(dc);
}

CXTPSkinObjectListBox::CXTPSkinObjectListBox() {
    m_themeClassName = L"LISTBOX";
    m_ctlColorMessage = WM_CTLCOLORLISTBOX;
}
