#include "webpanel/BrowserHost.h"

#include <new>

#include "webpanel/BrowserEvents.h"

namespace {

// {8856F961-340A-11D0-A96B-00C04FD705A2}, the platform's WebBrowser control.
const CLSID WebBrowserClass = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

BrowserControl* ControlOf(HWND host) {
    return reinterpret_cast<BrowserControl*>(GetWindowLongPtrW(host, 0));
}

} // namespace

// Every allocation here answers null rather than throwing: the control is
// made inside the host's window procedure, which no exception may leave.
std::unique_ptr<BrowserControl> BrowserControl::Create(HWND host) {
    std::unique_ptr<BrowserControl> control(new (std::nothrow) BrowserControl);
    if (!control || !control->Activate(host))
        return nullptr;
    control->ConnectEvents(host);
    return control;
}

bool BrowserControl::Activate(HWND host) {
    if (FAILED(CoCreateInstance(WebBrowserClass, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(m_object.Receive()))))
        return false;
    m_site.Reset(new (std::nothrow) BrowserSite(host));
    if (!m_site || FAILED(m_object.Get()->SetClientSite(m_site.Get())))
        return false;
    RECT area{};
    GetClientRect(host, &area);
    if (FAILED(m_object.Get()->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_site.Get(), 0, host,
                                      &area)))
        return false;
    return SUCCEEDED(m_object.Get()->QueryInterface(IID_IDispatch,
                                                    reinterpret_cast<void**>(m_browser.Receive())));
}

// A strip without events still shows its page, so a failure here is not fatal.
void BrowserControl::ConnectEvents(HWND host) {
    ComInterface<IConnectionPointContainer> container;
    if (FAILED(m_object.Get()->QueryInterface(IID_IConnectionPointContainer,
                                              reinterpret_cast<void**>(container.Receive()))))
        return;
    if (FAILED(container.Get()->FindConnectionPoint(PanelEventsInterface, m_events.Receive())))
        return;
    ComInterface<BrowserEventSink> sink(new (std::nothrow) BrowserEventSink(host));
    if (!sink || FAILED(m_events.Get()->Advise(sink.Get(), &m_eventsCookie)))
        m_events.Reset();
}

BrowserControl::~BrowserControl() {
    // The order matters: stop the events first, so that no handler runs on a
    // half-closed control, then close the control and take its site away.
    if (m_events)
        m_events.Get()->Unadvise(m_eventsCookie);
    if (m_object) {
        m_object.Get()->Close(OLECLOSE_NOSAVE);
        m_object.Get()->SetClientSite(nullptr);
    }
}

void BrowserControl::Resize(const RECT& area) const {
    ComInterface<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(m_object.Get()->QueryInterface(IID_IOleInPlaceObject,
                                                 reinterpret_cast<void**>(inPlace.Receive()))))
        inPlace.Get()->SetObjectRects(&area, &area);
}

LRESULT CALLBACK BrowserHostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Without a browser control the strip stays empty; the dialog still opens.
        SetWindowLongPtrW(window, 0,
                          reinterpret_cast<LONG_PTR>(BrowserControl::Create(window).release()));
        return 0;
    case WM_SIZE:
        if (BrowserControl* control = ControlOf(window)) {
            RECT area{0, 0, LOWORD(lParam), HIWORD(lParam)};
            control->Resize(area);
        }
        return 0;
    case WM_DESTROY:
        delete ControlOf(window);
        SetWindowLongPtrW(window, 0, 0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

IDispatch* HostedBrowser(HWND host) {
    BrowserControl* control = ControlOf(host);
    return control ? control->Browser() : nullptr;
}
