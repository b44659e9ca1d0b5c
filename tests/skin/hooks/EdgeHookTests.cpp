/*
 * Tests of the DrawEdge and DrawFrameControl replacements. Edges come out in the skin's 3D
 * colours, scroll-bar frame parts come from the skin's SCROLLBAR class, push buttons become a skin
 * edge, and the other frame controls go to the real function. Each drawing is made on a canvas of
 * an unlikely background colour and compared pixel by pixel with a twin canvas drawn by the skin
 * or by the real function.
 */
#include <gtest/gtest.h>

#include <vssym32.h>

#include "skin/SkinEdge.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/hooks/HookTable.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/hooks/HookedSkinTest.h"

namespace {

constexpr COLORREF Background = RGB(1, 2, 3);

// Only the first canvas's size is walked, so the other canvas must be at least that large.
int DifferingPixels(const Canvas& one, const Canvas& other) {
    int differing = 0;
    for (int y = 0; y < one.Height(); ++y)
        for (int x = 0; x < one.Width(); ++x)
            differing += one.At(x, y) != other.At(x, y);
    return differing;
}

class EdgeHookTest : public HookedSkinTest {
protected:
    void SetUp() override {
        // Inverting the skin colours first makes any pixel drawn in a system colour stand out.
        manager.Fixture().AddColorFilter([](COLORREF& color) { color ^= 0x00FFFFFF; });
        HookedSkinTest::SetUp();
    }
    const CXTPSkinManagerMetrics& Metrics() { return *manager.GetMetrics(); }
};

TEST_F(EdgeHookTest, DrawEdgeDrawsInTheSkinsColours) {
    Canvas canvas(20, 20, Background);
    RECT rect{0, 0, 20, 20};
    // A raised 20x20 edge puts the outer light and dark shadow at the border, the highlight and
    // shadow one pixel in, and the face in the middle. BF_ADJUST shrinks the rectangle by those
    // two pixels on each side to {2,2,18,18}.
    ASSERT_TRUE(DrawEdge(canvas.Dc(), &rect, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(canvas.At(0, 0), Metrics().GetColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.At(19, 19), Metrics().GetColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(1, 1), Metrics().GetColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(canvas.At(18, 18), Metrics().GetColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.At(10, 10), Metrics().GetColor(COLOR_3DFACE));
    const RECT inside{2, 2, 18, 18};
    EXPECT_TRUE(EqualRect(&rect, &inside));
}

TEST_F(EdgeHookTest, FrameControlScrollPartsComeFromTheSkinsScrollBarClass) {
    CXTPSkinManagerClass* scrollBar = manager.FindThemeClass(L"SCROLLBAR");
    ASSERT_NE(scrollBar, nullptr);
    struct Case {
        UINT state;
        int part;
        int themeState;
    };
    // Inactive outranks pushed, so an inactive pushed left arrow maps to ABS_LEFTDISABLED. The
    // size grip maps to the right-aligned SBP_SIZEBOX.
    const Case cases[] = {
        {DFCS_SCROLLUP, SBP_ARROWBTN, ABS_UPNORMAL},
        {DFCS_SCROLLDOWN | DFCS_PUSHED, SBP_ARROWBTN, ABS_DOWNPRESSED},
        {DFCS_SCROLLLEFT | DFCS_INACTIVE | DFCS_PUSHED, SBP_ARROWBTN, ABS_LEFTDISABLED},
        {DFCS_SCROLLRIGHT, SBP_ARROWBTN, ABS_RIGHTNORMAL},
        {DFCS_SCROLLSIZEGRIP, SBP_SIZEBOX, SZB_RIGHTALIGN},
    };
    for (const Case& test : cases) {
        Canvas hooked(17, 17, Background);
        Canvas expected(17, 17, Background);
        RECT rect{0, 0, 17, 17};
        EXPECT_TRUE(DrawFrameControl(hooked.Dc(), &rect, DFC_SCROLL, test.state));
        // For the size grip the hooked drawing sits on a face-colour fill, so the expected canvas
        // is filled the same way before its part is drawn.
        if (test.part == SBP_SIZEBOX) {
            BrushHandle face(CreateSolidBrush(Metrics().GetColor(COLOR_3DFACE)));
            FillRect(expected.Dc(), &rect, face.Get());
        }
        ASSERT_TRUE(
            scrollBar->DrawThemeBackground(expected.Dc(), test.part, test.themeState, rect));
        EXPECT_EQ(DifferingPixels(hooked, expected), 0) << test.state;
        // Keeps two canvases that both stayed blank from matching trivially.
        EXPECT_TRUE(hooked.HasOtherThan(Background)) << test.state;
    }
}

TEST_F(EdgeHookTest, FrameControlPushButtonIsAnEdgeOnTheSkinsFace) {
    for (UINT pushed : {0u, static_cast<UINT>(DFCS_PUSHED)}) {
        Canvas hooked(30, 20, Background);
        Canvas expected(30, 20, Background);
        RECT rect{0, 0, 30, 20};
        ASSERT_TRUE(DrawFrameControl(hooked.Dc(), &rect, DFC_BUTTON,
                                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | pushed));
        RECT expectedRect{0, 0, 30, 20};
        // Plain and pushed buttons with DFCS_ADJUSTRECT must match DrawSkinEdge's raised or sunken
        // edge pixel for pixel and give back the same shrunken rectangle.
        DrawSkinEdge(expected.Dc(), expectedRect, pushed ? EDGE_SUNKEN : EDGE_RAISED,
                     BF_RECT | BF_ADJUST | BF_MIDDLE, Metrics());
        EXPECT_TRUE(EqualRect(&rect, &expectedRect));
        EXPECT_EQ(DifferingPixels(hooked, expected), 0);
    }
}

TEST_F(EdgeHookTest, OtherFrameControlsAreTheSystems) {
    const auto realDraw = Real<decltype(&DrawFrameControl)>(SlotDrawFrameControl);
    struct Case {
        UINT type;
        UINT state;
    };
    // Checked boxes, flat push buttons, caption buttons and combo-box arrows are left to the real
    // function and must match it exactly.
    const Case cases[] = {{DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
                          {DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT},
                          {DFC_CAPTION, DFCS_CAPTIONCLOSE},
                          {DFC_SCROLL, DFCS_SCROLLCOMBOBOX}};
    for (const Case& test : cases) {
        Canvas hooked(17, 17, Background);
        Canvas expected(17, 17, Background);
        RECT rect{0, 0, 17, 17};
        RECT expectedRect = rect;
        DrawFrameControl(hooked.Dc(), &rect, test.type, test.state);
        realDraw(expected.Dc(), &expectedRect, test.type, test.state);
        EXPECT_EQ(DifferingPixels(hooked, expected), 0) << test.type << " " << test.state;
    }
}

} // namespace
