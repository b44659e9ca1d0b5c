// Tab controls and track bars under our own skin: the parts and states their
// objects choose, the pane and tic places, the custom-draw notifications a
// track bar's parent sees, and what the screen shows against our own engine.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/objects/SkinObjectTab.h"
#include "skin/objects/SkinObjectTrackBar.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

// What the parent answers to a track bar's first custom-draw notification,
// and every stage and item it was told of.
struct CustomDrawLog {
    // Returned only for CDDS_PREPAINT; every later stage gets CDRF_DODEFAULT.
    LRESULT prepaintAnswer = CDRF_DODEFAULT;
    // The draw stage and item spec of each NM_CUSTOMDRAW, in the order they arrived.
    std::vector<std::pair<DWORD, DWORD_PTR>> notifications;
};

// Records NM_CUSTOMDRAW from any child and answers it itself, so these notifications never reach
// the default procedure. data is the address of the log given to SetWindowSubclass.
LRESULT CALLBACK CustomDrawParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR data) {
    auto* log = reinterpret_cast<CustomDrawLog*>(data);
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
        log->notifications.emplace_back(draw->dwDrawStage, draw->dwItemSpec);
        return draw->dwDrawStage == CDDS_PREPAINT ? log->prepaintAnswer : CDRF_DODEFAULT;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &CustomDrawParentProc, 1);
    return DefSubclassProc(window, message, wParam, lParam);
}

class TabTrackBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_manager = ManagerWithDefaultSkin();
        // An ASSERT that fails in SetUp ends the test before its body runs.
        ASSERT_TRUE(m_manager->IsEnabled());
        m_parent = CreatePlainWindow(WS_POPUP | WS_VISIBLE, 0, L"", 500, 300);
        ASSERT_TRUE(m_parent);
        // m_log is a fixture member, so the address the subclass keeps stays valid for the whole
        // test.
        SetWindowSubclass(m_parent, &CustomDrawParentProc, 1, reinterpret_cast<DWORD_PTR>(&m_log));
        // Parks the real pointer outside the parent, which covers 40 to 540 across and 40 to 340
        // down, so no item or thumb starts out hot.
        SetCursorPos(800, 800);
    }
    void TearDown() override {
        // Destroying the parent destroys its children, and the pump lets that destruction finish
        // before the next test.
        if (IsWindow(m_parent))
            DestroyWindow(m_parent);
        PumpMessages(20);
    }

    HWND Child(const wchar_t* className, DWORD style, RECT rect) {
        // Every child gets id 100.
        return CreateChildControl(m_parent, className, style, L"", rect, 100);
    }

    template <typename Object> Object* ObjectOf(HWND window) {
        // Null when the control has no skin object or its object is of another type.
        return dynamic_cast<Object*>(m_manager->FindSkinObject(window));
    }

    // A tab control of items 60 x 22 pixels with these titles.
    HWND MakeTab(DWORD style, std::initializer_list<const wchar_t*> titles) {
        // TCS_FIXEDWIDTH makes TCM_SETITEMSIZE set every item's width as well as its height, so
        // each item is 60 by 22.
        HWND tab = Child(WC_TABCONTROLW, TCS_FIXEDWIDTH | style, {10, 10, 250, 190});
        SendMessageW(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 22));
        int index = 0;
        for (const wchar_t* title : titles) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(title);
            // Inserting at 0, 1, 2 in turn appends the titles in list order.
            SendMessageW(tab, TCM_INSERTITEMW, index++, reinterpret_cast<LPARAM>(&item));
        }
        return tab;
    }

    HBRUSH StaticBrush(HDC dc, HWND control) {
        // The parent's WM_CTLCOLORSTATIC brush is the background the expected pictures lay under
        // the skin's parts.
        return reinterpret_cast<HBRUSH>(SendMessageW(m_parent, WM_CTLCOLORSTATIC,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(control)));
    }

    CXTPSkinManager* m_manager = nullptr;
    HWND m_parent = nullptr;
    CustomDrawLog m_log;
};

POINT Middle(const RECT& rect) {
    // Integer midpoint: a span from 10 to 70 gives 40.
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

RECT TabItemRect(HWND tab, int item) {
    RECT rect{};
    SendMessageW(tab, TCM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

TEST_F(TabTrackBarTest, WindowClassesGetTheirObjects) {
    // Each spelling of the class name must get the object, so matching ignores case.
    for (const wchar_t* name : {L"SysTabControl32", L"systabcontrol32"})
        EXPECT_TRUE(ObjectOf<CXTPSkinObjectTab>(Child(name, 0, {10, 10, 200, 100})));
    for (const wchar_t* name : {L"msctls_trackbar32", L"MSCTLS_TRACKBAR32"})
        EXPECT_TRUE(ObjectOf<CXTPSkinObjectTrackBar>(Child(name, 0, {10, 10, 200, 50})));
}

// Which edge of the client area the pane leaves to the tab rows.
enum PaneEdge { PaneBelowRows, PaneAboveSelected, PaneRightOfSelected, PaneLeftOfSelected, NoPane };

struct TabCase {
    const char* name;
    DWORD style;
    // selected and hot are item indices; hot is -1 when the pointer stays away.
    int selected;
    int hot;
    // Expected part and state of items 0, 1 and 2, in that order.
    int parts[3];
    int states[3];
    PaneEdge pane;
};

class TabItemTest : public TabTrackBarTest, public ::testing::WithParamInterface<TabCase> {};

// Part and state of each item, the pane's place, and the whole client area
// as our engine draws those parts over the parent's static background. The
// items have no text, so nothing else is drawn.
TEST_P(TabItemTest, PartsStatesPaneAndPixels) {
    const TabCase& tabCase = GetParam();
    HWND tab = MakeTab(tabCase.style, {L"", L"", L""});
    auto* object = ObjectOf<CXTPSkinObjectTab>(tab);
    ASSERT_TRUE(object);
    // The selection is set first, so hot tracking starts from the final selection.
    SendMessageW(tab, TCM_SETCURSEL, tabCase.selected, 0);
    if (tabCase.hot >= 0)
        HoverAt(tab, Middle(TabItemRect(tab, tabCase.hot)));
    SettleWindow(tab);
    // If the hot item were wrong, every part and state below would be checked against the wrong
    // case, so this check stops the test.
    ASSERT_EQ(object->GetHotItem(), tabCase.hot);
    for (int item = 0; item < 3; ++item) {
        EXPECT_EQ(object->GetItemPart(item), tabCase.parts[item]) << "item " << item;
        EXPECT_EQ(object->GetItemState(item), tabCase.states[item]) << "item " << item;
    }

    RECT client{};
    GetClientRect(tab, &client);
    // Each case starts from the whole client area and moves only the one edge that borders the tab
    // rows.
    RECT pane = client;
    const RECT selected = TabItemRect(tab, tabCase.selected);
    const RECT first = TabItemRect(tab, 0);
    const int rows = static_cast<int>(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0));
    switch (tabCase.pane) {
    case PaneBelowRows:
        // The rows stack items of one height, plus one edge. For example, one row of 22-pixel
        // items and an SM_CYEDGE of 2 put the pane's top at 24.
        pane.top =
            (first.bottom - first.top) * rows + m_manager->GetMetrics()->GetSystemMetric(SM_CYEDGE);
        break;
    case PaneAboveSelected:
        // In the bottom and side layouts, the pane ends where the selected item begins, so the
        // selected item decides the edge.
        pane.bottom = selected.top;
        break;
    case PaneRightOfSelected:
        pane.left = selected.right;
        break;
    case PaneLeftOfSelected:
        pane.right = selected.left;
        break;
    case NoPane:
        // Button-style tabs draw no pane, so the object must report an empty rectangle.
        pane = {};
        break;
    }
    const RECT objectPane = object->GetPaneRect();
    EXPECT_TRUE(EqualRect(&pane, &objectPane)) << objectPane.left << "," << objectPane.top << " "
                                               << objectPane.right << "," << objectPane.bottom;

    const Pixels shown = CaptureWindow(tab);
    // The tab control has no frame, so its window width equals its client width and client
    // coordinates index the capture directly.
    ASSERT_EQ(shown.Width(), client.right);
    CXTPSkinManagerClass* tabClass = m_manager->FindThemeClass(L"TAB");
    // Button-style tabs are drawn with the BUTTON class and other tabs with TAB; the pane always
    // comes from TAB.
    CXTPSkinManagerClass* itemClass =
        tabCase.pane == NoPane ? m_manager->FindThemeClass(L"BUTTON") : tabClass;
    ASSERT_TRUE(tabClass && itemClass);
    // Builds the expected picture in the order the control must paint: background, pane,
    // unselected items, and the selected item last so it overlaps its neighbours.
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        FillRect(dc, &client, StaticBrush(dc, tab));
        if (!IsRectEmpty(&pane))
            tabClass->DrawThemeBackground(dc, TabPartPane, 0, pane);
        for (int item = 0; item < 3; ++item)
            if (item != tabCase.selected)
                itemClass->DrawThemeBackground(dc, tabCase.parts[item], tabCase.states[item],
                                               TabItemRect(tab, item));
        RECT grown = selected;
        // Where there is a pane, the selected item grows by 2 pixels on each side and covers the
        // pane's edge next to it; button tabs keep their rectangle.
        if (tabCase.pane != NoPane)
            InflateRect(&grown, 2, 2);
        itemClass->DrawThemeBackground(dc, tabCase.parts[tabCase.selected],
                                       tabCase.states[tabCase.selected], grown);
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, client, at))
        << "differs at " << at.x << "," << at.y;
}

// Each case gives the style, the selected and hot items, the expected part and state of each item,
// and the pane's edge. When the selected item is also hot, the expected values match those with
// nothing hot. The lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Tabs, TabItemTest,
    ::testing::Values(
        TabCase{"MiddleSelected", 0, 1, -1, {6, 5, 7}, {1, 3, 1}, PaneBelowRows},
        TabCase{"LastSelected", 0, 2, -1, {6, 5, 5}, {1, 1, 3}, PaneBelowRows},
        TabCase{"FirstSelectedLastHot", 0, 0, 2, {6, 5, 7}, {3, 1, 2}, PaneBelowRows},
        TabCase{"SelectedStaysSelectedWhenHot", 0, 1, 1, {6, 5, 7}, {1, 3, 1}, PaneBelowRows},
        TabCase{"Bottom", TCS_BOTTOM, 1, 0, {6, 5, 7}, {2, 3, 1}, PaneAboveSelected},
        TabCase{"Vertical",
                TCS_VERTICAL | TCS_MULTILINE,
                1,
                -1,
                {6, 5, 7},
                {1, 3, 1},
                PaneRightOfSelected},
        TabCase{"VerticalRight",
                TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE,
                2,
                -1,
                {6, 5, 5},
                {1, 1, 3},
                PaneLeftOfSelected},
        TabCase{"Buttons", TCS_BUTTONS, 1, 0, {1, 1, 1}, {1, 3, 1}, NoPane}),
    [](const auto& info) { return std::string(info.param.name); });

// The hot item follows the mouse over the items' rectangles, only the tab
// area is redrawn for it, and the mouse leaving clears it.
TEST_F(TabTrackBarTest, TabHotItemRedrawsOnlyTheTabArea) {
    HWND tab = MakeTab(0, {L"Item", L"Item", L"Item"});
    auto* object = ObjectOf<CXTPSkinObjectTab>(tab);
    ASSERT_TRUE(object);
    SettleWindow(tab);
    // Clears whatever paint is still pending, so the update region checked below holds only what
    // the hot change invalidated.
    ValidateRect(tab, nullptr);
    HoverAt(tab, Middle(TabItemRect(tab, 2)));
    EXPECT_EQ(object->GetHotItem(), 2);
    RECT area{};
    // The expected invalid area is every item grown by 2 pixels on each side. area starts empty
    // and UnionRect ignores an empty rectangle, so the first item sets it.
    for (int item = 0; item < 3; ++item) {
        RECT rect = TabItemRect(tab, item);
        InflateRect(&rect, 2, 2);
        UnionRect(&area, &area, &rect);
    }
    RECT client{};
    GetClientRect(tab, &client);
    // Clipping to the client area leaves the tab rows and not the pane.
    IntersectRect(&area, &area, &client);
    RECT update{};
    // FALSE reads the update rectangle without erasing it.
    ASSERT_TRUE(GetUpdateRect(tab, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &area))
        << update.left << "," << update.top << " " << update.right << "," << update.bottom;
    // A point low in the pane, near the left edge, lies on no item.
    EXPECT_EQ(object->ItemAt({2, client.bottom - 2}), -1);
    HoverAt(tab, {client.right / 2, client.bottom - 10});
    EXPECT_EQ(object->GetHotItem(), -1);
    HoverAt(tab, Middle(TabItemRect(tab, 0)));
    EXPECT_EQ(object->GetHotItem(), 0);
    // Sent directly, as the platform would send it after tracking, so the hot item clears without
    // the pointer moving.
    SendMessageW(tab, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(object->GetHotItem(), -1);
}

struct TabTextCase {
    const char* name;
    bool hideAccelerators;
};

class TabTextTest : public TabTrackBarTest, public ::testing::WithParamInterface<TabTextCase> {};

// The items' text is the TAB class's text drawing in the skin's button-text
// colour, single line and centred a pixel above the item's middle (the
// selected one two), its accelerator mark hidden as the control's UI state
// says.
TEST_P(TabTextTest, TextThroughTheClassesTextDrawing) {
    // Only the first title has an accelerator mark, so the UI state decides whether it is
    // underlined.
    const wchar_t* titles[] = {L"&One", L"Two", L"Three"};
    HWND tab = MakeTab(0, {titles[0], titles[1], titles[2]});
    auto* object = ObjectOf<CXTPSkinObjectTab>(tab);
    ASSERT_TRUE(object);
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    // UIS_SET hides accelerator marks and UIS_CLEAR shows them.
    SendMessageW(tab, WM_UPDATEUISTATE,
                 MAKEWPARAM(GetParam().hideAccelerators ? UIS_SET : UIS_CLEAR, UISF_HIDEACCEL), 0);
    SettleWindow(tab);
    const Pixels shown = CaptureWindow(tab);
    CXTPSkinManagerClass* tabClass = m_manager->FindThemeClass(L"TAB");
    ASSERT_TRUE(tabClass);
    const RECT client{0, 0, shown.Width(), shown.Height()};
    // With item 1 selected and nothing hot, these are the same parts and states the MiddleSelected
    // tab case expects.
    const int parts[] = {6, 5, 7};
    const int states[] = {1, 3, 1};
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        FillRect(dc, &client, StaticBrush(dc, tab));
        tabClass->DrawThemeBackground(dc, TabPartPane, 0, object->GetPaneRect());
        // The text uses the default GUI font that CreateChildControl gave the control, drawn over
        // a transparent background.
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        // Unselected items first and the selected item 1 last, in the order the control paints
        // them.
        for (int item : {0, 2, 1}) {
            tabClass->DrawThemeBackground(dc, parts[item], states[item],
                                          object->GetItemDrawRect(item));
            RECT text = TabItemRect(tab, item);
            // The text rectangle is the item's rectangle moved up by 2 for the selected item 1 and
            // by 1 for the others.
            OffsetRect(&text, 0, item == 1 ? -2 : -1);
            SetTextColor(dc, m_manager->GetMetrics()->GetColor(COLOR_BTNTEXT));
            // DT_END_ELLIPSIS shortens a title that does not fit; DT_HIDEPREFIX hides the
            // underline of the & mark without showing the &.
            const DWORD flags = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS |
                                (GetParam().hideAccelerators ? DT_HIDEPREFIX : 0);
            tabClass->DrawThemeText(dc, parts[item], states[item], titles[item], flags, text);
        }
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, client, at))
        << "differs at " << at.x << "," << at.y;
}

INSTANTIATE_TEST_SUITE_P(Texts, TabTextTest,
                         ::testing::Values(TabTextCase{"AcceleratorShown", false},
                                           TabTextCase{"AcceleratorHidden", true}),
                         [](const auto& info) { return std::string(info.param.name); });

using Notification = std::pair<DWORD, DWORD_PTR>;

// answer is what the parent returns to CDDS_PREPAINT; expected is the whole sequence of stages and
// items the parent must see.
struct NotifyCase {
    const char* name;
    DWORD style;
    LRESULT answer;
    std::vector<Notification> expected;
};

class TrackBarNotifyTest : public TabTrackBarTest,
                           public ::testing::WithParamInterface<NotifyCase> {};

// What the parent is told while the track bar paints, in order.
TEST_P(TrackBarNotifyTest, ParentSeesTheControlsCustomDrawOrder) {
    HWND bar = Child(TRACKBAR_CLASSW, GetParam().style, {10, 10, 210, 50});
    ASSERT_TRUE(ObjectOf<CXTPSkinObjectTrackBar>(bar));
    // Settles first and then clears the log, so only the notifications of the one redraw below are
    // compared.
    SettleWindow(bar);
    m_log.prepaintAnswer = GetParam().answer;
    m_log.notifications.clear();
    // RDW_UPDATENOW paints synchronously, so every notification has been logged when this returns.
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(m_log.notifications, GetParam().expected);
}

// Each part of the track bar arrives as the item spec of a pre-paint and post-paint pair; the
// whole-control stages carry 0.
const Notification Prepaint{CDDS_PREPAINT, 0};
const Notification Postpaint{CDDS_POSTPAINT, 0};
const Notification TicsBefore{CDDS_ITEMPREPAINT, TBCD_TICS};
const Notification TicsAfter{CDDS_ITEMPOSTPAINT, TBCD_TICS};
const Notification ChannelBefore{CDDS_ITEMPREPAINT, TBCD_CHANNEL};
const Notification ChannelAfter{CDDS_ITEMPOSTPAINT, TBCD_CHANNEL};
const Notification ThumbBefore{CDDS_ITEMPREPAINT, TBCD_THUMB};
const Notification ThumbAfter{CDDS_ITEMPOSTPAINT, TBCD_THUMB};

// CDRF_DODEFAULT asks for nothing more, so only the prepaint is sent. CDRF_NOTIFYITEMDRAW adds a
// pair per part, in the order tics, channel, thumb. TBS_NOTICKS drops the tics pair and
// TBS_NOTHUMB the thumb pair. CDRF_NOTIFYPOSTPAINT adds a final postpaint. CDRF_SKIPDEFAULT stops
// after the prepaint even when item drawing is asked for.
INSTANTIATE_TEST_SUITE_P(
    Notifications, TrackBarNotifyTest,
    ::testing::Values(NotifyCase{"PrepaintOnly", TBS_AUTOTICKS, CDRF_DODEFAULT, {Prepaint}},
                      NotifyCase{"Items",
                                 TBS_AUTOTICKS,
                                 CDRF_NOTIFYITEMDRAW,
                                 {Prepaint, TicsBefore, TicsAfter, ChannelBefore, ChannelAfter,
                                  ThumbBefore, ThumbAfter}},
                      NotifyCase{"ItemsAndPostpaint",
                                 TBS_AUTOTICKS,
                                 CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
                                 {Prepaint, TicsBefore, TicsAfter, ChannelBefore, ChannelAfter,
                                  ThumbBefore, ThumbAfter, Postpaint}},
                      NotifyCase{"NoTicks",
                                 TBS_NOTICKS,
                                 CDRF_NOTIFYITEMDRAW,
                                 {Prepaint, ChannelBefore, ChannelAfter, ThumbBefore, ThumbAfter}},
                      NotifyCase{"NoThumb",
                                 TBS_AUTOTICKS | TBS_NOTHUMB,
                                 CDRF_NOTIFYITEMDRAW,
                                 {Prepaint, TicsBefore, TicsAfter, ChannelBefore, ChannelAfter}},
                      NotifyCase{"SkipDefault",
                                 TBS_AUTOTICKS,
                                 CDRF_SKIPDEFAULT | CDRF_NOTIFYITEMDRAW,
                                 {Prepaint}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bit values, so one case can combine several conditions.
enum ThumbCondition : int {
    ThumbPlain = 0,
    ThumbHot = 1,
    ThumbFocused = 2,
    ThumbCaptured = 4,
    ThumbDisabled = 8,
};

struct ThumbCase {
    const char* name;
    DWORD style;
    int conditions;
    // The part and state the object must choose for this style and these conditions.
    int part;
    int state;
};

class TrackBarThumbTest : public TabTrackBarTest,
                          public ::testing::WithParamInterface<ThumbCase> {};

// The thumb's part by orientation and tic side, its state by capture, hot,
// focus and enabling, and where that part is opaque the screen shows it.
TEST_P(TrackBarThumbTest, PartStateAndPixels) {
    const ThumbCase& thumbCase = GetParam();
    const bool vertical = (thumbCase.style & TBS_VERT) != 0;
    // Both bars are 200 by 40, lying along their orientation.
    HWND bar = Child(TRACKBAR_CLASSW, thumbCase.style,
                     vertical ? RECT{10, 10, 50, 210} : RECT{10, 10, 210, 50});
    auto* object = ObjectOf<CXTPSkinObjectTrackBar>(bar);
    ASSERT_TRUE(object);
    // Within the default range of 0 to 100, position 40 keeps the thumb clear of both ends.
    SendMessageW(bar, TBM_SETPOS, TRUE, 40);
    // Focus cues show, as after keyboard use.
    SendMessageW(bar, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    if (thumbCase.conditions & ThumbFocused)
        SetFocus(bar);
    if (thumbCase.conditions & ThumbHot)
        HoverAt(bar, Middle(object->GetThumbRect()));
    if (thumbCase.conditions & ThumbCaptured)
        SetCapture(bar);
    if (thumbCase.conditions & ThumbDisabled)
        EnableWindow(bar, FALSE);
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);
    EXPECT_EQ(object->IsThumbHot(), (thumbCase.conditions & ThumbHot) != 0);
    EXPECT_EQ(object->GetThumbPart(), thumbCase.part);
    EXPECT_EQ(object->GetThumbState(), thumbCase.state);
    const Pixels shown = CaptureWindow(bar);
    // Capture is released only after the screen has been captured, so it is held while the bar is
    // drawn.
    if (thumbCase.conditions & ThumbCaptured)
        ReleaseCapture();

    CXTPSkinManagerClass* trackClass = m_manager->FindThemeClass(L"TRACKBAR");
    ASSERT_TRUE(trackClass);
    const RECT thumb = object->GetThumbRect();
    // Draws the expected thumb over a solid ground; drawing it on two different grounds shows
    // which pixels the thumb covers.
    auto thumbOn = [&](COLORREF ground) {
        return DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
            const RECT all{0, 0, shown.Width(), shown.Height()};
            HBRUSH brush = CreateSolidBrush(ground);
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            trackClass->DrawThemeBackground(dc, thumbCase.part, thumbCase.state, thumb);
        });
    };
    const Pixels onMagenta = thumbOn(RGB(255, 0, 255));
    const Pixels onGreen = thumbOn(RGB(0, 255, 0));
    int opaque = 0;
    int wrong = 0;
    for (int y = thumb.top; y < thumb.bottom; ++y)
        for (int x = thumb.left; x < thumb.right; ++x) {
            // A pixel that changes between the magenta and green grounds is at least partly
            // transparent, so the screen there shows the control's own background and it is
            // skipped.
            if (onMagenta.At(x, y) != onGreen.At(x, y))
                continue;
            ++opaque;
            wrong += shown.At(x, y) != onMagenta.At(x, y);
        }
    // More than half of the thumb must be opaque for the comparison to mean much: for a 10 by 20
    // thumb, over 100 pixels.
    EXPECT_GT(opaque, (thumb.right - thumb.left) * (thumb.bottom - thumb.top) / 2);
    EXPECT_EQ(wrong, 0);
}

// The first six cases set the part by orientation and tic side with no condition; the rest keep
// one part and vary the state. Where conditions meet, capture outranks hot, hot outranks focus and
// disabled outranks hot.
INSTANTIATE_TEST_SUITE_P(
    Thumbs, TrackBarThumbTest,
    ::testing::Values(ThumbCase{"Bottom", 0, ThumbPlain, 4, 1},
                      ThumbCase{"Top", TBS_TOP, ThumbPlain, 5, 1},
                      ThumbCase{"Both", TBS_BOTH, ThumbPlain, 3, 1},
                      ThumbCase{"Right", TBS_VERT, ThumbPlain, 8, 1},
                      ThumbCase{"Left", TBS_VERT | TBS_LEFT, ThumbPlain, 7, 1},
                      ThumbCase{"VerticalBoth", TBS_VERT | TBS_BOTH, ThumbPlain, 6, 1},
                      ThumbCase{"Hot", 0, ThumbHot, 4, 2},
                      ThumbCase{"Focused", 0, ThumbFocused, 4, 4},
                      ThumbCase{"HotBeatsFocused", 0, ThumbHot | ThumbFocused, 4, 2},
                      ThumbCase{"Captured", 0, ThumbCaptured, 4, 3},
                      ThumbCase{"CaptureBeatsHot", TBS_TOP, ThumbCaptured | ThumbHot, 5, 3},
                      ThumbCase{"Disabled", 0, ThumbDisabled, 4, 5},
                      ThumbCase{"DisabledBeatsHot", TBS_VERT, ThumbDisabled | ThumbHot, 8, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct TicCase {
    const char* name;
    DWORD style;
    int frequency;
    // Which of the values 0 to 10 carry a tic below the thumb, and above it.
    std::vector<int> below;
    // Empty when no tic may appear on that side.
    std::vector<int> above;
};

class TrackBarTicTest : public TabTrackBarTest, public ::testing::WithParamInterface<TicCase> {};

// Tics stand at both ends and at the listed positions whose 1-based index is
// a multiple of the frequency last given, on the sides the style asks for.
TEST_P(TrackBarTicTest, TicsAtTheFrequency) {
    const TicCase& ticCase = GetParam();
    HWND bar = Child(TRACKBAR_CLASSW, ticCase.style, {10, 10, 230, 60});
    auto* object = ObjectOf<CXTPSkinObjectTrackBar>(bar);
    ASSERT_TRUE(object);
    // Range 0 to 10, with a listed tic at each value from 1 to 9; the ends get tics of their own.
    SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    for (int value = 1; value < 10; ++value)
        SendMessageW(bar, TBM_SETTIC, 0, value);
    // The frequency is set after the tics are listed.
    SendMessageW(bar, TBM_SETTICFREQ, ticCase.frequency, 0);
    EXPECT_EQ(object->GetTicFrequency(), ticCase.frequency);
    SettleWindow(bar);
    const Pixels shown = CaptureWindow(bar);
    // The tic colour is the TRACKBAR class's colour for this property, or the skin's button-text
    // colour when the class has none.
    const COLORREF ticColor = m_manager->FindThemeClass(L"TRACKBAR")
                                  ->GetThemeColor(TrackBarPartTics, 1, 204,
                                                  m_manager->GetMetrics()->GetColor(COLOR_BTNTEXT));
    const RECT thumb = object->GetThumbRect();
    // Reads one row of the capture at the place of each value from 0 to 10 and keeps the values
    // whose pixel has the tic colour. The bar has no frame, so PositionOf's coordinate indexes the
    // capture directly.
    auto ticsAt = [&](int y) {
        std::vector<int> values;
        for (int value = 0; value <= 10; ++value)
            if (shown.At(object->PositionOf(value), y) == ticColor)
                values.push_back(value);
        return values;
    };
    // A row 3 below the thumb crosses the lower tics, and a row 4 above it the upper ones.
    EXPECT_EQ(ticsAt(thumb.bottom + 3), ticCase.below);
    EXPECT_EQ(ticsAt(thumb.top - 4), ticCase.above);
}

// With frequency 3, the listed values 3, 6 and 9 carry tics, plus both ends: {0, 3, 6, 9, 10}.
// TBS_TOP moves the tics above the thumb, TBS_BOTH puts them on both sides and TBS_NOTICKS removes
// them.
INSTANTIATE_TEST_SUITE_P(
    Tics, TrackBarTicTest,
    ::testing::Values(TicCase{"EveryOne", 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
                      TicCase{"EveryThird", 0, 3, {0, 3, 6, 9, 10}, {}},
                      TicCase{"EveryFourthAbove", TBS_TOP, 4, {}, {0, 4, 8, 10}},
                      TicCase{"BothSides", TBS_BOTH, 5, {0, 5, 10}, {0, 5, 10}},
                      TicCase{"NoTicks", TBS_NOTICKS, 1, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With TBS_ENABLESELRANGE a mark in the skin's button-text colour points at
// the channel from the start and the end of the selection, and nothing stands
// between them where no tic is listed.
TEST_F(TabTrackBarTest, SelectionMarksAtStartAndEnd) {
    HWND bar = Child(TRACKBAR_CLASSW, TBS_ENABLESELRANGE, {10, 10, 230, 60});
    auto* object = ObjectOf<CXTPSkinObjectTrackBar>(bar);
    ASSERT_TRUE(object);
    SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    // TRUE redraws the bar; the selection runs from 3 to 7.
    SendMessageW(bar, TBM_SETSEL, TRUE, MAKELPARAM(3, 7));
    // The thumb sits at 0, away from both marks.
    SendMessageW(bar, TBM_SETPOS, TRUE, 0);
    SettleWindow(bar);
    const Pixels shown = CaptureWindow(bar);
    const COLORREF markColor = m_manager->GetMetrics()->GetColor(COLOR_BTNTEXT);
    const RECT thumb = object->GetThumbRect();
    // The tip of each mark lies 2 pixels below the thumb.
    const int tip = thumb.bottom + 2;
    // Each mark narrows upwards towards the channel: its tip column is coloured, the row 2 lower
    // is coloured 2 pixels to the left, and 2 pixels to the left on the tip row is not.
    for (int value : {3, 7}) {
        const int along = object->PositionOf(value);
        EXPECT_EQ(shown.At(along, tip), markColor) << "tip of the mark at " << value;
        EXPECT_EQ(shown.At(along - 2, tip + 2), markColor) << "base of the mark at " << value;
        EXPECT_NE(shown.At(along - 2, tip), markColor) << "the mark narrows at " << value;
    }
    // Value 5 lies inside the selection but has no listed tic, so none of the three rows there may
    // carry the mark colour.
    for (int y = tip; y < tip + 3; ++y)
        EXPECT_NE(shown.At(object->PositionOf(5), y), markColor) << "row " << y;
}

struct PrintCase {
    const char* name;
    const wchar_t* className;
    DWORD style;
};

class PrintClientTest : public TabTrackBarTest, public ::testing::WithParamInterface<PrintCase> {};

// WM_PRINTCLIENT draws what the screen shows; without PRF_CLIENT it draws
// nothing of ours.
TEST_P(PrintClientTest, PrintsWhatTheScreenShows) {
    // The rectangle is large enough for either control.
    HWND control = Child(GetParam().className, GetParam().style, {10, 10, 230, 110});
    ASSERT_TRUE(m_manager->FindSkinObject(control));
    // The track bar case gets a range and a position; the tab case gets one item titled Page.
    if (GetParam().style & TBS_AUTOTICKS) {
        SendMessageW(control, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
        SendMessageW(control, TBM_SETPOS, TRUE, 4);
    } else {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(L"Page");
        SendMessageW(control, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SettleWindow(control);
    const Pixels shown = CaptureWindow(control);
    const RECT client{0, 0, shown.Width(), shown.Height()};
    const Pixels printed = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        // PRF_CLIENT asks the control to draw its client area into the canvas.
        SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, printed, client, at))
        << "differs at " << at.x << "," << at.y;
    // The screen must differ from an untouched canvas, so the match with the printed picture
    // cannot pass on an empty picture.
    const Pixels blank = DrawInto(shown.Width(), shown.Height(), [](HDC) {});
    const Pixels notClient = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    });
    EXPECT_TRUE(FirstDifference(shown, blank, client, at));
    // A print with only PRF_NONCLIENT must leave the canvas unlike the client print.
    EXPECT_TRUE(FirstDifference(notClient, printed, client, at))
        << "a print without PRF_CLIENT drew our client area";
}

INSTANTIATE_TEST_SUITE_P(Prints, PrintClientTest,
                         ::testing::Values(PrintCase{"Tab", WC_TABCONTROLW, 0},
                                           PrintCase{"TrackBar", TRACKBAR_CLASSW, TBS_AUTOTICKS}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a thumb the channel and the parent's background show where the
// thumb would be, and the mouse over that place makes nothing hot.
TEST_F(TabTrackBarTest, NoThumbShowsTheChannel) {
    // TBS_NOTICKS as well, so the expected picture holds only the background and the channel.
    HWND bar = Child(TRACKBAR_CLASSW, TBS_NOTHUMB | TBS_NOTICKS, {10, 10, 210, 50});
    auto* object = ObjectOf<CXTPSkinObjectTrackBar>(bar);
    ASSERT_TRUE(object);
    // Position 50 is the middle of the default range.
    SendMessageW(bar, TBM_SETPOS, TRUE, 50);
    const RECT thumb = object->GetThumbRect();
    // The object still reports where the thumb would be, which gives a place to hover.
    ASSERT_FALSE(IsRectEmpty(&thumb));
    HoverAt(bar, Middle(thumb));
    EXPECT_FALSE(object->IsThumbHot());
    SettleWindow(bar);
    const Pixels shown = CaptureWindow(bar);
    CXTPSkinManagerClass* trackClass = m_manager->FindThemeClass(L"TRACKBAR");
    const RECT client{0, 0, shown.Width(), shown.Height()};
    // The expected picture is the parent's static background and the channel, with nothing drawn
    // for the thumb.
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        FillRect(dc, &client, StaticBrush(dc, bar));
        trackClass->DrawThemeBackground(dc, TrackBarPartTrack, 1, object->GetChannelRect());
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, client, at))
        << "differs at " << at.x << "," << at.y;
}

} // namespace
