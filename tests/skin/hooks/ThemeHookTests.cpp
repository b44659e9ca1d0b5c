/*
 * Checks that the theme-library functions, called the way a program that looks them up at run time
 * would call them, answer from the loaded skin while the hooks are installed. Theme handles from
 * OpenThemeData are the skin's own class objects, so drawing, colours, part sizes and the theme
 * name can be compared with what those objects give directly. Each test runs inside
 * HookedSkinTest, which installs the hooks before it and removes them after.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <cstring>
#include <string>

#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/hooks/ThemeLibrarySentinel.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/hooks/HookedSkinTest.h"

namespace {

// An unusual background colour, so any pixel the skin draws shows up as different.
constexpr COLORREF Background = RGB(1, 2, 3);

// The theme functions as a program that takes them at run time sees them.
struct ThemeFunctions {
    decltype(&OpenThemeData) openThemeData;
    decltype(&CloseThemeData) closeThemeData;
    decltype(&DrawThemeBackground) drawThemeBackground;
    decltype(&GetThemeColor) getThemeColor;
    decltype(&IsThemeActive) isThemeActive;
    decltype(&IsAppThemed) isAppThemed;
    decltype(&GetCurrentThemeName) getCurrentThemeName;
    decltype(&GetThemeSysColor) getThemeSysColor;
    decltype(&GetThemePartSize) getThemePartSize;
};

template <typename Function> Function Take(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

ThemeFunctions TakeThemeFunctions() {
    // Takes the functions from an already loaded UxTheme.dll; a missing export leaves a null
    // member.
    HMODULE theme = GetModuleHandleA("UxTheme.dll");
    return {Take<decltype(&OpenThemeData)>(theme, "OpenThemeData"),
            Take<decltype(&CloseThemeData)>(theme, "CloseThemeData"),
            Take<decltype(&DrawThemeBackground)>(theme, "DrawThemeBackground"),
            Take<decltype(&GetThemeColor)>(theme, "GetThemeColor"),
            Take<decltype(&IsThemeActive)>(theme, "IsThemeActive"),
            Take<decltype(&IsAppThemed)>(theme, "IsAppThemed"),
            Take<decltype(&GetCurrentThemeName)>(theme, "GetCurrentThemeName"),
            Take<decltype(&GetThemeSysColor)>(theme, "GetThemeSysColor"),
            Take<decltype(&GetThemePartSize)>(theme, "GetThemePartSize")};
}

class ThemeHookTest : public HookedSkinTest {};

TEST_F(ThemeHookTest, ThemeHandlesAreTheSkinsClasses) {
    const ThemeFunctions theme = TakeThemeFunctions();
    ASSERT_NE(theme.openThemeData, nullptr);
    HTHEME button = theme.openThemeData(nullptr, L"Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(button), manager.FindThemeClass(L"BUTTON"));
    // In a semicolon-separated list, unknown names are passed over for the first one the skin has.
    EXPECT_EQ(theme.openThemeData(nullptr, L"NoSuchClass;ScrollBar"),
              reinterpret_cast<HTHEME>(manager.FindThemeClass(L"SCROLLBAR")));
    // A list with no class the skin knows gives null.
    EXPECT_EQ(theme.openThemeData(nullptr, L"NoSuchClass"), nullptr);
    EXPECT_TRUE(theme.isThemeActive());
    EXPECT_TRUE(theme.isAppThemed());

    Canvas hooked(75, 23, Background);
    Canvas expected(75, 23, Background);
    RECT rect{0, 0, 75, 23};
    EXPECT_EQ(
        theme.drawThemeBackground(button, hooked.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &rect, nullptr),
        S_OK);
    manager.FindThemeClass(L"BUTTON")->DrawThemeBackground(expected.Dc(), BP_PUSHBUTTON, PBS_NORMAL,
                                                           rect);
    // The hooked draw must match the skin's own draw byte for byte: 75 by 23 pixels at 4 bytes
    // each.
    EXPECT_EQ(std::memcmp(hooked.Pixels(), expected.Pixels(), 75 * 23 * 4), 0);
    EXPECT_TRUE(hooked.HasOtherThan(Background));

    // A clip rectangle keeps the drawing inside it, and the context's own
    // clipping comes back afterwards.
    Canvas clipped(75, 23, Background);
    const RECT clip{0, 0, 30, 23};
    EXPECT_EQ(
        theme.drawThemeBackground(button, clipped.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &rect, &clip),
        S_OK);
    // Nothing right of x = 30 changed, while some pixels inside the clip did.
    EXPECT_EQ(clipped.CountOtherThan({30, 0, 75, 23}, Background), 0);
    EXPECT_GT(clipped.CountOtherThan(clip, Background), 0);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn returning 0 means the context has no clip region left behind by the call.
    EXPECT_EQ(GetClipRgn(clipped.Dc(), region), 0);
    DeleteObject(region);

    EXPECT_EQ(theme.closeThemeData(button), S_OK);
    // After closing, a pointer that is no skin class and a null handle are both refused with
    // E_FAIL.
    EXPECT_EQ(theme.drawThemeBackground(reinterpret_cast<HTHEME>(&rect), hooked.Dc(), 1, 1, &rect,
                                        nullptr),
              E_FAIL);
    EXPECT_EQ(theme.drawThemeBackground(nullptr, hooked.Dc(), 1, 1, &rect, nullptr), E_FAIL);
}

TEST_F(ThemeHookTest, ColoursSizesAndNameComeFromTheSkin) {
    const ThemeFunctions theme = TakeThemeFunctions();
    HTHEME button = theme.openThemeData(nullptr, L"BUTTON");
    ASSERT_NE(button, nullptr);
    COLORREF color = 0x12345678;
    const COLORREF skinText = manager.FindThemeClass(L"BUTTON")->GetThemeColor(
        BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, static_cast<COLORREF>(-1));
    // -1 is the default returned when the skin lacks the colour, so this asserts the skin defines
    // it.
    ASSERT_NE(skinText, static_cast<COLORREF>(-1));
    EXPECT_EQ(theme.getThemeColor(button, BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, &color), S_OK);
    EXPECT_EQ(color, skinText);
    // A property the skin does not define for the part gives E_FAIL.
    EXPECT_EQ(theme.getThemeColor(button, BP_PUSHBUTTON, PBS_NORMAL, TMT_HEADING1TEXTCOLOR, &color),
              E_FAIL);

    EXPECT_EQ(theme.getThemeSysColor(nullptr, TMT_BTNFACE),
              manager.GetMetrics()->GetColor(COLOR_BTNFACE));
    // 1600 lies below the colour ids the manager maps, so the all-ones value comes back.
    EXPECT_EQ(theme.getThemeSysColor(nullptr, 1600), 0xFFFFFFFFu);

    SIZE size{};
    // TS_TRUE asks for the part's true size, which must be wider than zero.
    EXPECT_EQ(theme.getThemePartSize(button, nullptr, BP_CHECKBOX, CBS_CHECKEDNORMAL, nullptr,
                                     TS_TRUE, &size),
              S_OK);
    EXPECT_GT(size.cx, 0);

    wchar_t file[MAX_PATH] = L"";
    wchar_t colorName[64] = L"unchanged";
    wchar_t sizeName[64] = L"unchanged";
    EXPECT_EQ(theme.getCurrentThemeName(file, MAX_PATH, colorName, 64, sizeName, 64), S_OK);
    EXPECT_STREQ(file, L"C:\\windows\\resources\\themes\\light\\light.msstyles");
    // The INI name begins with the word, so it is left as it is, upper-cased.
    EXPECT_STREQ(colorName, L"BLUE.INI");
    wchar_t shortFile[5] = L"keep";
    // A 5-character buffer is too short for the file name; the call still succeeds but leaves the
    // buffer as it was.
    EXPECT_EQ(theme.getCurrentThemeName(shortFile, 5, nullptr, 0, nullptr, 0), S_OK);
    EXPECT_STREQ(shortFile, L"keep");
}

} // namespace
