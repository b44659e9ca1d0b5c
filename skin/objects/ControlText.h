#pragma once

#include <string>

// The text an ANSI control answered, read in the thread's code page, as the
// wide text the skin draws.
std::wstring WideFromThreadCodePage(const char* text);
