/*
 * Turns dispatch calls from the browser control into WM_NOTIFY messages for the host's parent.
 * Invoke checks the parameter block and routes the two handled DISPIDs. Each handler checks its
 * argument count, fills a notification structure with pointers into the caller's arguments, and
 * calls Notify, which stamps the header with the host and its control id. SendMessageW returns
 * only after the parent has handled the message. So those pointers stay valid, and any cancel the
 * parent writes is in the caller's flag before Invoke returns.
 */
#include "webpanel/BrowserEvents.h"

// {34A715A0-6587-11D0-924A-0020AFC7AC4D}
const IID PanelEventsInterface = {
    0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};

namespace {

constexpr VARTYPE VariantReference = VT_BYREF | VT_VARIANT;

// Arguments arrive last first: the event's first argument is the last one.
VARIANT& Argument(DISPPARAMS& parameters, UINT position) {
    // Position 0 is the event's first argument, stored at index cArgs-1; with 7 arguments,
    // position 6 is index 0. Callers must have checked cArgs first.
    return parameters.rgvarg[parameters.cArgs - 1 - position];
}

// The argument itself, or the variant it refers to.
const VARIANT* Referenced(const VARIANT* argument) {
    // Only one level of variant reference is followed.
    if (argument && V_VT(argument) == VariantReference)
        return V_VARIANTREF(argument);
    return argument;
}

IDispatch* DispatchOf(const VARIANT& argument) {
    const VARIANT* value = Referenced(&argument);
    if (!value)
        return nullptr;
    if (V_VT(value) == VT_DISPATCH)
        return V_DISPATCH(value);
    // A by-reference dispatch holding a null pointer gives null instead of being dereferenced.
    if (V_VT(value) == (VT_BYREF | VT_DISPATCH) && V_DISPATCHREF(value))
        return *V_DISPATCHREF(value);
    return nullptr;
}

} // namespace

// Returns a pointer into the variant's BSTR, not a copy, so it is valid only as long as that
// string lives.
const wchar_t* AddressText(const VARIANT* address) {
    address = Referenced(address);
    if (!address)
        return nullptr;
    if (V_VT(address) == VT_BSTR)
        return V_BSTR(address);
    if (V_VT(address) == (VT_BYREF | VT_BSTR) && V_BSTRREF(address))
        return *V_BSTRREF(address);
    return nullptr;
}

STDMETHODIMP BrowserEventSink::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    // All three IIDs get the same IDispatch pointer, AddRef'd for the caller.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == PanelEventsInterface) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP BrowserEventSink::GetTypeInfoCount(UINT* count) {
    // There is no type information, so callers must already know the DISPIDs.
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP BrowserEventSink::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* parameters,
                                      VARIANT*, EXCEPINFO*, UINT*) {
    // Zero arguments with a null array are let through; the handlers then refuse them by count.
    if (!parameters || (parameters->cArgs && !parameters->rgvarg))
        return E_INVALIDARG;
    switch (member) {
    case PanelDocumentComplete:
        return DocumentComplete(*parameters);
    case PanelBeforeNavigate:
        return BeforeNavigate(*parameters);
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT BrowserEventSink::DocumentComplete(DISPPARAMS& parameters) {
    if (parameters.cArgs != 2)
        return DISP_E_BADPARAMCOUNT;
    DocumentCompleteNotify event{};
    event.document = DispatchOf(Argument(parameters, 0));
    event.address = &Argument(parameters, 1);
    Notify(event.header, PanelDocumentComplete);
    return S_OK;
}

HRESULT BrowserEventSink::BeforeNavigate(DISPPARAMS& parameters) {
    if (parameters.cArgs != 7)
        return DISP_E_BADPARAMCOUNT;
    // The cancel flag is the one answer the event carries back: without a
    // writable flag the event cannot be handled.
    VARIANT& cancel = Argument(parameters, 6);
    // The check comes before the event is built, so a malformed call notifies no one.
    if (V_VT(&cancel) != (VT_BYREF | VT_BOOL) || !V_BOOLREF(&cancel))
        return DISP_E_TYPEMISMATCH;
    BeforeNavigateNotify event{};
    event.document = DispatchOf(Argument(parameters, 0));
    event.address = &Argument(parameters, 1);
    event.flags = &Argument(parameters, 2);
    event.targetFrameName = &Argument(parameters, 3);
    event.postData = &Argument(parameters, 4);
    event.headers = &Argument(parameters, 5);
    event.cancel = V_BOOLREF(&cancel);
    Notify(event.header, PanelBeforeNavigate);
    return S_OK;
}

void BrowserEventSink::Notify(NMHDR& header, UINT code) const {
    header.hwndFrom = m_host;
    // The id is read from the host at each notification, not stored.
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_host));
    header.code = code;
    // The parent's return value is ignored; its only answer travels through the structure, such as
    // the cancel flag.
    SendMessageW(GetParent(m_host), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}
