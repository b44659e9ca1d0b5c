/*
 * Tests of the colour and metrics replacements while hooks are in place. GetSysColor,
 * GetSysColorBrush, FillRect with colour-index brushes, DeleteObject, AdjustWindowRectEx and
 * SystemParametersInfoW are checked against the skin's metrics and schema and against the real
 * functions fetched by slot. The fixture inverts every skin colour before the base set-up runs, so
 * any value that came from the system instead of the skin shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/ScopedHandle.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerSchema.h"
#include "skin/hooks/HookTable.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/hooks/HookedSkinTest.h"

namespace {

// Every skin colour is turned inside out, so that it can never pass for the
// system's own.
class ColorHookTest : public HookedSkinTest {
protected:
    void SetUp() override {
        // XOR with 0x00FFFFFF inverts each channel, e.g. RGB(255,255,255) becomes RGB(0,0,0). The
        // filter is added before the base SetUp so it is already in place for whatever that SetUp
        // loads.
        manager.Fixture().AddColorFilter([](COLORREF& color) { color ^= 0x00FFFFFF; });
        HookedSkinTest::SetUp();
    }
    const CXTPSkinManagerMetrics& Metrics() { return *manager.GetMetrics(); }
};

TEST_F(ColorHookTest, GetSysColorAnswersTheSkinForIndexes0To30Only) {
    const auto realGetSysColor = Real<decltype(&GetSysColor)>(SlotGetSysColor);
    ASSERT_NE(realGetSysColor, nullptr);
    struct Case {
        int index;
        bool fromSkin;
    };
    // Indexes 0 to 30 are answered by the skin, while 31, 40 and -1 go to the real function. For
    // skinned indexes the inverted colour must also differ from the system's.
    const Case cases[] = {{0, true},  {COLOR_WINDOW, true}, {COLOR_BTNFACE, true},
                          {30, true}, {31, false},          {40, false},
                          {-1, false}};
    for (const Case& test : cases) {
        const DWORD expected =
            test.fromSkin ? Metrics().GetColor(test.index) : realGetSysColor(test.index);
        EXPECT_EQ(GetSysColor(test.index), expected) << test.index;
        if (test.fromSkin) {
            EXPECT_NE(GetSysColor(test.index), realGetSysColor(test.index)) << test.index;
        }
    }
    // Once the manager is disabled, the replacement gives the system colour even with hooks
    // installed.
    manager.SetEnabled(false);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), realGetSysColor(COLOR_WINDOW));
}

TEST_F(ColorHookTest, GetSysColorBrushAnswersTheSkinFor1To30) {
    const auto realBrush = Real<decltype(&GetSysColorBrush)>(SlotGetSysColorBrush);
    // Index 0 is outside the brush range of 1 to 30 and gets the real brush, unlike GetSysColor,
    // where 0 is skinned.
    EXPECT_EQ(GetSysColorBrush(0), realBrush(0));
    EXPECT_NE(GetSysColorBrush(0), Metrics().GetBrush(0));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), Metrics().GetBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColorBrush(30), Metrics().GetBrush(30));
    EXPECT_EQ(GetSysColorBrush(31), realBrush(31));
}

TEST_F(ColorHookTest, FillRectWithAColorIndexBrushUsesTheSkinBrush) {
    struct Case {
        ULONG_PTR brushValue;
        int colorIndex;
    };
    // FillRect accepts a colour index plus one in place of a brush. The replacement maps e.g.
    // COLOR_WINDOW + 1 to the skin's COLOR_WINDOW colour and value 1 to index 0, and the centre
    // pixel shows that colour over the RGB(1,2,3) background.
    const Case cases[] = {
        {1, 0}, {COLOR_WINDOW + 1, COLOR_WINDOW}, {COLOR_BTNFACE + 1, COLOR_BTNFACE}};
    for (const Case& test : cases) {
        Canvas canvas(8, 8, RGB(1, 2, 3));
        RECT rect{0, 0, 8, 8};
        EXPECT_NE(FillRect(canvas.Dc(), &rect, reinterpret_cast<HBRUSH>(test.brushValue)), 0);
        EXPECT_EQ(canvas.At(4, 4), Metrics().GetColor(test.colorIndex)) << test.brushValue;
    }
}

// DeleteObject refuses a brush held by the skin's metrics and leaves it a working brush, as the
// fill below shows. A font and a brush made by the caller are deleted normally.
TEST_F(ColorHookTest, DeletingASkinBrushIsRefusedAndAFontIsDeleted) {
    HBRUSH skinBrush = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_EQ(skinBrush, Metrics().GetBrush(COLOR_BTNFACE));
    EXPECT_FALSE(DeleteObject(skinBrush));
    EXPECT_EQ(GetObjectType(skinBrush), static_cast<DWORD>(OBJ_BRUSH));
    Canvas canvas(4, 4, RGB(1, 2, 3));
    RECT rect{0, 0, 4, 4};
    FillRect(canvas.Dc(), &rect, skinBrush);
    EXPECT_EQ(canvas.At(1, 1), Metrics().GetColor(COLOR_BTNFACE));

    HFONT font =
        CreateFontW(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetObjectType(font), 0u);
    HBRUSH ownBrush = CreateSolidBrush(RGB(9, 9, 9));
    EXPECT_TRUE(DeleteObject(ownBrush));
    EXPECT_EQ(GetObjectType(ownBrush), 0u);
}

TEST_F(ColorHookTest, AdjustWindowRectExWithAMenuTakesTheRealRectangleAndTheCaptionCorrection) {
    const auto realAdjust = Real<decltype(&AdjustWindowRectEx)>(SlotAdjustWindowRectEx);
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT expected{100, 100, 300, 200};
    ASSERT_TRUE(realAdjust(&expected, style, TRUE, 0));
    // With a menu, the replacement takes the real adjusted rectangle and raises its top by the
    // skin's caption height minus the system's. For example, a skin caption 4 pixels taller lowers
    // top by 4 more.
    expected.top -= Metrics().GetCaptionHeight() - Metrics().GetSystemCaptionHeight();
    RECT rect{100, 100, 300, 200};
    ASSERT_TRUE(AdjustWindowRectEx(&rect, style, TRUE, 0));
    EXPECT_TRUE(EqualRect(&rect, &expected));
    // The light style's caption is not the system's height, so the correction shows.
    EXPECT_NE(Metrics().GetCaptionHeight(), Metrics().GetSystemCaptionHeight());
}

TEST_F(ColorHookTest, AdjustWindowRectExOfASizingFrameGrowsByTheSkinsBorders) {
    struct Case {
        DWORD style;
        DWORD exStyle;
    };
    const Case cases[] = {{WS_OVERLAPPEDWINDOW, 0},
                          {WS_OVERLAPPEDWINDOW, WS_EX_CLIENTEDGE},
                          {WS_POPUP | WS_THICKFRAME, WS_EX_TOOLWINDOW},
                          {WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZE, 0}};
    for (const Case& test : cases) {
        // Without a menu and with a sizing frame, the rectangle grows on each side by the schema's
        // border widths for that style pair. For example, borders of 4 turn {100,100,300,200} into
        // {96,96,304,204}.
        const RECT borders = manager.GetSchema()->ComputeBorderWidths(test.style, test.exStyle);
        RECT rect{100, 100, 300, 200};
        ASSERT_TRUE(AdjustWindowRectEx(&rect, test.style, FALSE, test.exStyle));
        const RECT expected{100 - borders.left, 100 - borders.top, 300 + borders.right,
                            200 + borders.bottom};
        EXPECT_TRUE(EqualRect(&rect, &expected)) << test.style << " " << test.exStyle;
    }
    // Without SkinOptionMetrics, the replacement's result equals the real function's.
    manager.SetSkinOptions(SkinOptionColors | SkinOptionFrame);
    const auto realAdjust = Real<decltype(&AdjustWindowRectEx)>(SlotAdjustWindowRectEx);
    RECT rect{100, 100, 300, 200};
    RECT expected = rect;
    realAdjust(&expected, WS_OVERLAPPEDWINDOW, FALSE, 0);
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_TRUE(EqualRect(&rect, &expected));
}

TEST_F(ColorHookTest, NonClientMetricsTakeTheSkinsCaptionFontWhereItHasOne) {
    const auto realParameters = Real<decltype(&SystemParametersInfoW)>(SlotSystemParametersInfoW);
    NONCLIENTMETRICSW real{};
    real.cbSize = 500;
    ASSERT_TRUE(realParameters(SPI_GETNONCLIENTMETRICS, 500, &real, 0));
    NONCLIENTMETRICSW skinned{};
    skinned.cbSize = 500;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &skinned, 0));
    LOGFONTW captionFont{};
    const int sysMetrics = CXTPSkinManagerSchema::ClassCodeOf(L"SYSMETRICS");
    // The caption face must be the one the schema's SYSMETRICS class gives for property 801 when
    // that lookup succeeds. Otherwise it must be the system's face unchanged.
    if (manager.GetSchema()->GetFontValue(sysMetrics, 0, 0, 801, captionFont) == S_OK)
        EXPECT_STREQ(skinned.lfCaptionFont.lfFaceName, captionFont.lfFaceName);
    else
        EXPECT_STREQ(skinned.lfCaptionFont.lfFaceName, real.lfCaptionFont.lfFaceName);
    // Fonts the hook does not touch stay the system's.
    EXPECT_EQ(std::memcmp(&skinned.lfSmCaptionFont, &real.lfSmCaptionFont, sizeof(LOGFONTW)), 0);
    // The caption height also stays as the system reports it.
    EXPECT_EQ(skinned.iCaptionHeight, real.iCaptionHeight);
}

} // namespace
