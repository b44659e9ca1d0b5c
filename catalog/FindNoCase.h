#pragma once

// The first place in text where pattern occurs, comparing the letters A-Z
// without regard to case and every other UTF-16 unit exactly; null when either
// argument is null, the text is empty or the pattern does not occur.
const wchar_t* FindNoCase(const wchar_t* text, const wchar_t* pattern);
