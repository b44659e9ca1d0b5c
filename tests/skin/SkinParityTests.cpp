#include <gtest/gtest.h>

#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/skin/Canvas.h"
#include "tests/skin/PlatformThemeData.h"
#include "tests/skin/SkinFixture.h"

// Our drawing of Wine's light style against the platform's own visual-styles
// engine, pixel by pixel, in memory bitmaps.
namespace {

const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";
constexpr COLORREF Background = RGB(51, 102, 153);
constexpr int Border = 3;

struct ParityCase {
    const char* name;
    const wchar_t* className;
    int part;
    int state;
    int width;
    int height;
    // The least share of identical pixels this case must keep.
    double floor;
};

// Both engines draw into the same canvas size, filled alike, with the
// rectangle inset so that drawing outside it shows too.
struct Rendering {
    Canvas ours;
    Canvas platform;
    bool oursDrawn = false;
    bool platformDrawn = false;
    Rendering(int width, int height)
        : ours(width + 2 * Border, height + 2 * Border, Background),
          platform(width + 2 * Border, height + 2 * Border, Background) {}
};

double IdenticalShare(const Canvas& a, const Canvas& b) {
    int same = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            same += a.At(x, y) == b.At(x, y);
    return 100.0 * same / (a.Width() * a.Height());
}

// Wine's light style, loaded once for all the cases of a suite: loading it
// takes longer than comparing a case.
template <typename Case> class LightStyleSuite : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        s_fixture = new SkinFixture;
        s_loaded = s_fixture->LoadSkin(LightStylePath, L"Blue.ini");
    }
    static void TearDownTestSuite() {
        delete s_fixture;
        s_fixture = nullptr;
    }

    static inline SkinFixture* s_fixture = nullptr;
    static inline bool s_loaded = false;
};

// Each case is named by its own name field.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class SkinParity : public LightStyleSuite<ParityCase> {
protected:
    static void Render(const ParityCase& test, Rendering& rendering) {
        const RECT rect{Border, Border, Border + test.width, Border + test.height};
        CXTPSkinManagerClass* themeClass = s_fixture->FindThemeClass(test.className);
        rendering.oursDrawn = themeClass && themeClass->DrawThemeBackground(
                                                rendering.ours.Dc(), test.part, test.state, rect);
        const PlatformThemeData theme(OpenThemeData(nullptr, test.className));
        rendering.platformDrawn =
            theme && SUCCEEDED(DrawThemeBackground(theme.Get(), rendering.platform.Dc(), test.part,
                                                   test.state, &rect, nullptr));
    }
};

TEST_P(SkinParity, KeepsItsShareOfIdenticalPixels) {
    const ParityCase& test = GetParam();
    ASSERT_TRUE(s_loaded);
    Rendering rendering(test.width, test.height);
    Render(test, rendering);
    ASSERT_TRUE(rendering.platformDrawn);
    ASSERT_TRUE(rendering.oursDrawn);
    ASSERT_TRUE(rendering.platform.HasOtherThan(Background)) << "the platform drew nothing";
    const double share = IdenticalShare(rendering.ours, rendering.platform);
    std::printf("parity %-28s %6.2f%% identical\n", test.name, share);
    RecordProperty("identical_percent", std::to_string(share));
    EXPECT_GE(share, test.floor);
}

// Where a case falls short of every pixel, the cause is one of these, each the
// way our skin engine is meant to draw:
// - partly transparent pixels come out one level darker in a channel: a 32-bit
//   image is premultiplied at load as colour x alpha / 255, truncated, where
//   the platform rounds (push buttons, radio buttons, caption and tab-pane
//   corners);
// - a true-size image in a larger rectangle is centred as (left + right -
//   width) / 2, one pixel left of and above the platform's placement;
// - a glyph chosen by size takes the largest image whose frame fits the
//   content, where the platform goes by the skin's minimum sizes (scroll-bar
//   arrows);
// - glyphs chosen by resolution are not drawn: only GLYPHIMAGEFILE is (combo
//   box button).
const ParityCase Cases[] = {
    {"push_button_normal", L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, 75, 23, 99.8},
    {"push_button_hot", L"BUTTON", BP_PUSHBUTTON, PBS_HOT, 75, 23, 99.7},
    {"push_button_pressed", L"BUTTON", BP_PUSHBUTTON, PBS_PRESSED, 75, 23, 99.5},
    {"push_button_disabled", L"BUTTON", BP_PUSHBUTTON, PBS_DISABLED, 75, 23, 99.8},
    {"push_button_default", L"BUTTON", BP_PUSHBUTTON, PBS_DEFAULTED, 75, 23, 99.7},
    {"check_unchecked", L"BUTTON", BP_CHECKBOX, CBS_UNCHECKEDNORMAL, 13, 13, 100},
    {"check_unchecked_hot", L"BUTTON", BP_CHECKBOX, CBS_UNCHECKEDHOT, 13, 13, 100},
    {"check_checked", L"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, 13, 13, 100},
    {"check_checked_disabled", L"BUTTON", BP_CHECKBOX, CBS_CHECKEDDISABLED, 13, 13, 100},
    {"check_mixed", L"BUTTON", BP_CHECKBOX, CBS_MIXEDNORMAL, 13, 13, 100},
    {"check_checked_in_larger", L"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, 20, 18, 77.6},
    {"radio_unchecked", L"BUTTON", BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL, 13, 13, 96.3},
    {"radio_checked", L"BUTTON", BP_RADIOBUTTON, RBS_CHECKEDNORMAL, 13, 13, 96.3},
    {"radio_checked_pressed", L"BUTTON", BP_RADIOBUTTON, RBS_CHECKEDPRESSED, 13, 13, 98.7},
    {"arrow_up", L"SCROLLBAR", SBP_ARROWBTN, ABS_UPNORMAL, 17, 17, 94},
    {"arrow_up_hot", L"SCROLLBAR", SBP_ARROWBTN, ABS_UPHOT, 17, 17, 94},
    {"arrow_down_pressed", L"SCROLLBAR", SBP_ARROWBTN, ABS_DOWNPRESSED, 17, 17, 93.8},
    {"arrow_left", L"SCROLLBAR", SBP_ARROWBTN, ABS_LEFTNORMAL, 17, 17, 94},
    {"arrow_right_disabled", L"SCROLLBAR", SBP_ARROWBTN, ABS_RIGHTDISABLED, 17, 17, 94},
    {"thumb_horizontal", L"SCROLLBAR", SBP_THUMBBTNHORZ, SCRBS_NORMAL, 60, 17, 100},
    {"thumb_horizontal_hot", L"SCROLLBAR", SBP_THUMBBTNHORZ, SCRBS_HOT, 60, 17, 100},
    {"thumb_vertical", L"SCROLLBAR", SBP_THUMBBTNVERT, SCRBS_NORMAL, 17, 60, 100},
    {"thumb_vertical_pressed", L"SCROLLBAR", SBP_THUMBBTNVERT, SCRBS_PRESSED, 17, 60, 100},
    {"track_lower_horizontal", L"SCROLLBAR", SBP_LOWERTRACKHORZ, SCRBS_NORMAL, 60, 17, 100},
    {"track_upper_horizontal", L"SCROLLBAR", SBP_UPPERTRACKHORZ, SCRBS_NORMAL, 60, 17, 100},
    {"track_lower_vertical", L"SCROLLBAR", SBP_LOWERTRACKVERT, SCRBS_NORMAL, 17, 60, 100},
    {"track_upper_vertical", L"SCROLLBAR", SBP_UPPERTRACKVERT, SCRBS_NORMAL, 17, 60, 100},
    {"caption_active", L"WINDOW", WP_CAPTION, CS_ACTIVE, 300, 30, 99.8},
    {"caption_inactive", L"WINDOW", WP_CAPTION, CS_INACTIVE, 300, 30, 100},
    {"small_caption_active", L"WINDOW", WP_SMALLCAPTION, CS_ACTIVE, 200, 22, 100},
    {"frame_left_active", L"WINDOW", WP_FRAMELEFT, FS_ACTIVE, 8, 200, 100},
    {"frame_right_inactive", L"WINDOW", WP_FRAMERIGHT, FS_INACTIVE, 8, 200, 100},
    {"frame_bottom_active", L"WINDOW", WP_FRAMEBOTTOM, FS_ACTIVE, 300, 8, 100},
    {"progress_bar", L"PROGRESS", PP_BAR, 1, 200, 18, 100},
    {"progress_bar_vertical", L"PROGRESS", PP_BARVERT, 1, 18, 100, 100},
    {"progress_chunk", L"PROGRESS", PP_CHUNK, 1, 12, 14, 100},
    {"progress_chunk_vertical", L"PROGRESS", PP_CHUNKVERT, 1, 14, 12, 100},
    {"header_item", L"HEADER", HP_HEADERITEM, HIS_NORMAL, 100, 24, 100},
    {"header_item_hot", L"HEADER", HP_HEADERITEM, HIS_HOT, 100, 24, 100},
    {"header_item_pressed", L"HEADER", HP_HEADERITEM, HIS_PRESSED, 100, 24, 100},
    {"tab_item", L"TAB", TABP_TABITEM, TIS_NORMAL, 60, 20, 100},
    {"tab_item_hot", L"TAB", TABP_TABITEM, TIS_HOT, 60, 20, 100},
    {"tab_item_selected", L"TAB", TABP_TABITEM, TIS_SELECTED, 60, 22, 100},
    {"tab_item_disabled", L"TAB", TABP_TABITEM, TIS_DISABLED, 60, 20, 100},
    {"tab_pane", L"TAB", TABP_PANE, 1, 200, 100, 99.8},
    {"combo_button", L"COMBOBOX", CP_DROPDOWNBUTTON, CBXS_NORMAL, 17, 21, 97},
    {"combo_button_hot", L"COMBOBOX", CP_DROPDOWNBUTTON, CBXS_HOT, 17, 21, 97},
    {"combo_button_pressed", L"COMBOBOX", CP_DROPDOWNBUTTON, CBXS_PRESSED, 17, 21, 97},
    {"combo_button_disabled", L"COMBOBOX", CP_DROPDOWNBUTTON, CBXS_DISABLED, 17, 21, 97},
};

INSTANTIATE_TEST_SUITE_P(LightStyle, SkinParity, testing::ValuesIn(Cases), CaseName<ParityCase>);

struct PartSizeCase {
    const char* name;
    const wchar_t* className;
    int part;
    int state;
    THEMESIZE kind;
};

using SkinPartSizeParity = LightStyleSuite<PartSizeCase>;

TEST_P(SkinPartSizeParity, AnswersThePlatformsSize) {
    const PartSizeCase& test = GetParam();
    ASSERT_TRUE(s_loaded);
    RECT rect{0, 0, 40, 30};
    SIZE ours{-1, -1};
    ASSERT_TRUE(s_fixture->FindThemeClass(test.className)
                    ->GetThemePartSize(test.part, test.state, &rect, test.kind, ours));
    const PlatformThemeData theme(OpenThemeData(nullptr, test.className));
    ASSERT_NE(theme.Get(), nullptr);
    SIZE platform{-1, -1};
    const HRESULT result =
        GetThemePartSize(theme.Get(), nullptr, test.part, test.state, &rect, test.kind, &platform);
    ASSERT_EQ(result, S_OK);
    EXPECT_EQ(ours.cx, platform.cx);
    EXPECT_EQ(ours.cy, platform.cy);
}

const PartSizeCase PartSizeCases[] = {
    {"check_true", L"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, TS_TRUE},
    {"check_draw", L"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, TS_DRAW},
    {"radio_true", L"BUTTON", BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL, TS_TRUE},
    {"radio_draw", L"BUTTON", BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL, TS_DRAW},
    {"push_button_true", L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, TS_TRUE},
    {"push_button_draw", L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, TS_DRAW},
    {"arrow_true", L"SCROLLBAR", SBP_ARROWBTN, ABS_UPNORMAL, TS_TRUE},
    {"thumb_true", L"SCROLLBAR", SBP_THUMBBTNVERT, SCRBS_NORMAL, TS_TRUE},
    {"caption_true", L"WINDOW", WP_CAPTION, CS_ACTIVE, TS_TRUE},
    {"close_button_true", L"WINDOW", WP_CLOSEBUTTON, CBS_NORMAL, TS_TRUE},
    {"header_item_true", L"HEADER", HP_HEADERITEM, HIS_NORMAL, TS_TRUE},
    {"tab_item_true", L"TAB", TABP_TABITEM, TIS_NORMAL, TS_TRUE},
    {"combo_button_true", L"COMBOBOX", CP_DROPDOWNBUTTON, CBXS_NORMAL, TS_TRUE},
    {"progress_chunk_true", L"PROGRESS", PP_CHUNK, 1, TS_TRUE},
};

INSTANTIATE_TEST_SUITE_P(LightStyle, SkinPartSizeParity, testing::ValuesIn(PartSizeCases),
                         CaseName<PartSizeCase>);

} // namespace
