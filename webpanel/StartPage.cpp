#include "webpanel/StartPage.h"

#include <windows.h>
#include <urlmon.h>

#include <vector>

#include "catalog/ServiceEntry.h"
#include "framework/ScopedHandle.h"
#include "webpanel/Explorer1.h"

namespace {

constexpr DWORD DefaultValueBytes = TextBufferLength * sizeof(wchar_t);

} // namespace

bool ProductFamilyInstalled() {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ProductFamilyKey, 0, KEY_ALL_ACCESS, key.Receive()) !=
        ERROR_SUCCESS)
        return false;
    // Only whether the value reads matters, not what it holds.
    std::vector<BYTE> value(DefaultValueBytes);
    DWORD size = DefaultValueBytes;
    return RegQueryValueExW(key.Get(), nullptr, nullptr, nullptr, value.data(), &size) ==
           ERROR_SUCCESS;
}

void ShowStartPage(CExplorer1& explorer) {
    // A strip that clicks on every page change would be a nuisance; if the
    // setting fails the strip merely clicks.
    CoInternetSetFeatureEnabled(FEATURE_DISABLE_NAVIGATION_SOUNDS, SET_FEATURE_ON_PROCESS, TRUE);
    explorer.Navigate(ProductFamilyInstalled() ? FamilyPageAddress : PlainPageAddress);
}
