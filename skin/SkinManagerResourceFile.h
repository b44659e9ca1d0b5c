#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "framework/ScopedHandle.h"
#include "skin/SkinTextFile.h"

class CXTPSkinImage;
class CXTPSkinManagerSchema;
class SkinManagerServices;

// A skin as its INI text and images: either a resource module in the
// visual-styles layout (INI text in "TEXTFILE" resources, images as bitmap
// resources) or a folder holding an INI file and image files.
class CXTPSkinManagerResourceFile {
public:
    CXTPSkinManagerResourceFile() = default;
    virtual ~CXTPSkinManagerResourceFile();
    CXTPSkinManagerResourceFile(const CXTPSkinManagerResourceFile&) = delete;
    CXTPSkinManagerResourceFile& operator=(const CXTPSkinManagerResourceFile&) = delete;

    // Opens the skin, closing whatever was open. An empty INI name takes the
    // module's default colour scheme. A relative skin path is taken from the
    // program's own folder, and a module is only ever mapped as data: a skin
    // is a file users download and must never run code.
    virtual bool Open(const std::wstring& skinPath, const std::wstring& iniFileName);
    // The next line of INI text without its line end; false at the end.
    virtual bool ReadString(std::wstring& line);
    virtual void Close();
    // The image that an image-file property names; none when the skin does
    // not hold it or it cannot be decoded. The caller owns it.
    virtual std::unique_ptr<CXTPSkinImage> LoadImage(const std::wstring& fileName);
    // A schema bound to the owning manager; the caller owns it.
    virtual std::unique_ptr<CXTPSkinManagerSchema> CreateSchema();

    void SetManager(SkinManagerServices* manager) { m_manager = manager; }
    // A module that already carries the skin; used instead of loading one,
    // and never freed here.
    void SetModuleHandle(HMODULE module) { m_presetModule = module; }
    HMODULE GetSkinModule() const { return m_module; }

    std::wstring GetSkinPath() const { return m_skinPath; }
    std::wstring GetIniFileName() const { return m_iniFileName; }

private:
    bool OpenModule();
    bool OpenIniResource();
    std::wstring DefaultIniFileName() const;
    bool ReadResourceLine(std::wstring& line);

    SkinManagerServices* m_manager = nullptr;
    HMODULE m_presetModule = nullptr;
    // The module in use: the preset one or m_ownedModule.
    HMODULE m_module = nullptr;
    ModuleHandle m_ownedModule;
    std::wstring m_skinPath;
    // The skin path made full against the program's folder.
    std::wstring m_skinLocation;
    std::wstring m_iniFileName;
    const wchar_t* m_textCursor = nullptr;
    const wchar_t* m_textEnd = nullptr;
    // Present only for a folder skin, from Open until Close.
    std::unique_ptr<SkinTextFile> m_iniFile;
};
