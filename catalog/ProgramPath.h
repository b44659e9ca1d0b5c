#pragma once

#include <functional>
#include <string>

// Every path below is at most TextBufferLength - 1 units long; longer input is
// cut to that length.

// The program path a command line whose environment variables are already
// expanded names: the quoted text when it starts with a quote, otherwise the
// text through the end of the word (words end at a space or a tab) that holds
// the first ".exe" (else the first ".sys"), found case-blind. Empty when the
// command line names no program file.
std::wstring ExtractProgramPath(const wchar_t* commandLine);

// Whether a full path names a program file that exists.
using ProgramFileTest = std::function<bool(const std::wstring& path)>;

// The full path of the program file that the service control manager would
// run for a service's raw "ImagePath" value: environment variables expanded;
// an unquoted command line tried up to each of its spaces in turn (".exe"
// added to a name without extension), the first that isProgramFile accepts
// winning, else the path ExtractProgramPath names; paths relative to the
// Windows directory, rooted and relative paths made full where the manager
// would look for them. Empty when none can be derived.
std::wstring ResolveProgramPath(const wchar_t* imagePath, const ProgramFileTest& isProgramFile);

// The same, with FileExists deciding.
std::wstring ResolveProgramPath(const wchar_t* imagePath);
