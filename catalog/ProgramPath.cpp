#include "catalog/ProgramPath.h"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <vector>

#include "catalog/BoundedText.h"
#include "catalog/FindNoCase.h"
#include "catalog/ManagerSearchPath.h"
#include "catalog/ProgramFile.h"

namespace {

bool IsAsciiLetter(wchar_t unit) {
    return (unit >= L'A' && unit <= L'Z') || (unit >= L'a' && unit <= L'z');
}

bool IsSeparator(wchar_t unit) {
    return unit == L'\\' || unit == L'/';
}

bool IsWordEnd(wchar_t unit) {
    return unit == L' ' || unit == L'\t';
}

bool IsDriveRooted(std::wstring_view path) {
    return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == L':' && IsSeparator(path[2]);
}

bool IsDriveRelative(std::wstring_view path) {
    return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == L':' && !IsDriveRooted(path);
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    return FindNoCase(text.c_str(), prefix) == text.c_str();
}

std::wstring WindowsDirectory() {
    const UINT needed = GetWindowsDirectoryW(nullptr, 0);
    if (needed == 0)
        return {};
    std::wstring directory(needed, L'\0');
    const UINT length = GetWindowsDirectoryW(directory.data(), needed);
    if (length == 0 || length >= needed)
        return {};
    directory.resize(length);
    return directory;
}

std::wstring Join(const std::wstring& folder, std::wstring_view name) {
    if (!folder.empty() && IsSeparator(folder.back()))
        return BoundedText(folder + std::wstring(name));
    return BoundedText(folder + L"\\" + std::wstring(name));
}

// The path without "." and ".." steps, as the platform takes it when it opens
// the file.
std::wstring Normalised(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0 || needed > TextBufferLength)
        return {};
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return {};
    full.resize(length);
    return full;
}

// The expanded command line; empty when the expansion does not fit a text
// buffer, since a cut command line could name some other file.
std::wstring ExpandedCommandLine(const wchar_t* imagePath) {
    // Most command lines name no variable; they expand to themselves.
    if (!std::wcschr(imagePath, L'%')) {
        const std::size_t length = std::wcslen(imagePath);
        return length < TextBufferLength ? std::wstring(imagePath, length) : std::wstring();
    }
    const DWORD needed = ExpandEnvironmentStringsW(imagePath, nullptr, 0);
    if (needed == 0 || needed > TextBufferLength)
        return {};
    std::wstring expanded(needed, L'\0');
    const DWORD length = ExpandEnvironmentStringsW(imagePath, expanded.data(), needed);
    if (length == 0 || length > needed)
        return {};
    expanded.resize(std::wcslen(expanded.c_str()));
    return expanded;
}

// Kernel-style paths name their root in their first component: "\??\C:\x.exe"
// is the Win32 path "C:\x.exe", and "\SystemRoot\..." lies in the Windows
// directory. A path that is merely rooted ("\Program Files\x.exe") is taken on
// the drive of the Windows directory, and "\\server\share\..." is already a
// full path. Whatever this gives is final: the rule for relative paths that
// follows must not touch it again.
std::wstring RebuildRootedPath(const std::wstring& path, const std::wstring& windowsDirectory) {
    static constexpr std::wstring_view DosDevicesPrefix = L"\\??\\";
    static constexpr std::wstring_view SystemRootPrefix = L"\\SystemRoot";
    if (path.starts_with(DosDevicesPrefix)) {
        const std::wstring_view rest = std::wstring_view(path).substr(DosDevicesPrefix.size());
        return IsDriveRooted(rest) ? std::wstring(rest) : std::wstring();
    }
    if (path.starts_with(L"\\\\"))
        return path;
    if (windowsDirectory.size() < 2)
        return {};
    if (StartsWithNoCase(path, SystemRootPrefix.data()) &&
        (path.size() == SystemRootPrefix.size() || path[SystemRootPrefix.size()] == L'\\'))
        return BoundedText(windowsDirectory + path.substr(SystemRootPrefix.size()));
    return BoundedText(windowsDirectory.substr(0, 2) + path);
}

// Image paths without a root are relative to the Windows directory, and the
// ones the system writes name its "system32" folder; a drive letter s
// ("s:\x.exe") is already full.
bool IsWindowsDirectoryRelative(const std::wstring& path) {
    return (path[0] == L's' || path[0] == L'S') && (path.size() < 2 || path[1] != L':');
}

// "C:x.exe" lies in the manager's working folder when that is on the same
// drive, else in the drive's root, where the manager has no working folder.
std::wstring DriveRelativePath(const std::wstring& path) {
    const std::wstring workingFolder = ManagerWorkingFolder();
    const std::wstring rest = path.substr(2);
    if (workingFolder.size() >= 2 && (workingFolder[0] | 0x20) == (path[0] | 0x20) &&
        workingFolder[1] == L':')
        return Normalised(Join(workingFolder, rest));
    return Normalised(path.substr(0, 2) + L"\\" + rest);
}

// A path still relative is looked for where the manager would look, never
// against this program's working folder: ".\x.exe" and "..\x.exe" in the
// manager's working folder only, any other in its search folders in turn.
class RelativePathSearch {
public:
    explicit RelativePathSearch(const ProgramFileTest& isProgramFile)
        : m_isProgramFile(isProgramFile) {}

    std::wstring Find(const std::wstring& path) {
        if (path.starts_with(L".\\") || path.starts_with(L"..\\") || path.starts_with(L"./") ||
            path.starts_with(L"../")) {
            const std::wstring full = Normalised(Join(ManagerWorkingFolder(), path));
            return !full.empty() && m_isProgramFile(full) ? full : std::wstring();
        }
        if (!m_folders)
            m_folders = ManagerSearchFolders();
        for (const std::wstring& folder : *m_folders) {
            const std::wstring full = Normalised(Join(folder, path));
            if (!full.empty() && m_isProgramFile(full))
                return full;
        }
        return {};
    }

private:
    const ProgramFileTest& m_isProgramFile;
    std::optional<std::vector<std::wstring>> m_folders;
};

// The full path of one program path of a command line; empty when it has
// none.
std::wstring FullProgramPath(const std::wstring& path, RelativePathSearch& search) {
    if (path.empty())
        return {};
    if (path[0] == L'\\')
        return RebuildRootedPath(path, WindowsDirectory());
    if (IsWindowsDirectoryRelative(path)) {
        const std::wstring windowsDirectory = WindowsDirectory();
        return windowsDirectory.empty() ? std::wstring()
                                        : BoundedText(windowsDirectory + L"\\" + path);
    }
    if (IsDriveRooted(path))
        return path;
    if (IsDriveRelative(path))
        return DriveRelativePath(path);
    return search.Find(path);
}

// What the platform runs for the text up to a space: the name as it stands
// when its last part has an extension, else with ".exe" added.
std::wstring ProgramNameOfWords(std::wstring_view words) {
    const std::size_t lastPart = words.find_last_of(L"\\/");
    const std::wstring_view name =
        lastPart == std::wstring_view::npos ? words : words.substr(lastPart + 1);
    if (name.find(L'.') != std::wstring_view::npos)
        return std::wstring(words);
    return BoundedText(std::wstring(words) + L".exe");
}

} // namespace

std::wstring ExtractProgramPath(const wchar_t* commandLine) {
    if (!commandLine || !*commandLine)
        return {};
    const std::wstring text = BoundedText(commandLine);
    if (text[0] == L'"') {
        const std::size_t closingQuote = text.find(L'"', 1);
        return text.substr(1, closingQuote == std::wstring::npos ? std::wstring::npos
                                                                 : closingQuote - 1);
    }
    for (const wchar_t* extension : {L".exe", L".sys"}) {
        if (const wchar_t* found = FindNoCase(text.c_str(), extension)) {
            const std::size_t end = text.find_first_of(L" \t", found - text.c_str());
            return text.substr(0, end);
        }
    }
    return {};
}

std::wstring ResolveProgramPath(const wchar_t* imagePath, const ProgramFileTest& isProgramFile) {
    if (!imagePath)
        return {};
    const std::wstring commandLine = ExpandedCommandLine(imagePath);
    const std::wstring named = ExtractProgramPath(commandLine.c_str());
    if (named.empty())
        return {};
    RelativePathSearch search(isProgramFile);
    // The service control manager hands an unquoted command line to the
    // platform whole: it runs the text up to the first space when that names
    // a program file, else up to the next space, and so on. A planted
    // "C:\Program.exe" runs in place of "C:\Program Files\...".
    if (commandLine[0] != L'"') {
        for (std::size_t end = 0; end <= commandLine.size(); ++end) {
            if (end < commandLine.size() && !IsWordEnd(commandLine[end]))
                continue;
            if (end == 0 || IsWordEnd(commandLine[end - 1]))
                continue;
            const std::wstring candidate = FullProgramPath(
                ProgramNameOfWords(std::wstring_view(commandLine).substr(0, end)), search);
            if (!candidate.empty() && isProgramFile(candidate))
                return candidate;
        }
    }
    return FullProgramPath(named, search);
}

std::wstring ResolveProgramPath(const wchar_t* imagePath) {
    return ResolveProgramPath(
        imagePath, [](const std::wstring& path) { return FileExists(path.c_str()) != 0; });
}
