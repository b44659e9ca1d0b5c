#include "catalog/ProgramFile.h"

#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <vector>

#include "catalog/BoundedText.h"
#include "catalog/FindNoCase.h"
#include "framework/ScopedHandle.h"

namespace {

constexpr DWORD VersionBlockBytes = TextBufferLength * sizeof(wchar_t);

std::wstring WindowsDirectory() {
    std::vector<wchar_t> buffer(TextBufferLength);
    const UINT length = GetWindowsDirectoryW(buffer.data(), TextBufferLength);
    if (length == 0 || length >= TextBufferLength)
        return {};
    return std::wstring(buffer.data(), length);
}

bool IsAsciiLetter(wchar_t unit) {
    return (unit >= L'A' && unit <= L'Z') || (unit >= L'a' && unit <= L'z');
}

bool IsDriveRooted(std::wstring_view path) {
    return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == L':' && path[2] == L'\\';
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    return FindNoCase(text.c_str(), prefix) == text.c_str();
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
        if (const wchar_t* found = FindNoCase(text.c_str(), extension))
            return text.substr(0, (found - text.c_str()) + std::wcslen(extension));
    }
    return {};
}

std::wstring ResolveProgramPath(const wchar_t* imagePath) {
    if (!imagePath)
        return {};
    std::vector<wchar_t> expanded(TextBufferLength);
    const DWORD expandedLength =
        ExpandEnvironmentStringsW(imagePath, expanded.data(), TextBufferLength);
    // An expansion that does not fit would leave a cut command line whose
    // program path could name some other file.
    if (expandedLength == 0 || expandedLength > TextBufferLength)
        return {};
    const std::wstring path = ExtractProgramPath(expanded.data());
    if (path.empty())
        return {};
    if (path[0] == L'\\')
        return RebuildRootedPath(path, WindowsDirectory());
    if (IsWindowsDirectoryRelative(path)) {
        const std::wstring windowsDirectory = WindowsDirectory();
        return windowsDirectory.empty() ? std::wstring()
                                        : BoundedText(windowsDirectory + L"\\" + path);
    }
    return path;
}

int FileExists(const wchar_t* path) {
    if (!path || !*path)
        return 1;
    if (PathFileExistsW(path))
        return 1;
    // Files that the caller may open but whose folder it may not list.
    constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    if (FileHandle(CreateFileW(path, FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_NO_BUFFERING, nullptr)))
        return 1;
    if (FileHandle(CreateFileW(path, GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr)))
        return 1;
    return 0;
}

int GetFileCompanyName(const wchar_t* path, wchar_t* companyName, std::size_t companyNameLength) {
    if (!path || !companyName || companyNameLength == 0)
        return -1;
    std::vector<BYTE> block(VersionBlockBytes);
    if (!GetFileVersionInfoW(path, 0, VersionBlockBytes, block.data()))
        return -1;
    void* translations = nullptr;
    UINT translationsBytes = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translations,
                        &translationsBytes) ||
        translationsBytes < 2 * sizeof(WORD))
        return -1;
    // Only the first translation counts, even when a later one names a company.
    const WORD* first = static_cast<const WORD*>(translations);
    wchar_t query[64];
    std::swprintf(query, std::size(query), L"\\StringFileInfo\\%04x%04x\\CompanyName", first[0],
                  first[1]);
    void* value = nullptr;
    UINT valueLength = 0;
    if (!VerQueryValueW(block.data(), query, &value, &valueLength) || !value) {
        companyName[0] = L'\0';
        return -1;
    }
    const std::size_t length = std::min<std::size_t>(
        wcsnlen(static_cast<const wchar_t*>(value), valueLength), companyNameLength - 1);
    std::wmemcpy(companyName, static_cast<const wchar_t*>(value), length);
    companyName[length] = L'\0';
    return 0;
}

std::wstring GetProgramFolderFile(const wchar_t* relativePath) {
    std::vector<wchar_t> buffer(TextBufferLength);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), TextBufferLength);
    if (length == 0 || length >= TextBufferLength)
        return {};
    std::wstring path(buffer.data(), length);
    path.erase(path.rfind(L'\\') + 1);
    path = BoundedText(path + (relativePath ? relativePath : L""));
    return FileExists(path.c_str()) ? path : std::wstring();
}
