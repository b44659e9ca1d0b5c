#pragma once

#include <string>
#include <vector>

// Where the service control manager looks for a program that a service's
// command line names by a relative path. The manager starts a program from
// its own folder, the system directory, which is also its working folder;
// this program's own folder and working folder are never among them.

// The system directory; empty when it cannot be read.
std::wstring ManagerWorkingFolder();

// The folders searched, in order: the system directory, the Windows
// directory's 16-bit "System" folder, the Windows directory, then the full
// folders of the machine's own "Path" (the manager does not see a user's).
std::vector<std::wstring> ManagerSearchFolders();
