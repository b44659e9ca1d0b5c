#pragma once

#include <windows.h>
#include <ole2.h>
#include <commctrl.h>

#include "webpanel/ComObject.h"

// The browser's events reach the strip's dialog as WM_NOTIFY from the strip,
// with the event's dispatch identifier as the notification code, so that the
// dialog's message map binds them like any other notification.
inline constexpr UINT PanelDocumentComplete = 259;
inline constexpr UINT PanelBeforeNavigate = 250;

// DocumentComplete (document dispatch, address).
struct DocumentCompleteNotify {
    NMHDR header;
    IDispatch* document;
    VARIANT* address;
};

// BeforeNavigate2: the handler may set *cancel to VARIANT_TRUE to keep the
// strip where it is.
struct BeforeNavigateNotify {
    NMHDR header;
    IDispatch* document;
    VARIANT* address;
    VARIANT* flags;
    VARIANT* targetFrameName;
    VARIANT* postData;
    VARIANT* headers;
    VARIANT_BOOL* cancel;
};

// The text of an address argument (a string, or a reference to one, or a
// reference to a variant holding one); null when it holds no text.
const wchar_t* AddressText(const VARIANT* address);

// Receives the browser's DWebBrowserEvents2 and passes the two events the
// strip cares about to the host window's parent. Arguments whose count or
// kind the event does not have are refused, not passed on.
class BrowserEventSink final : public ComObject<BrowserEventSink, IDispatch> {
public:
    explicit BrowserEventSink(HWND host) : m_host(host) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO*, UINT* argumentError) override;

private:
    friend ComObject;
    ~BrowserEventSink() = default;
    HRESULT DocumentComplete(DISPPARAMS& parameters);
    HRESULT BeforeNavigate(DISPPARAMS& parameters);
    void Notify(NMHDR& header, UINT code) const;

    HWND m_host;
};

// The identifier of the browser's event interface, DWebBrowserEvents2.
extern const IID PanelEventsInterface;
