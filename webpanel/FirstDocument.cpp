/*
 * Decides where the strip goes after its first finished document, using the caller's title reader
 * and the fallback page.
 */
#include "webpanel/FirstDocument.h"

#include "catalog/FindNoCase.h"
#include "catalog/ProgramFile.h"

std::wstring FallbackPageAddress() {
    std::wstring home = GetProgramFolderFile(L"home.html");
    return home.empty() ? L"about:blank" : home;
}

std::optional<std::wstring>
PageAfterFinishedDocument(int& pageChecked,
                          const std::function<std::optional<std::wstring>()>& readTitle) {
    if (pageChecked >= 1)
        return std::nullopt;
    // The flag is set before the title is read, so later documents are never examined, even when
    // this read fails.
    pageChecked = 1;
    std::optional<std::wstring> title = readTitle();
    if (!title || FindNoCase(title->c_str(), TitleMarker))
        return std::nullopt;
    return FallbackPageAddress();
}
