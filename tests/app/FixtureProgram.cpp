// A program file for fixture services: the scan only needs it to exist and
// reads its version resource; it is never run.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}
