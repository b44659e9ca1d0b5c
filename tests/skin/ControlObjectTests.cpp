// The controls' skin objects on real controls under our own skin: which
// object each window class gets, the states buttons, headers and progress bars
// are drawn in, and what the screen shows for them against our own engine.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/objects/SkinObjectButton.h"
#include "skin/objects/SkinObjectColoredControls.h"
#include "skin/objects/SkinObjectComboBox.h"
#include "skin/objects/SkinObjectDateTime.h"
#include "skin/objects/SkinObjectEdit.h"
#include "skin/objects/SkinObjectHeader.h"
#include "skin/objects/SkinObjectListView.h"
#include "skin/objects/SkinObjectProgress.h"
#include "skin/objects/SkinObjectScrollBar.h"
#include "skin/objects/SkinObjectSpin.h"
#include "skin/objects/SkinObjectToolBar.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

// The parent records which control-colour messages its controls send, and
// answers them the platform's way.
struct ColorRequests {
    // Pairs of control-colour message and the control that sent it, in arrival order; checks clear
    // this before the call they examine and expect exactly one entry.
    std::vector<std::pair<UINT, HWND>> received;
    // The scroll code (LOWORD of wParam) of each WM_VSCROLL the parent receives.
    std::vector<WPARAM> scrollCodes;
};

// Installed as subclass 1 on the fixture's parent, with data pointing at the fixture's
// ColorRequests.
LRESULT CALLBACK RecordingParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
    // The parent's own background is its button-colour brush, so that what
    // a control leaves unpainted looks as the parent answers.
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(window, &client);
        // The brush comes from the parent's own default WM_CTLCOLORBTN answer, so that tests can
        // rebuild the same background through ParentBrush. Returning TRUE keeps the default erase
        // from painting over it.
        FillRect(reinterpret_cast<HDC>(wParam), &client,
                 reinterpret_cast<HBRUSH>(SendMessageW(window, WM_CTLCOLORBTN, wParam,
                                                       reinterpret_cast<LPARAM>(window))));
        return TRUE;
    }
    // The range covers every WM_CTLCOLOR* message. The lParam check drops the parent's own request
    // from the erase handler above, so only controls' requests are recorded.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC &&
        reinterpret_cast<HWND>(lParam) != window)
        reinterpret_cast<ColorRequests*>(data)->received.emplace_back(
            message, reinterpret_cast<HWND>(lParam));
    if (message == WM_VSCROLL)
        reinterpret_cast<ColorRequests*>(data)->scrollCodes.push_back(LOWORD(wParam));
    if (message == WM_DRAWITEM) {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Owner-drawn items are filled in this one colour, which OwnerDrawnButtonIsLeftToItsOwner
        // counts on the screen.
        HBRUSH brush = CreateSolidBrush(RGB(200, 40, 160));
        FillRect(draw->hDC, &draw->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &RecordingParentProc, 1);
    return DefSubclassProc(window, message, wParam, lParam);
}

class ControlObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test runs with the default skin switched on; a disabled manager would leave the
        // controls without skin objects.
        m_manager = ManagerWithDefaultSkin();
        ASSERT_TRUE(m_manager->IsEnabled());
        m_parent = CreatePlainWindow(WS_POPUP | WS_VISIBLE, 0, L"", 500, 300);
        ASSERT_TRUE(m_parent);
        SetWindowSubclass(m_parent, &RecordingParentProc, 1,
                          reinterpret_cast<DWORD_PTR>(&m_requests));
        // The pointer rests away from every control unless a test moves it.
        SetCursorPos(800, 800);
    }
    void TearDown() override {
        // Destroying the parent also destroys every child control; the pump afterwards lets
        // messages already queued for them be handled before the next test.
        if (IsWindow(m_parent))
            DestroyWindow(m_parent);
        PumpMessages(20);
    }

    HWND Child(const wchar_t* className, DWORD style, const wchar_t* text = L"",
               RECT rect = {10, 10, 110, 40}) {
        // Ids are pre-incremented from m_nextId, so the first control gets 101. The default
        // rectangle is 100 by 30.
        return CreateChildControl(m_parent, className, style, text, rect, ++m_nextId);
    }

    template <typename Object> Object* ObjectOf(HWND window) {
        // dynamic_cast returns null when the window has no object or one of another kind, so
        // ASSERT_TRUE on the result also checks the class.
        return dynamic_cast<Object*>(m_manager->FindSkinObject(window));
    }

    // Puts the real pointer over the control and tells it so.
    void Hover(HWND control) {
        RECT client{};
        GetClientRect(control, &client);
        // The middle of the client area; for the default 100 by 30 control this is (50, 15).
        HoverAt(control, {client.right / 2, client.bottom / 2});
    }

    void Settle(HWND control) { SettleWindow(control); }

    HBRUSH ParentBrush(HDC dc, UINT message, HWND control) {
        // Asks the parent as a control would. Because lParam is the control, the request is also
        // recorded in m_requests.
        return reinterpret_cast<HBRUSH>(SendMessageW(m_parent, message,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(control)));
    }

    CXTPSkinManager* m_manager = nullptr;
    HWND m_parent = nullptr;
    ColorRequests m_requests;
    int m_nextId = 100;
};

struct ClassCase {
    const wchar_t* className;
    // Filled with typeid(...).name(), so the comparison uses the compiler's own type names and not
    // fixed text.
    const char* objectName;
};

class ControlClassTest : public ControlObjectTest, public ::testing::WithParamInterface<ClassCase> {
};

// Every window class name of a control kind gives that kind's object.
TEST_P(ControlClassTest, WindowClassGetsItsObject) {
    HWND control = Child(GetParam().className, 0);
    ASSERT_TRUE(control);
    CXTPSkinObject* object = m_manager->FindSkinObject(control);
    ASSERT_TRUE(object);
    // typeid on the dereferenced pointer gives the object's dynamic type, not CXTPSkinObject.
    EXPECT_STREQ(typeid(*object).name(), GetParam().objectName);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ControlClassTest,
    ::testing::Values(ClassCase{L"Button", typeid(CXTPSkinObjectButton).name()},
                      ClassCase{L"bUtToN", typeid(CXTPSkinObjectButton).name()},
                      ClassCase{L"Edit", typeid(CXTPSkinObjectEdit).name()},
                      ClassCase{L"ListBox", typeid(CXTPSkinObjectListBox).name()},
                      ClassCase{L"SysListView32", typeid(CXTPSkinObjectListView).name()},
                      ClassCase{L"SysHeader32", typeid(CXTPSkinObjectHeader).name()},
                      ClassCase{L"msctls_progress32", typeid(CXTPSkinObjectProgress).name()},
                      ClassCase{L"ScrollBar", typeid(CXTPSkinObjectScrollBar).name()},
                      ClassCase{L"ComboBox", typeid(CXTPSkinObjectComboBox).name()},
                      ClassCase{L"msctls_updown32", typeid(CXTPSkinObjectSpin).name()},
                      ClassCase{L"SysTreeView32", typeid(CXTPSkinObjectTreeView).name()},
                      ClassCase{L"SysMonthCal32", typeid(CXTPSkinObjectMonthCal).name()},
                      ClassCase{L"msctls_statusbar32", typeid(CXTPSkinObjectStatusBar).name()},
                      ClassCase{L"ToolbarWindow32", typeid(CXTPSkinObjectToolBar).name()},
                      ClassCase{L"SysDateTimePick32", typeid(CXTPSkinObjectDateTime).name()}),
    [](const auto& info) {
        // All class names here are ASCII, so narrowing each wchar_t to char keeps them readable as
        // parameter names.
        std::string name;
        for (const wchar_t* c = info.param.className; *c; ++c)
            name += static_cast<char>(*c);
        return name;
    });

struct ButtonCase {
    const char* name;
    DWORD style;
    // The BM_SETCHECK value; 0 skips the message. part and state are the theme numbers the object
    // must report.
    WPARAM check;
    bool disabled;
    bool hot;
    bool pushed;
    int part;
    int state;
};

class ButtonStateTest : public ControlObjectTest,
                        public ::testing::WithParamInterface<ButtonCase> {};

// The part and state of each button kind, and the screen shows exactly our
// engine's drawing of them over the parent's background (the buttons have no
// text, so nothing else is drawn).
TEST_P(ButtonStateTest, StateAndPixels) {
    const ButtonCase& button = GetParam();
    HWND control = Child(L"Button", button.style);
    ASSERT_TRUE(control);
    auto* object = ObjectOf<CXTPSkinObjectButton>(control);
    ASSERT_TRUE(object);
    // State is set in this order (check, enable, push, hover) and the button is settled before the
    // object's part and state are read.
    if (button.check)
        SendMessageW(control, BM_SETCHECK, button.check, 0);
    if (button.disabled)
        EnableWindow(control, FALSE);
    if (button.pushed)
        SendMessageW(control, BM_SETSTATE, TRUE, 0);
    if (button.hot)
        Hover(control);
    Settle(control);
    ASSERT_EQ(object->IsHot(), button.hot);
    EXPECT_EQ(object->GetThemePart(), button.part);
    EXPECT_EQ(object->GetThemeState(), button.state);

    const Pixels shown = CaptureWindow(control);
    CXTPSkinManagerClass* buttonClass = m_manager->FindThemeClass(L"BUTTON");
    ASSERT_TRUE(buttonClass);
    const RECT client{0, 0, shown.Width(), shown.Height()};
    // Expected picture: the parent's button background, then the button class's part drawn in the
    // expected state over the whole client area for a push button, or over the box rectangle the
    // object reports for other kinds.
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        FillRect(dc, &client, ParentBrush(dc, WM_CTLCOLORBTN, control));
        RECT face = client;
        if (button.part != ButtonPartPush) {
            SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            face = object->GetBoxRect(dc);
        }
        buttonClass->DrawThemeBackground(dc, button.part, button.state, face);
    });
    POINT at{};
    // FirstDifference returns true at the first pixel inside the rectangle that differs, and
    // stores it in at.
    EXPECT_FALSE(FirstDifference(shown, expected, client, at))
        << "differs at " << at.x << "," << at.y;
}

// Each case lists style, check value, disabled, hot, pushed, then the expected part and state. The
// hot push case checks that hovering a default button changes its state, and the last case checks
// that BS_LEFTTEXT does not change part or state.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonStateTest,
    ::testing::Values(
        ButtonCase{"PushNormal", BS_PUSHBUTTON, 0, false, false, false, 1, 1},
        ButtonCase{"DefaultPush", BS_DEFPUSHBUTTON, 0, false, false, false, 1, 5},
        ButtonCase{"DefaultPushHot", BS_DEFPUSHBUTTON, 0, false, true, false, 1, 2},
        ButtonCase{"DefaultPushPushed", BS_DEFPUSHBUTTON, 0, false, false, true, 1, 3},
        ButtonCase{"DefaultPushDisabled", BS_DEFPUSHBUTTON, 0, true, false, false, 1, 4},
        ButtonCase{"PushLikeCheckedBox", BS_AUTOCHECKBOX | BS_PUSHLIKE, BST_CHECKED, false, false,
                   false, 1, 3},
        ButtonCase{"CheckBoxHotChecked", BS_AUTOCHECKBOX, BST_CHECKED, false, true, false, 3, 6},
        ButtonCase{"CheckBoxDisabledChecked", BS_AUTOCHECKBOX, BST_CHECKED, true, false, false, 3,
                   8},
        ButtonCase{"CheckBoxPushed", BS_AUTOCHECKBOX, 0, false, false, true, 3, 3},
        ButtonCase{"ThreeStateIndeterminate", BS_AUTO3STATE, BST_INDETERMINATE, false, false,
                   false, 3, 9},
        ButtonCase{"ThreeStateDisabledIndeterminate", BS_AUTO3STATE, BST_INDETERMINATE, true,
                   false, false, 3, 12},
        ButtonCase{"ThreeStateHotIndeterminate", BS_3STATE, BST_INDETERMINATE, false, true, false,
                   3, 10},
        ButtonCase{"RadioHotChecked", BS_RADIOBUTTON, BST_CHECKED, false, true, false, 2, 6},
        ButtonCase{"RadioDisabled", BS_AUTORADIOBUTTON, 0, true, false, false, 2, 4},
        ButtonCase{"CheckBoxBoxOnTheRight", BS_AUTOCHECKBOX | BS_LEFTTEXT, 0, false, false, false,
                   3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The mouse leaving takes the hot state away.
TEST_F(ControlObjectTest, LeavingMouseClearsHotButton) {
    HWND control = Child(L"Button", BS_PUSHBUTTON, L"Go");
    auto* object = ObjectOf<CXTPSkinObjectButton>(control);
    ASSERT_TRUE(object);
    Hover(control);
    ASSERT_TRUE(object->IsHot());
    EXPECT_EQ(object->GetThemeState(), 2);
    // The leave message is sent directly; the test does not rely on a real pointer leaving.
    SendMessageW(control, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(object->IsHot());
    EXPECT_EQ(object->GetThemeState(), 1);
}

// An owner-drawn button is its owner's: every pixel is the owner's colour.
TEST_F(ControlObjectTest, OwnerDrawnButtonIsLeftToItsOwner) {
    HWND control = Child(L"Button", BS_OWNERDRAW, L"Owner");
    ASSERT_TRUE(ObjectOf<CXTPSkinObjectButton>(control));
    Hover(control);
    Settle(control);
    // Even with the real pointer over it, an owner-drawn button does not become hot.
    EXPECT_FALSE(ObjectOf<CXTPSkinObjectButton>(control)->IsHot());
    const Pixels shown = CaptureWindow(control);
    int others = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            others += shown.At(x, y) != RGB(200, 40, 160);
    EXPECT_EQ(others, 0);
}

struct GroupCase {
    const char* name;
    DWORD style;
    bool right;
};

class GroupBoxTest : public ControlObjectTest, public ::testing::WithParamInterface<GroupCase> {};

// The caption sits SM_CXBORDER + 8 in from the left, or ends SM_CXBORDER + 6
// from the right with BS_RIGHT, with an edge's margin of the parent's
// background on both sides of its text; the frame is whole beyond it.
TEST_P(GroupBoxTest, CaptionPlace) {
    // The rectangle gives a 200 by 80 client area, so with a one-pixel SM_CXBORDER the left
    // caption starts at 9 and the right one ends at 193.
    HWND control = Child(L"Button", BS_GROUPBOX | GetParam().style, L"Caption",
                         {10, 10, 210, 90});
    auto* object = ObjectOf<CXTPSkinObjectButton>(control);
    ASSERT_TRUE(object);
    Settle(control);
    HDC dc = GetDC(control);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const RECT caption = object->GetGroupCaptionRect(dc);
    SIZE extent{};
    GetTextExtentPoint32W(dc, L"Caption", 7, &extent);
    ReleaseDC(control, dc);
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    const int border = metrics->GetSystemMetric(SM_CXBORDER);
    // Example: text 40 wide with a 2-pixel edge gives a caption rectangle 44 wide.
    EXPECT_EQ(caption.right - caption.left, extent.cx + 2 * metrics->GetSystemMetric(SM_CXEDGE));
    if (GetParam().right)
        EXPECT_EQ(caption.right, 200 - border - 6);
    else
        EXPECT_EQ(caption.left, border + 8);

    // Every pixel that our engine's frame part covers (the same on two
    // different grounds) shows on the screen, except inside the caption,
    // whose margin shows the parent's button background.
    const Pixels shown = CaptureWindow(control);
    CXTPSkinManagerClass* buttonClass = m_manager->FindThemeClass(L"BUTTON");
    ASSERT_TRUE(buttonClass);
    const int lineHeight = caption.bottom - caption.top;
    // The frame part starts at half the caption's line height, so its top line passes through the
    // caption.
    RECT frame{0, lineHeight / 2, shown.Width(), shown.Height()};
    // The part is drawn on magenta and on green. A pixel that comes out the same on both is
    // covered opaquely by the part; transparent or blended pixels differ and are skipped.
    auto frameOn = [&](COLORREF ground) {
        return DrawInto(shown.Width(), shown.Height(), [&](HDC target) {
            RECT client{0, 0, shown.Width(), shown.Height()};
            HBRUSH brush = CreateSolidBrush(ground);
            FillRect(target, &client, brush);
            DeleteObject(brush);
            buttonClass->DrawThemeBackground(target, ButtonPartGroupBox, 1, frame);
        });
    };
    const Pixels onMagenta = frameOn(RGB(255, 0, 255));
    const Pixels onGreen = frameOn(RGB(0, 255, 0));
    int framePixels = 0;
    int wrong = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const POINT point{x, y};
            if (onMagenta.At(x, y) != onGreen.At(x, y) || PtInRect(&caption, point))
                continue;
            ++framePixels;
            wrong += shown.At(x, y) != onMagenta.At(x, y);
        }
    // The floor keeps the check from passing when the part covers almost nothing.
    EXPECT_GT(framePixels, shown.Width() + shown.Height());
    EXPECT_EQ(wrong, 0);
    HDC screen = GetDC(control);
    const COLORREF parentBackground = [&] {
        LOGBRUSH brush{};
        // The colour of the parent's WM_CTLCOLORBTN brush, the same brush it erases its background
        // with.
        GetObjectW(ParentBrush(screen, WM_CTLCOLORBTN, control), sizeof(brush), &brush);
        return brush.lbColor;
    }();
    ReleaseDC(control, screen);
    // The caption's first and last columns are the margins and must show the parent's background,
    // not the frame line.
    for (int y = caption.top; y < caption.bottom; ++y) {
        EXPECT_EQ(shown.At(caption.left, y), parentBackground) << "left margin at " << y;
        EXPECT_EQ(shown.At(caption.right - 1, y), parentBackground) << "right margin at " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupBoxTest,
                         ::testing::Values(GroupCase{"Left", 0, false},
                                           GroupCase{"Right", BS_RIGHT, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EditCase {
    const char* name;
    DWORD style;
    bool disabled;
    // The control-colour message the edit's object must send for its background.
    UINT message;
};

class EditColorTest : public ControlObjectTest, public ::testing::WithParamInterface<EditCase> {};

// The background the edit's object asks its parent for.
TEST_P(EditColorTest, AsksParentForTheRightColour) {
    HWND control = Child(L"Edit", WS_BORDER | GetParam().style, L"Text");
    auto* object = ObjectOf<CXTPSkinObjectEdit>(control);
    ASSERT_TRUE(object);
    if (GetParam().disabled)
        EnableWindow(control, FALSE);
    // Creating and painting the edit may already have sent requests, so only the
    // ClientBackgroundBrush call is counted.
    m_requests.received.clear();
    HDC dc = GetDC(control);
    object->ClientBackgroundBrush(dc);
    ReleaseDC(control, dc);
    ASSERT_EQ(m_requests.received.size(), 1u);
    EXPECT_EQ(m_requests.received[0].first, GetParam().message);
    EXPECT_EQ(m_requests.received[0].second, control);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditColorTest,
    ::testing::Values(EditCase{"Normal", 0, false, WM_CTLCOLOREDIT},
                      EditCase{"ReadOnly", ES_READONLY, false, WM_CTLCOLORSTATIC},
                      EditCase{"Disabled", 0, true, WM_CTLCOLORSTATIC}),
    [](const auto& info) { return std::string(info.param.name); });

// The edit's border is the skin's frame: the screen's border pixels are the
// frame object's drawing of them.
TEST_F(ControlObjectTest, EditBorderIsDrawnByTheSkin) {
    HWND control = Child(L"Edit", 0, L"Text");
    // The client edge is added after creation, and SWP_FRAMECHANGED makes the window recompute its
    // frame so the border appears.
    SetWindowLongPtrW(control, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    SetWindowPos(control, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    auto* object = ObjectOf<CXTPSkinObjectEdit>(control);
    ASSERT_TRUE(object);
    Settle(control);
    const Pixels shown = CaptureWindow(control);
    // The object's own non-client drawing into a blank bitmap is the reference; only the top and
    // left border strips are compared, which leaves the client area out.
    const Pixels expected =
        DrawInto(shown.Width(), shown.Height(), [&](HDC dc) { object->PaintNonClient(dc); });
    const RECT borders = object->GetFrameBorders();
    ASSERT_GT(borders.left, 0);
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, {0, 0, shown.Width(), borders.top}, at))
        << "top border differs at " << at.x << "," << at.y;
    EXPECT_FALSE(FirstDifference(shown, expected, {0, 0, borders.left, shown.Height()}, at))
        << "left border differs at " << at.x << "," << at.y;
}

TEST_F(ControlObjectTest, ListViewTakesTheSkinsColours) {
    HWND control = Child(WC_LISTVIEWW, LVS_REPORT, L"", {10, 10, 210, 110});
    ASSERT_TRUE(ObjectOf<CXTPSkinObjectListView>(control));
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(control, LVM_GETBKCOLOR, 0, 0)),
              metrics->GetColor(COLOR_WINDOW));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(control, LVM_GETTEXTBKCOLOR, 0, 0)),
              metrics->GetColor(COLOR_WINDOW));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(control, LVM_GETTEXTCOLOR, 0, 0)),
              metrics->GetColor(COLOR_WINDOWTEXT));
}

class HeaderTest : public ControlObjectTest {
protected:
    HWND MakeHeader() {
        // Two columns 100 wide each; the header is the list view's child and gets its own skin
        // object.
        HWND list = Child(WC_LISTVIEWW, LVS_REPORT, L"", {10, 10, 310, 110});
        for (int index = 0; index < 2; ++index) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = 100;
            column.pszText = const_cast<wchar_t*>(index ? L"Second" : L"First");
            SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
        }
        return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    }
};

// Items are hot under the mouse and pressed while the button is down; the
// band above the text and the space after the last item are our engine's
// parts in those states.
TEST_F(HeaderTest, ItemStatesAndPixels) {
    HWND header = MakeHeader();
    auto* object = ObjectOf<CXTPSkinObjectHeader>(header);
    ASSERT_TRUE(object);
    RECT second{};
    SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    RECT screen = second;
    MapWindowPoints(header, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    // The real pointer is moved to the second item as well, so the hot state matches where the
    // pointer really is.
    SetCursorPos((screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2);
    // x at the middle of the second item and y at 3, in header client coordinates.
    const LPARAM inside = MAKELPARAM((second.left + second.right) / 2, 3);
    SendMessageW(header, WM_MOUSEMOVE, 0, inside);
    EXPECT_EQ(object->GetHotItem(), 1);
    EXPECT_EQ(object->GetItemState(1), 2);
    EXPECT_EQ(object->GetItemState(0), 1);
    Settle(header);

    CXTPSkinManagerClass* headerClass = m_manager->FindThemeClass(L"HEADER");
    ASSERT_TRUE(headerClass);
    const Pixels shown = CaptureWindow(header);
    RECT first{};
    SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // Reference: the first item in state 1, the hot second item in state 2, and part 0 state 0
    // over the rest after the last item.
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        headerClass->DrawThemeBackground(dc, 1, 1, first);
        headerClass->DrawThemeBackground(dc, 1, 2, second);
        headerClass->DrawThemeBackground(dc, 0, 0,
                                         {second.right, 0, shown.Width(), shown.Height()});
    });
    POINT at{};
    // Only the two rows at the top of each item and the area after the last item are compared,
    // because item text is drawn below those rows.
    for (const RECT& band : {RECT{first.left, 0, first.right, 2}, RECT{second.left, 0,
                                                                        second.right, 2},
                             RECT{second.right, 0, shown.Width(), shown.Height()}})
        EXPECT_FALSE(FirstDifference(shown, expected, band, at))
            << "differs at " << at.x << "," << at.y;

    // Pressing makes the hot item state 3; releasing ends the press, and leaving clears the hot
    // item to -1.
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_TRUE(object->IsPressed());
    EXPECT_EQ(object->GetItemState(1), 3);
    SendMessageW(header, WM_LBUTTONUP, 0, inside);
    EXPECT_FALSE(object->IsPressed());
    SendMessageW(header, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(object->GetHotItem(), -1);
}

// Up to the position the chunks are our engine's chunk part; beyond it the
// bar shows.
TEST_F(ControlObjectTest, ProgressChunksUpToThePosition) {
    HWND control = Child(PROGRESS_CLASSW, 0, L"", {10, 10, 210, 30});
    auto* object = ObjectOf<CXTPSkinObjectProgress>(control);
    ASSERT_TRUE(object);
    // With the default range of 0 to 100, position 50 fills half the bar.
    SendMessageW(control, PBM_SETPOS, 50, 0);
    Settle(control);
    CXTPSkinManagerClass* progressClass = m_manager->FindThemeClass(L"PROGRESS");
    ASSERT_TRUE(progressClass);
    const Pixels shown = CaptureWindow(control);
    const RECT client{0, 0, shown.Width(), shown.Height()};
    const RECT content = object->GetContentRect();
    const int chunk = object->GetChunkSize(content);
    const int space = object->GetSpaceSize();
    // A skin without chunks fills the bar in one piece.
    const int firstLength =
        chunk <= 1 && space == 0 ? (content.right - content.left) / 2 : chunk;
    const RECT firstChunk{content.left, content.top, content.left + firstLength, content.bottom};
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        // Reference: 3D face background, bar part 1 over the whole client area, then part 3 over
        // the first chunk.
        FillRect(dc, &client, m_manager->GetMetrics()->GetBrush(COLOR_3DFACE));
        progressClass->DrawThemeBackground(dc, 1, 0, client);
        progressClass->DrawThemeBackground(dc, 3, 0, firstChunk);
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, firstChunk, at))
        << "first chunk differs at " << at.x << "," << at.y;
    // The last columns of the content lie beyond the position, so only the bar shows there.
    // Example: chunk 8 checks 8 columns and chunk 1 checks 4.
    const int emptyLength = std::max(chunk, 4);
    const RECT emptyEnd{content.right - emptyLength, content.top, content.right, content.bottom};
    EXPECT_FALSE(FirstDifference(shown, expected, emptyEnd, at))
        << "empty end differs at " << at.x << "," << at.y;
}

// The marquee runs on timer 102 at the interval given, two steps of chunk and
// space per tick for intervals up to 50 ms.
TEST_F(ControlObjectTest, MarqueeMovesOnItsTimer) {
    HWND control = Child(PROGRESS_CLASSW, PBS_MARQUEE, L"", {10, 10, 410, 30});
    auto* object = ObjectOf<CXTPSkinObjectProgress>(control);
    ASSERT_TRUE(object);
    // Both starting and stopping the marquee must return 1.
    EXPECT_EQ(SendMessageW(control, PBM_SETMARQUEE, TRUE, 30), 1);
    EXPECT_EQ(object->GetMarqueeInterval(), 30u);
    EXPECT_EQ(object->GetMarqueeOffset(), 0);
    // Pumps until a timer tick has moved the offset.
    ASSERT_TRUE(PumpUntil([&] { return object->GetMarqueeOffset() != 0; }, 2000));
    CXTPSkinManagerClass* progressClass = m_manager->FindThemeClass(L"PROGRESS");
    const RECT content = object->GetContentRect();
    const int height = content.bottom - content.top;
    // The chunk size is asked of the class with (2 * height - 12) / 3 as fallback. Example: height
    // 18 gives 8, and with space 2 one tick moves 2 * (8 + 2) = 20, so the offset is always a
    // multiple of 20.
    const int step = 2 * (progressClass->GetThemeInt(3, 0, 2411, (height * 2 - 12) / 3) +
                          object->GetSpaceSize());
    EXPECT_EQ(object->GetMarqueeOffset() % step, 0);
    EXPECT_EQ(SendMessageW(control, PBM_SETMARQUEE, FALSE, 0), 1);
    EXPECT_EQ(object->GetMarqueeOffset(), 0);
    // Stopping resets the offset to 0, and pumping afterwards must leave it there, so no timer
    // keeps running.
    const int stopped = object->GetMarqueeOffset();
    PumpMessages(150);
    EXPECT_EQ(object->GetMarqueeOffset(), stopped);
}

class ScrollBarControlTest : public ControlObjectTest {
protected:
    HWND MakeBar() {
        // A vertical bar 20 by 200 with range 0 to 100, page 10 and position 0, so the thumb
        // starts at the top.
        HWND bar = Child(L"ScrollBar", SBS_VERT, L"", {10, 10, 30, 210});
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = 100;
        info.nPage = 10;
        info.nPos = 0;
        SetScrollInfo(bar, SB_CTL, &info, TRUE);
        return bar;
    }
};

// The arrows are our engine's arrow parts at the laid-out rectangles, and a
// position set with redraw is painted at once.
TEST_F(ScrollBarControlTest, ArrowsAndPositionShowAtOnce) {
    HWND control = MakeBar();
    auto* object = ObjectOf<CXTPSkinObjectScrollBar>(control);
    ASSERT_TRUE(object);
    Settle(control);
    // bar is a reference into the object, so later reads see the layout as it is at that moment.
    const SkinScrollBarInfo& bar = object->GetControlBar();
    ASSERT_TRUE(bar.vertical);
    ASSERT_GT(bar.arrowSize, 0);
    const Pixels before = CaptureWindow(control);
    CXTPSkinManagerClass* scrollBarClass = m_manager->FindThemeClass(L"SCROLLBAR");
    ASSERT_TRUE(scrollBarClass);
    const int width = before.Width();
    const int height = before.Height();
    // Arrow rectangles rebuilt from the layout's arrow size at each end; the reference draws part
    // 1 in state 1 at the top and state 5 at the bottom.
    const RECT up{0, 0, width, bar.arrowSize};
    const RECT down{0, height - bar.arrowSize, width, height};
    const Pixels expected = DrawInto(width, height, [&](HDC dc) {
        scrollBarClass->DrawThemeBackground(dc, 1, 1, up);
        scrollBarClass->DrawThemeBackground(dc, 1, 5, down);
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(before, expected, up, at))
        << "up arrow differs at " << at.x << "," << at.y;
    EXPECT_FALSE(FirstDifference(before, expected, down, at))
        << "down arrow differs at " << at.x << "," << at.y;

    // Taken before the move, because bar changes when the position does.
    const int thumbMiddle = (bar.thumbStart + bar.thumbEnd) / 2;
    SendMessageW(control, SBM_SETPOS, 90, TRUE);
    // Painted already, not just invalidated; Wine shows a window's drawing
    // on the screen when its thread next looks at its queue.
    EXPECT_FALSE(GetUpdateRect(control, nullptr, FALSE));
    PumpMessages(30);
    const Pixels after = CaptureWindow(control);
    EXPECT_EQ(GetScrollPos(control, SB_CTL), 90);
    EXPECT_GT(object->GetControlBar().thumbStart, thumbMiddle);
    int changed = 0;
    for (int y = bar.arrowSize; y < height - bar.arrowSize; ++y)
        for (int x = 0; x < width; ++x)
            changed += after.At(x, y) != before.At(x, y);
    // More than ten rows' worth of pixels must change between the arrows, which a moved thumb
    // gives and a stray pixel does not.
    EXPECT_GT(changed, width * 10) << "thumb at " << thumbMiddle << " did not move on the screen";
}

// A press on the lower arrow scrolls one line through the parent, and the
// size grip draws its part over the parent's static background.
TEST_F(ScrollBarControlTest, PressOnArrowScrollsAndGripDraws) {
    HWND control = MakeBar();
    auto* object = ObjectOf<CXTPSkinObjectScrollBar>(control);
    ASSERT_TRUE(object);
    Settle(control);
    const SkinScrollBarInfo& bar = object->GetControlBar();
    // x = 5 and y half an arrow above the bottom of the 200-pixel bar; example: arrow size 17
    // gives y = 192.
    const LPARAM downArrow = MAKELPARAM(5, 200 - bar.arrowSize / 2);
    // The release is already waiting, so the press's tracking ends at once.
    PostMessageW(control, WM_LBUTTONUP, 0, downArrow);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, downArrow);
    PumpMessages(50);
    // Scroll codes reach the parent as WM_VSCROLL and are recorded by RecordingParentProc.
    ASSERT_FALSE(m_requests.scrollCodes.empty());
    EXPECT_EQ(m_requests.scrollCodes.front(), static_cast<WPARAM>(SB_LINEDOWN));

    // A size grip 20 by 20, which draws over the parent's static background.
    HWND grip = Child(L"ScrollBar", SBS_SIZEGRIP, L"", {100, 100, 120, 120});
    ASSERT_TRUE(ObjectOf<CXTPSkinObjectScrollBar>(grip));
    Settle(grip);
    const Pixels shown = CaptureWindow(grip);
    CXTPSkinManagerClass* scrollBarClass = m_manager->FindThemeClass(L"SCROLLBAR");
    const RECT client{0, 0, shown.Width(), shown.Height()};
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        // Reference: the parent's WM_CTLCOLORSTATIC brush under part 10 in state 1.
        FillRect(dc, &client, ParentBrush(dc, WM_CTLCOLORSTATIC, grip));
        scrollBarClass->DrawThemeBackground(dc, 10, 1, client);
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, client, at))
        << "grip differs at " << at.x << "," << at.y;
}

// Trees and calendars take the skin's colours when they are made; a tree
// gives them back when the skin goes.
TEST_F(ControlObjectTest, TreeAndCalendarTakeTheSkinsColours) {
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    HWND tree = Child(WC_TREEVIEWW, TVS_HASLINES, L"", {10, 10, 210, 110});
    auto* treeObject = ObjectOf<CXTPSkinObjectTreeView>(tree);
    ASSERT_TRUE(treeObject);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)),
              metrics->GetColor(COLOR_WINDOW));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0)),
              metrics->GetColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETLINECOLOR, 0, 0)),
              metrics->GetColor(COLOR_GRAYTEXT));
    // After this notification the tree must hold CLR_NONE and CLR_DEFAULT again, the colours it
    // has with none set.
    treeObject->NotifySkinChanged(true, false);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)), CLR_NONE);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETLINECOLOR, 0, 0)), CLR_DEFAULT);

    HWND calendar = Child(MONTHCAL_CLASSW, 0, L"", {220, 10, 470, 210});
    ASSERT_TRUE(ObjectOf<CXTPSkinObjectMonthCal>(calendar));
    // Each calendar colour slot paired with the system colour index whose skin value it must hold.
    const struct {
        int which;
        int color;
    } colors[] = {{MCSC_BACKGROUND, COLOR_WINDOW},       {MCSC_MONTHBK, COLOR_WINDOW},
                  {MCSC_TEXT, COLOR_WINDOWTEXT},         {MCSC_TITLEBK, COLOR_ACTIVECAPTION},
                  {MCSC_TITLETEXT, COLOR_CAPTIONTEXT},   {MCSC_TRAILINGTEXT, COLOR_GRAYTEXT}};
    for (const auto& color : colors)
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(calendar, MCM_GETCOLOR, color.which, 0)),
                  metrics->GetColor(color.color))
            << "calendar colour " << color.which;
}

// Counts WM_WININICHANGE messages into the int that data points at; installed as subclass 2 and
// removed on WM_NCDESTROY.
LRESULT CALLBACK CountIniChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR, DWORD_PTR data) {
    if (message == WM_WININICHANGE)
        ++*reinterpret_cast<int*>(data);
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, &CountIniChanges, 2);
    return DefSubclassProc(window, message, wParam, lParam);
}

// A skin change makes the status bar measure itself again.
TEST_F(ControlObjectTest, StatusBarMeasuresAgainOnSkinRefresh) {
    HWND status = Child(STATUSCLASSNAMEW, 0, L"Ready", {0, 0, 100, 20});
    auto* object = ObjectOf<CXTPSkinObjectStatusBar>(status);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetThemeClassName(), L"STATUS");
    EXPECT_TRUE(m_manager->FindThemeClass(object->GetThemeClassName().c_str()));
    int changes = 0;
    SetWindowSubclass(status, &CountIniChanges, 2, reinterpret_cast<DWORD_PTR>(&changes));
    // The refresh may post the message instead of sending it, so the test pumps until at least one
    // has arrived.
    object->OnSkinRefresh();
    EXPECT_TRUE(PumpUntil([&] { return changes > 0; }, 1000));
}

// Where the part is opaque (the same on two grounds) the screen shows our
// engine's drawing of it; answers the count of opaque pixels and of wrong ones.
struct OpaqueMatch {
    // opaque counts the part's opaque pixels inside the rectangle, wrong those among them that
    // differ on the screen.
    int opaque = 0;
    int wrong = 0;
};

// Only pixels inside rect are checked. A part that is transparent everywhere gives opaque 0, so
// callers also require it to be above zero.
OpaqueMatch MatchOpaquePart(const Pixels& shown, CXTPSkinManagerClass* themeClass, int part,
                            int state, const RECT& rect) {
    auto partOn = [&](COLORREF ground) {
        return DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
            const RECT all{0, 0, shown.Width(), shown.Height()};
            HBRUSH brush = CreateSolidBrush(ground);
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            themeClass->DrawThemeBackground(dc, part, state, rect);
        });
    };
    const Pixels onMagenta = partOn(RGB(255, 0, 255));
    const Pixels onGreen = partOn(RGB(0, 255, 0));
    OpaqueMatch match;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            if (onMagenta.At(x, y) != onGreen.At(x, y))
                continue;
            ++match.opaque;
            match.wrong += shown.At(x, y) != onMagenta.At(x, y);
        }
    return match;
}

struct ComboCase {
    const char* name;
    DWORD style;
    bool disabled;
    bool readOnlyEdit;
    bool hot;
    int state;
    UINT colorMessage;
};

class ComboBoxTest : public ControlObjectTest, public ::testing::WithParamInterface<ComboCase> {};

// The drop-down button is our engine's button part in the combo's state, and
// the colour asked of the parent follows the combo's and its edit's state.
TEST_P(ComboBoxTest, ButtonStateAndColourRequest) {
    const ComboCase& combo = GetParam();
    // The height includes the drop-down list; one item is added and selected so the combo has
    // text.
    HWND control = Child(WC_COMBOBOXW, combo.style, L"", {10, 10, 160, 200});
    auto* object = ObjectOf<CXTPSkinObjectComboBox>(control);
    ASSERT_TRUE(object);
    SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"First"));
    SendMessageW(control, CB_SETCURSEL, 0, 0);
    if (combo.readOnlyEdit)
        SendMessageW(GetWindow(control, GW_CHILD), EM_SETREADONLY, TRUE, 0);
    if (combo.disabled)
        EnableWindow(control, FALSE);
    if (combo.hot)
        Hover(control);
    Settle(control);
    EXPECT_EQ(object->GetThemeState(), combo.state);

    const Pixels shown = CaptureWindow(control);
    CXTPSkinManagerClass* comboClass = m_manager->FindThemeClass(L"COMBOBOX");
    ASSERT_TRUE(comboClass);
    const OpaqueMatch match =
        MatchOpaquePart(shown, comboClass, 1, combo.state, object->GetButtonRect());
    // Our skin's button is only its arrow glyph when it is not hot.
    EXPECT_GT(match.opaque, 0);
    EXPECT_EQ(match.wrong, 0);

    m_requests.received.clear();
    HDC dc = GetDC(control);
    object->ClientBackgroundBrush(dc);
    ReleaseDC(control, dc);
    ASSERT_EQ(m_requests.received.size(), 1u);
    EXPECT_EQ(m_requests.received[0].first, combo.colorMessage);
}

// Disabled wins over the list style: state 4 and a static colour request.
INSTANTIATE_TEST_SUITE_P(
    Combos, ComboBoxTest,
    ::testing::Values(
        ComboCase{"DropDownList", CBS_DROPDOWNLIST, false, false, false, 1, WM_CTLCOLOREDIT},
        ComboCase{"DropDownListHot", CBS_DROPDOWNLIST, false, false, true, 2, WM_CTLCOLOREDIT},
        ComboCase{"DropDownListDisabled", CBS_DROPDOWNLIST, true, false, false, 4,
                  WM_CTLCOLORSTATIC},
        ComboCase{"DropDownReadOnlyEdit", CBS_DROPDOWN, false, true, false, 1,
                  WM_CTLCOLORSTATIC}),
    [](const auto& info) { return std::string(info.param.name); });

// The halves' states as the mouse moves and presses, and both disabled for
// an empty range; the screen shows our engine's parts in those states.
TEST_F(ControlObjectTest, SpinHalvesFollowTheMouse) {
    // A 20 by 41 up-down, which puts its middle line at y = 20.
    HWND spin = Child(UPDOWN_CLASSW, 0, L"", {10, 10, 30, 51});
    auto* object = ObjectOf<CXTPSkinObjectSpin>(spin);
    ASSERT_TRUE(object);
    SendMessageW(spin, UDM_SETRANGE32, 0, 10);
    // y = 20 lies on the middle line, y = 5 in the upper half and y = 35 in the lower half.
    EXPECT_EQ(object->HalfAt({10, 20}), SpinHalfNone) << "the middle line is in neither half";
    EXPECT_EQ(object->HalfAt({10, 5}), SpinHalfFirst);
    EXPECT_EQ(object->HalfAt({10, 35}), SpinHalfSecond);
    RECT screen{};
    GetWindowRect(spin, &screen);
    // The real pointer and the message both point at the upper half, which becomes state 2 while
    // the lower one stays 1.
    SetCursorPos(screen.left + 10, screen.top + 5);
    SendMessageW(spin, WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    EXPECT_EQ(object->GetHalfState(SpinHalfFirst), 2);
    EXPECT_EQ(object->GetHalfState(SpinHalfSecond), 1);
    Settle(spin);
    const Pixels shown = CaptureWindow(spin);
    CXTPSkinManagerClass* spinClass = m_manager->FindThemeClass(L"SPIN");
    ASSERT_TRUE(spinClass);
    const RECT client{0, 0, shown.Width(), shown.Height()};
    // Reference: 3D face background and each half drawn as its part (1 upper, 2 lower) in the
    // state just checked.
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        FillRect(dc, &client, m_manager->GetMetrics()->GetBrush(COLOR_3DFACE));
        spinClass->DrawThemeBackground(dc, 1, 2, object->GetHalfRect(SpinHalfFirst));
        spinClass->DrawThemeBackground(dc, 2, 1, object->GetHalfRect(SpinHalfSecond));
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, client, at))
        << "differs at " << at.x << "," << at.y;

    // The release is queued first, so the press handled by SendMessage sees it and ends after the
    // pump.
    PostMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    EXPECT_EQ(object->GetPressedHalf(), SpinHalfFirst);
    EXPECT_EQ(object->GetHalfState(SpinHalfFirst), 3);
    PumpMessages(30);
    EXPECT_EQ(object->GetPressedHalf(), SpinHalfNone);

    // An empty range, with minimum equal to maximum, disables both halves: state 4.
    SendMessageW(spin, UDM_SETRANGE32, 5, 5);
    EXPECT_EQ(object->GetHalfState(SpinHalfFirst), 4);
    EXPECT_EQ(object->GetHalfState(SpinHalfSecond), 4);
}

class ToolBarTest : public ControlObjectTest {
protected:
    // A flat tool bar without images, so that a button without text shows
    // only its parts.
    HWND MakeToolBar(DWORD extendedStyle, const TBBUTTON& button, DWORD style = 0) {
        HWND toolBar =
            Child(TOOLBARCLASSNAMEW,
                  CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_FLAT | style, L"",
                  {10, 10, 250, 40});
        SendMessageW(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageW(toolBar, TB_SETEXTENDEDSTYLE, 0, extendedStyle);
        // Zero-sized bitmaps and a fixed 48 by 24 button leave nothing but the parts to draw.
        SendMessageW(toolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
        SendMessageW(toolBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(48, 24));
        SendMessageW(toolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
        return toolBar;
    }

    // The tool bar's client area on the screen.
    Pixels CaptureClient(HWND window) {
        // The whole-window capture is returned as is; the checks below confirm that client and
        // window origins coincide, so TB_GETITEMRECT's client coordinates index it directly.
        const Pixels whole = CaptureWindow(window);
        RECT windowRect{};
        GetWindowRect(window, &windowRect);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.x, windowRect.left) << "the tool bar has no border";
        EXPECT_EQ(origin.y, windowRect.top) << "the tool bar has no border";
        return whole;
    }

    static TBBUTTON Button(BYTE style, BYTE state, const wchar_t* text = nullptr) {
        TBBUTTON button{};
        // For a separator iBitmap holds its width; other buttons have no image.
        button.iBitmap = (style & BTNS_SEP) ? 8 : I_IMAGENONE;
        button.idCommand = 1;
        button.fsState = state;
        button.fsStyle = style;
        // -1 means no text.
        button.iString = text ? reinterpret_cast<INT_PTR>(text) : -1;
        return button;
    }
};

struct ToolBarCase {
    const char* name;
    BYTE style;
    BYTE state;
    DWORD extendedStyle;
    bool hot;
    int part;
    int drawState;
    bool split;
};

class ToolBarButtonTest : public ToolBarTest, public ::testing::WithParamInterface<ToolBarCase> {};

// Each button kind and state is drawn as its part in its state: the screen
// shows exactly our engine's parts over the parent's background (a split
// button's arrow part down to its glyph).
TEST_P(ToolBarButtonTest, PartStateAndPixels) {
    const ToolBarCase& kind = GetParam();
    HWND toolBar = MakeToolBar(kind.extendedStyle, Button(kind.style, kind.state));
    auto* object = ObjectOf<CXTPSkinObjectToolBar>(toolBar);
    ASSERT_TRUE(object);
    if (kind.hot)
        SendMessageW(toolBar, TB_SETHOTITEM, 0, 0);
    Settle(toolBar);
    TBBUTTON button{};
    ASSERT_TRUE(SendMessageW(toolBar, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&button)));
    EXPECT_EQ(object->IsSplitDropDown(button), kind.split);
    // A separator has no button state to check.
    if (kind.part != ToolBarPartSeparator) {
        EXPECT_EQ(object->GetButtonState(button, 0), kind.drawState);
    }

    RECT item{};
    ASSERT_TRUE(SendMessageW(toolBar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)));
    const Pixels shown = CaptureClient(toolBar);
    CXTPSkinManagerClass* toolBarClass = m_manager->FindThemeClass(L"TOOLBAR");
    ASSERT_TRUE(toolBarClass);
    // Split buttons and whole drop-downs carry an arrow, which takes GetArrowWidth from the right
    // of the face.
    const bool arrow = kind.split || (kind.style & BTNS_WHOLEDROPDOWN);
    RECT face = item;
    if (arrow)
        face.right -= object->GetArrowWidth();
    const RECT arrowRect{face.right, item.top, item.right, item.bottom};
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        const RECT all{0, 0, shown.Width(), shown.Height()};
        // The reference background is the parent's WM_CTLCOLORDLG brush.
        FillRect(dc, &all, ParentBrush(dc, WM_CTLCOLORDLG, toolBar));
        if (kind.split) {
            toolBarClass->DrawThemeBackground(dc, ToolBarPartSplitButton, kind.drawState, face);
            toolBarClass->DrawThemeBackground(dc, ToolBarPartSplitArrow, kind.drawState, arrowRect);
        } else {
            toolBarClass->DrawThemeBackground(dc, kind.part, kind.drawState, item);
        }
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, face, at))
        << "face differs at " << at.x << "," << at.y;
    // Only the arrow's top part is compared, down to two pixels above its middle; example: an item
    // from 0 to 24 gives rows 0 to 9.
    const RECT aboveGlyph{arrowRect.left, arrowRect.top, arrowRect.right,
                          (arrowRect.top + arrowRect.bottom) / 2 - 2};
    if (arrow) {
        EXPECT_FALSE(FirstDifference(shown, expected, aboveGlyph, at))
            << "arrow differs at " << at.x << "," << at.y;
    }
}

constexpr BYTE Enabled = TBSTATE_ENABLED;

// Each case lists style, state, extended style and hot, then the expected part, draw state and
// whether the button is split. Checked stays 5 when hot, disabled gives 4 even when checked, and a
// drop-down without TBSTYLE_EX_DRAWDDARROWS or with BTNS_WHOLEDROPDOWN is not split.
INSTANTIATE_TEST_SUITE_P(
    ToolBars, ToolBarButtonTest,
    ::testing::Values(
        ToolBarCase{"Normal", BTNS_BUTTON, Enabled, 0, false, 1, 1, false},
        ToolBarCase{"Hot", BTNS_BUTTON, Enabled, 0, true, 1, 2, false},
        ToolBarCase{"Pressed", BTNS_BUTTON, Enabled | TBSTATE_PRESSED, 0, false, 1, 3, false},
        ToolBarCase{"Checked", BTNS_CHECK, Enabled | TBSTATE_CHECKED, 0, false, 1, 5, false},
        ToolBarCase{"CheckedHot", BTNS_CHECK, Enabled | TBSTATE_CHECKED, 0, true, 1, 5, false},
        ToolBarCase{"PressedChecked", BTNS_CHECK, Enabled | TBSTATE_PRESSED | TBSTATE_CHECKED, 0,
                    false, 1, 3, false},
        ToolBarCase{"Disabled", BTNS_BUTTON, 0, 0, false, 1, 4, false},
        ToolBarCase{"DisabledChecked", BTNS_CHECK, TBSTATE_CHECKED, 0, false, 1, 4, false},
        ToolBarCase{"Separator", BTNS_SEP, Enabled, 0, false, ToolBarPartSeparator, 0, false},
        ToolBarCase{"SplitDropDown", BTNS_DROPDOWN, Enabled, TBSTYLE_EX_DRAWDDARROWS, false, 3, 1,
                    true},
        ToolBarCase{"SplitDropDownHot", BTNS_DROPDOWN, Enabled, TBSTYLE_EX_DRAWDDARROWS, true, 3, 2,
                    true},
        ToolBarCase{"SplitDropDownDisabled", BTNS_DROPDOWN, 0, TBSTYLE_EX_DRAWDDARROWS, false, 3, 4,
                    true},
        ToolBarCase{"DropDownWithoutArrows", BTNS_DROPDOWN, Enabled, 0, false, 1, 1, false},
        ToolBarCase{"WholeDropDown", BTNS_DROPDOWN | BTNS_WHOLEDROPDOWN, Enabled,
                    TBSTYLE_EX_DRAWDDARROWS, false, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ToolBarTextCase {
    const char* name;
    BYTE state;
    int drawState;
    int color;
    int otherColor;
};

class ToolBarTextTest : public ToolBarTest,
                        public ::testing::WithParamInterface<ToolBarTextCase> {};

// A button's text is in the skin's button-text colour, and in its shadow
// colour when the button is disabled. The font's smoothing blends the edges
// of the strokes, so the test looks for the pure colour among the pixels that
// differ from the bare part, and for the absence of the other one.
TEST_P(ToolBarTextTest, TextColour) {
    const ToolBarTextCase& kind = GetParam();
    // List style with wide text, so enough text pixels are drawn to count.
    HWND toolBar = MakeToolBar(0, Button(BTNS_BUTTON, kind.state, L"MMMM"), TBSTYLE_LIST);
    auto* object = ObjectOf<CXTPSkinObjectToolBar>(toolBar);
    ASSERT_TRUE(object);
    Settle(toolBar);
    RECT item{};
    ASSERT_TRUE(SendMessageW(toolBar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)));
    const Pixels shown = CaptureClient(toolBar);
    CXTPSkinManagerClass* toolBarClass = m_manager->FindThemeClass(L"TOOLBAR");
    ASSERT_TRUE(toolBarClass);
    // The part without text: any pixel that differs from it belongs to the text.
    const Pixels bare = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        const RECT all{0, 0, shown.Width(), shown.Height()};
        FillRect(dc, &all, ParentBrush(dc, WM_CTLCOLORDLG, toolBar));
        toolBarClass->DrawThemeBackground(dc, ToolBarPartButton, kind.drawState, item);
    });
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    int differing = 0;
    int inColor = 0;
    int inOtherColor = 0;
    for (int y = item.top; y < item.bottom; ++y)
        for (int x = item.left; x < item.right; ++x) {
            if (shown.At(x, y) == bare.At(x, y))
                continue;
            ++differing;
            inColor += shown.At(x, y) == metrics->GetColor(kind.color);
            inOtherColor += shown.At(x, y) == metrics->GetColor(kind.otherColor);
        }
    EXPECT_GT(differing, 20) << "no text drawn";
    EXPECT_GT(inColor, 0);
    EXPECT_EQ(inOtherColor, 0);
}

// Each case pairs the colour the text must show with the one it must not show.
INSTANTIATE_TEST_SUITE_P(
    ToolBarTexts, ToolBarTextTest,
    ::testing::Values(ToolBarTextCase{"Enabled", Enabled, 1, COLOR_BTNTEXT, COLOR_BTNSHADOW},
                      ToolBarTextCase{"Disabled", 0, 4, COLOR_BTNSHADOW, COLOR_BTNTEXT}),
    [](const auto& info) { return std::string(info.param.name); });

// A list of one solid 16 x 16 image, opaque all over.
HIMAGELIST SolidImageList(COLORREF color) {
    // One 16 by 16 image, 24-bit, with a mask.
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    HDC screen = GetDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, image);
    const RECT all{0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(memory, &all, brush);
    SelectObject(memory, mask);
    // An all-black mask marks every pixel of the image as opaque.
    PatBlt(memory, 0, 0, 16, 16, BLACKNESS);
    // The bitmaps are deselected before ImageList_Add, which cannot take bitmaps still selected
    // into a DC.
    SelectObject(memory, previous);
    ImageList_Add(list, image, mask);
    DeleteObject(brush);
    DeleteDC(memory);
    DeleteObject(mask);
    DeleteObject(image);
    ReleaseDC(nullptr, screen);
    return list;
}

constexpr COLORREF NormalImageColor = RGB(220, 30, 30);
constexpr COLORREF HotImageColor = RGB(30, 30, 220);
constexpr COLORREF DisabledImageColor = RGB(30, 160, 30);

struct ToolBarImageCase {
    const char* name;
    BYTE state;
    bool hot;
    bool hotList;
    bool disabledList;
    // The image's colour, or none for the embossed shape.
    COLORREF color;
    bool embossed;
    bool moved;
};

class ToolBarImageTest : public ToolBarTest,
                         public ::testing::WithParamInterface<ToolBarImageCase> {};

// The image comes from the hot list for a hot or checked button, from the
// disabled list for a disabled one, or embossed in the skin's highlight and
// shadow colours without that list; a pressed or checked image sits one pixel
// to the right of where it is centred.
TEST_P(ToolBarImageTest, ImageListAndPlace) {
    const ToolBarImageCase& kind = GetParam();
    HIMAGELIST lists[] = {SolidImageList(NormalImageColor), SolidImageList(HotImageColor),
                          SolidImageList(DisabledImageColor)};
    TBBUTTON button = Button(BTNS_BUTTON, kind.state);
    // Image 0 of whichever list the button draws from.
    button.iBitmap = 0;
    HWND toolBar = MakeToolBar(0, button);
    SendMessageW(toolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 16));
    SendMessageW(toolBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(lists[0]));
    if (kind.hotList)
        SendMessageW(toolBar, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(lists[1]));
    if (kind.disabledList)
        SendMessageW(toolBar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(lists[2]));
    if (kind.hot)
        SendMessageW(toolBar, TB_SETHOTITEM, 0, 0);
    ASSERT_TRUE(ObjectOf<CXTPSkinObjectToolBar>(toolBar));
    Settle(toolBar);
    RECT item{};
    ASSERT_TRUE(SendMessageW(toolBar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)));
    const Pixels shown = CaptureClient(toolBar);
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    // Without a disabled list, the embossed image's shape is drawn in the 3D shadow colour, so
    // that colour is counted.
    const COLORREF wanted = kind.embossed ? metrics->GetColor(COLOR_3DSHADOW) : kind.color;
    int count = 0;
    int highlights = 0;
    POINT first{-1, -1};
    for (int y = item.top; y < item.bottom; ++y)
        for (int x = item.left; x < item.right; ++x) {
            // The scan goes row by row, so the first match is the image's top-left pixel.
            if (shown.At(x, y) == wanted && ++count == 1)
                first = {x, y};
            highlights += shown.At(x, y) == metrics->GetColor(COLOR_3DHIGHLIGHT);
        }
    // Exactly the 256 pixels of one image, so the wrong list's colour and double drawing both
    // fail.
    EXPECT_EQ(count, 16 * 16);
    if (kind.embossed) {
        // 31 is one row and one column of 16 sharing a corner: 16 + 16 - 1.
        EXPECT_GE(highlights, 31) << "the highlight edge below and right of the shape";
    }
    const auto padding = static_cast<DWORD>(SendMessageW(toolBar, TB_GETPADDING, 0, 0));
    // Centred horizontally, plus one when pressed or checked; example: an item from 0 to 48 puts
    // the image at x 16, or 17.
    EXPECT_EQ(first.x, (item.left + item.right - 16) / 2 + (kind.moved ? 1 : 0));
    // The vertical padding is the high word, and half of it lies above the image; example: padding
    // 6 puts it 3 below the item's top.
    EXPECT_EQ(first.y, item.top + HIWORD(padding) / 2);
    // The tool bar goes first, since it still holds the lists.
    DestroyWindow(toolBar);
    for (HIMAGELIST list : lists)
        ImageList_Destroy(list);
}

// Each case lists state, hot, which lists are set, then the expected colour, embossing and
// one-pixel move.
INSTANTIATE_TEST_SUITE_P(
    ToolBarImages, ToolBarImageTest,
    ::testing::Values(
        ToolBarImageCase{"Normal", Enabled, false, true, true, NormalImageColor, false, false},
        ToolBarImageCase{"HotFromHotList", Enabled, true, true, true, HotImageColor, false, false},
        ToolBarImageCase{"HotWithoutHotList", Enabled, true, false, true, NormalImageColor, false,
                         false},
        ToolBarImageCase{"CheckedFromHotList", Enabled | TBSTATE_CHECKED, false, true, true,
                         HotImageColor, false, true},
        ToolBarImageCase{"Pressed", Enabled | TBSTATE_PRESSED, false, true, true, NormalImageColor,
                         false, true},
        ToolBarImageCase{"DisabledFromDisabledList", 0, false, true, true, DisabledImageColor,
                         false, false},
        ToolBarImageCase{"DisabledEmbossed", 0, false, true, false, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateTimeCase {
    const char* name;
    bool hasDate;
    bool disabled;
    int checkState;
    UINT colorMessage;
};

class DateTimeTest : public ControlObjectTest,
                     public ::testing::WithParamInterface<DateTimeCase> {};

// The none check box of a picker is our engine's check-box part: unchecked
// without a date, checked with one, in the disabled forms when the picker is
// disabled; the drop-down button is drawn as the combo box's.
TEST_P(DateTimeTest, NoneCheckBoxStates) {
    const DateTimeCase& kind = GetParam();
    HWND picker = Child(DATETIMEPICK_CLASSW, DTS_SHOWNONE, L"", {10, 10, 170, 34});
    auto* object = ObjectOf<CXTPSkinObjectDateTime>(picker);
    ASSERT_TRUE(object);
    SYSTEMTIME day{};
    day.wYear = 2024;
    day.wMonth = 5;
    day.wDay = 17;
    // GDT_NONE clears the date, which unchecks the none box.
    SendMessageW(picker, DTM_SETSYSTEMTIME, kind.hasDate ? GDT_VALID : GDT_NONE,
                 kind.hasDate ? reinterpret_cast<LPARAM>(&day) : 0);
    if (kind.disabled)
        EnableWindow(picker, FALSE);
    Settle(picker);
    EXPECT_TRUE(object->HasCheckBox());
    EXPECT_EQ(object->GetCheckBoxState(), kind.checkState);
    EXPECT_EQ(object->GetThemeState(), kind.disabled ? 4 : 1);

    // Wine lays a check-box child window over the picker, which hides the
    // box on the screen; the picker's own client drawing shows it.
    const RECT client = object->GetClientRect();
    // The picker's client drawing, printed into a bitmap of its client size.
    const Pixels printed = DrawInto(client.right, client.bottom, [&](HDC dc) {
        SendMessageW(picker, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
    CXTPSkinManagerClass* buttonClass = m_manager->FindThemeClass(L"BUTTON");
    CXTPSkinManagerClass* comboClass = m_manager->FindThemeClass(L"COMBOBOX");
    ASSERT_TRUE(buttonClass && comboClass);
    const OpaqueMatch boxMatch =
        MatchOpaquePart(printed, buttonClass, 3, kind.checkState, object->GetCheckBoxRect());
    EXPECT_GT(boxMatch.opaque, 0);
    EXPECT_EQ(boxMatch.wrong, 0);
    // The drop-down button is matched against the COMBOBOX class's part 1 in the picker's own
    // theme state.
    const OpaqueMatch buttonMatch =
        MatchOpaquePart(printed, comboClass, 1, object->GetThemeState(), object->GetButtonRect());
    EXPECT_GT(buttonMatch.opaque, 0);
    EXPECT_EQ(buttonMatch.wrong, 0);

    m_requests.received.clear();
    HDC dc = GetDC(picker);
    object->ClientBackgroundBrush(dc);
    ReleaseDC(picker, dc);
    ASSERT_EQ(m_requests.received.size(), 1u);
    EXPECT_EQ(m_requests.received[0].first, kind.colorMessage);
}

// Each case lists date, disabled, the check-box state expected and the colour request expected.
INSTANTIATE_TEST_SUITE_P(
    DateTimes, DateTimeTest,
    ::testing::Values(DateTimeCase{"NoDate", false, false, 1, WM_CTLCOLOREDIT},
                      DateTimeCase{"NoDateDisabled", false, true, 4, WM_CTLCOLORSTATIC},
                      DateTimeCase{"WithDate", true, false, 5, WM_CTLCOLOREDIT},
                      DateTimeCase{"WithDateDisabled", true, true, 8, WM_CTLCOLORSTATIC}),
    [](const auto& info) { return std::string(info.param.name); });

// A picker without DTS_SHOWNONE has no check box.
TEST_F(ControlObjectTest, DatePickerWithoutNoneHasNoCheckBox) {
    HWND picker = Child(DATETIMEPICK_CLASSW, 0, L"", {10, 10, 170, 34});
    auto* object = ObjectOf<CXTPSkinObjectDateTime>(picker);
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->HasCheckBox());
}

struct SpinBuddyCase {
    const char* name;
    DWORD spinStyle;
    bool clientEdge;
    bool continues;
};

class SpinBuddyTest : public ControlObjectTest,
                      public ::testing::WithParamInterface<SpinBuddyCase> {};

// An up-down aligned to a buddy with a client edge carries the buddy's border
// on around itself in the EDIT border colour, with a window-coloured line
// where it meets the buddy; its halves lie inside. The buddy leaves the two
// pixels the up-down overlaps to it.
TEST_P(SpinBuddyTest, BorderAndSeam) {
    const SpinBuddyCase& kind = GetParam();
    // A 100 by 24 edit; the client edge is added after creation and applied with SWP_FRAMECHANGED.
    HWND edit = Child(L"Edit", ES_AUTOHSCROLL, L"5", {40, 10, 140, 34});
    if (kind.clientEdge) {
        SetWindowLongPtrW(edit, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
        SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    HWND spin = Child(UPDOWN_CLASSW, kind.spinStyle, L"", {150, 10, 168, 34});
    auto* object = ObjectOf<CXTPSkinObjectSpin>(spin);
    ASSERT_TRUE(object);
    SendMessageW(spin, UDM_SETRANGE32, 0, 10);
    // An aligned up-down moves itself next to its buddy when the buddy is set.
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    Settle(edit);
    Settle(spin);
    EXPECT_EQ(object->ContinuesBuddyBorder(), kind.continues);
    const RECT client = object->GetClientRect();
    RECT face = client;
    // When it continues the border, the face loses one pixel on every side to the border line.
    if (kind.continues)
        InflateRect(&face, -1, -1);
    const RECT objectFace = object->GetFaceRect();
    EXPECT_TRUE(EqualRect(&face, &objectFace));

    const Pixels shown = CaptureWindow(spin);
    CXTPSkinManagerClass* spinClass = m_manager->FindThemeClass(L"SPIN");
    CXTPSkinManagerClass* editClass = m_manager->FindThemeClass(L"EDIT");
    ASSERT_TRUE(spinClass && editClass);
    CXTPSkinManagerMetrics* metrics = m_manager->GetMetrics();
    // Border colour asked of the EDIT class, with the system window-frame colour as fallback.
    const COLORREF borderColor =
        editClass->GetThemeColor(0, 0, 3801, metrics->GetColor(COLOR_WINDOWFRAME));
    // UDS_ALIGNRIGHT puts the up-down on the buddy's right, so the seam is its first column and
    // the outer line its last.
    const bool buddyOnLeft = (kind.spinStyle & UDS_ALIGNRIGHT) != 0;
    const int seam = buddyOnLeft ? 0 : shown.Width() - 1;
    const int outer = buddyOnLeft ? shown.Width() - 1 : 0;
    const Pixels expected = DrawInto(shown.Width(), shown.Height(), [&](HDC dc) {
        FillRect(dc, &client, metrics->GetBrush(COLOR_3DFACE));
        spinClass->DrawThemeBackground(dc, 1, 1, object->GetHalfRect(SpinHalfFirst));
        spinClass->DrawThemeBackground(dc, 2, 1, object->GetHalfRect(SpinHalfSecond));
    });
    POINT at{};
    EXPECT_FALSE(FirstDifference(shown, expected, face, at))
        << "halves differ at " << at.x << "," << at.y;
    if (!kind.continues)
        return;
    int wrongBorder = 0;
    // The top row, the bottom row and the outer column must all be in the border colour.
    for (int x = 0; x < shown.Width(); ++x)
        wrongBorder +=
            (shown.At(x, 0) != borderColor) + (shown.At(x, shown.Height() - 1) != borderColor);
    for (int y = 0; y < shown.Height(); ++y)
        wrongBorder += shown.At(outer, y) != borderColor;
    EXPECT_EQ(wrongBorder, 0);
    int wrongSeam = 0;
    // The seam column without its corner pixels must be the window colour.
    for (int y = 1; y < shown.Height() - 1; ++y)
        wrongSeam += shown.At(seam, y) != metrics->GetColor(COLOR_WINDOW);
    EXPECT_EQ(wrongSeam, 0);

    // The buddy was moved beside the up-down with two pixels under it, and
    // leaves their drawing to it.
    RECT editRect{};
    RECT spinRect{};
    RECT overlap{};
    GetWindowRect(edit, &editRect);
    GetWindowRect(spin, &spinRect);
    ASSERT_TRUE(IntersectRect(&overlap, &editRect, &spinRect));
    EXPECT_EQ(overlap.right - overlap.left, 2);
    // The buddy repaints itself including its frame; the overlapped pixels of the up-down must not
    // change.
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    PumpMessages(60);
    const Pixels after = CaptureWindow(spin);
    // Converted to the up-down's window coordinates to index its captures.
    OffsetRect(&overlap, -spinRect.left, -spinRect.top);
    EXPECT_FALSE(FirstDifference(after, shown, overlap, at))
        << "the buddy drew over the up-down at " << at.x << "," << at.y;
}

// A border is continued only when the up-down is aligned and the buddy has a client edge.
INSTANTIATE_TEST_SUITE_P(SpinBuddies, SpinBuddyTest,
                         ::testing::Values(SpinBuddyCase{"AlignRight", UDS_ALIGNRIGHT, true, true},
                                           SpinBuddyCase{"AlignLeft", UDS_ALIGNLEFT, true, true},
                                           SpinBuddyCase{"AlignRightWithoutEdge", UDS_ALIGNRIGHT,
                                                         false, false},
                                           SpinBuddyCase{"NotAligned", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
