#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A folder of its own under the temporary folder, removed with its files.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::wstring& Path() const { return m_path; }
    std::wstring File(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// The folder of the running test program, with a trailing backslash.
std::wstring TestProgramFolder();

bool WriteFileBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes);
bool WriteFileText(const std::wstring& path, const std::string& text);
std::vector<std::uint8_t> ReadFileBytes(const std::wstring& path);

// A 24-bit bottom-up BMP file whose pixels the function gives, (0, 0) top left.
std::vector<std::uint8_t> BitmapFile24(int width, int height,
                                       const std::function<COLORREF(int x, int y)>& pixel);

// A 24-bit bottom-up BMP file of one colour.
std::vector<std::uint8_t> SolidBitmapFile(int width, int height, COLORREF color);

// One resource to store in a module.
struct ModuleResource {
    const wchar_t* type;
    const wchar_t* name;
    WORD language;
    std::vector<std::uint8_t> bytes;
};

// Stores each resource in the module at path, replacing one of the same type,
// name and language; the module is left as it was when any cannot be stored.
bool UpdateModuleResources(const std::wstring& path, const std::vector<ModuleResource>& resources);

// A resource name and the UTF-16 text stored under it as a "TEXTFILE".
using TextResource = std::pair<std::wstring, std::wstring>;

// Copies the resource-only module at basePath to path and stores each text
// there, replacing a resource of the same name.
bool WriteSkinModule(const std::wstring& basePath, const std::wstring& path,
                     const std::vector<TextResource>& texts);

// The resource-only skin module that the build puts beside the tests.
std::wstring TextSkinModulePath();
