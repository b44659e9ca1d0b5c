#pragma once

#include <functional>
#include <optional>
#include <string>

// The word the maker's pages carry in their titles.
inline constexpr const wchar_t* TitleMarker = L"talvo";

// The local page the strip falls back to: "home.html" beside the program when
// it exists, else "about:blank".
std::wstring FallbackPageAddress();

// Decides, for a finished document, where the strip must go instead. Only the
// first finished document is examined (pageChecked 0, set to 1 here), and its
// title is read only then: a title with the marker keeps the page, a title
// without it gives the fallback page, no title at all keeps the page.
std::optional<std::wstring>
PageAfterFinishedDocument(int& pageChecked,
                          const std::function<std::optional<std::wstring>()>& readTitle);
