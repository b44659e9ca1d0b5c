/*
 * Paints a header control's client from the skin and tracks which item is hot or pressed.
 * DrawClient fills the background, walks the items in display order through HDM_ORDERTOINDEX and
 * HDM_GETITEMRECT, draws each item's themed background and then its image, sort mark and text, and
 * fills the strip right of the last item with the background part. Mouse handlers keep m_hotItem
 * and m_pressed, which GetItemState turns into the drawing state, and invalidate the control when
 * they change. Item data is read back from the control on every paint.
 */
#include "skin/objects/SkinObjectHeader.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "framework/DeviceContext.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/objects/ControlText.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectHeader, CXTPSkinObjectFrame)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
END_MESSAGE_MAP()

namespace {

constexpr int PartItem = 1;
constexpr int PartBackground = 0;
constexpr int StatePressed = 3;
// Versions of the common controls that draw a filter bar under the items.
constexpr DWORD FilterBarComCtlVersion = 0x5004F;
// Item text is read into buffers of this many characters, terminator included, so longer text is
// cut off.
constexpr int TextBufferLength = 260;

// One item's format flags, image index, application data and text, always held in wide characters.
struct HeaderItem {
    int format = 0;
    int image = -1;
    LPARAM data = 0;
    std::wstring text;
};

// Queries through HDM_GETITEMW or HDM_GETITEMA depending on whether the header is a Unicode
// window, converting ANSI text with WideFromThreadCodePage; the zeroed buffer gives empty text if
// the query fills nothing in.
HeaderItem ReadItem(HWND header, int index) {
    HeaderItem item;
    if (IsWindowUnicode(header)) {
        wchar_t text[TextBufferLength] = {};
        HDITEMW query{};
        query.mask = HDI_FORMAT | HDI_TEXT | HDI_IMAGE | HDI_LPARAM;
        query.pszText = text;
        query.cchTextMax = TextBufferLength;
        SendMessageW(header, HDM_GETITEMW, index, reinterpret_cast<LPARAM>(&query));
        item = {query.fmt, query.iImage, query.lParam, text};
        return item;
    }
    char text[TextBufferLength] = {};
    HDITEMA query{};
    query.mask = HDI_FORMAT | HDI_TEXT | HDI_IMAGE | HDI_LPARAM;
    query.pszText = text;
    query.cchTextMax = TextBufferLength;
    SendMessageW(header, HDM_GETITEMA, index, reinterpret_cast<LPARAM>(&query));
    item = {query.fmt, query.iImage, query.lParam, WideFromThreadCodePage(text)};
    return item;
}

// Draws a triangle 8 pixels wide and 4 high starting at x, centred vertically on rect and pointing
// up or down, filled and outlined in color. The selection wrappers are declared after the handles,
// so they go out of scope before them.
void DrawSortMark(HDC dc, int x, const RECT& rect, bool up, COLORREF color) {
    const int middle = (rect.top + rect.bottom) / 2;
    const POINT upward[] = {{x, middle + 2}, {x + 8, middle + 2}, {x + 4, middle - 2}};
    const POINT downward[] = {{x, middle - 2}, {x + 8, middle - 2}, {x + 4, middle + 2}};
    BrushHandle brush(CreateSolidBrush(color));
    PenHandle pen(CreatePen(PS_SOLID, 1, color));
    SelectedObject selectedBrush(dc, brush.Get());
    SelectedObject selectedPen(dc, pen.Get());
    Polygon(dc, up ? upward : downward, 3);
}

} // namespace

CXTPSkinObjectHeader::CXTPSkinObjectHeader() {
    m_themeClassName = L"HEADER";
    m_ctlColorMessage = WM_CTLCOLORLISTBOX;
}

// Hit-tests a client point through HDM_HITTEST, which returns -1 when no item is under it; the hit
// flags are copied out only when flags is non-null.
int CXTPSkinObjectHeader::ItemAt(POINT point, UINT* flags) const {
    HDHITTESTINFO hit{};
    hit.pt = point;
    const int item = static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (flags)
        *flags = hit.flags;
    return item;
}

// Only the hot item can be hot or pressed: with m_pressed set it is pressed (3), otherwise hot
// (2), and every other item is normal (1).
int CXTPSkinObjectHeader::GetItemState(int item) const {
    if (item != m_hotItem)
        return 1;
    return m_pressed ? StatePressed : 2;
}

// rect is taken by value because a pressed item shifts its content one pixel right and down.
void CXTPSkinObjectHeader::DrawItemContent(HDC dc, int index, RECT rect, int state) {
    const HeaderItem item = ReadItem(m_hWnd, index);
    // Owner-drawn items are offered to the parent as WM_DRAWITEM; a nonzero reply means the parent
    // drew the item, otherwise the skin draws it below.
    if (item.format & HDF_OWNERDRAW) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_HEADER;
        draw.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state == StatePressed ? ODS_SELECTED : 0;
        draw.hwndItem = m_hWnd;
        draw.hDC = dc;
        draw.rcItem = rect;
        draw.itemData = static_cast<ULONG_PTR>(item.data);
        if (::SendMessageW(GetParent(m_hWnd), WM_DRAWITEM, draw.CtlID,
                           reinterpret_cast<LPARAM>(&draw)))
            return;
    }
    if (state == StatePressed)
        OffsetRect(&rect, 1, 1);
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    SIZE textSize{};
    GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &textSize);
    // Text keeps 9 pixels on its alignment side and 6 on the other, 6 on both when centred; a
    // left-aligned item spanning 0 to 100 gets text from 9 to 94.
    RECT textRect{rect.left + 9, rect.top, rect.right - 6, rect.bottom};
    if (item.format & HDF_RIGHT)
        textRect = {rect.left + 6, rect.top, rect.right - 9, rect.bottom};
    else if (item.format & HDF_CENTER)
        textRect = {rect.left + 6, rect.top, rect.right - 6, rect.bottom};
    auto images = reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST));
    const bool hasImage = (item.format & HDF_IMAGE) && images && item.image >= 0 &&
                          item.image < ImageList_GetImageCount(images);
    if (hasImage) {
        // A zero bitmap margin from the control falls back to three edge widths.
        int margin = static_cast<int>(SendMessage(HDM_GETBITMAPMARGIN));
        if (margin == 0)
            margin = 3 * metrics->GetSystemMetric(SM_CXEDGE);
        int imageWidth = 0;
        int imageHeight = 0;
        ImageList_GetIconSize(images, &imageWidth, &imageHeight);
        int x = rect.left + margin;
        // An image on the right follows the text at left + text width + two margins + 9, kept
        // within imageWidth + 3 of the right edge and at least 6 from the left, and the text stops
        // at the image; with left 0, right 200, text 50, margin 6 and a 16-pixel image, x is 71.
        if (item.format & HDF_BITMAP_ON_RIGHT) {
            x = std::max(std::min(static_cast<int>(rect.left + textSize.cx + 2 * margin + 9),
                                  static_cast<int>(rect.right - imageWidth - 3)),
                         static_cast<int>(rect.left + 6));
            textRect.right = std::min(textRect.right, static_cast<LONG>(x));
        } else {
            // An image on the left pushes the text start past the image plus one margin.
            textRect.left = std::max(textRect.left, static_cast<LONG>(x + imageWidth + margin));
        }
        ImageList_Draw(images, item.image, dc, x, (rect.top + rect.bottom - imageHeight) / 2,
                       ILD_TRANSPARENT);
    } else if (item.format & (HDF_SORTUP | HDF_SORTDOWN)) {
        // Without an image a sort mark follows the text the same way, six edge widths past it, and
        // stays at least 12 pixels from the right edge so the 8-pixel mark fits.
        const int x = std::max(
            std::min(static_cast<int>(rect.left + textSize.cx +
                                      6 * metrics->GetSystemMetric(SM_CXEDGE) + 9),
                     static_cast<int>(rect.right - 12)),
            static_cast<int>(rect.left + 6));
        DrawSortMark(dc, x, rect, (item.format & HDF_SORTUP) != 0,
                     metrics->GetColor(COLOR_BTNSHADOW));
        textRect.right = std::min(textRect.right, static_cast<LONG>(x));
    }
    // Single line, vertically centred and ending in an ellipsis when cut; ampersands are drawn
    // literally.
    UINT flags = DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER | DT_NOPREFIX;
    if (item.format & HDF_RIGHT)
        flags |= DT_RIGHT;
    else if (item.format & HDF_CENTER)
        flags |= DT_CENTER;
    DrawTextW(dc, item.text.c_str(), -1, &textRect, flags);
}

// The item background comes from the skin's HEADER class when one exists; the content is drawn
// either way.
void CXTPSkinObjectHeader::DrawItem(HDC dc, int item, const RECT& rect, int state) {
    if (CXTPSkinManagerClass* headerClass = GetFrameThemeClass())
        headerClass->DrawThemeBackground(dc, PartItem, state, rect);
    DrawItemContent(dc, item, rect, state);
}

void CXTPSkinObjectHeader::DrawClient(HDC dc, const RECT& client) {
    FillRect(dc, &client, m_manager->GetMetrics()->GetBrush(COLOR_3DFACE));
    // The filter bar is handled only for common-controls versions above the constant: the control
    // paints it first into the buffer, and items are limited to the top half, so a 41-pixel client
    // gives items a band 20 pixels high.
    const bool filterBar =
        (GetFrameStyle() & HDS_FILTERBAR) && m_manager->GetComCtlVersion() > FilterBarComCtlVersion;
    RECT items = client;
    if (filterBar) {
        // The filter bar is the control's own drawing.
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        items.bottom = items.top + (client.bottom - client.top - 1) / 2;
    }
    SavedDCState saved(dc);
    if (HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        SelectObject(dc, font);
    SetTextColor(dc, m_manager->GetMetrics()->GetColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    const int count = static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
    // lastRight tracks the rightmost item edge, including items skipped for lying outside the
    // client, so only the area past every item is filled with the background part.
    LONG lastRight = client.left;
    for (int order = 0; order < count; ++order) {
        const int item = static_cast<int>(SendMessage(HDM_ORDERTOINDEX, order));
        RECT rect{};
        SendMessage(HDM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
        // Item rectangles are cut to the item band so they never draw over the filter bar.
        rect.bottom = std::min(rect.bottom, items.bottom);
        lastRight = std::max(lastRight, rect.right);
        if (rect.right <= client.left || rect.left >= client.right)
            continue;
        DrawItem(dc, item, rect, GetItemState(item));
    }
    RECT rest{lastRight, items.top, client.right, items.bottom};
    if (rest.right > rest.left)
        if (CXTPSkinManagerClass* headerClass = GetFrameThemeClass())
            headerClass->DrawThemeBackground(dc, PartBackground, 0, rest);
}

LRESULT CXTPSkinObjectHeader::OnPaint(WPARAM, LPARAM lParam) {
    return PaintClientBuffered(lParam);
}

// Setting the same item does nothing; any change repaints, and a change from no hot item to one
// starts WM_MOUSELEAVE tracking.
void CXTPSkinObjectHeader::SetHotItem(int item) {
    if (item == m_hotItem)
        return;
    const bool wasHot = m_hotItem >= 0;
    m_hotItem = item;
    InvalidateHotState(wasHot, item >= 0);
}

LRESULT CXTPSkinObjectHeader::OnMouseMove(WPARAM, LPARAM lParam) {
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // While pressed, the hot item stays on the item the button went down on even if the mouse
    // moves off it.
    if (!m_pressed)
        SetHotItem(ItemAt(point, nullptr));
    return Default();
}

LRESULT CXTPSkinObjectHeader::OnMouseLeave(WPARAM, LPARAM) {
    if (!m_pressed)
        SetHotItem(-1);
    return Default();
}

// The item is found before Default() runs, and only a hit on an item's body (HHT_ONHEADER) marks
// it hot and pressed, so dividers and empty space do not.
LRESULT CXTPSkinObjectHeader::OnLButtonDown(WPARAM, LPARAM lParam) {
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    UINT flags = 0;
    const int item = ItemAt(point, &flags);
    const LRESULT result = Default();
    if (item >= 0 && (flags & HHT_ONHEADER)) {
        m_hotItem = item;
        m_pressed = true;
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    return result;
}

// Release clears the pressed state wherever the mouse is; the hot item stays until the next move
// or leave.
LRESULT CXTPSkinObjectHeader::OnLButtonUp(WPARAM, LPARAM) {
    const LRESULT result = Default();
    if (m_pressed) {
        m_pressed = false;
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    return result;
}

// Hot and pressed state are cleared before the base class handles the skin change, so no item
// keeps a state from before it.
void CXTPSkinObjectHeader::NotifySkinChanged(bool wasEnabled, bool isEnabled) {
    m_hotItem = -1;
    m_pressed = false;
    CXTPSkinObjectFrame::NotifySkinChanged(wasEnabled, isEnabled);
}
