/*
 * Reads a whole file into a byte vector with one ReadFile call, refusing a file over the cap
 * before allocating. An empty file succeeds with an empty vector, and a short read fails.
 */
#include "skin/FileBytes.h"

#include "framework/ScopedHandle.h"

bool ReadFileBytes(const wchar_t* path, std::vector<BYTE>& bytes) {
    bytes.clear();
    FileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > MaxSkinImageFileBytes)
        return false;
    // The cap keeps the size within a DWORD, so the length of the single read is not cut short.
    bytes.resize(size_t(size.QuadPart));
    DWORD read = 0;
    return bytes.empty() ||
           (ReadFile(file.Get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) &&
            read == bytes.size());
}
