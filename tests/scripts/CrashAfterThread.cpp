// Crashes after one of its threads has ended: under Wine such a crash can end
// the process with exit code 0.
#include <windows.h>

namespace {

DWORD WINAPI Work(LPVOID) {
    return 0;
}

} // namespace

int main() {
    HANDLE worker = CreateThread(nullptr, 0, Work, nullptr, 0, nullptr);
    if (!worker)
        return 2;
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    *static_cast<volatile int*>(nullptr) = 1;
    return 0;
}
