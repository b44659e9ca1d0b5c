/*
 * Paints a tab control from the skin's TAB class while the control keeps its own items, selection
 * and layout, which the drawing reads back through tab messages. DrawClient fills the background
 * and pane, then draws each item whose rectangle meets the update area, with the selected one
 * drawn last. Each item gets its background part and state, then its image and text as read by
 * ReadItem. Mouse moves set m_hotItem through ItemAt and invalidate the tab area, and a skin
 * change clears it.
 */
#include "skin/objects/SkinObjectTab.h"

#include <string>

#include "framework/DeviceContext.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/objects/ControlText.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectTab, CXTPSkinObjectFrame)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

namespace {

// Theme states passed to the TAB and BUTTON parts; GetItemState picks among them.
constexpr int StateNormal = 1;
constexpr int StateHot = 2;
constexpr int StateSelected = 3;
// How far the selected tab is inflated on each side, both in GetItemDrawRect and in TabArea, so
// that invalidation also covers the grown tab.
constexpr int SelectedGrowth = 2;
// Space between an item's edge and its image, and between image and text.
constexpr int ImageMargin = 6;
constexpr int ImageGap = 3;
// Item text is cut to one character less than this, since the buffer also holds the terminator.
constexpr int TextBufferLength = 260;

struct TabItem {
    int image = -1;
    std::wstring text;
};

// Reads an item's image index and text with the message form that matches the window's character
// set, and widens ANSI text with the thread's code page. The zeroed buffers give empty text if the
// query fills nothing.
TabItem ReadItem(HWND tab, int index) {
    if (IsWindowUnicode(tab)) {
        wchar_t text[TextBufferLength] = {};
        TCITEMW query{};
        query.mask = TCIF_TEXT | TCIF_IMAGE;
        query.pszText = text;
        query.cchTextMax = TextBufferLength;
        SendMessageW(tab, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&query));
        return {query.iImage, text};
    }
    char text[TextBufferLength] = {};
    TCITEMA query{};
    query.mask = TCIF_TEXT | TCIF_IMAGE;
    query.pszText = text;
    query.cchTextMax = TextBufferLength;
    SendMessageW(tab, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&query));
    return {query.iImage, WideFromThreadCodePage(text)};
}

} // namespace

CXTPSkinObjectTab::CXTPSkinObjectTab() {
    m_themeClassName = L"TAB";
    m_ctlColorMessage = WM_CTLCOLORDLG;
}

int CXTPSkinObjectTab::ItemCount() const {
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT));
}

int CXTPSkinObjectTab::SelectedItem() const {
    return static_cast<int>(SendMessage(TCM_GETCURSEL));
}

RECT CXTPSkinObjectTab::ItemRect(int item) const {
    RECT rect{};
    SendMessage(TCM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// Tests items in index order and answers the first whose rectangle holds the point, so a point
// between items or beyond them gives -1.
int CXTPSkinObjectTab::ItemAt(POINT point) const {
    const int count = ItemCount();
    for (int item = 0; item < count; ++item) {
        const RECT rect = ItemRect(item);
        if (PtInRect(&rect, point))
            return item;
    }
    return -1;
}

// Order matters: item 0 always takes the first-item part, even when selected or the only item, and
// the last item takes the last-item part only while it is not selected.
int CXTPSkinObjectTab::GetItemPart(int item) const {
    if (HasButtons())
        return TabPartButton;
    if (item == 0)
        return TabPartFirstItem;
    if (item == ItemCount() - 1 && item != SelectedItem())
        return TabPartLastItem;
    return TabPartItem;
}

int CXTPSkinObjectTab::GetItemState(int item) const {
    if (item == SelectedItem())
        return StateSelected;
    if (HasButtons())
        return StateNormal;
    return item == m_hotItem ? StateHot : StateNormal;
}

RECT CXTPSkinObjectTab::GetItemDrawRect(int item) const {
    RECT rect = ItemRect(item);
    if (!HasButtons() && item == SelectedItem())
        InflateRect(&rect, SelectedGrowth, SelectedGrowth);
    return rect;
}

// With tabs on top, the pane starts below all rows at the first item's height times the row count
// plus one edge: 20-pixel items in 2 rows with a 2-pixel edge give a top of 42. Bottom and side
// tabs instead cut the pane at the selected item's inner edge, or item 0's when none is selected.
RECT CXTPSkinObjectTab::GetPaneRect() const {
    if (HasButtons())
        return {};
    RECT pane = GetClientRect();
    const int count = ItemCount();
    // Without items the pane is the whole client area.
    if (count == 0)
        return pane;
    const DWORD style = GetFrameStyle();
    if (!(style & (TCS_VERTICAL | TCS_BOTTOM))) {
        const RECT first = ItemRect(0);
        const int rows = static_cast<int>(SendMessage(TCM_GETROWCOUNT));
        pane.top =
            (first.bottom - first.top) * rows + m_manager->GetMetrics()->GetSystemMetric(SM_CYEDGE);
        return pane;
    }
    const int selected = SelectedItem();
    const RECT edge = ItemRect(selected >= 0 ? selected : 0);
    if (!(style & TCS_VERTICAL))
        pane.bottom = edge.top;
    else if (style & TCS_RIGHT)
        pane.right = edge.left;
    else
        pane.left = edge.right;
    return pane;
}

// Starts from an empty rectangle, which UnionRect ignores, so the result is exactly the union of
// the grown items; with no items, or only empty ones, the whole client area is used instead.
RECT CXTPSkinObjectTab::TabArea() const {
    RECT area{};
    const int count = ItemCount();
    for (int item = 0; item < count; ++item) {
        RECT rect = ItemRect(item);
        InflateRect(&rect, SelectedGrowth, SelectedGrowth);
        UnionRect(&area, &area, &rect);
    }
    return IsRectEmpty(&area) ? GetClientRect() : area;
}

// The parent's static-control background goes under everything, then the pane part; with buttons
// the pane is empty, so only the background shows.
void CXTPSkinObjectTab::DrawBackground(HDC dc, const RECT& client) {
    ClientBackgroundBrush(dc, client, WM_CTLCOLORSTATIC);
    const RECT pane = GetPaneRect();
    if (IsRectEmpty(&pane))
        return;
    if (CXTPSkinManagerClass* tabClass = GetFrameThemeClass())
        tabClass->DrawThemeBackground(dc, TabPartPane, 0, pane);
}

// The image sits ImageMargin from the item's left, centred vertically, and the text rectangle
// starts after it: a 16-pixel image in an item whose left is 100 moves the text's left to 125. An
// image index outside the list's range draws nothing and leaves the text rectangle whole.
void CXTPSkinObjectTab::DrawItemContent(HDC dc, int index, RECT rect) {
    const TabItem item = ReadItem(m_hWnd, index);
    auto images = reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST));
    if (images && item.image >= 0 && item.image < ImageList_GetImageCount(images)) {
        int imageWidth = 0;
        int imageHeight = 0;
        ImageList_GetIconSize(images, &imageWidth, &imageHeight);
        ImageList_Draw(images, item.image, dc, rect.left + ImageMargin,
                       (rect.top + rect.bottom - imageHeight) / 2, ILD_TRANSPARENT);
        rect.left += ImageMargin + imageWidth + ImageGap;
    }
    DWORD flags = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
    // Accelerator underlines are hidden while the window's UI state hides them.
    if (SendMessage(WM_QUERYUISTATE) & UISF_HIDEACCEL)
        flags |= DT_HIDEPREFIX;
    SetTextColor(dc, m_manager->GetMetrics()->GetColor(COLOR_BTNTEXT));
    if (CXTPSkinManagerClass* tabClass = GetFrameThemeClass()) {
        // The TAB class has no text of its own for button-like tabs: theirs
        // is that of a plain item.
        const int part = HasButtons() ? TabPartItem : GetItemPart(index);
        tabClass->DrawThemeText(dc, part, GetItemState(index), item.text.c_str(), flags, rect);
    }
}

RECT CXTPSkinObjectTab::ContentRect(int item) const {
    RECT rect = ItemRect(item);
    const DWORD style = GetFrameStyle();
    if (HasButtons() || (style & TCS_VERTICAL))
        return rect;
    // As the platform's tabs have it, the content sits a pixel toward the
    // outer edge, the selected item's a pixel more.
    const int lift = item == SelectedItem() ? 2 : 1;
    OffsetRect(&rect, 0, (style & TCS_BOTTOM) ? lift : -lift);
    return rect;
}

// Button-like tabs take their background from the BUTTON class, with the button part and state;
// their content still comes from the TAB class in DrawItemContent. When the class is missing, no
// background is drawn behind the item, but its image still is.
void CXTPSkinObjectTab::DrawItem(HDC dc, int item) {
    CXTPSkinManagerClass* partClass =
        HasButtons() ? m_manager->FindThemeClass(L"BUTTON") : GetFrameThemeClass();
    if (partClass)
        partClass->DrawThemeBackground(dc, GetItemPart(item), GetItemState(item),
                                       GetItemDrawRect(item));
    DrawItemContent(dc, item, ContentRect(item));
}

void CXTPSkinObjectTab::DrawClient(HDC dc, const RECT& client) {
    DrawBackground(dc, client);
    SavedDCState saved(dc);
    if (HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const int selected = SelectedItem();
    const int count = ItemCount();
    for (int item = 0; item < count; ++item) {
        RECT rect = ItemRect(item);
        // IntersectRect overwrites rect, which is used only for this test; DrawItem reads the
        // item's rectangles again.
        if (item != selected && IntersectRect(&rect, &rect, &client))
            DrawItem(dc, item);
    }
    // The selected item overlaps its neighbours and the pane.
    if (selected >= 0 && selected < count)
        DrawItem(dc, selected);
}

LRESULT CXTPSkinObjectTab::OnPaint(WPARAM, LPARAM lParam) {
    return PaintClientBuffered(lParam);
}

// Draws the background itself under the skin lock and answers TRUE, so the control's own erase
// does not run.
LRESULT CXTPSkinObjectTab::OnEraseBackground(WPARAM wParam, LPARAM) {
    auto lock = m_manager->LockSkin();
    DrawBackground(reinterpret_cast<HDC>(wParam), GetClientRect());
    return TRUE;
}

// Only a change of hot item invalidates. The whole tab area is passed, which holds both the old
// and the new hot item.
void CXTPSkinObjectTab::SetHotItem(int item) {
    if (item == m_hotItem)
        return;
    const bool wasHot = m_hotItem >= 0;
    m_hotItem = item;
    const RECT area = TabArea();
    InvalidateHotState(wasHot, item >= 0, &area);
}

LRESULT CXTPSkinObjectTab::OnMouseMove(WPARAM, LPARAM lParam) {
    // Coordinates are sign-extended through short, so points left of or above the client area stay
    // negative and miss every item.
    SetHotItem(ItemAt({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}));
    return Default();
}

LRESULT CXTPSkinObjectTab::OnMouseLeave(WPARAM, LPARAM) {
    SetHotItem(-1);
    return Default();
}

// Clears the hot item without invalidating, before the base class handles the change.
void CXTPSkinObjectTab::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    m_hotItem = -1;
    CXTPSkinObjectFrame::NotifySkinChanged(wasEnabled, isEnabled);
}
