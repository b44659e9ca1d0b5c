/*
 * Helpers for the installer tests. They run the staged installer and the uninstall command within
 * a time limit and read what an installation leaves behind: files and folders, the Start-menu
 * shortcut, the uninstall entry in the 64-bit registry view, version resources and the embedded
 * manifest. Every registry helper goes through OpenUninstallKey and tests the key before using it.
 * RemoveInstallationTraces combines these helpers to wipe a machine back to a clean state without
 * the uninstaller.
 */
#include "tests/installer/Installation.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <set>

#include "framework/ScopedHandle.h"
#include "tests/support/UiDriver.h"

namespace {

constexpr const wchar_t* UninstallRoot = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const wchar_t* UninstallKeyName = L"TalvoServiceManager";

// Returns an empty string when the folder cannot be resolved, so the path builders below then
// yield a path that starts with a backslash.
std::wstring KnownFolder(int folderId) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

// KEY_WOW64_64KEY reads the 64-bit view even from a 32-bit test process. The open's return code is
// not checked; callers test the key itself. A null subkey opens the Uninstall root.
RegistryKey OpenUninstallKey(const wchar_t* subkey, REGSAM access) {
    RegistryKey key;
    std::wstring path = UninstallRoot;
    if (subkey)
        path += std::wstring(L"\\") + subkey;
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, access | KEY_WOW64_64KEY, key.Receive());
    return key;
}

// The size passed is one wchar_t short of the zeroed buffer, so a stored string without a
// terminator still ends in a null. Values of 2048 characters or more fail the query and count as
// missing, as do values of any type but REG_SZ.
std::optional<std::wstring> RegistryText(HKEY key, const wchar_t* name) {
    wchar_t text[2048] = {};
    DWORD type = 0;
    DWORD size = sizeof(text) - sizeof(wchar_t);
    if (!key ||
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    return std::wstring(text);
}

// Ids of the processes whose parent is one of the given ones.
std::set<DWORD> ChildrenOf(const std::set<DWORD>& parents) {
    std::set<DWORD> children;
    FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return children;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        if (parents.count(entry.th32ParentProcessID) && !parents.count(entry.th32ProcessID))
            children.insert(entry.th32ProcessID);
    }
    return children;
}

// Clamps to 0 once the deadline has passed, so later waits just poll. For example, a deadline of
// 5000 with a tick of 5200 gives 0 rather than a wrapped, huge DWORD.
DWORD RemainingUntil(ULONGLONG deadline) {
    const ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

// A size of 0 means the file has no readable version resource, and the result is then none.
std::optional<std::string> VersionResource(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::string resource(size, '\0');
    if (!size || !GetFileVersionInfoW(path.c_str(), 0, size, resource.data()))
        return std::nullopt;
    return resource;
}

// Depth-first: subfolders are emptied before their own RemoveDirectoryW. Failures are ignored
// here; callers judge success by checking FolderExists afterwards.
void RemoveFolderTree(const std::wstring& folder) {
    for (const std::wstring& entry : FolderEntries(folder)) {
        const std::wstring path = folder + L"\\" + entry;
        if (FolderExists(path))
            RemoveFolderTree(path);
        else
            DeleteFileW(path.c_str());
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

// Paths are relative to the install folder, one of them in the help subfolder. The uninstaller is
// kept apart as UninstallerFile, so loops over this list skip it.
const std::vector<std::wstring>& InstalledFiles() {
    static const std::vector<std::wstring> files = {L"ServiceManager.exe", L"default.cjstyles",
                                                    L"home.html", L"help\\Service_Manager.chm"};
    return files;
}

std::wstring DefaultInstallFolder() {
    return KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Talvo Service Manager";
}

std::wstring ShortcutPath() {
    return KnownFolder(CSIDL_COMMON_PROGRAMS) + L"\\Talvo Service Manager.lnk";
}

std::wstring StagedPath(const std::wstring& relativePath) {
    return WindowsPathOfUnixPath(INSTALLER_TEST_DIST_DIR) + L"\\" + relativePath;
}

std::wstring StagedInstallerPath() {
    return StagedPath(L"TalvoServiceManager-Setup.exe");
}

// The quoted installer path leads the command line so that the installer sees its arguments after
// argv[0]. CreateProcessW may write into the command-line buffer, hence the mutable std::wstring.
// The handles are wrapped so they close on every return path. A timeout gives none, as does
// failing to start.
std::optional<DWORD> RunInstaller(const std::wstring& arguments, DWORD milliseconds) {
    const std::wstring installer = StagedInstallerPath();
    std::wstring commandLine = L"\"" + installer + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION information{};
    if (!CreateProcessW(installer.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &information))
        return std::nullopt;
    KernelHandle thread(information.hThread);
    KernelHandle process(information.hProcess);
    DWORD exitCode = 0;
    if (WaitForSingleObject(process.Get(), milliseconds) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.Get(), &exitCode))
        return std::nullopt;
    return exitCode;
}

// One deadline is shared by the wait on the first process and by every wait on its descendants.
// With no application name, the first token of the line picks the program, the same way a quoted
// UninstallString is run.
bool RunCommandAndItsChildren(const std::wstring& commandLine, DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    std::wstring mutableLine = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION information{};
    if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &information))
        return false;
    KernelHandle thread(information.hThread);
    KernelHandle process(information.hProcess);
    if (WaitForSingleObject(process.Get(), RemainingUntil(deadline)) != WAIT_OBJECT_0)
        return false;
    // An uninstaller copies itself out of the folder it removes and runs the
    // copy: its work is done when the copy, and whatever that started, ends.
    std::set<DWORD> known = {information.dwProcessId};
    // Each pass looks for children of every known process, waits for each, then adds it to the
    // set. For example, pid 100 starts 200: the first pass waits on 200, and the next pass looks
    // for children of {100, 200}. The loop ends when a pass finds none. A child that cannot be
    // opened, for example one that already ended, is simply recorded as known.
    for (std::set<DWORD> children = ChildrenOf(known); !children.empty();
         children = ChildrenOf(known)) {
        for (DWORD child : children) {
            KernelHandle running(OpenProcess(SYNCHRONIZE, FALSE, child));
            if (running &&
                WaitForSingleObject(running.Get(), RemainingUntil(deadline)) != WAIT_OBJECT_0)
                return false;
            known.insert(child);
        }
    }
    return true;
}

bool UninstallEntryExists() {
    return static_cast<bool>(OpenUninstallKey(UninstallKeyName, KEY_READ));
}

std::optional<std::wstring> UninstallText(const wchar_t* name) {
    return RegistryText(OpenUninstallKey(UninstallKeyName, KEY_READ).Get(), name);
}

std::optional<DWORD> UninstallNumber(const wchar_t* name) {
    RegistryKey key = OpenUninstallKey(UninstallKeyName, KEY_READ);
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    if (!key ||
        RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

bool SetUninstallText(const wchar_t* name, const std::wstring& value) {
    RegistryKey key = OpenUninstallKey(UninstallKeyName, KEY_SET_VALUE);
    return key && RegSetValueExW(
                      key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Enumerates subkeys by index until RegEnumKeyExW fails, which happens at the end of the list or
// on a name longer than 255 characters. The length must be reset on each pass because the call
// overwrites it. A missing root gives 0.
int UninstallEntriesNamed(const std::wstring& displayName) {
    RegistryKey root = OpenUninstallKey(nullptr, KEY_READ);
    int count = 0;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = 256;
        if (!root || RegEnumKeyExW(root.Get(), index, name, &length, nullptr, nullptr, nullptr,
                                   nullptr) != ERROR_SUCCESS)
            break;
        RegistryKey entry = OpenUninstallKey(name, KEY_READ);
        if (RegistryText(entry.Get(), L"DisplayName") == displayName)
            ++count;
    }
    return count;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An empty file skips ReadFile and yields an empty string. A short read gives none, so a value
// means the whole file was read.
std::optional<std::string> FileBytes(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size))
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
        return std::nullopt;
    return bytes;
}

// CREATE_ALWAYS replaces any existing content.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file &&
           WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

// A folder that cannot be searched, including a missing one, gives an empty list.
std::vector<std::wstring> FolderEntries(const std::wstring& folder) {
    std::vector<std::wstring> entries;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return entries;
}

// COM is initialised for this call and released at its end, including when it was already
// initialised (S_FALSE still succeeds and is balanced). Load must come before the reads.
// SLGP_RAWPATH returns the stored path without expanding environment variables.
std::optional<ShortcutTarget> ReadShortcut(const std::wstring& path) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return std::nullopt;
    std::optional<ShortcutTarget> target;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t program[MAX_PATH] = {};
            wchar_t folder[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(path.c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(program, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
                SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH)))
                target = ShortcutTarget{program, folder};
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

std::optional<std::wstring> FixedFileVersion(const std::wstring& path) {
    std::optional<std::string> resource = VersionResource(path);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!resource ||
        !VerQueryValueW(resource->data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    wchar_t text[64];
    swprintf(text, 64, L"%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS),
             LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
             LOWORD(fixed->dwFileVersionLS));
    return std::wstring(text);
}

// Uses only the first translation entry; its language and code page form the string-table key in
// lowercase hex. For example, 0x0407 and 0x04e4 give "\\StringFileInfo\\040704e4\\<name>".
std::optional<std::wstring> VersionText(const std::wstring& path, const wchar_t* name) {
    std::optional<std::string> resource = VersionResource(path);
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    UINT length = 0;
    if (!resource ||
        !VerQueryValueW(resource->data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation))
        return std::nullopt;
    wchar_t query[128];
    swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
             translation->codePage, name);
    wchar_t* text = nullptr;
    if (!VerQueryValueW(resource->data(), query, reinterpret_cast<void**>(&text), &length) || !text)
        return std::nullopt;
    return std::wstring(text);
}

// Loading as a data file and image resource reads the resources without running any of the
// program's code. Each step yields null on failure, ending in an empty string. The manifest is cut
// by SizeofResource, since it has no terminator.
std::string ProgramManifest(const std::wstring& path) {
    ModuleHandle program(LoadLibraryExW(path.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    HRSRC found =
        program ? FindResourceW(program.Get(), MAKEINTRESOURCEW(1), RT_MANIFEST) : nullptr;
    HGLOBAL loaded = found ? LoadResource(program.Get(), found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return bytes ? std::string(bytes, SizeofResource(program.Get(), found)) : std::string();
}

// The uninstall key and the shortcut go first, then each folder is retried for up to 10 s. Keeping
// "&& clean" after the call makes WaitUntil run for every folder even after an earlier failure.
bool RemoveInstallationTraces(const std::vector<std::wstring>& folders) {
    RegistryKey root = OpenUninstallKey(nullptr, KEY_ALL_ACCESS);
    if (root)
        RegDeleteTreeW(root.Get(), UninstallKeyName);
    DeleteFileW(ShortcutPath().c_str());
    bool clean = !UninstallEntryExists() && !FileExists(ShortcutPath());
    // Right after an install the system holds the new folder for a moment
    // (a sharing violation); it lets go within a second.
    for (const std::wstring& folder : folders) {
        clean = WaitUntil(
                    [&] {
                        RemoveFolderTree(folder);
                        return !FolderExists(folder);
                    },
                    10000) &&
                clean;
    }
    return clean;
}
