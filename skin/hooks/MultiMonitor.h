#pragma once

#include <windows.h>

#include "skin/hooks/ModuleHandle.h"

// The monitor functions of the windowing library, taken by name: they are the
// platform's own even while the skin's hooks answer this module's imports,
// and a system without them still has one work area to give.
class CXTPMultiMonitor {
public:
    explicit CXTPMultiMonitor(const wchar_t* moduleName = L"User32.dll");

    // False when the module lacks any of the monitor functions; the work area
    // is then the primary one.
    bool IsMultiMonitor() const { return m_monitorFromWindow != nullptr; }

    // The work area of the monitor that holds most of the window.
    RECT GetWorkArea(HWND window) const;

private:
    using MonitorFromWindowFunction = HMONITOR(WINAPI*)(HWND, DWORD);
    using GetMonitorInfoFunction = BOOL(WINAPI*)(HMONITOR, MONITORINFO*);

    CXTPModuleHandle m_module;
    MonitorFromWindowFunction m_monitorFromWindow = nullptr;
    GetMonitorInfoFunction m_getMonitorInfo = nullptr;
};

// The one record of the process.
const CXTPMultiMonitor& GetMultiMonitor();
