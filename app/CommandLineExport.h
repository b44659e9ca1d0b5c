#pragma once

#include <optional>
#include <string>

// The file of "/export FILE" when the command line asks for it (the switch in
// any letter case, the file as one argument), otherwise nothing.
std::optional<std::wstring> ExportPathOfCommandLine(const wchar_t* commandLine);

// Scans the services and writes all of them to the file without showing a
// window. 0 on success; otherwise 1, and the reason goes to the console of
// the program that started this one, when there is one.
int RunCommandLineExport(const std::wstring& path);
