#pragma once

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>

#include <memory>

#include "framework/OleInitialization.h"
#include "framework/ScopedHandle.h"
#include "webpanel/BrowserSite.h"

// The platform's web-browser control, in place in a host window, with its
// site and its event connection to the host's parent.
class BrowserControl {
public:
    // Null when the platform offers no browser control.
    static std::unique_ptr<BrowserControl> Create(HWND host);
    ~BrowserControl();
    BrowserControl(const BrowserControl&) = delete;
    BrowserControl& operator=(const BrowserControl&) = delete;

    void Resize(const RECT& area) const;
    IDispatch* Browser() const { return m_browser.Get(); }

private:
    BrowserControl() = default;
    bool Activate(HWND host);
    void ConnectEvents(HWND host);

    // Declared first, so that COM is given up after every reference below.
    OleInitialization m_ole;
    ComInterface<BrowserSite> m_site;
    ComInterface<IOleObject> m_object;
    ComInterface<IDispatch> m_browser;
    ComInterface<IConnectionPoint> m_events;
    DWORD m_eventsCookie = 0;
};

// The window procedure of the strip's host window class: it makes the control
// when the window is created, keeps it over the client area and ends it with
// the window. The window class needs one pointer of window extra bytes.
LRESULT CALLBACK BrowserHostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The browser control's dispatch interface in a host window, or null.
IDispatch* HostedBrowser(HWND host);
