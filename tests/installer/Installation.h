#pragma once

// What the installer leaves on a machine, read the way an administrator's
// tools read it: the files of the installation folder, the Start-menu
// shortcut, the entry in the installed-programs list and the programs' version
// resources. Also runs the staged installer and the uninstall command, each
// with a time limit.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The files an installation holds, relative to its folder.
const std::vector<std::wstring>& InstalledFiles();
constexpr const wchar_t* UninstallerFile = L"Uninstall.exe";

// "<64-bit Program Files>\Talvo Service Manager", where a plain install goes.
std::wstring DefaultInstallFolder();
// The Start-menu shortcut shared by all users.
std::wstring ShortcutPath();
// dist\ of the build that made the test, and the installer staged there.
std::wstring StagedPath(const std::wstring& relativePath);
std::wstring StagedInstallerPath();

// Runs the staged installer with the arguments and waits for it, bounded.
// The installer's exit code, or nothing when it did not end in time.
std::optional<DWORD> RunInstaller(const std::wstring& arguments, DWORD milliseconds);
// Runs a command line as the shell would and waits, bounded, for the process
// and every process it started to end.
bool RunCommandAndItsChildren(const std::wstring& commandLine, DWORD milliseconds);

// Values of the uninstall entry "TalvoServiceManager" in the 64-bit registry
// view; nothing when the value (or the entry) is missing.
bool UninstallEntryExists();
std::optional<std::wstring> UninstallText(const wchar_t* name);
std::optional<DWORD> UninstallNumber(const wchar_t* name);
bool SetUninstallText(const wchar_t* name, const std::wstring& value);
// How many entries of the installed-programs list carry this display name.
int UninstallEntriesNamed(const std::wstring& displayName);

bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);
// The file's bytes; nothing when it cannot be read.
std::optional<std::string> FileBytes(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
// Names of the entries of a folder, "." and ".." left out.
std::vector<std::wstring> FolderEntries(const std::wstring& folder);

// The shortcut's target and working folder, read through the shell's link object.
struct ShortcutTarget {
    std::wstring path;
    std::wstring workingFolder;
};
std::optional<ShortcutTarget> ReadShortcut(const std::wstring& path);

// The version resource of a program file: its fixed version numbers as
// "a.b.c.d", and a text value of its first string table.
std::optional<std::wstring> FixedFileVersion(const std::wstring& path);
std::optional<std::wstring> VersionText(const std::wstring& path, const wchar_t* name);

// The manifest that a program file carries (resource 1), empty when none.
std::string ProgramManifest(const std::wstring& path);

// Removes every trace of an installation without the uninstaller, so that a
// test starts from a clean machine whatever ran before it. True when nothing
// is left.
bool RemoveInstallationTraces(const std::vector<std::wstring>& folders);
