#pragma once

#include <windows.h>

#include <string>

// Writes the bytes to a new file beside the target and then moves it into the
// target's place, so that the target is either the old file or the whole new
// one, never half of it. ERROR_SUCCESS, or the error that stopped it; the
// temporary file is gone either way.
DWORD ReplaceFileContents(const std::wstring& targetPath, const std::string& bytes);
