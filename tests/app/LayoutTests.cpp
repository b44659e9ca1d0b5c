// The main window's layout at the screen resolution this test program was
// built for (EXPECTED_DPI; the 144-dpi build runs in a prefix whose LogPixels
// says so).
#include <gtest/gtest.h>

#include "framework/DeviceContext.h"
#include "tests/app/MainWindowSession.h"

namespace {

// One control's expected rectangle in the main window's client coordinates: left, top, width and
// height in pixels.
struct Placement {
    int controlId;
    int x, y, width, height;
};

// The expected layout for one resolution: the client size to set, the seven controls' rectangles
// and the list's four column widths.
struct LayoutCase {
    int dpi;
    SIZE client;
    Placement placements[7];
    int columnWidths[4];
};

// Client sizes chosen so that the plan's 96-dpi units come out whole.
const LayoutCase Layouts[] = {
    {96,
     {984, 562},
     {{1000, 10, 10, 964, 487},
      {1004, 8, 504, 130, 25},
      {1002, 140, 504, 140, 25},
      {IDOK, 282, 504, 120, 25},
      {1005, 404, 504, 120, 25},
      {1003, 834, 508, 160, 15},
      {1006, 0, 537, 984, 25}},
     {275, 216, 118, 324}},
    // 800 x 500 units; every unit is 1.5 pixels, halves rounded up.
    {144,
     {1200, 750},
     {{1000, 15, 15, 1170, 638},
      {1004, 12, 663, 195, 38},
      {1002, 210, 663, 210, 38},
      {IDOK, 423, 663, 180, 38},
      {1005, 606, 663, 180, 38},
      {1003, 975, 669, 240, 23},
      {1006, 0, 713, 1200, 38}},
     {336, 264, 144, 396}},
};

// The case for the resolution this build expects; a build for any other resolution falls back to
// the 96-dpi case.
const LayoutCase& ExpectedLayout() {
    for (const LayoutCase& layout : Layouts)
        if (layout.dpi == EXPECTED_DPI)
            return layout;
    return Layouts[0];
}

// Horizontal pixels per logical inch of the whole screen's device context.
int ScreenDpi() {
    WindowDC screen(nullptr);
    return GetDeviceCaps(screen.Get(), LOGPIXELSX);
}

class LayoutTest : public MainWindowSession {
protected:
    void SetUp() override {
        // Every expected number is for EXPECTED_DPI, so a screen at any other resolution stops the
        // test before the program is opened.
        ASSERT_EQ(ScreenDpi(), EXPECTED_DPI) << "the prefix's resolution setting";
        ASSERT_TRUE(Open());
    }

    bool ResizeClientTo(SIZE client) const {
        const RECT window = WindowRect(main);
        const RECT current = ClientRect(main);
        // The frame is whatever the window is larger than its client area. For example, if a 1000
        // x 600 window has a 984 x 562 client, the frame is 16 x 38, and a 1200 x 750 client needs
        // a 1216 x 788 window.
        const int width = window.right - window.left - current.right + client.cx;
        const int height = window.bottom - window.top - current.bottom + client.cy;
        SetWindowPos(main, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // True only once the client rectangle is exactly the asked size, within ActionLimit.
        return WaitUntil(
            [&] {
                const RECT now = ClientRect(main);
                return now.right == client.cx && now.bottom == client.cy;
            },
            ActionLimit);
    }

    // Checks every placement and column without reporting anything, so it can serve as a wait
    // condition; the first mismatch ends the check.
    bool LaidOutAs(const LayoutCase& layout) const {
        for (const Placement& placement : layout.placements) {
            const RECT rect = ChildRectInParent(GetDlgItem(main, placement.controlId));
            if (rect.left != placement.x || rect.top != placement.y ||
                rect.right - rect.left != placement.width ||
                rect.bottom - rect.top != placement.height)
                return false;
        }
        for (int column = 0; column < 4; ++column)
            if (list->ColumnWidth(column) != layout.columnWidths[column])
                return false;
        return true;
    }

    // The window's new size is visible from outside a moment before its size
    // handler has moved the controls, so the check waits for them (bounded).
    bool WaitForLayout(const LayoutCase& layout) const {
        return WaitUntil([&] { return LaidOutAs(layout); }, ActionLimit);
    }
};

// The first window size is in pixels, not scaled, so both builds expect the same numbers.
TEST_F(LayoutTest, FirstWindowIs1000By600PixelsAtAnyResolution) {
    const RECT window = WindowRect(main);
    EXPECT_EQ(window.right - window.left, 1000);
    EXPECT_EQ(window.bottom - window.top, 600);
}

TEST_F(LayoutTest, ControlsAndColumnsFollowThePlan) {
    const LayoutCase& layout = ExpectedLayout();
    ASSERT_TRUE(ResizeClientTo(layout.client));
    // The wait only gives the size handler time to run; the loops below then report each mismatch
    // on its own.
    EXPECT_TRUE(WaitForLayout(layout));
    for (const Placement& placement : layout.placements) {
        SCOPED_TRACE(testing::Message() << "control " << placement.controlId);
        const RECT rect = ChildRectInParent(GetDlgItem(main, placement.controlId));
        EXPECT_EQ(rect.left, placement.x);
        EXPECT_EQ(rect.top, placement.y);
        EXPECT_EQ(rect.right - rect.left, placement.width);
        EXPECT_EQ(rect.bottom - rect.top, placement.height);
    }
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(list->ColumnWidth(column), layout.columnWidths[column]) << "column " << column;
}

TEST_F(LayoutTest, WindowCannotBeMadeSmallerThan900By480Pixels) {
    // Asks for far less than the minimum; the window must stop at 900 x 480 whatever was asked.
    SetWindowPos(main, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The width leaving its first 1000 pixels shows that the size request was handled.
    EXPECT_TRUE(WaitUntil(
        [&] {
            const RECT now = WindowRect(main);
            return now.right - now.left != 1000;
        },
        ActionLimit));
    const RECT window = WindowRect(main);
    EXPECT_EQ(window.right - window.left, 900);
    EXPECT_EQ(window.bottom - window.top, 480);
}

// The platform sends a minimised window a size of 0 x 0; this is that message.
TEST_F(LayoutTest, ZeroSizeEmptiesTheColumnsAndTheNextSizeLaysOutAgain) {
    const LayoutCase& layout = ExpectedLayout();
    ASSERT_TRUE(ResizeClientTo(layout.client));
    // Sent directly, so the handler sees a 0 x 0 size while the window keeps its real size; the
    // columns must drop to zero width.
    SendMessageW(main, WM_SIZE, SIZE_MINIMIZED, 0);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(list->ColumnWidth(column), 0) << "column " << column;
    // Puts the client size back in lParam (width in the low word, height in the high word), as
    // after a restore; the columns must return exactly.
    SendMessageW(main, WM_SIZE, SIZE_RESTORED, MAKELPARAM(layout.client.cx, layout.client.cy));
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(list->ColumnWidth(column), layout.columnWidths[column]) << "column " << column;
    EXPECT_TRUE(program.IsRunning());
}

TEST_F(LayoutTest, MinimiseAndRestoreGiveTheSameLayout) {
    const LayoutCase& layout = ExpectedLayout();
    ASSERT_TRUE(ResizeClientTo(layout.client));
    // Wine under Xvfb now and then drops a minimise of a window it draws
    // itself; the command is given again, a few times at most.
    bool minimised = false;
    // At most four attempts of 2 seconds each, so the test gives up after about 8 seconds.
    for (int attempt = 0; attempt < 4 && !minimised; ++attempt) {
        ASSERT_TRUE(PostSystemCommand(main, SC_MINIMIZE));
        minimised = WaitUntil([&] { return IsIconic(main) != FALSE; }, 2000);
    }
    ASSERT_TRUE(minimised);
    ASSERT_TRUE(PostSystemCommand(main, SC_RESTORE));
    ASSERT_TRUE(WaitUntil([&] { return !IsIconic(main); }, ActionLimit));
    // WaitForLayout already compares sizes as well; the loops below report which position or
    // column differs.
    EXPECT_TRUE(WaitForLayout(layout));
    for (const Placement& placement : layout.placements) {
        const RECT rect = ChildRectInParent(GetDlgItem(main, placement.controlId));
        EXPECT_EQ(rect.left, placement.x) << "control " << placement.controlId;
        EXPECT_EQ(rect.top, placement.y) << "control " << placement.controlId;
    }
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(list->ColumnWidth(column), layout.columnWidths[column]) << "column " << column;
}

} // namespace
