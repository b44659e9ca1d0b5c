#pragma once

#include <windows.h>

// Reads of one open service key's values into catalog text buffers of
// TextBufferLength units. Every text that is obtained ends with a NUL inside
// the buffer, whatever the value's registry type or size.

// "DisplayName" and "Description": the localised text when the value names a
// string resource ("@file,-id"), the value's own text otherwise.
bool ReadLocalisedText(HKEY key, const wchar_t* valueName, wchar_t* buffer);

// The value's data taken as text up to its first NUL, or up to its end.
bool ReadRegistryText(HKEY key, const wchar_t* valueName, wchar_t* buffer);

// A value of exactly four bytes; anything else counts as not readable.
bool ReadRegistryNumber(HKEY key, const wchar_t* valueName, DWORD& number);
