/*
 * Tests CXTPMultiMonitor's work-area lookup on both of its paths: the monitor's own work area when
 * the monitor functions are found, and the primary work area from SystemParametersInfoW when the
 * given module lacks them. The fixture makes the primary work area 40 pixels shorter for each test
 * and restores it afterwards, and the last test checks that the two answers really differ.
 */
#include <gtest/gtest.h>

#include "skin/hooks/MultiMonitor.h"

namespace {

RECT MonitorWorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

RECT PrimaryWorkArea() {
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    return workArea;
}

// Lets the tests compare whole rectangles; EqualRect checks all four sides.
bool operator==(const RECT& left, const RECT& right) {
    return EqualRect(&left, &right) != FALSE;
}

// The primary work area is made smaller than the monitor's for the test, so
// that the two answers can be told apart; it is put back afterwards.
class MultiMonitorTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_saved, 0));
        RECT smaller = m_saved;
        smaller.bottom -= 40;
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &smaller, 0);
        m_window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        if (m_window)
            DestroyWindow(m_window);
        // Restores the saved work area, which also runs when SetUp failed after saving it.
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &m_saved, 0);
    }

    RECT m_saved{};
    HWND m_window = nullptr;
};

TEST_F(MultiMonitorTest, WorkAreaComesFromTheWindowsMonitor) {
    const CXTPMultiMonitor record;
    // A default-built record finds the monitor functions and takes the per-monitor path.
    EXPECT_TRUE(record.IsMultiMonitor());
    EXPECT_TRUE(record.GetWorkArea(m_window) == MonitorWorkArea(m_window));
    EXPECT_TRUE(GetMultiMonitor().GetWorkArea(m_window) == MonitorWorkArea(m_window));
}

TEST_F(MultiMonitorTest, ModuleWithoutTheMonitorFunctionsFallsBackToThePrimaryWorkArea) {
    // kernel32.dll exports no monitor functions, so this record takes the fallback, which also
    // answers for a null window.
    const CXTPMultiMonitor record(L"kernel32.dll");
    EXPECT_FALSE(record.IsMultiMonitor());
    EXPECT_TRUE(record.GetWorkArea(m_window) == PrimaryWorkArea());
    EXPECT_TRUE(record.GetWorkArea(nullptr) == PrimaryWorkArea());
}

// Guards the tests above: were the two areas equal, either path would pass them.
TEST_F(MultiMonitorTest, TheTwoWorkAreasDifferHereSoTheTestsAboveTellThePathsApart) {
    const RECT monitor = MonitorWorkArea(m_window);
    const RECT primary = PrimaryWorkArea();
    EXPECT_FALSE(monitor == primary)
        << "monitor bottom " << monitor.bottom << ", primary bottom " << primary.bottom;
}

} // namespace
