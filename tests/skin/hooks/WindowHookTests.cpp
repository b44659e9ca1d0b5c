/*
 * Tests that hooks pass window messages, default-procedure calls and scroll-bar calls on to a skin
 * object attached to a window, and that IsSystemAddress sorts procedure addresses into system and
 * non-system. The fixture registers a class whose procedure forwards everything to DefWindowProcW
 * and creates an overlapped window with a vertical scroll bar. Each test attaches an object
 * through the manager, drives the window with ordinary API calls, and then checks what the object
 * recorded. Teardown detaches the object before it destroys the window.
 */
#include <gtest/gtest.h>

#include "framework/Window.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SystemAddress.h"
#include "tests/skin/hooks/HookedSkinTest.h"

namespace {

// An application window procedure: everything goes on to the default
// procedure, as application procedures do.
LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

class WindowHookTest : public HookedSkinTest {
protected:
    // The result of RegisterClassW is not checked, so a second registration of the same class name
    // in the process fails quietly and CreateWindowExW still finds the first one.
    void SetUp() override {
        HookedSkinTest::SetUp();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ApplicationProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"WindowHookTest";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, L"WindowHookTest", L"", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 0,
                                 200, 150, nullptr, nullptr, windowClass.hInstance, nullptr);
        // A fatal failure here stops SetUp, so the test body is skipped; TearDown still runs with
        // a null window.
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // The object is removed while the window still exists. A test that destroyed the window
        // itself sets window to null, and then both calls get a null handle.
        manager.RemoveSkinObject(window, true);
        DestroyWindow(window);
        HookedSkinTest::TearDown();
    }

    HWND window = nullptr;
};

TEST_F(WindowHookTest, DefaultProcedureHandsTheMessageToTheSkinObject) {
    // With no object attached, the unknown message reaches the real default procedure, which
    // answers 0.
    EXPECT_EQ(SendMessageW(window, TestSkinObject::HandledMessage, 1, 2), 0);
    TestSkinObject& object = manager.AttachObject(window);
    EXPECT_EQ(SendMessageW(window, TestSkinObject::HandledMessage, 1, 2),
              TestSkinObject::HandledResult);
    EXPECT_EQ(object.handled, 1);
    EXPECT_EQ(object.currentMessage.hwnd, window);
    EXPECT_EQ(object.currentMessage.message, TestSkinObject::HandledMessage);
    EXPECT_EQ(object.currentMessage.lParam, 2);
    ASSERT_EQ(object.kinds.size(), 1u);
    EXPECT_EQ(object.kinds[0], static_cast<int>(DefProcDefWindowProc));
    EXPECT_TRUE(object.records.empty());
    // A message the object leaves alone reaches the real default procedure.
    EXPECT_TRUE(SetWindowTextW(window, L"text"));
    wchar_t text[16] = L"";
    GetWindowTextW(window, text, 16);
    EXPECT_STREQ(text, L"text");

    struct Case {
        const char* what;
        bool paused;
        bool enabled;
        LRESULT expected;
    };
    // A paused object or a disabled manager lets the message through to the real procedure, which
    // answers 0. The last case enables the manager again with the object unpaused, so the handled
    // result returns.
    const Case cases[] = {{"paused", true, true, 0},
                          {"not enabled", false, false, 0},
                          {"again", false, true, TestSkinObject::HandledResult}};
    for (const Case& test : cases) {
        object.paused = test.paused;
        manager.SetEnabled(test.enabled);
        EXPECT_EQ(SendMessageW(window, TestSkinObject::HandledMessage, 0, 0), test.expected)
            << test.what;
    }
}

TEST_F(WindowHookTest, NcDestroyDetachesAnObjectWithoutSubclassing) {
    TestSkinObject& object = manager.AttachObject(window);
    object.withoutSubclassing = true;
    // The object is marked as not subclassing, so its detachment can come only from the window's
    // destruction passing through the hooked default procedure; window is cleared so TearDown does
    // nothing with it.
    DestroyWindow(window);
    EXPECT_EQ(manager.FindSkinObject(window), nullptr);
    window = nullptr;
}

TEST_F(WindowHookTest, CallWindowProcOfAnApplicationProcedureIsLeftToIt) {
    TestSkinObject& object = manager.AttachObject(window);
    EXPECT_EQ(CallWindowProcW(ApplicationProcedure, window, TestSkinObject::HandledMessage, 0, 0),
              TestSkinObject::HandledResult);
    // Handled once: by the default procedure the application procedure called.
    EXPECT_EQ(object.handled, 1);
    ASSERT_EQ(object.kinds.size(), 1u);
    EXPECT_EQ(object.kinds[0], static_cast<int>(DefProcDefWindowProc));
    // The unhooked DefWindowProcW address passed to CallWindowProcW is recorded under the
    // CallWindowProc kind, not the DefWindowProc kind.
    const auto realDefWindowProc = Real<WNDPROC>(SlotDefWindowProcW);
    EXPECT_EQ(CallWindowProcW(realDefWindowProc, window, TestSkinObject::HandledMessage, 0, 0),
              TestSkinObject::HandledResult);
    EXPECT_EQ(object.kinds.back(), static_cast<int>(DefProcCallWindowProc));
}

TEST_F(WindowHookTest, ScrollBarsOfSkinnedWindowsAreRedrawnByTheSkin) {
    TestSkinObject& object = manager.AttachObject(window);
    // Range 0 to 100 with a page of 10. Redrawing calls log the bar: SetScrollInfo with TRUE adds
    // SB_VERT, the FALSE call adds nothing, and SetScrollPos with TRUE adds a second SB_VERT.
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    EXPECT_EQ(object.redrawnBars, std::vector<int>{SB_VERT});
    SetScrollInfo(window, SB_VERT, &info, FALSE);
    SetScrollPos(window, SB_VERT, 30, TRUE);
    EXPECT_EQ(object.redrawnBars, (std::vector<int>{SB_VERT, SB_VERT}));
    // The skin redraws the bar, but the real position is still stored.
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 30);
    // SB_BOTH is logged as two entries, horizontal first and then vertical.
    EnableScrollBar(window, SB_BOTH, ESB_ENABLE_BOTH);
    EXPECT_EQ(object.redrawnBars, (std::vector<int>{SB_VERT, SB_VERT, SB_HORZ, SB_VERT}));

    // While the object reports a drag on the vertical bar, GetScrollInfo takes nTrackPos from the
    // object (55), and nPos stays the real 30.
    object.trackingBar = SB_VERT;
    object.trackPosition = 55;
    SCROLLINFO track{sizeof(track), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &track));
    EXPECT_EQ(track.nTrackPos, 55);
    EXPECT_EQ(track.nPos, 30);
}

TEST_F(WindowHookTest, SetScrollPosOnASkinnedScrollBarControlInvalidatesIt) {
    HWND control = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0,
                                   150, 17, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(control, nullptr);
    ShowWindow(window, SW_SHOW);
    SetScrollRange(control, SB_CTL, 0, 100, FALSE);
    TestSkinObject& object = manager.AttachObject(control);
    struct Case {
        BOOL redraw;
        bool invalidated;
    };
    for (const Case& test : {Case{FALSE, false}, Case{TRUE, true}}) {
        // Pending paint is cleared before each call, so GetUpdateRect shows only what SetScrollPos
        // invalidated.
        UpdateWindow(window);
        ValidateRect(control, nullptr);
        SetScrollPos(control, SB_CTL, test.redraw ? 60 : 40, test.redraw);
        RECT update{};
        EXPECT_EQ(GetUpdateRect(control, &update, FALSE) != FALSE, test.invalidated) << test.redraw;
    }
    // The TRUE case ran last and set 60. The empty log shows that a scroll-bar control is
    // invalidated, not redrawn through the object.
    EXPECT_EQ(GetScrollPos(control, SB_CTL), 60);
    EXPECT_TRUE(object.redrawnBars.empty());
    manager.RemoveSkinObject(control, true);
    DestroyWindow(control);
}

TEST(SystemAddressTest, SystemProceduresAreKnown) {
    WNDCLASSW button{};
    ASSERT_TRUE(GetClassInfoW(nullptr, L"BUTTON", &button));
    struct Case {
        const char* what;
        const void* address;
        bool system;
    };
    // An exported function of USER32 or NTDLL counts as system, and so does the procedure-handle
    // form. A procedure in this executable, null, and the USER32 image base itself do not.
    const Case cases[] = {
        {"USER32 function",
         reinterpret_cast<const void*>(
             GetProcAddress(GetModuleHandleW(L"user32.dll"), "DefWindowProcW")),
         true},
        {"NTDLL function",
         reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtClose")),
         true},
        {"procedure handle form", reinterpret_cast<const void*>(ULONG_PTR{0xFFFF0123}), true},
        {"own procedure", reinterpret_cast<const void*>(ApplicationProcedure), false},
        {"null", nullptr, false},
        {"USER32 image base itself", GetModuleHandleW(L"user32.dll"), false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(IsSystemAddress(test.address), test.system) << test.what;
}

} // namespace
