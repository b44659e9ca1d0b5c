/*
 * Reads each folder with the platform's two-call size query. It splits the machine Path value,
 * read from the registry and expanded, at semicolons. A folder that cannot be read is left out,
 * and the list is still returned.
 */
#include "catalog/ManagerSearchPath.h"

#include <windows.h>

#include "catalog/RegistryValues.h"
#include "catalog/ServiceEntry.h"
#include "framework/ScopedHandle.h"

namespace {

constexpr wchar_t MachineEnvironmentKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// With no buffer, query returns the size including the NUL, 11 for "C:\Windows"; the second call
// returns the 10 units copied. A result of 0, or one not below needed, gives empty.
template <typename Query> std::wstring FolderFrom(Query query) {
    const UINT needed = query(nullptr, 0);
    if (needed == 0)
        return {};
    std::wstring folder(needed, L'\0');
    const UINT length = query(folder.data(), needed);
    if (length == 0 || length >= needed)
        return {};
    folder.resize(length);
    return folder;
}

std::wstring WindowsFolder() {
    return FolderFrom(
        [](wchar_t* buffer, UINT size) { return GetWindowsDirectoryW(buffer, size); });
}

bool IsFullFolder(const std::wstring& folder) {
    return (folder.size() >= 3 && folder[1] == L':' && (folder[2] == L'\\' || folder[2] == L'/')) ||
           folder.starts_with(L"\\\\");
}

// ExpandEnvironmentStringsW counts the terminating NUL in both calls, hence the resize to length -
// 1; an expansion longer than a text buffer gives the empty string, so Path then adds no folders.
std::wstring Expanded(const wchar_t* text) {
    const DWORD needed = ExpandEnvironmentStringsW(text, nullptr, 0);
    if (needed == 0 || needed > TextBufferLength)
        return {};
    std::wstring expanded(needed, L'\0');
    const DWORD length = ExpandEnvironmentStringsW(text, expanded.data(), needed);
    if (length == 0 || length > needed)
        return {};
    expanded.resize(length - 1);
    return expanded;
}

void AppendMachinePath(std::vector<std::wstring>& folders) {
    RegistryKey environment;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, MachineEnvironmentKey, 0, KEY_READ,
                      environment.Receive()) != ERROR_SUCCESS)
        return;
    std::wstring path(TextBufferLength, L'\0');
    if (!ReadRegistryText(environment.Get(), L"Path", path.data()))
        return;
    const std::wstring expanded = Expanded(path.c_str());
    std::size_t start = 0;
    // Using <= also visits the empty segment after a trailing ';', which fails IsFullFolder like
    // any empty segment.
    while (start <= expanded.size()) {
        std::size_t end = expanded.find(L';', start);
        if (end == std::wstring::npos)
            end = expanded.size();
        std::wstring folder = expanded.substr(start, end - start);
        // Trailing separators go, but a drive root keeps its own: "C:\Tools\" becomes "C:\Tools"
        // while "C:\" stays.
        while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
            folder.pop_back();
        if (IsFullFolder(folder))
            folders.push_back(folder);
        start = end + 1;
    }
}

} // namespace

std::wstring ManagerWorkingFolder() {
    return FolderFrom([](wchar_t* buffer, UINT size) { return GetSystemDirectoryW(buffer, size); });
}

std::vector<std::wstring> ManagerSearchFolders() {
    std::vector<std::wstring> folders;
    if (std::wstring system = ManagerWorkingFolder(); !system.empty())
        folders.push_back(system);
    if (std::wstring windows = WindowsFolder(); !windows.empty()) {
        folders.push_back(windows + L"\\System");
        folders.push_back(windows);
    }
    AppendMachinePath(folders);
    return folders;
}
