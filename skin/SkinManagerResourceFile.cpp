/*
 * Opens a skin in one of two forms: a folder holding an INI file and image files, or a module
 * mapped as data. It then hands out the skin's INI text one line at a time and loads the images it
 * names. Open picks the form. A preset module is used as is; otherwise an INI file in the skin
 * folder makes a folder skin, and failing that the skin path is loaded as a module whose INI text
 * is a TEXTFILE resource. ReadString and LoadImage follow that choice until Close, which Open and
 * the destructor also run.
 */
#include "skin/SkinManagerResourceFile.h"

#include <algorithm>
#include <string_view>

#include "skin/SkinImage.h"
#include "skin/SkinManagerSchemaDefault.h"
#include "skin/SkinResourceData.h"

namespace {

constexpr wchar_t TextResourceType[] = L"TEXTFILE";
constexpr wchar_t ByteOrderMark = 0xFEFF;

bool IsExistingFile(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Rooted paths ("C:\...", "\\server\...", "\...") stand as they are; any
// other is taken from the program's folder, never from the current one.
bool IsRelativePath(const std::wstring& path) {
    // A drive-letter form without a backslash, such as "C:skin", counts as rooted too.
    if (path.size() >= 2 && path[1] == L':')
        return false;
    return path.empty() || (path[0] != L'\\' && path[0] != L'/');
}

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means the name was cut short, so the buffer doubles
        // and the call repeats.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::size_t slash = path.find_last_of(L"\\/");
    // The folder keeps its trailing separator; the result is empty when the name cannot be read or
    // has no separator.
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// Dots and backslashes of a file name become underscores in its resource name.
std::wstring ResourceNameOf(std::wstring name) {
    // Example: "Blue\Button.bmp" becomes "Blue_Button_bmp".
    std::replace(name.begin(), name.end(), L'.', L'_');
    std::replace(name.begin(), name.end(), L'\\', L'_');
    return name;
}

struct ResourceText {
    const wchar_t* begin = nullptr;
    const wchar_t* end = nullptr;
};

ResourceText FindTextResource(HMODULE module, const wchar_t* name) {
    DWORD size = 0;
    const auto* text = static_cast<const wchar_t*>(
        LockSkinResource(module, FindResourceW(module, name, TextResourceType), size));
    if (!text)
        return {};
    // The size is in bytes; dividing by sizeof(wchar_t) gives characters and drops an odd last
    // byte.
    return {text, text + size / sizeof(wchar_t)};
}

} // namespace

CXTPSkinManagerResourceFile::~CXTPSkinManagerResourceFile() {
    Close();
}

bool CXTPSkinManagerResourceFile::Open(const std::wstring& skinPath,
                                       const std::wstring& iniFileName) {
    Close();
    m_skinPath = skinPath;
    m_iniFileName = iniFileName;

    // With a preset module an empty INI name fails here; the default scheme is looked up only for
    // a module loaded below.
    if (m_presetModule) {
        if (m_iniFileName.empty())
            return false;
        m_module = m_presetModule;
        return OpenIniResource();
    }
    if (m_skinPath.empty())
        return false;
    m_skinLocation = IsRelativePath(m_skinPath) ? ProgramFolder() + m_skinPath : m_skinPath;

    std::wstring iniPath = m_skinLocation + L"\\" + m_iniFileName;
    // Without an INI name, or without that file in the folder, the skin path itself is taken as a
    // module.
    if (!m_iniFileName.empty() && IsExistingFile(iniPath)) {
        auto iniFile = std::make_unique<SkinTextFile>();
        if (!iniFile->Open(iniPath))
            return false;
        m_iniFile = std::move(iniFile);
        return true;
    }
    return OpenModule() && OpenIniResource();
}

bool CXTPSkinManagerResourceFile::OpenModule() {
    // Mapped as data only: the module's entry point never runs, and neither
    // the library search path nor the current folder is consulted.
    m_ownedModule.Reset(LoadLibraryExW(m_skinLocation.c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    // When the image-resource flag is refused, loading as data alone is tried.
    if (!m_ownedModule)
        m_ownedModule.Reset(
            LoadLibraryExW(m_skinLocation.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    m_module = m_ownedModule.Get();
    return m_module != nullptr;
}

std::wstring CXTPSkinManagerResourceFile::DefaultIniFileName() const {
    ResourceText themes = FindTextResource(m_module, L"THEMES_INI");
    std::wstring_view text(themes.begin, static_cast<std::size_t>(themes.end - themes.begin));
    constexpr std::wstring_view marker = L"[File.";
    std::size_t start = text.find(marker);
    if (start == std::wstring_view::npos)
        return {};
    start += marker.size();
    std::size_t close = text.find(L']', start);
    if (close == std::wstring_view::npos)
        return {};
    // Example: a first section "[File.Normal]" gives "Normal_ini"; later such sections are not
    // looked at.
    return std::wstring(text.substr(start, close - start)) + L"_ini";
}

bool CXTPSkinManagerResourceFile::OpenIniResource() {
    if (m_iniFileName.empty())
        m_iniFileName = DefaultIniFileName();
    if (m_iniFileName.empty())
        return false;
    ResourceText text = FindTextResource(m_module, ResourceNameOf(m_iniFileName).c_str());
    if (!text.begin)
        return false;
    m_textCursor = text.begin;
    m_textEnd = text.end;
    // A leading byte order mark is skipped so that it does not start the first line.
    if (m_textCursor < m_textEnd && *m_textCursor == ByteOrderMark)
        ++m_textCursor;
    return true;
}

bool CXTPSkinManagerResourceFile::ReadString(std::wstring& line) {
    if (m_iniFile)
        return m_iniFile->ReadLine(line);
    return ReadResourceLine(line);
}

bool CXTPSkinManagerResourceFile::ReadResourceLine(std::wstring& line) {
    if (!m_textCursor || m_textCursor >= m_textEnd)
        return false;
    // A last line without carriage return is returned too: a skin author
    // would otherwise lose its property without a word.
    const wchar_t* lineEnd = std::find(m_textCursor, m_textEnd, L'\r');
    line.assign(m_textCursor, lineEnd);
    m_textCursor = lineEnd;
    if (m_textCursor < m_textEnd) {
        ++m_textCursor;
        if (m_textCursor < m_textEnd && *m_textCursor == L'\n')
            ++m_textCursor;
    }
    return true;
}

void CXTPSkinManagerResourceFile::Close() {
    m_iniFile.reset();
    m_textCursor = nullptr;
    m_textEnd = nullptr;
    // A preset module is only forgotten here; only the owned one is freed.
    m_module = nullptr;
    m_ownedModule.Reset();
}

std::unique_ptr<CXTPSkinImage>
CXTPSkinManagerResourceFile::LoadImage(const std::wstring& fileName) {
    auto image = std::make_unique<CXTPSkinImage>(m_manager);
    if (m_iniFile) {
        std::wstring path = m_skinLocation + L"\\" + fileName;
        // A folder skin reads image files beside its INI file, while a module skin looks them up
        // by the name ResourceNameOf makes.
        if (!IsExistingFile(path) || !image->LoadFromFile(path.c_str()))
            return nullptr;
        return image;
    }
    if (!m_module || !image->LoadFromResource(m_module, ResourceNameOf(fileName).c_str()))
        return nullptr;
    return image;
}

std::unique_ptr<CXTPSkinManagerSchema> CXTPSkinManagerResourceFile::CreateSchema() {
    return std::make_unique<CXTPSkinManagerSchemaDefault>(m_manager);
}
