#pragma once

#include <optional>
#include <string>

struct BeforeNavigateNotify;

// Links whose address carries this marker (in any letter case) open in the
// user's default browser instead of the strip.
inline constexpr const wchar_t* HandOffMarker = L"-default-browser-talvo";

// The address to hand to the default browser: the text before the marker's
// first occurrence. None when the address is null or carries no marker.
std::optional<std::wstring> HandOffAddress(const wchar_t* address);

// Hands a marked address to the default browser and answers true (the strip
// must not follow it); answers false for any other address.
bool HandOffMarkedLink(const wchar_t* address);

// The strip's answer to BeforeNavigate2: a marked link goes to the default
// browser and the navigation is cancelled; any other is let through.
void AnswerBeforeNavigate(BeforeNavigateNotify& event);
