#pragma once

#include <windows.h>
#include <winsvc.h>

#include <string>
#include <vector>

// Answers a dependents enumeration with these service names, the way the
// platform's manager does: an empty list succeeds at once; otherwise a buffer
// that is too small fails with ERROR_MORE_DATA and the size it needs, and a
// big enough one receives the records followed by the names they point to.
BOOL AnswerDependents(const std::vector<std::wstring>& names, ENUM_SERVICE_STATUSW* services,
                      DWORD bufferSize, DWORD* bytesNeeded, DWORD* servicesReturned);
