// Starts the program, waits until its main window is up, tells the calling
// script so (the ready file holds the X display the prefix draws on), waits
// for the script's screenshot (the done file), then closes the program.
// usage: show_program PROGRAM READY_FILE DONE_FILE
#include <windows.h>

#include <cstdio>
#include <string>

#include "framework/ScopedHandle.h"
#include "tests/support/UiDriver.h"

namespace {

constexpr DWORD StartLimit = 120000;
constexpr DWORD ScreenshotLimit = 120000;

bool WriteReadyFile(const wchar_t* path) {
    char display[256] = {};
    GetEnvironmentVariableA("DISPLAY", display, sizeof(display));
    FileHandle file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    const DWORD length = static_cast<DWORD>(strlen(display));
    return file && WriteFile(file.Get(), display, length, &written, nullptr) && written == length;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        fputs("usage: show_program PROGRAM READY_FILE DONE_FILE\n", stderr);
        return 2;
    }
    ProgramUnderTest program;
    if (!program.Start(argv[1])) {
        fputs("show_program: the program did not start\n", stderr);
        return 1;
    }
    HWND main = program.WaitForMainWindow(StartLimit);
    if (!main) {
        fputs("show_program: no main window\n", stderr);
        return 1;
    }
    // Give the freshly shown window its first paint before the picture.
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(500);
    if (!WriteReadyFile(argv[2]))
        return 1;
    const bool done = WaitUntil(
        [&] { return GetFileAttributesW(argv[3]) != INVALID_FILE_ATTRIBUTES; }, ScreenshotLimit);
    PostMessageW(main, WM_CLOSE, 0, 0);
    program.WaitForExit(10000);
    return done ? 0 : 1;
}
