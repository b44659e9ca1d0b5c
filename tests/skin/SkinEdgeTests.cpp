/*
 * Compares DrawSkinEdge with the platform's DrawEdge. Each parameter case draws one edge and flag
 * combination on two equal canvases, once through DrawSkinEdge with metrics reloaded without a
 * manager and once through DrawEdge. It then requires identical pixels, the same rectangle
 * afterwards and at least one drawn pixel. A separate test checks that a pass asking for both
 * raised and sunken is refused, and where that refusal falls.
 */
#include <gtest/gtest.h>

#include <string>

#include "skin/SkinEdge.h"
#include "skin/SkinManagerMetrics.h"
#include "tests/skin/Canvas.h"

namespace {

// Fill of every canvas, so HasOtherThan(Background) tells whether anything was drawn at all.
constexpr COLORREF Background = RGB(1, 2, 3);

// Uses the first canvas's size for both, so the two canvases must be the same size.
int DifferingPixels(const Canvas& one, const Canvas& other) {
    int differing = 0;
    for (int y = 0; y < one.Height(); ++y)
        for (int x = 0; x < one.Width(); ++x)
            differing += one.At(x, y) != other.At(x, y);
    return differing;
}

struct EdgeCase {
    const char* name;
    UINT edge;
    UINT flags;
};

// Without a skin the metrics hold the system's colours: every edge must come
// out as the system's DrawEdge draws it, with the same inside rectangle.
const EdgeCase EdgeCases[] = {
    {"raised", EDGE_RAISED, BF_RECT},
    {"sunken_adjust", EDGE_SUNKEN, BF_RECT | BF_ADJUST},
    {"etched", EDGE_ETCHED, BF_RECT | BF_ADJUST},
    {"bump", EDGE_BUMP, BF_RECT},
    {"raised_soft", EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST},
    {"sunken_soft", EDGE_SUNKEN, BF_RECT | BF_SOFT},
    {"flat", EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_ADJUST},
    {"mono", EDGE_RAISED, BF_RECT | BF_MONO | BF_ADJUST},
    {"middle", EDGE_RAISED, BF_RECT | BF_MIDDLE},
    {"mono_middle", EDGE_SUNKEN, BF_RECT | BF_MONO | BF_MIDDLE},
    {"top_left", EDGE_RAISED, BF_TOPLEFT | BF_ADJUST},
    {"bottom_right", EDGE_SUNKEN, BF_BOTTOMRIGHT | BF_ADJUST},
    {"outer_only", BDR_RAISEDOUTER, BF_RECT | BF_ADJUST},
    {"inner_only", BDR_SUNKENINNER, BF_LEFT | BF_BOTTOM | BF_ADJUST},
    {"flat_both_outer", BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST},
};

class SkinEdgeParityTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(SkinEdgeParityTest, MatchesTheSystemsDrawEdge) {
    const EdgeCase& test = GetParam();
    CXTPSkinManagerMetrics metrics(nullptr);
    metrics.ReloadMetrics();
    Canvas ours(40, 30, Background);
    Canvas system(40, 30, Background);
    // Inset from the 40x30 canvas on every side, so no edge is clipped.
    RECT rect{3, 4, 37, 27};
    RECT systemRect = rect;
    EXPECT_TRUE(DrawSkinEdge(ours.Dc(), rect, test.edge, test.flags, metrics));
    EXPECT_TRUE(DrawEdge(system.Dc(), &systemRect, test.edge, test.flags));
    // With BF_ADJUST, DrawEdge shrinks systemRect by the drawn width, and DrawSkinEdge must shrink
    // rect the same way.
    EXPECT_TRUE(EqualRect(&rect, &systemRect));
    EXPECT_EQ(DifferingPixels(ours, system), 0);
    // Two blank canvases would also match, so at least one pixel must have been drawn.
    EXPECT_TRUE(ours.HasOtherThan(Background));
}

// Each instance is named after its case; the names hold only letters and underscores, as test
// names must.
INSTANTIATE_TEST_SUITE_P(Edges, SkinEdgeParityTest, testing::ValuesIn(EdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkinEdgeTest, RaisedAndSunkenInOnePassIsRefusedUnlessFlat) {
    CXTPSkinManagerMetrics metrics(nullptr);
    metrics.ReloadMetrics();
    Canvas canvas(20, 20, Background);
    RECT rect{0, 0, 20, 20};
    EXPECT_FALSE(
        DrawSkinEdge(canvas.Dc(), rect, BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT, metrics));
    EXPECT_FALSE(canvas.HasOtherThan(Background));
    EXPECT_FALSE(DrawSkinEdge(
        canvas.Dc(), rect, BDR_RAISEDOUTER | BDR_RAISEDINNER | BDR_SUNKENINNER, BF_RECT, metrics));
    // The outer pass was drawn before the inner one stopped.
    EXPECT_TRUE(canvas.HasOtherThan(Background));
}

} // namespace
