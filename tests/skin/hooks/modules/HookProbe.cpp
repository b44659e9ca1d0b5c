// A library that asks the system for colours through its own import table,
// so that tests can see whether that table reaches the skin.
#include <windows.h>

extern "C" __declspec(dllexport) DWORD ProbeSysColor(int index) {
    return GetSysColor(index);
}
