/*
 * Builds a path to a fixture file by putting fileName in place of the test program's own file
 * name.
 */
#include "tests/catalog/FixturePrograms.h"

#include <windows.h>

std::wstring FixtureProgramPath(const wchar_t* fileName) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    path.erase(path.rfind(L'\\') + 1);
    return path + fileName;
}
