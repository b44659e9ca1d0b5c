#pragma once

#include <windows.h>

#include <string>

// Replaces the clipboard's contents with the text (CF_UNICODETEXT), on behalf
// of the owner window. False when the clipboard could not be had.
bool PutTextOnClipboard(HWND owner, const std::wstring& text);
