/*
 * Converts null-terminated ANSI text to a wide string in the calling thread's code page.
 */
#include "skin/objects/ControlText.h"

#include <windows.h>

std::wstring WideFromThreadCodePage(const char* text) {
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    // The length counts the terminator, so 1 is empty input and 0 a failed conversion.
    if (length <= 1)
        return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}
