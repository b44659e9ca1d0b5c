#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Makes the recorder program the shell's handler for web addresses and for
// opening folders in this machine's registry, so a test sees exactly what
// the shell was asked to open. Answers false when a key could not be written.
bool RegisterRecorderAsShellHandler(const std::wstring& recorderPath);

// Makes the recorder the program that opens files of this type (extension
// with its dot, e.g. L".chm"); false when a key could not be written.
bool RegisterRecorderForFileType(const std::wstring& extension, const std::wstring& recorderPath);

// The recorder's Windows path, from where the build put it.
std::wstring RecorderProgramPath();

// Forgets any earlier recording, so the next wait sees only a new one.
void ForgetRecording();

// What the shell asked the recorder's next run to open (the "%1" of the
// registered command, its quotes taken off), or none when it has not run
// within the time limit.
std::optional<std::wstring> WaitForRecording(DWORD milliseconds);
