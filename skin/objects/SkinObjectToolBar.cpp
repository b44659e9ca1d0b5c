/*
 * Paints a tool bar's buttons from the skin's TOOLBAR class. DrawClient fills the background and
 * walks the control's buttons, skipping hidden ones and those outside the update area. DrawButton
 * chooses the state and the parts for plain, split and whole drop-down buttons. DrawContent then
 * places the image through DrawImage, whose answer is the rectangle that DrawLabel writes the text
 * into. Images come from the normal, hot or disabled lists, or are embossed from the normal list
 * when a disabled button has no disabled image.
 */
#include "skin/objects/SkinObjectToolBar.h"

#include <string>

#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/objects/ControlText.h"

BEGIN_MESSAGE_MAP(CXTPSkinObjectToolBar, CXTPSkinObjectFrame)
ON_MESSAGE(WM_PAINT, OnPaint)
ON_MESSAGE(WM_PRINTCLIENT, OnPaint)
END_MESSAGE_MAP()

namespace {

// States passed to the TOOLBAR parts, in the numbering that GetButtonState answers.
constexpr int StateNormal = 1;
constexpr int StateHot = 2;
constexpr int StatePressed = 3;
constexpr int StateDisabled = 4;
constexpr int StateChecked = 5;
// Keeps the destination where the monochrome source is white and paints the
// selected brush where it is black.
constexpr DWORD BrushThroughMask = 0x00B8074A;

// Asks first for the length with a null buffer, then fills a buffer one longer to hold the
// terminator and trims it off again; a length of zero or an error gives empty text. ANSI windows
// get the narrow message, and their text is widened with the thread's code page.
std::wstring ButtonText(HWND toolBar, int command) {
    const bool unicode = IsWindowUnicode(toolBar) != FALSE;
    const UINT message = unicode ? TB_GETBUTTONTEXTW : TB_GETBUTTONTEXTA;
    const LRESULT length = SendMessageW(toolBar, message, command, 0);
    if (length <= 0)
        return {};
    if (unicode) {
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(toolBar, message, command, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        return text;
    }
    std::string narrow(static_cast<size_t>(length) + 1, '\0');
    SendMessageW(toolBar, message, command, reinterpret_cast<LPARAM>(narrow.data()));
    return WideFromThreadCodePage(narrow.c_str());
}

// An image index counts only when it lies inside the list's image count; a null list has no
// images.
bool HasImage(HIMAGELIST list, int index) {
    return list && index >= 0 && index < ImageList_GetImageCount(list);
}

// The image's shape raised out of the face: its mask once in the highlight
// colour one pixel down and right, once in the shadow colour in place.
void DrawEmbossedImage(HDC dc, HIMAGELIST list, int index, POINT at,
                       const CXTPSkinManagerMetrics& metrics) {
    // Builds the shape in a one-bit bitmap, filled white and then overdrawn with the image's mask.
    // Nothing is drawn when the memory DC or the bitmap cannot be made.
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(list, &width, &height);
    MemoryDC maskDC(CreateCompatibleDC(dc));
    BitmapHandle mask(CreateBitmap(width, height, 1, 1, nullptr));
    if (!maskDC || !mask)
        return;
    SelectedObject selectedMask(maskDC.Get(), mask.Get());
    PatBlt(maskDC.Get(), 0, 0, width, height, WHITENESS);
    ImageList_Draw(list, index, maskDC.Get(), 0, 0, ILD_MASK);
    SavedDCState saved(dc);
    // A monochrome source turns its 0 bits into the text colour and its 1 bits into the background
    // colour, so black and white keep the mask as it is.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    const struct {
        int offset;
        int color;
    } layers[] = {{1, COLOR_3DHIGHLIGHT}, {0, COLOR_3DSHADOW}};
    // The highlight layer goes first and the shadow layer over it, so the highlight shows only
    // along the offset fringe at the bottom and right.
    for (const auto& layer : layers) {
        SelectedObject brush(dc, metrics.GetBrush(layer.color));
        BitBlt(dc, at.x + layer.offset, at.y + layer.offset, width, height, maskDC.Get(), 0, 0,
               BrushThroughMask);
    }
}

} // namespace

CXTPSkinObjectToolBar::CXTPSkinObjectToolBar() {
    m_themeClassName = L"TOOLBAR";
    m_ctlColorMessage = WM_CTLCOLORDLG;
}

// The checks run in order, so a disabled button never shows as pressed or hot, and a pressed
// button shows as pressed even while checked.
int CXTPSkinObjectToolBar::GetButtonState(const TBBUTTON& button, int index) const {
    if (!(button.fsState & TBSTATE_ENABLED))
        return StateDisabled;
    if (button.fsState & TBSTATE_PRESSED)
        return StatePressed;
    if (button.fsState & TBSTATE_CHECKED)
        return StateChecked;
    if (SendMessage(TB_GETHOTITEM) == index)
        return StateHot;
    return StateNormal;
}

// Split drawing needs the TBSTYLE_EX_DRAWDDARROWS extended style as well as a drop-down style that
// is not the whole drop-down one.
bool CXTPSkinObjectToolBar::IsSplitDropDown(const TBBUTTON& button) const {
    const auto extended = static_cast<DWORD>(SendMessage(TB_GETEXTENDEDSTYLE));
    return (extended & TBSTYLE_EX_DRAWDDARROWS) && (button.fsStyle & BTNS_DROPDOWN) &&
           !(button.fsStyle & BTNS_WHOLEDROPDOWN);
}

int CXTPSkinObjectToolBar::GetArrowWidth() const {
    return m_manager->GetMetrics()->GetSystemMetric(SM_CYMENUCHECK);
}

// A filled triangle seven pixels wide, pointing down and centred in rect, in the text colour, or
// the shadow colour when disabled. The selections are declared after the brush and pen, so they
// are undone before those handles leave scope.
void CXTPSkinObjectToolBar::DrawArrowGlyph(HDC dc, const RECT& rect, int state) {
    const COLORREF color =
        m_manager->GetMetrics()->GetColor(state == StateDisabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT);
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;
    const POINT triangle[] = {{x - 3, y - 1}, {x + 3, y - 1}, {x, y + 2}};
    BrushHandle brush(CreateSolidBrush(color));
    PenHandle pen(CreatePen(PS_SOLID, 1, color));
    SelectedObject selectedBrush(dc, brush.Get());
    SelectedObject selectedPen(dc, pen.Get());
    Polygon(dc, triangle, 3);
}

// Hot and checked buttons use the hot list only if it holds the image. Disabled buttons use the
// disabled list if it holds the image, and otherwise the normal image embossed. The size comes
// from the chosen list and stays 0 when there is no image.
RECT CXTPSkinObjectToolBar::DrawImage(HDC dc, const TBBUTTON& button, int state, const RECT& rect) {
    auto normal = reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETIMAGELIST));
    const bool hasImage = HasImage(normal, button.iBitmap);
    HIMAGELIST list = normal;
    bool emboss = false;
    if (hasImage && (state == StateHot || state == StateChecked)) {
        if (auto hot = reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETHOTIMAGELIST));
            HasImage(hot, button.iBitmap))
            list = hot;
    } else if (hasImage && state == StateDisabled) {
        auto disabled = reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETDISABLEDIMAGELIST));
        emboss = !HasImage(disabled, button.iBitmap);
        if (!emboss)
            list = disabled;
    }
    int width = 0;
    int height = 0;
    if (hasImage)
        ImageList_GetIconSize(list, &width, &height);
    // The image keeps half the padding on each side, also when there is none,
    // so that the text of a button without an image stays off its edge.
    const auto padding = static_cast<DWORD>(SendMessage(TB_GETPADDING));
    RECT textRect = rect;
    POINT at{};
    if (HasListLayout()) {
        // In list layout the image goes at the left after half the horizontal padding, centred
        // vertically, and the text follows another half padding on: with 8 pixels of padding, a
        // left of 10 and a 16-pixel image, the text starts at 34. Otherwise the image is centred
        // across, half the vertical padding from the top, and the text starts one pixel below it.
        at = {rect.left + LOWORD(padding) / 2, (rect.top + rect.bottom - height) / 2};
        textRect.left = at.x + width + LOWORD(padding) / 2;
    } else {
        at = {(rect.left + rect.right - width) / 2, rect.top + HIWORD(padding) / 2};
        if (hasImage)
            textRect.top = at.y + height + 1;
    }
    if (emboss)
        DrawEmbossedImage(dc, list, button.iBitmap, at, *m_manager->GetMetrics());
    else if (hasImage)
        ImageList_Draw(list, button.iBitmap, dc, at.x, at.y, ILD_TRANSPARENT);
    return textRect;
}

void CXTPSkinObjectToolBar::DrawLabel(HDC dc, const TBBUTTON& button, int state, const RECT& rect) {
    const std::wstring text = ButtonText(m_hWnd, button.idCommand);
    if (text.empty())
        return;
    // With fewer than two text rows, a single line is centred vertically; with two or more, the
    // text wraps within the rectangle.
    UINT flags = DT_END_ELLIPSIS | (HasListLayout() ? DT_LEFT : DT_CENTER);
    if (SendMessage(TB_GETTEXTROWS) < 2)
        flags |= DT_SINGLELINE | DT_VCENTER;
    else
        flags |= DT_WORDBREAK;
    RECT place = rect;
    // A list tool bar's text sinks with its pressed button; under an image
    // only the sideways move shows.
    if ((state == StatePressed || state == StateChecked) && HasListLayout())
        OffsetRect(&place, 0, 1);
    SetTextColor(dc, m_manager->GetMetrics()->GetColor(state == StateDisabled ? COLOR_BTNSHADOW
                                                                              : COLOR_BTNTEXT));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, flags);
}

// Pressed and checked content moves one pixel right, image and text together.
void CXTPSkinObjectToolBar::DrawContent(HDC dc, const TBBUTTON& button, int state, RECT rect) {
    if (state == StatePressed || state == StateChecked)
        OffsetRect(&rect, 1, 0);
    DrawLabel(dc, button, state, DrawImage(dc, button, state, rect));
}

void CXTPSkinObjectToolBar::DrawButton(HDC dc, const TBBUTTON& button, int index,
                                       const RECT& rect) {
    CXTPSkinManagerClass* toolBarClass = GetFrameThemeClass();
    // Separators take only the separator part, with no state or content.
    if (button.fsStyle & BTNS_SEP) {
        if (toolBarClass)
            toolBarClass->DrawThemeBackground(dc, ToolBarPartSeparator, 0, rect);
        return;
    }
    const int state = GetButtonState(button, index);
    const bool split = IsSplitDropDown(button);
    const bool hasArrow = split || (button.fsStyle & BTNS_WHOLEDROPDOWN);
    RECT face = rect;
    // Drop-down buttons give the arrow's width off the face; the arrow rectangle is the strip left
    // over, which is zero wide for other buttons.
    if (hasArrow)
        face.right -= GetArrowWidth();
    const RECT arrow{face.right, rect.top, rect.right, rect.bottom};
    // A split button draws its face and arrow as separate parts. Every other button, whole
    // drop-downs included, draws one button part across the whole rectangle, with the glyph on
    // top.
    if (toolBarClass && split) {
        toolBarClass->DrawThemeBackground(dc, ToolBarPartSplitButton, state, face);
        toolBarClass->DrawThemeBackground(dc, ToolBarPartSplitArrow, state, arrow);
    } else if (toolBarClass) {
        toolBarClass->DrawThemeBackground(dc, ToolBarPartButton, state, rect);
    }
    if (hasArrow)
        DrawArrowGlyph(dc, arrow, state);
    DrawContent(dc, button, state, face);
}

void CXTPSkinObjectToolBar::DrawClient(HDC dc, const RECT& client) {
    // The client background brush fills the whole client area first; the font and the transparent
    // mode set below are held within the saved DC state.
    FillRect(dc, &client, ClientBackgroundBrush(dc));
    SavedDCState saved(dc);
    if (HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    for (int index = 0; index < count; ++index) {
        TBBUTTON button{};
        RECT rect{};
        // Buttons that cannot be read, are hidden, or report no rectangle are skipped, as are
        // those outside the update area.
        if (!SendMessage(TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button)) ||
            (button.fsState & TBSTATE_HIDDEN) ||
            !SendMessage(TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)))
            continue;
        RECT visible{};
        if (IntersectRect(&visible, &rect, &client))
            DrawButton(dc, button, index, rect);
    }
}

LRESULT CXTPSkinObjectToolBar::OnPaint(WPARAM, LPARAM lParam) {
    return PaintClientBuffered(lParam);
}
