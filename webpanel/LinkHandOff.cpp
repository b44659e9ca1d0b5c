/*
 * Turns BeforeNavigate2 events into hand-offs: an address carrying the marker is cut at the marker
 * and opened by the shell, and the strip's own navigation is cancelled.
 */
#include "webpanel/LinkHandOff.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>

#include "catalog/FindNoCase.h"
#include "catalog/ServiceEntry.h"
#include "webpanel/BrowserEvents.h"

std::optional<std::wstring> HandOffAddress(const wchar_t* address) {
    const wchar_t* marker = FindNoCase(address, HandOffMarker);
    if (!marker)
        return std::nullopt;
    std::size_t length = std::min<std::size_t>(marker - address, TextBufferLength - 1);
    return std::wstring(address, length);
}

bool HandOffMarkedLink(const wchar_t* address) {
    std::optional<std::wstring> target = HandOffAddress(address);
    if (!target)
        return false;
    ShellExecuteW(nullptr, L"Open", target->c_str(), nullptr, nullptr, SW_SHOW);
    return true;
}

void AnswerBeforeNavigate(BeforeNavigateNotify& event) {
    *event.cancel = VARIANT_FALSE;
    // The strip stays where it is while the default browser opens the link.
    if (HandOffMarkedLink(AddressText(event.address)))
        *event.cancel = VARIANT_TRUE;
}
