/*
 * Compares DrawThemeText against the same text drawn by hand with DrawTextW. Each test loads
 * PushButton lines, draws through the skin into one canvas, and draws the expected look into
 * another with DrawByHand. SamePixels then demands identical pixels. Both canvases share size,
 * background, text and flags, so any difference comes from colour, offset or rectangle.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <vssym32.h>

#include "tests/skin/Canvas.h"
#include "tests/skin/DrawingTestSkin.h"

namespace {

constexpr COLORREF Background = RGB(255, 255, 255);
constexpr COLORREF TextColor = RGB(0, 0, 200);
constexpr COLORREF ShadowColor = RGB(200, 0, 0);
constexpr wchar_t Text[] = L"Services";
// These flags are shared by the skin draw and the hand draw, so both lay out the text the same
// way.
constexpr UINT Flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The same text drawn by hand the way the skin describes it.
void DrawByHand(Canvas& canvas, RECT rect, COLORREF color, UINT flags) {
    // A transparent background mode keeps the white canvas under the glyphs, as it is under the
    // skin's text.
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), color);
    DrawTextW(canvas.Dc(), Text, -1, &rect, flags);
}

// The comparison runs over a's width and height, so b must be at least as large.
bool SamePixels(const Canvas& a, const Canvas& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

class ThemeTextTest : public testing::Test {
protected:
    void Load(const std::string& lines) {
        ASSERT_TRUE(m_skin.Load(m_fixture, "[Button.PushButton]\n" + lines));
        m_button = m_fixture.FindThemeClass(L"BUTTON");
    }

    SkinFixture m_fixture;
    DrawingTestSkin m_skin;
    CXTPSkinManagerClass* m_button = nullptr;
    // The text rectangle is 112 x 26, inside the 120 x 30 canvases.
    const RECT m_rect{4, 2, 116, 28};
};

// The shadow is drawn first, offset by (2, 1) in red, then the text over it. Differing from a
// text-only canvas proves the shadow showed, and the DC's text colour stays the skin's afterwards.
TEST_F(ThemeTextTest, SingleShadowIsDrawnOnceUnderTheText) {
    Load("TextColor = 0 0 200\nTextShadowType = Single\nTextShadowOffset = 2, 1\n"
         "TextShadowColor = 200 0 0\n");
    Canvas ours(120, 30, Background);
    ASSERT_TRUE(m_button->DrawThemeText(ours.Dc(), BP_PUSHBUTTON, PBS_NORMAL, Text, Flags, m_rect));
    EXPECT_EQ(GetTextColor(ours.Dc()), TextColor);

    Canvas expected(120, 30, Background);
    RECT shadow = m_rect;
    OffsetRect(&shadow, 2, 1);
    DrawByHand(expected, shadow, ShadowColor, Flags);
    DrawByHand(expected, m_rect, TextColor, Flags);
    EXPECT_TRUE(SamePixels(ours, expected));
    Canvas textOnly(120, 30, Background);
    DrawByHand(textOnly, m_rect, TextColor, Flags);
    EXPECT_FALSE(SamePixels(ours, textOnly));
}

// Without TextShadowOffset no shadow appears. The last check proves text was drawn, so the
// comparison is not between two blank canvases.
TEST_F(ThemeTextTest, ShadowNeedsAnOffset) {
    Load("TextColor = 0 0 200\nTextShadowType = Single\nTextShadowColor = 200 0 0\n");
    Canvas ours(120, 30, Background);
    ASSERT_TRUE(m_button->DrawThemeText(ours.Dc(), BP_PUSHBUTTON, PBS_NORMAL, Text, Flags, m_rect));
    Canvas textOnly(120, 30, Background);
    DrawByHand(textOnly, m_rect, TextColor, Flags);
    EXPECT_TRUE(SamePixels(ours, textOnly));
    EXPECT_TRUE(textOnly.HasOtherThan(Background));
}

// The expected rectangle is narrowed only on the left by 30 and on the right by 5, with top and
// bottom as given; the centred alignment adds DT_CENTER.
TEST_F(ThemeTextTest, CaptionMarginsAndCentredContentPlaceTheText) {
    Load("TextColor = 0 0 200\nCaptionMargins = 30, 5, 9, 9\nContentAlignment = Center\n");
    Canvas ours(120, 30, Background);
    ASSERT_TRUE(m_button->DrawThemeText(ours.Dc(), BP_PUSHBUTTON, PBS_NORMAL, Text, Flags, m_rect));

    Canvas expected(120, 30, Background);
    DrawByHand(expected, {m_rect.left + 30, m_rect.top, m_rect.right - 5, m_rect.bottom}, TextColor,
               Flags | DT_CENTER);
    EXPECT_TRUE(SamePixels(ours, expected));
}

// With no TextColor the green set on the DC is used for the text and is still set afterwards.
TEST_F(ThemeTextTest, WithoutTextColourTheContextsColourStays) {
    Load("ContentAlignment = Left\n");
    Canvas ours(120, 30, Background);
    SetTextColor(ours.Dc(), RGB(0, 120, 0));
    ASSERT_TRUE(m_button->DrawThemeText(ours.Dc(), BP_PUSHBUTTON, PBS_NORMAL, Text, Flags, m_rect));
    EXPECT_EQ(GetTextColor(ours.Dc()), RGB(0, 120, 0));
    Canvas expected(120, 30, Background);
    DrawByHand(expected, m_rect, RGB(0, 120, 0), Flags);
    EXPECT_TRUE(SamePixels(ours, expected));
}

} // namespace
