#pragma once

#include <windows.h>

#include <string>

// Where the recorder leaves the arguments it was started with: in the
// machine's temporary folder, which every test prefix has of its own.
inline std::wstring RecordingFilePath() {
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    return std::wstring(folder) + L"shell-recorder.txt";
}
