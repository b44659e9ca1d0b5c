/*
 * Checks GetThemePartSize for BUTTON parts against one skin loaded in SetUp. [Button] gives the
 * parts a 30 x 20 image of two 30 x 10 frames, and the part sections vary sizing type, uniform
 * sizing, background type or image file. TS_TRUE answers one frame, TS_DRAW depends on the sizing
 * type and the rectangle passed, and TS_MIN leaves the size untouched.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include "tests/skin/DrawingTestSkin.h"

namespace {

// A 30 x 20 image holding two frames of 30 x 10, one above the other.
class ThemePartSizeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_skin.AddImage(L"two.bmp", SolidBitmapFile(30, 20, RGB(9, 9, 9))));
        ASSERT_TRUE(m_skin.Load(
            m_fixture, "[Button]\nImageFile = two.bmp\nImageCount = 2\nImageLayout = Vertical\n"
                       "[Button.PushButton]\nSizingType = Stretch\n"
                       "[Button.RadioButton]\nSizingType = TrueSize\n"
                       "[Button.CheckBox]\nUniformSizing = True\n"
                       "[Button.GroupBox]\nBgType = BorderFill\n"
                       "[Button.UserButton]\nImageFile = missing.bmp\n"));
        // m_button stays null until SetUp has loaded the skin.
        m_button = m_fixture.FindThemeClass(L"BUTTON");
    }

    SkinFixture m_fixture;
    DrawingTestSkin m_skin;
    CXTPSkinManagerClass* m_button = nullptr;
};

struct SizeCase {
    const char* name;
    int part;
    bool withRect;
    int kind;
    SIZE expected;
};

// The given rectangle is 50 x 40.
const RECT GivenRect{10, 10, 60, 50};

// Stretch draws at the rectangle's 60 - 10 = 50 by 50 - 10 = 40, or at 0 x 0 with no rectangle.
// UniformSizing keeps the frame's 30 : 10 ratio, so the rectangle's height of 40 gives a width of
// 120.
const SizeCase SizeCases[] = {
    {"true_size_is_one_frame", BP_PUSHBUTTON, true, TS_TRUE, {30, 10}},
    {"draw_size_of_stretched_part_is_the_rectangle", BP_PUSHBUTTON, true, TS_DRAW, {50, 40}},
    {"draw_size_without_rectangle_is_empty", BP_PUSHBUTTON, false, TS_DRAW, {0, 0}},
    {"draw_size_of_true_size_part_is_the_frame", BP_RADIOBUTTON, true, TS_DRAW, {30, 10}},
    {"uniform_sizing_keeps_the_frames_proportions", BP_CHECKBOX, true, TS_DRAW, {120, 40}},
};

class PartSizeKindTest : public ThemePartSizeTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(PartSizeKindTest, AnswersTheSizeOfItsKind) {
    const SizeCase& test = GetParam();
    // The -1 start values make a call that writes nothing fail the comparison.
    SIZE size{-1, -1};
    ASSERT_TRUE(m_button->GetThemePartSize(test.part, 1, test.withRect ? &GivenRect : nullptr,
                                           test.kind, size));
    EXPECT_EQ(size.cx, test.expected.cx);
    EXPECT_EQ(size.cy, test.expected.cy);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartSizeKindTest, testing::ValuesIn(SizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return std::string(info.param.name);
                         });

// TS_MIN still reports success, but 7 x 8 comes back unchanged.
TEST_F(ThemePartSizeTest, OtherKindsLeaveTheSizeAsItIs) {
    SIZE size{7, 8};
    EXPECT_TRUE(m_button->GetThemePartSize(BP_PUSHBUTTON, 1, &GivenRect, TS_MIN, size));
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(size.cy, 8);
}

// The BorderFill group box and the user button with a missing file both report failure and leave 7
// x 8 as it was.
TEST_F(ThemePartSizeTest, PartsWithoutAnImageHaveNoSize) {
    SIZE size{7, 8};
    EXPECT_FALSE(m_button->GetThemePartSize(BP_GROUPBOX, 1, &GivenRect, TS_TRUE, size));
    EXPECT_FALSE(m_button->GetThemePartSize(BP_USERBUTTON, 1, &GivenRect, TS_TRUE, size));
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(size.cy, 8);
}

} // namespace
