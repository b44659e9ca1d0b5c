#include "catalog/ProgramFile.h"

#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <vector>

#include "catalog/BoundedText.h"
#include "framework/ScopedHandle.h"

namespace {

constexpr DWORD VersionBlockBytes = TextBufferLength * sizeof(wchar_t);
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Only a regular file on a disk is a program file. A pipe, a console or the
// null device opens as well, and a read from a pipe whose server never writes
// waits for ever; what an opened handle is, is asked without any read.
bool IsRegularDiskFile(HANDLE file) {
    if (GetFileType(file) != FILE_TYPE_DISK)
        return false;
    FILE_STANDARD_INFO information{};
    return GetFileInformationByHandleEx(file, FileStandardInfo, &information,
                                        sizeof(information)) &&
           !information.Directory;
}

bool OpensAsRegularFile(const wchar_t* path, DWORD access, DWORD flags) {
    const FileHandle file(
        CreateFileW(path, access, ShareAll, nullptr, OPEN_EXISTING, flags, nullptr));
    return file && IsRegularDiskFile(file.Get());
}

// Asks for no access at all, so that any file the caller may see opens.
bool IsRegularFile(const wchar_t* path) {
    return OpensAsRegularFile(path, 0, FILE_FLAG_BACKUP_SEMANTICS);
}

} // namespace

int FileExists(const wchar_t* path) {
    if (!path || !*path)
        return 1;
    // Attributes cannot tell a device from a file ("C:\x\nul.exe" is the null
    // device), so what PathFileExistsW sees is looked at through a handle.
    if (PathFileExistsW(path) && IsRegularFile(path))
        return 1;
    // Files that the caller may open but whose folder it may not list.
    if (OpensAsRegularFile(path, FILE_READ_ATTRIBUTES, FILE_FLAG_NO_BUFFERING))
        return 1;
    if (OpensAsRegularFile(path, GENERIC_READ, FILE_FLAG_BACKUP_SEMANTICS))
        return 1;
    return 0;
}

int GetFileCompanyName(const wchar_t* path, wchar_t* companyName, std::size_t companyNameLength) {
    if (!path || !companyName || companyNameLength == 0)
        return -1;
    if (!IsRegularFile(path))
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
