/*
 * Builds a popup window holding common controls in fixed states, a set scene for seeing how a skin
 * paints them. CreateControlGallery registers the window class and creates each control from the
 * Placements table with its id, class, text, style and rectangle. It gives every control the stock
 * GUI font. SetInitialStates then reaches the controls by id to set checks and positions and to
 * fill lists, tabs, the tool bar, pickers and the up-down. GalleryControls lists the same controls
 * by id and name in table order.
 */
#include "tests/skin/gallery/ControlGallery.h"

#include <commctrl.h>

namespace {

// This name is both registered by RegisterGalleryClass and used to create the gallery window.
constexpr wchar_t GalleryClassName[] = L"SkinControlGallery";

// One child control: id is passed as the child's menu handle so GetDlgItem finds it, name feeds
// GalleryControls, and style is combined with WS_CHILD | WS_VISIBLE. rect is in gallery client
// coordinates.
struct Placement {
    int id;
    const char* name;
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    RECT rect;
};

// The checked, indeterminate and radio states are not set here but by SetInitialStates after
// creation. Disabled controls get WS_DISABLED in their style.
const Placement Placements[] = {
    {GalleryPush, "push button", WC_BUTTONW, L"Push", BS_PUSHBUTTON, {10, 10, 110, 40}},
    {GalleryDefaultPush, "default push button", WC_BUTTONW, L"Default", BS_DEFPUSHBUTTON,
     {120, 10, 220, 40}},
    {GalleryDisabledPush, "disabled push button", WC_BUTTONW, L"Disabled",
     BS_PUSHBUTTON | WS_DISABLED, {230, 10, 330, 40}},
    {GalleryCheckBox, "check box", WC_BUTTONW, L"Check", BS_AUTOCHECKBOX, {10, 50, 110, 70}},
    {GalleryCheckedBox, "checked box", WC_BUTTONW, L"Checked", BS_AUTOCHECKBOX, {120, 50, 220, 70}},
    {GalleryDisabledCheckedBox, "disabled checked box", WC_BUTTONW, L"Off", BS_AUTOCHECKBOX |
     WS_DISABLED, {230, 50, 330, 70}},
    {GalleryIndeterminateBox, "indeterminate box", WC_BUTTONW, L"Mixed", BS_AUTO3STATE,
     {340, 50, 440, 70}},
    {GalleryRadio, "radio button", WC_BUTTONW, L"Radio", BS_RADIOBUTTON, {10, 80, 110, 100}},
    {GalleryCheckedRadio, "checked radio button", WC_BUTTONW, L"Chosen", BS_RADIOBUTTON,
     {120, 80, 220, 100}},
    {GalleryGroupBox, "group box", WC_BUTTONW, L"Group", BS_GROUPBOX, {10, 110, 210, 170}},
    {GalleryRightGroupBox, "group box on the right", WC_BUTTONW, L"Right", BS_GROUPBOX | BS_RIGHT,
     {220, 110, 420, 170}},
    {GalleryEdit, "edit", WC_EDITW, L"Text", WS_BORDER | ES_AUTOHSCROLL, {10, 180, 210, 204}},
    {GalleryReadOnlyEdit, "read-only edit", WC_EDITW, L"Read only",
     WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, {220, 180, 420, 204}},
    {GalleryProgress, "progress bar", PROGRESS_CLASSW, L"", 0, {10, 214, 210, 234}},
    {GalleryMarquee, "marquee progress bar", PROGRESS_CLASSW, L"", PBS_MARQUEE,
     {220, 214, 420, 234}},
    {GalleryListView, "list view", WC_LISTVIEWW, L"", LVS_REPORT | WS_BORDER, {10, 244, 420, 344}},
    {GalleryOwnerDrawn, "owner-drawn button", WC_BUTTONW, L"Owner", BS_OWNERDRAW,
     {340, 10, 440, 40}},
    {GalleryListBox, "list box", WC_LISTBOXW, L"", WS_BORDER | LBS_NOINTEGRALHEIGHT,
     {430, 110, 530, 204}},
    {GalleryScrollBar, "scroll bar", WC_SCROLLBARW, L"", SBS_VERT, {536, 10, 553, 100}},
    {GalleryComboBox, "combo box", WC_COMBOBOXW, L"", CBS_DROPDOWNLIST, {430, 214, 550, 314}},
    {GalleryTab, "tab control", WC_TABCONTROLW, L"", 0, {570, 10, 790, 110}},
    {GalleryTrackBar, "track bar", TRACKBAR_CLASSW, L"", TBS_AUTOTICKS, {570, 120, 790, 160}},
    {GalleryVerticalTrackBar, "vertical track bar", TRACKBAR_CLASSW, L"",
     TBS_AUTOTICKS | TBS_VERT, {570, 170, 610, 330}},
    {GalleryToolBar, "tool bar", TOOLBARCLASSNAMEW, L"",
     CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_FLAT | TBSTYLE_LIST,
     {10, 360, 330, 390}},
    {GalleryDatePicker, "date picker", DATETIMEPICK_CLASSW, L"", 0, {340, 360, 450, 384}},
    {GalleryNoneDatePicker, "date picker with none", DATETIMEPICK_CLASSW, L"", DTS_SHOWNONE,
     {10, 400, 140, 424}},
    // The up-down attaches itself to the edit before it once both exist.
    {GallerySpinBuddy, "edit with up-down", WC_EDITW, L"", ES_AUTOHSCROLL | ES_NUMBER,
     {150, 400, 250, 424}},
    {GallerySpin, "up-down", UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS,
     {250, 400, 270, 424}},
};

// The owner-drawn button is painted a plain colour by its owner, so that a
// skin drawing over it shows.
constexpr COLORREF OwnerDrawnColor = RGB(200, 40, 160);

// For a button's WM_DRAWITEM it fills rcItem with OwnerDrawnColor and returns TRUE. The brush is
// deleted after FillRect, which only uses it. Every other message, WM_DRAWITEM for other control
// types included, goes to DefWindowProcW.
LRESULT CALLBACK GalleryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (draw->CtlType == ODT_BUTTON) {
            HBRUSH brush = CreateSolidBrush(OwnerDrawnColor);
            FillRect(draw->hDC, &draw->rcItem, brush);
            DeleteObject(brush);
            return TRUE;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A second call finds the class already registered; RegisterClassW then fails, the result is
// ignored, and the first registration keeps serving.
void RegisterGalleryClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = GalleryProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_BTNFACE + 1 is the Win32 form for asking for a system-colour brush instead of a brush
    // handle.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = GalleryClassName;
    RegisterClassW(&windowClass);
}

// Three 110-wide columns are inserted first, then three rows. Each row gets an increasing iItem so
// the rows keep their order, and only the first column carries text.
void FillListView(HWND list) {
    const wchar_t* columns[] = {L"Name", L"State", L"Path"};
    for (int index = 0; index < 3; ++index) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 110;
        column.pszText = const_cast<wchar_t*>(columns[index]);
        SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
    }
    const wchar_t* rows[] = {L"Alpha", L"Beta", L"Gamma"};
    for (int index = 0; index < 3; ++index) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = const_cast<wchar_t*>(rows[index]);
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void FillTabControl(HWND tab) {
    const wchar_t* titles[] = {L"General", L"Details", L"Log"};
    for (int index = 0; index < 3; ++index) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(titles[index]);
        SendMessageW(tab, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
    }
    // Selecting index 1 leaves both a selected tab and unselected tabs on show.
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
}

// Tics every second value of ten, the thumb between two of them.
void SetTrackBar(HWND trackBar) {
    SendMessageW(trackBar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    SendMessageW(trackBar, TBM_SETTICFREQ, 2, 0);
    SendMessageW(trackBar, TBM_SETPOS, TRUE, 3);
}

// TB_BUTTONSTRUCTSIZE is sent before any button is added. The zero bitmap size keeps image room
// out of the text-only buttons, and the extended style gives the drop-down button its arrow
// section.
void FillToolBar(HWND toolBar) {
    SendMessageW(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    SendMessageW(toolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    const struct {
        const wchar_t* text;
        BYTE state;
        BYTE style;
    } buttons[] = {
        {L"Open", TBSTATE_ENABLED, BTNS_BUTTON},
        {L"Bold", TBSTATE_ENABLED | TBSTATE_CHECKED, BTNS_CHECK},
        {L"Off", 0, BTNS_BUTTON},
        {nullptr, TBSTATE_ENABLED, BTNS_SEP},
        {L"More", TBSTATE_ENABLED, BTNS_DROPDOWN},
    };
    // Command ids count up from 1 in table order.
    int command = 1;
    for (const auto& entry : buttons) {
        TBBUTTON button{};
        // Buttons with text take I_IMAGENONE; the separator, having no text, takes the other
        // branch.
        button.iBitmap = entry.text ? I_IMAGENONE : 6;
        button.idCommand = command++;
        button.fsState = entry.state;
        // BTNS_AUTOSIZE is added only to buttons with text, so each is sized to its string.
        button.fsStyle = static_cast<BYTE>(entry.style | (entry.text ? BTNS_AUTOSIZE : 0));
        // iString carries the string pointer itself, and is null for the separator.
        button.iString = reinterpret_cast<INT_PTR>(entry.text);
        SendMessageW(toolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
}

// The pickers show one fixed day, so that two galleries started apart agree.
void SetPickerDates(HWND gallery) {
    SYSTEMTIME day{};
    day.wYear = 2024;
    day.wMonth = 5;
    day.wDay = 17;
    for (int id : {GalleryDatePicker, GalleryNoneDatePicker})
        SendDlgItemMessageW(gallery, id, DTM_SETSYSTEMTIME, GDT_VALID,
                            reinterpret_cast<LPARAM>(&day));
    // Both pickers first get the same valid day, then the show-none picker is switched to its none
    // state. Reversing the order would leave it showing the day.
    SendDlgItemMessageW(gallery, GalleryNoneDatePicker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

// The buddy edit gains WS_EX_CLIENTEDGE, applied by SWP_FRAMECHANGED without moving or resizing
// it. The up-down gets the range 0..100, then its buddy, then position 5, which UDS_SETBUDDYINT
// writes into the edit as text.
void AttachSpin(HWND gallery) {
    HWND edit = GetDlgItem(gallery, GallerySpinBuddy);
    SetWindowLongPtrW(edit, GWL_EXSTYLE, GetWindowLongPtrW(edit, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    HWND spin = GetDlgItem(gallery, GallerySpin);
    SendMessageW(spin, UDM_SETRANGE32, 0, 100);
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageW(spin, UDM_SETPOS32, 0, 5);
}

void SetInitialStates(HWND gallery) {
    // The auto check boxes and the radio button take their checked or indeterminate states here,
    // after creation.
    SendDlgItemMessageW(gallery, GalleryCheckedBox, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageW(gallery, GalleryDisabledCheckedBox, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageW(gallery, GalleryIndeterminateBox, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendDlgItemMessageW(gallery, GalleryCheckedRadio, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageW(gallery, GalleryProgress, PBM_SETPOS, 40, 0);
    SendDlgItemMessageW(gallery, GalleryComboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Item"));
    SendDlgItemMessageW(gallery, GalleryComboBox, CB_SETCURSEL, 0, 0);
    // The scroll bar runs from 0 to 100 with a page of 20 and its thumb at 30; SB_CTL addresses
    // the scroll-bar control itself.
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    scroll.nMax = 100;
    scroll.nPage = 20;
    scroll.nPos = 30;
    SetScrollInfo(GetDlgItem(gallery, GalleryScrollBar), SB_CTL, &scroll, TRUE);
    for (const wchar_t* line : {L"One", L"Two", L"Three"})
        SendDlgItemMessageW(gallery, GalleryListBox, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(line));
    FillListView(GetDlgItem(gallery, GalleryListView));
    FillTabControl(GetDlgItem(gallery, GalleryTab));
    SetTrackBar(GetDlgItem(gallery, GalleryTrackBar));
    SetTrackBar(GetDlgItem(gallery, GalleryVerticalTrackBar));
    FillToolBar(GetDlgItem(gallery, GalleryToolBar));
    SetPickerDates(gallery);
    AttachSpin(gallery);
}

} // namespace

// The list is built once, on the first call, in Placements order, and the same vector is returned
// to every caller.
const std::vector<GalleryControl>& GalleryControls() {
    static const std::vector<GalleryControl> controls = [] {
        std::vector<GalleryControl> list;
        for (const Placement& placement : Placements)
            list.push_back({placement.id, placement.name});
        return list;
    }();
    return controls;
}

// Creates an 800 x 440 bordered popup with no owner at (x, y) and returns null if that window
// cannot be created. Children are created in table order, their states are set, and the gallery is
// shown without taking activation. UpdateWindow paints it before the function returns.
HWND CreateControlGallery(int x, int y) {
    RegisterGalleryClass();
    HWND gallery = CreateWindowExW(0, GalleryClassName, GalleryWindowTitle,
                                   WS_POPUP | WS_BORDER, x, y, 800, 440,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!gallery)
        return nullptr;
    // DEFAULT_GUI_FONT is a stock object, so it is never deleted. WM_SETFONT with FALSE sets it
    // without an immediate redraw.
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (const Placement& placement : Placements) {
        const RECT& rect = placement.rect;
        HWND control = CreateWindowExW(
            0, placement.className, placement.text, WS_CHILD | WS_VISIBLE | placement.style,
            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, gallery,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(placement.id)),
            GetModuleHandleW(nullptr), nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    SetInitialStates(gallery);
    ShowWindow(gallery, SW_SHOWNOACTIVATE);
    UpdateWindow(gallery);
    return gallery;
}
