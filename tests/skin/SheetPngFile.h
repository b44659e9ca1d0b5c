#pragma once

#include <windows.h>

#include <string>

// Writes 32-bit top-down pixels (B, G, R, A bytes; alpha ignored) as an RGB
// PNG file. False when the file cannot be written.
bool WriteSheetPng(const std::wstring& path, const DWORD* pixels, int width, int height);
