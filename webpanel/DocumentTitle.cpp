/*
 * Reads the title of the page in the strip by following a chain: the strip's window gives the
 * hosted browser control, whose document property is fetched through IDispatch::Invoke and asked
 * for IHTMLDocument2. Any broken link in the chain gives no title.
 */
#include "webpanel/DocumentTitle.h"

#include <mshtml.h>

#include "framework/ScopedHandle.h"
#include "webpanel/BrowserHost.h"
#include "webpanel/Explorer1.h"

namespace {

constexpr DISPID DocumentProperty = 0xCB;

ComInterface<IDispatch> Document(IDispatch* browser) {
    VARIANT result{};
    DISPPARAMS none{};
    if (FAILED(browser->Invoke(DocumentProperty, IID_NULL, LOCALE_USER_DEFAULT,
                               DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)))
        return {};
    // A result of any other kind is cleared so that whatever it holds is freed. A VT_DISPATCH
    // result is left uncleared because its reference moves into the returned wrapper.
    if (V_VT(&result) != VT_DISPATCH) {
        VariantClear(&result);
        return {};
    }
    // The reference in the result becomes ours.
    return ComInterface<IDispatch>(V_DISPATCH(&result));
}

} // namespace

std::optional<std::wstring> DocumentTitle(const CExplorer1& explorer) {
    IDispatch* browser = HostedBrowser(explorer.GetSafeHwnd());
    if (!browser)
        return std::nullopt;
    ComInterface<IDispatch> document = Document(browser);
    ComInterface<IHTMLDocument2> html;
    if (!document || FAILED(document.Get()->QueryInterface(
                         IID_IHTMLDocument2, reinterpret_cast<void**>(html.Receive()))))
        return std::nullopt;
    BString title;
    if (FAILED(html.Get()->get_title(title.Receive())))
        return std::nullopt;
    // A null title string counts as an empty title, so the caller gets a title rather than none.
    return std::wstring(title ? title.Get() : L"");
}
