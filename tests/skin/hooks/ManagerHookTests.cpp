/*
 * Checks the hooks as the real skin manager drives them. One test follows a manager through
 * applying a skin, narrowing its options, failing to load a skin and being destroyed, comparing
 * import tables against a baseline to show nothing stays rewritten. The fixture tests create a
 * window whose own procedure calls DefWindowProcW under an applied skin, and check that frame
 * sizing and scroll-bar redraws reach the skin object through the replaced functions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/SkinManager.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/hooks/HookReplacements.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "skin/objects/SkinObjectFrame.h"
#include "tests/skin/hooks/ImportTableSnapshot.h"

namespace {

const wchar_t LightStyle[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";

// What this program's modules reach when they call GetSysColor now.
DWORD GetSysColorAsCalled(int index) {
    // Calls through the executable's own import slot, so the answer is the replacement while it is
    // installed and the system's otherwise; requires that the executable imports GetSysColor from
    // USER32.dll.
    void** entry = ImportEntryOf(GetModuleHandleW(nullptr), "USER32.dll", "GetSysColor");
    return reinterpret_cast<decltype(&GetSysColor)>(*entry)(index);
}

bool SlotFilled(int slot) {
    // A slot holds the real function only while its replacement is in place, so null means that
    // function is not replaced.
    return GetSkinApiHook()->GetRealFunction(slot) != nullptr;
}

TEST(ManagerHookTest, TheManagerInstallsRemovesAndReinstallsTheHooks) {
    // Taken before any manager exists, as the untouched baseline for the comparisons below.
    const ImportTableSnapshot before = TakeImportTableSnapshot();
    auto manager = std::make_unique<CXTPSkinManager>();
    EXPECT_FALSE(GetSkinApiHook()->IsInstalled());
    ASSERT_TRUE(manager->ApplySkinFile(LightStyle, L"Blue.ini"));
    EXPECT_TRUE(GetSkinApiHook()->IsInstalled());
    EXPECT_EQ(GetSysColorAsCalled(COLOR_BTNFACE), manager->GetMetrics()->GetColor(COLOR_BTNFACE));

    // Only what is replaced whatever the options are stays replaced.
    manager->SetSkinOptions(0);
    EXPECT_FALSE(SlotFilled(SlotGetSysColor));
    EXPECT_FALSE(SlotFilled(SlotSetScrollPos));
    EXPECT_FALSE(SlotFilled(SlotAdjustWindowRectEx));
    EXPECT_TRUE(SlotFilled(SlotDefWindowProcW));
    EXPECT_TRUE(SlotFilled(SlotLoadLibraryW));
    // Turning these options on installs the option-dependent replacements again.
    manager->SetSkinOptions(SkinOptionMetrics | SkinOptionFrame | SkinOptionColors);
    EXPECT_TRUE(SlotFilled(SlotGetSysColor));
    EXPECT_TRUE(SlotFilled(SlotSetScrollPos));

    // A skin that fails to load leaves no function replaced.
    EXPECT_FALSE(manager->ApplySkinFile(L"C:\\no such folder\\none.cjstyles", L""));
    EXPECT_FALSE(GetSkinApiHook()->IsInstalled());
    // An empty list means every module's import entries equal the baseline.
    EXPECT_EQ(ChangedModules(before, TakeImportTableSnapshot()), std::vector<std::wstring>{});

    ASSERT_TRUE(manager->ApplySkinFile(LightStyle, L"Blue.ini"));
    EXPECT_TRUE(GetSkinApiHook()->IsInstalled());
    // Destroying the manager must both remove the hooks and unregister it from the hook.
    manager.reset();
    EXPECT_FALSE(GetSkinApiHook()->IsInstalled());
    EXPECT_EQ(GetSkinApiHook()->GetSkinManager(), nullptr);
    EXPECT_EQ(ChangedModules(before, TakeImportTableSnapshot()), std::vector<std::wstring>{});
}

LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

class SkinnedWindowHookTest : public testing::Test {
protected:
    void SetUp() override {
        // The skin is applied first so the window created below is created while the hooks are
        // installed.
        ASSERT_TRUE(manager.ApplySkinFile(LightStyle, L"Blue.ini"));
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ApplicationProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"SkinnedWindowHookTest";
        // TearDown unregisters the class, so each test in the fixture registers it anew.
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, L"SkinnedWindowHookTest", L"skinned", WS_OVERLAPPEDWINDOW, 10,
                                 10, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
    }
    void TearDown() override {
        DestroyWindow(window);
        UnregisterClassW(L"SkinnedWindowHookTest", GetModuleHandleW(nullptr));
    }

    CXTPSkinManager manager;
    HWND window = nullptr;
};

TEST_F(SkinnedWindowHookTest, AnApplicationProcedureGetsTheSkinsFrameThroughTheDefaultProcedure) {
    auto* frame = dynamic_cast<CXTPSkinObjectFrame*>(manager.FindSkinObject(window));
    ASSERT_NE(frame, nullptr);
    // The window's procedure is the application's: the frame's sizing
    // reaches the skin object only through the replaced DefWindowProcW.
    EXPECT_TRUE(frame->WantsDefProcMessage(WM_NCCALCSIZE));
    // SWP_FRAMECHANGED makes the system recompute the non-client area, which goes through the
    // replaced DefWindowProcW to the frame.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    RECT rect{};
    GetWindowRect(window, &rect);
    RECT client{};
    GetClientRect(window, &client);
    const RECT borders = frame->GetFrameBorders();
    EXPECT_GT(borders.top, 0);
    // The client width must be the window width less the skin's left and right borders; for
    // example 300 wide with borders of 4 gives 292.
    EXPECT_EQ(client.right, rect.right - rect.left - borders.left - borders.right);
    EXPECT_EQ(client.bottom, rect.bottom - rect.top - borders.top - borders.bottom);

    RECT platform{0, 0, 0, 0};
    // Calls the system's AdjustWindowRectEx through the hook's slot to get the platform's own
    // frame size for the same style.
    GetSkinApiHook()->CallableFunction<decltype(&AdjustWindowRectEx)>(SlotAdjustWindowRectEx)(
        &platform, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // The client height must differ from what the platform frame would leave, showing the skin's
    // borders were used instead.
    EXPECT_NE(client.bottom, rect.bottom - rect.top - (platform.bottom - platform.top));
}

TEST_F(SkinnedWindowHookTest, SetScrollPosWithRedrawOnASkinnedScrollBarControlInvalidatesIt) {
    HWND control = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0,
                                   150, 17, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(manager.FindSkinObject(control), nullptr);
    // The range is set without redraw and the control is validated after painting, so any invalid
    // area afterwards comes from SetScrollPos alone.
    SetScrollRange(control, SB_CTL, 0, 100, FALSE);
    UpdateWindow(window);
    ValidateRect(control, nullptr);
    SetScrollPos(control, SB_CTL, 60, TRUE);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(control, &update, FALSE));
    // The update area reaches the control's right edge at 150.
    EXPECT_EQ(update.right, 150);
    EXPECT_EQ(GetScrollPos(control, SB_CTL), 60);
    DestroyWindow(control);
}

} // namespace
