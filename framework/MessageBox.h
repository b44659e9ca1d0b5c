#pragma once

#include <windows.h>

// The application's message box: owned by the main window when there is one,
// captioned with the application's name (the program file's base name).
int AppMessageBox(const wchar_t* text, UINT type);
