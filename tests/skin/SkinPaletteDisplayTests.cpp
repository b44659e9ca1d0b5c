// On a display of 256 colours or fewer the skin is refused and the program
// keeps the system's look.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/DeviceContext.h"
#include "skin/SkinManager.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

TEST(SkinPaletteDisplayTest, ASkinIsRefusedOnAPaletteDisplay) {
    {
        WindowDC screen(nullptr);
        ASSERT_LE(GetDeviceCaps(screen.Get(), BITSPIXEL), 8);
    }
    CXTPSkinManager* manager = GetSkinManager();
    HWND window = CreatePlainWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(window);
    EXPECT_FALSE(manager->ApplySkinFile(TestProgramFolder() + L"default.cjstyles", L""));
    EXPECT_FALSE(manager->IsEnabled());
    EXPECT_EQ(manager->GetSchema(), nullptr);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, region), ERROR);
    DeleteObject(region);
    DestroyWindow(window);
}

} // namespace
