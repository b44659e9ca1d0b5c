/*
 * These tests check the skin's metrics, built from a small [SysMetrics] INI text that
 * DrawingTestSkin loads into a SkinFixture. They cover caption and scroll bar sizes, the colour
 * table with its defaults and colour filters, one brush per colour, and edge colours and fonts.
 * Options and colour filters set on the fixture take effect at the next Load or ReloadMetrics, so
 * they are set first. After FreeSkin and a reload, the metrics report the system's colours and
 * hold no brushes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/skin/DrawingTestSkin.h"

namespace {

COLORREF BrushColor(HBRUSH brush) {
    LOGBRUSH logBrush{};
    GetObjectW(brush, sizeof(logBrush), &logBrush);
    return logBrush.lbColor;
}

class MetricsTest : public testing::Test {
protected:
    // Fails the calling test at once if the INI text does not load.
    void Load(const std::string& iniText) { ASSERT_TRUE(m_skin.Load(m_fixture, iniText)); }
    CXTPSkinManagerMetrics& Metrics() { return *m_fixture.GetMetrics(); }

    SkinFixture m_fixture;
    DrawingTestSkin m_skin;
};

TEST_F(MetricsTest, CaptionHeightsWithoutSkinValuesAreTheSystemsPlusOne) {
    Load("[SysMetrics]\nBtnFace = 10 20 30\n");
    EXPECT_EQ(Metrics().GetCaptionHeight(), GetSystemMetrics(SM_CYCAPTION) + 1);
    EXPECT_EQ(Metrics().GetSmallCaptionHeight(), GetSystemMetrics(SM_CYSMCAPTION) + 1);
    EXPECT_EQ(Metrics().GetSystemCaptionHeight(), GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(Metrics().GetSystemSmallCaptionHeight(), GetSystemMetrics(SM_CYSMCAPTION));
}

TEST_F(MetricsTest, SkinSizesReplaceTheSystemsWhenMetricsAreSkinned) {
    Load("[SysMetrics]\nCaptionBarHeight = 25\nSmCaptionBarHeight = 17\nScrollbarWidth = 21\n"
         "ScrollbarHeight = 19\n");
    // A skinned caption height is the skin's value plus one. For example, 25 becomes 26.
    EXPECT_EQ(Metrics().GetCaptionHeight(), 26);
    EXPECT_EQ(Metrics().GetSmallCaptionHeight(), 18);
    EXPECT_EQ(Metrics().GetSystemCaptionHeight(), GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(Metrics().GetSystemMetric(SM_CXVSCROLL), 21);
    // ScrollbarWidth sets both the vertical bar's width and the horizontal arrow's width;
    // ScrollbarHeight sets both heights.
    EXPECT_EQ(Metrics().GetSystemMetric(SM_CXHSCROLL), 21);
    EXPECT_EQ(Metrics().GetSystemMetric(SM_CYHSCROLL), 19);
    EXPECT_EQ(Metrics().GetSystemMetric(SM_CYVSCROLL), 19);
    EXPECT_EQ(Metrics().GetSystemMetric(SM_CXBORDER), GetSystemMetrics(SM_CXBORDER));
}

TEST_F(MetricsTest, SizesStayTheSystemsWithoutTheMetricsOption) {
    m_fixture.SetSkinOptions(SkinOptionFrame | SkinOptionColors);
    Load("[SysMetrics]\nCaptionBarHeight = 25\nScrollbarWidth = 21\n");
    EXPECT_EQ(Metrics().GetCaptionHeight(), GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(Metrics().GetSystemMetric(SM_CXVSCROLL), GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(MetricsTest, ZeroScrollBarSizesAreIgnored) {
    // A zero width and a negative height are both ignored, and the system sizes stay.
    Load("[SysMetrics]\nScrollbarWidth = 0\nScrollbarHeight = -3\n");
    EXPECT_EQ(Metrics().GetSystemMetric(SM_CXVSCROLL), GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(Metrics().GetSystemMetric(SM_CYHSCROLL), GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(MetricsTest, MissingColoursTakeTheDefaultTableNotTheSystems) {
    Load("[SysMetrics]\nWindow = 10 20 30\n");
    struct Expected {
        int index;
        COLORREF color;
    };
    const Expected defaults[] = {
        {COLOR_SCROLLBAR, RGB(192, 192, 192)},
        {COLOR_BACKGROUND, RGB(58, 110, 165)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_3DLIGHT, RGB(223, 223, 223)},
        {COLOR_INFOBK, RGB(255, 255, 225)},
        {COLOR_GRADIENTACTIVECAPTION, RGB(16, 132, 208)},
        {COLOR_MENUBAR, RGB(192, 192, 192)},
    };
    for (const Expected& expected : defaults)
        EXPECT_EQ(Metrics().GetColor(expected.index), expected.color) << expected.index;
    EXPECT_EQ(Metrics().GetColor(COLOR_WINDOW), RGB(10, 20, 30));
    // If the system's face colour were equal to the default one, the check above could not tell a
    // default from the system value.
    ASSERT_NE(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192)) << "the check would prove nothing";
}

TEST_F(MetricsTest, ColourFiltersApplyToSkinAndDefaultColours) {
    // Inverts each channel. RGB(10, 20, 30) becomes RGB(245, 235, 225), and the default face 192
    // becomes 63.
    m_fixture.AddColorFilter([](COLORREF& color) { color ^= 0x00FFFFFF; });
    Load("[SysMetrics]\nWindow = 10 20 30\n");
    EXPECT_EQ(Metrics().GetColor(COLOR_WINDOW), RGB(245, 235, 225));
    EXPECT_EQ(Metrics().GetColor(COLOR_BTNFACE), RGB(63, 63, 63));
}

TEST_F(MetricsTest, OutOfRangeIndexesHaveNoColour) {
    Load("[SysMetrics]\nWindow = 10 20 30\n");
    // 31 and -1 are outside the colour table, so both give 0, and 31 has no brush.
    EXPECT_EQ(Metrics().GetColor(31), 0u);
    EXPECT_EQ(Metrics().GetColor(-1), 0u);
    EXPECT_EQ(Metrics().GetBrush(31), nullptr);
}

TEST_F(MetricsTest, EveryColourHasItsBrushAndOnlyThoseAreMetricsBrushes) {
    Load("[SysMetrics]\nBtnFace = 10 20 30\n");
    for (int index = 0; index < CXTPSkinManagerMetrics::ColorCount; ++index) {
        HBRUSH brush = Metrics().GetBrush(index);
        ASSERT_NE(brush, nullptr) << index;
        EXPECT_TRUE(Metrics().IsMetricsBrush(brush));
        EXPECT_EQ(BrushColor(brush), Metrics().GetColor(index)) << index;
    }
    EXPECT_EQ(BrushColor(Metrics().GetFaceBrush()), RGB(10, 20, 30));
    HBRUSH foreign = CreateSolidBrush(RGB(10, 20, 30));
    EXPECT_FALSE(Metrics().IsMetricsBrush(foreign));
    DeleteObject(foreign);
    // A null handle never counts as a metrics brush.
    EXPECT_FALSE(Metrics().IsMetricsBrush(nullptr));
}

TEST_F(MetricsTest, ReloadKeepsTheBrushesOfUnchangedColours) {
    Load("[SysMetrics]\nBtnFace = 10 20 30\nWindow = 1 1 1\n");
    HBRUSH face = Metrics().GetBrush(COLOR_BTNFACE);
    HBRUSH window = Metrics().GetBrush(COLOR_WINDOW);
    m_fixture.AddColorFilter([](COLORREF& color) {
        if (color == RGB(10, 20, 30))
            color = RGB(11, 20, 30);
    });
    Metrics().ReloadMetrics();
    // The filter changes only the face colour, so the window brush is kept and only the face gets
    // a new one.
    EXPECT_EQ(Metrics().GetBrush(COLOR_WINDOW), window);
    EXPECT_NE(Metrics().GetBrush(COLOR_BTNFACE), face);
    EXPECT_EQ(BrushColor(Metrics().GetBrush(COLOR_BTNFACE)), RGB(11, 20, 30));
}

TEST_F(MetricsTest, WithoutSkinTheSystemsColoursAndNoBrushes) {
    Load("[SysMetrics]\nBtnFace = 10 20 30\n");
    HBRUSH face = Metrics().GetBrush(COLOR_BTNFACE);
    m_fixture.FreeSkin();
    Metrics().ReloadMetrics();
    for (int index = 0; index < CXTPSkinManagerMetrics::ColorCount; ++index) {
        EXPECT_EQ(Metrics().GetColor(index), GetSysColor(index)) << index;
        EXPECT_EQ(Metrics().GetBrush(index), nullptr) << index;
    }
    // The freed face brush is no longer known as a metrics brush.
    EXPECT_FALSE(Metrics().IsMetricsBrush(face));
}

TEST_F(MetricsTest, EdgeColoursFollowTheSkin) {
    Load("[SysMetrics]\nBtnHighlight = 1 1 1\nBtnShadow = 2 2 2\nLight3d = 3 3 3\n"
         "DkShadow3d = 4 4 4\n");
    const EdgeColors& edge = Metrics().GetEdgeColors();
    EXPECT_EQ(edge.highlight, RGB(1, 1, 1));
    EXPECT_EQ(edge.shadow, RGB(2, 2, 2));
    EXPECT_EQ(edge.light, RGB(3, 3, 3));
    EXPECT_EQ(edge.darkShadow, RGB(4, 4, 4));
}

LOGFONTW FontOf(HFONT font) {
    LOGFONTW logFont{};
    GetObjectW(font, sizeof(logFont), &logFont);
    return logFont;
}

TEST_F(MetricsTest, CaptionFontsComeFromTheSkinElseTheSystem) {
    Load("[SysMetrics]\nCaptionFont = Courier New, 11, Bold\n");
    const LOGFONTW caption = FontOf(Metrics().GetCaptionFont());
    EXPECT_STREQ(caption.lfFaceName, L"COURIER NEW");
    EXPECT_EQ(caption.lfWeight, FW_BOLD);

    NONCLIENTMETRICSW system{};
    // Uses the structure's size without iPaddedBorderWidth, a size SystemParametersInfoW accepts.
    system.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, system.cbSize, &system, 0));
    const LOGFONTW small = FontOf(Metrics().GetSmallCaptionFont());
    // Without a small caption font in the skin, the system's font is used.
    EXPECT_STREQ(small.lfFaceName, system.lfSmCaptionFont.lfFaceName);
    EXPECT_EQ(small.lfHeight, system.lfSmCaptionFont.lfHeight);
    EXPECT_STREQ(FontOf(Metrics().GetMenuFont()).lfFaceName, system.lfMenuFont.lfFaceName);
}

} // namespace
