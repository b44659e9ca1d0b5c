#include "export/FileReplacement.h"

#include <vector>

#include "framework/ScopedHandle.h"

namespace {

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return L".";
    // A file in a drive's root keeps the root's own separator.
    return path.substr(0, separator == 2 && path[1] == L':' ? 3 : separator);
}

DWORD WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t remaining = bytes.size() - written;
        const DWORD chunk = remaining > 0x10000000 ? 0x10000000 : static_cast<DWORD>(remaining);
        DWORD done = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &done, nullptr))
            return GetLastError();
        written += done;
    }
    return FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
}

DWORD WriteNewFile(const std::wstring& path, const std::string& bytes) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return GetLastError();
    return WriteAll(file.Get(), bytes);
}

// The target keeps its place until the move: a read-only target, or one
// that another program holds open, refuses the move and stays as it was.
DWORD MoveIntoPlace(const std::wstring& temporaryPath, const std::wstring& targetPath) {
    const DWORD attributes = GetFileAttributesW(targetPath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return ERROR_ACCESS_DENIED;
    if (MoveFileExW(temporaryPath.c_str(), targetPath.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return ERROR_SUCCESS;
    return GetLastError();
}

} // namespace

DWORD ReplaceFileContents(const std::wstring& targetPath, const std::string& bytes) {
    std::vector<wchar_t> temporaryPath(MAX_PATH + 1);
    // GetTempFileNameW makes the file, so that no other writer can take the name.
    if (!GetTempFileNameW(FolderOf(targetPath).c_str(), L"tsm", 0, temporaryPath.data()))
        return GetLastError();
    const std::wstring temporary(temporaryPath.data());
    DWORD error = WriteNewFile(temporary, bytes);
    if (error == ERROR_SUCCESS)
        error = MoveIntoPlace(temporary, targetPath);
    if (error != ERROR_SUCCESS)
        DeleteFileW(temporary.c_str());
    return error;
}
