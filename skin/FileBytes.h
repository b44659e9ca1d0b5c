#pragma once

#include <windows.h>

#include <vector>

// The largest skin image file that is read whole into memory.
constexpr DWORD MaxSkinImageFileBytes = 64 * 1024 * 1024;

// Reads a whole file of at most MaxSkinImageFileBytes; false when it cannot be
// opened or read, or is larger.
bool ReadFileBytes(const wchar_t* path, std::vector<BYTE>& bytes);
