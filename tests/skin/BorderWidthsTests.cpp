/*
 * Checks how the skin works out a window's border widths from its styles. ComputeBorderWidths
 * gives a RECT of widths on each side and BorderCountOf gives the number of border lines;
 * BorderWidthsOf and the schema's methods do the same for a live window. Each table case states
 * its border count, caption kind and client edge, and the test builds the expected widths from the
 * metrics' own system values, so the cases hold whatever sizes the system uses. Other tests
 * compare a maximized window with AdjustWindowRectEx, a real window with the styles read back from
 * it, and a loaded skin's caption heights.
 */
#include <gtest/gtest.h>

#include "skin/BorderWidths.h"
#include "skin/SkinManagerMetrics.h"
#include "tests/skin/DrawingTestSkin.h"

namespace {

// Each field is an expectation for one style pair: borderCount lines of SM_CXBORDER/SM_CYBORDER on
// every side, a caption height added to the top only, and SM_CXEDGE/SM_CYEDGE on every side when
// clientEdge is set.
struct BorderCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    int borderCount;
    enum { NoCaption, Caption, SmallCaption } caption;
    bool clientEdge;
};

// In the "window edge wins over static edge" case, both extended bits together still count 2
// lines, the same as WS_EX_WINDOWEDGE alone, so the static edge adds nothing.
const BorderCase BorderCases[] = {
    {"child without borders", WS_CHILD, 0, 0, BorderCase::NoCaption, false},
    {"border", WS_CHILD | WS_BORDER, 0, 1, BorderCase::NoCaption, false},
    {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, 1, BorderCase::NoCaption, false},
    {"modal frame", WS_POPUP, WS_EX_DLGMODALFRAME, 1, BorderCase::NoCaption, false},
    {"static edge", WS_CHILD, WS_EX_STATICEDGE, 1, BorderCase::NoCaption, false},
    {"window edge", WS_POPUP, WS_EX_WINDOWEDGE, 2, BorderCase::NoCaption, false},
    {"window edge wins over static edge", WS_POPUP, WS_EX_WINDOWEDGE | WS_EX_STATICEDGE, 2,
     BorderCase::NoCaption, false},
    {"client edge", WS_CHILD, WS_EX_CLIENTEDGE, 0, BorderCase::NoCaption, true},
    {"captioned dialog", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE, 3,
     BorderCase::Caption, false},
    {"overlapped window", WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE, 4, BorderCase::Caption, false},
    {"tool window", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, 4,
     BorderCase::SmallCaption, false},
    {"sizable with client edge", WS_POPUP | WS_CAPTION | WS_THICKFRAME,
     WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, 4, BorderCase::Caption, true},
    {"maximized child counts its borders", WS_CHILD | WS_CAPTION | WS_MAXIMIZE, 0, 1,
     BorderCase::Caption, false},
};

class BorderWidthsTest : public testing::TestWithParam<BorderCase> {};

TEST_P(BorderWidthsTest, AddsBordersCaptionAndClientEdge) {
    const BorderCase& test = GetParam();
    CXTPSkinManagerMetrics metrics(nullptr);
    // The expected widths multiply borderCount by a single border width; a multiplier above 1
    // would widen each line and make every case wrong, so the test stops here instead.
    ASSERT_EQ(metrics.GetBorderMultiplier(), 1) << "the cases count one line per sizing frame";
    const int cx = metrics.GetSystemMetric(SM_CXBORDER);
    const int cy = metrics.GetSystemMetric(SM_CYBORDER);
    const int edgeX = test.clientEdge ? metrics.GetSystemMetric(SM_CXEDGE) : 0;
    const int edgeY = test.clientEdge ? metrics.GetSystemMetric(SM_CYEDGE) : 0;
    int caption = 0;
    if (test.caption == BorderCase::Caption)
        caption = metrics.GetCaptionHeight();
    else if (test.caption == BorderCase::SmallCaption)
        caption = metrics.GetSmallCaptionHeight();

    // Worked example with a one-pixel border and an 18-pixel caption: "captioned dialog" expects
    // left and right 3, bottom 3 and top 3 + 18 = 21; "client edge" with a 2-pixel edge expects 2
    // on every side.
    const RECT widths = ComputeBorderWidths(metrics, test.style, test.exStyle);
    EXPECT_EQ(widths.left, test.borderCount * cx + edgeX);
    EXPECT_EQ(widths.right, test.borderCount * cx + edgeX);
    EXPECT_EQ(widths.top, test.borderCount * cy + caption + edgeY);
    EXPECT_EQ(widths.bottom, test.borderCount * cy + edgeY);
    // BorderCountOf must agree with the count that the widths were built from, so both functions
    // share one idea of the lines.
    EXPECT_EQ(BorderCountOf(metrics, test.style, test.exStyle), test.borderCount);
}

INSTANTIATE_TEST_SUITE_P(Styles, BorderWidthsTest, testing::ValuesIn(BorderCases),
                         [](const testing::TestParamInfo<BorderCase>& info) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // every other character becomes '_', for example "child without
                             // borders" becomes "child_without_borders". The cast to unsigned char
                             // keeps isalnum defined for bytes above 127.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(BorderWidths, MaximizedWindowTakesTheSystemsBorderOnEverySide) {
    CXTPSkinManagerMetrics metrics(nullptr);
    for (DWORD exStyle : {DWORD{WS_EX_WINDOWEDGE}, DWORD{WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW}}) {
        const DWORD style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE;
        RECT adjusted{0, 0, 100, 100};
        ASSERT_TRUE(AdjustWindowRectEx(&adjusted, style, FALSE, exStyle));
        // AdjustWindowRectEx grows the 0..100 rectangle outwards, so the negated left edge is the
        // system's own frame width for this style.
        const int border = -adjusted.left;
        ASSERT_GT(border, 0);
        const int caption = (exStyle & WS_EX_TOOLWINDOW) ? metrics.GetSmallCaptionHeight()
                                                         : metrics.GetCaptionHeight();
        const RECT widths = ComputeBorderWidths(metrics, style, exStyle);
        EXPECT_EQ(widths.left, border);
        EXPECT_EQ(widths.right, border);
        EXPECT_EQ(widths.bottom, border);
        EXPECT_EQ(widths.top, caption + border);
    }
}

// The system may add style bits when it creates a window, so the styles are read back from the
// window before computing the expected widths rather than reusing the ones passed in.
TEST(BorderWidths, OfAWindowUseItsOwnStyles) {
    CXTPSkinManagerMetrics metrics(nullptr);
    HWND window =
        CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_CAPTION,
                        0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const RECT expected = ComputeBorderWidths(metrics, style, exStyle);
    const RECT widths = BorderWidthsOf(metrics, window);
    DestroyWindow(window);
    EXPECT_TRUE(EqualRect(&widths, &expected));
    // A tool window's small caption plus its client edge is a floor for the top width whatever the
    // border count.
    EXPECT_GE(widths.top, metrics.GetSmallCaptionHeight() + metrics.GetSystemMetric(SM_CYEDGE));
}

} // namespace

namespace {

// The schema answers with the skin's caption heights.
TEST(BorderWidths, OfTheSchemaUseTheSkinsCaptionHeights) {
    SkinFixture fixture;
    DrawingTestSkin skin;
    ASSERT_TRUE(
        skin.Load(fixture, "[SysMetrics]\nCaptionBarHeight = 25\nSmCaptionBarHeight = 15\n"));
    // The schema is expected to use the system's border size here, not the skin's.
    const int border = GetSystemMetrics(SM_CYBORDER);
    CXTPSkinManagerSchema* schema = fixture.GetSchema();
    // Expects the skin's caption height plus one, plus three border lines for an edged captioned
    // popup; the tool window below expects the small caption plus one, plus one line.
    EXPECT_EQ(schema->ComputeBorderWidths(WS_POPUP | WS_CAPTION, WS_EX_WINDOWEDGE).top,
              26 + 3 * border);
    EXPECT_EQ(schema->ComputeBorderWidths(WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW).top,
              16 + border);

    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_CAPTION, 0, 0,
                                  200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const RECT widths = schema->BorderWidthsOf(window);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    DestroyWindow(window);
    EXPECT_EQ(widths.top,
              16 + BorderCountOf(*fixture.GetMetrics(), WS_POPUP | WS_CAPTION, exStyle) * border);
}

} // namespace
