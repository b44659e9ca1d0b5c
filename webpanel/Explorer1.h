#pragma once

#include <windows.h>

#include "framework/Window.h"

// The wrapper of the web-browser strip, control 1006 of the main dialog. The
// dialog template names the control by the browser's class identifier, so a
// window class of that name must exist before the dialog is created; its
// windows host the platform's browser control for their whole life.
class CExplorer1 : public CWnd {
public:
    static constexpr const wchar_t* HostClassName = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";

    // Registers the host window class once per process; true when it exists.
    static bool RegisterHostClass(HINSTANCE instance);

    // Asks the control to open the address; nothing happens without a control.
    void Navigate(const wchar_t* address) const;
};
