/*
 * Creates and removes the files the skin tests need. It provides a uniquely named temporary folder
 * that deletes its whole tree when destroyed, helpers to write and read whole files, and in-memory
 * 24-bit BMP files built from a per-pixel function. It also edits a module's resources.
 * WriteSkinModule copies a base module first and then passes one TEXTFILE resource per text to
 * UpdateModuleResources, so the copy exists before any resource is replaced.
 */
#include "tests/skin/SkinTestFiles.h"

#include "framework/ScopedHandle.h"
#include "skin/FileBytes.h"

namespace {

// Deletes the tree depth first: files and subfolders are removed while the folder is listed, and
// the folder itself only afterwards, because RemoveDirectoryW fails on a folder that still has
// entries. A single deletion that fails is ignored, so that entry and the folders above it stay
// behind.
void RemoveFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Every listing includes entries for the folder itself and its parent; recursing into
            // them would climb out of the tree.
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolder(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Also runs when the listing could not be opened, as for a folder that does not exist.
    RemoveDirectoryW(folder.c_str());
}

// Appends the low size bytes of value, least significant first: value 258 with size 2 appends 2,
// then 1. Bits above size bytes are dropped.
void AppendLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int index = 0; index < size; ++index)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
}

} // namespace

// Names the folder after the process id and a counter shared by every instance in the process. It
// keeps incrementing the counter until CreateDirectoryW succeeds or fails for a reason other than
// the name being taken. In that last case m_path names a folder that was not created.
TemporaryFolder::TemporaryFolder() {
    wchar_t temporary[MAX_PATH + 1] = {};
    // GetTempPathW's result ends with a backslash, so the folder name is appended to it directly.
    GetTempPathW(MAX_PATH, temporary);
    // InterlockedIncrement keeps the names distinct when folders are made from several threads at
    // once.
    static LONG counter = 0;
    for (;;) {
        m_path = std::wstring(temporary) + L"skin-test-" + std::to_wstring(GetCurrentProcessId()) +
                 L"-" + std::to_wstring(InterlockedIncrement(&counter));
        if (CreateDirectoryW(m_path.c_str(), nullptr) || GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
}

// Removes the folder together with everything the test left in it.
TemporaryFolder::~TemporaryFolder() {
    RemoveFolder(m_path);
}

std::wstring TestProgramFolder() {
    wchar_t path[MAX_PATH * 4] = {};
    // length counts the characters copied, so the string below excludes the terminator.
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring program(path, length);
    // Keeps everything up to and including the last backslash. With no backslash, npos + 1 wraps
    // to 0 and the result is empty.
    return program.substr(0, program.find_last_of(L'\\') + 1);
}

bool WriteFileBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    // CREATE_ALWAYS truncates an existing file, and share mode 0 keeps others from opening it
    // during the write. The result is true only when the file opened and a single WriteFile call
    // wrote every byte.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file &&
           WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
}

bool WriteFileText(const std::wstring& path, const std::string& text) {
    // The string's bytes are written unchanged, with no terminator and no conversion.
    return WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> ReadFileBytes(const std::wstring& path) {
    std::vector<BYTE> bytes;
    // A failed read and an empty file both give an empty vector.
    if (!ReadFileBytes(path.c_str(), bytes))
        return {};
    return bytes;
}

// Writes a 14-byte file header, a 40-byte info header, then the pixel rows with the bottom row
// first, each padded to a multiple of 4 bytes. For example, width 5 gives 15 bytes per row,
// rounded up to 16; height 2 then gives 32 pixel bytes and a file of 86 bytes.
std::vector<std::uint8_t> BitmapFile24(int width, int height,
                                       const std::function<COLORREF(int x, int y)>& pixel) {
    // Adding 3 and clearing the low two bits rounds up to a multiple of 4: width 12 gives 36,
    // width 1 gives 4.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> bytes{'B', 'M'};
    // Writes the file size, then the two reserved 16-bit fields as one zero, then the offset of
    // the pixels, which start right after both headers.
    AppendLittleEndian(bytes, 14 + 40 + pixelBytes, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, 14 + 40, 4);
    // Info header: its own size, the dimensions, one plane, 24 bits per pixel, no compression and
    // the size of the pixel data. The positive height marks the rows as bottom-up.
    AppendLittleEndian(bytes, 40, 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    AppendLittleEndian(bytes, 1, 2);
    AppendLittleEndian(bytes, 24, 2);
    AppendLittleEndian(bytes, BI_RGB, 4);
    AppendLittleEndian(bytes, pixelBytes, 4);
    // Resolution and palette counts, all zero.
    for (int field = 0; field < 4; ++field)
        AppendLittleEndian(bytes, 0, 4);
    // Rows are stored from the bottom, so the function's row height - 1 is written first while the
    // function still sees (0, 0) at the top left.
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const COLORREF color = pixel(x, row);
            // Each pixel is stored blue, green, red, the reverse of COLORREF's order.
            bytes.push_back(GetBValue(color));
            bytes.push_back(GetGValue(color));
            bytes.push_back(GetRValue(color));
        }
        // resize zero-fills the padding up to rowBytes: one byte for width 5.
        bytes.resize(bytes.size() + (rowBytes - static_cast<std::uint32_t>(width) * 3));
    }
    return bytes;
}

std::vector<std::uint8_t> SolidBitmapFile(int width, int height, COLORREF color) {
    return BitmapFile24(width, height, [color](int, int) { return color; });
}

bool UpdateModuleResources(const std::wstring& path, const std::vector<ModuleResource>& resources) {
    // FALSE keeps the module's existing resources. The updates collect in a pending copy that
    // EndUpdateResourceW either writes or discards.
    HANDLE update = BeginUpdateResourceW(path.c_str(), FALSE);
    if (!update)
        return false;
    bool written = true;
    for (const ModuleResource& resource : resources) {
        // After the first failure written stays false, and the short circuit skips every later
        // update.
        written =
            written && UpdateResourceW(update, resource.type, resource.name, resource.language,
                                       const_cast<std::uint8_t*>(resource.bytes.data()),
                                       static_cast<DWORD>(resource.bytes.size()));
    }
    // Ending the update is what closes its handle, also when it is discarded.
    return EndUpdateResourceW(update, !written) && written;
}

bool WriteSkinModule(const std::wstring& basePath, const std::wstring& path,
                     const std::vector<TextResource>& texts) {
    // FALSE lets the copy replace an existing file at path, so the same path can be reused for
    // each variant.
    if (!CopyFileW(basePath.c_str(), path.c_str(), FALSE))
        return false;
    std::vector<ModuleResource> resources;
    for (const auto& [name, text] : texts) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        // name.c_str() points into texts, which outlives resources, so the pointer is still valid
        // when UpdateModuleResources uses it.
        resources.push_back({L"TEXTFILE",
                             name.c_str(),
                             MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                             {bytes, bytes + text.size() * sizeof(wchar_t)}});
    }
    return UpdateModuleResources(path, resources);
}

std::wstring TextSkinModulePath() {
    // Relies on TestProgramFolder ending in a backslash.
    return TestProgramFolder() + L"text_skin.cjstyles";
}
