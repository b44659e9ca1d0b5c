#pragma once

#include <string>
#include <string_view>

// A program path as the list shows it: every bidirectional control character
// spelled out as "<U+XXXX>" (no file name holds "<"), since such characters
// reorder what follows them on screen, and U+202E makes "...\exe.tool" read
// as "...\loot.exe". Cut to what a catalog text buffer holds.
std::wstring VisibleLocation(const wchar_t* location);

// The path a shown location stands for: every "<U+XXXX>" that spells out a
// bidirectional control turned back into that character. Commands that take
// a row's Location text act on the real file through it.
std::wstring LocationOfVisibleText(std::wstring_view shown);
