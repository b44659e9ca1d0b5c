/*
 * Looks up the monitor functions once by name and answers work-area queries with them, falling
 * back to the primary work area.
 */
#include "skin/hooks/MultiMonitor.h"

CXTPMultiMonitor::CXTPMultiMonitor(const wchar_t* moduleName) : m_module(moduleName) {
    // All or nothing: a system that has only some of them does not know
    // monitors well enough to be asked.
    const bool complete = m_module.GetProcAddress("GetSystemMetrics") &&
                          m_module.GetProcAddress("MonitorFromRect") &&
                          m_module.GetProcAddress("MonitorFromPoint");
    auto monitorFromWindow = m_module.GetFunction<MonitorFromWindowFunction>("MonitorFromWindow");
    auto getMonitorInfo = m_module.GetFunction<GetMonitorInfoFunction>("GetMonitorInfoW");
    // Both function pointers stay null unless all five exports exist.
    if (complete && monitorFromWindow && getMonitorInfo) {
        m_monitorFromWindow = monitorFromWindow;
        m_getMonitorInfo = getMonitorInfo;
    }
}

RECT CXTPMultiMonitor::GetWorkArea(HWND window) const {
    if (m_monitorFromWindow) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        // A window that is on no monitor gets the nearest one; if GetMonitorInfoW fails, the
        // primary work area is returned.
        if (m_getMonitorInfo(m_monitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
            return monitor.rcWork;
    }
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    return workArea;
}

const CXTPMultiMonitor& GetMultiMonitor() {
    // Built on first call and shared for the rest of the run.
    static const CXTPMultiMonitor record;
    return record;
}
