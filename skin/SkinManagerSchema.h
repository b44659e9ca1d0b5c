#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "skin/SkinManagerSchemaProperty.h"

class CXTPSkinManagerClass;
class CXTPSkinManagerResourceFile;
class SkinManagerServices;

// The skin's INI text as a table of typed properties addressed by theme class,
// part, state and property identifier, with the lookups that answer a missing
// state, part or class from the level above it.
class CXTPSkinManagerSchema {
public:
    // Class, part and state together; the property identifier is added to it.
    using PropertyKey = std::uint64_t;

    // Where one stored property lives.
    struct PropertyAddress {
        int classCode;
        int partCode;
        int stateCode;
        int propertyId;
    };

    static constexpr int MaxClassCode = 63;
    static constexpr int MaxPartCode = 63;
    static constexpr int MaxStateCode = 255;
    static constexpr int MaxPropertyId = 16383;

    explicit CXTPSkinManagerSchema(SkinManagerServices* manager);
    virtual ~CXTPSkinManagerSchema();
    CXTPSkinManagerSchema(const CXTPSkinManagerSchema&) = delete;
    CXTPSkinManagerSchema& operator=(const CXTPSkinManagerSchema&) = delete;

    // Draws the background of a part and state of the theme class into the
    // rectangle as the skin describes it; false when its image is missing.
    virtual bool DrawThemeBackground(HDC dc, CXTPSkinManagerClass* themeClass, int partCode,
                                     int stateCode, const RECT& rect);
    // The widths of a skinned window's four borders (left, top with the
    // caption, right, bottom) for its style and extended style.
    virtual RECT ComputeBorderWidths(DWORD style, DWORD exStyle);
    virtual RECT BorderWidthsOf(HWND window);

    // Replaces the property table by the properties of the whole INI text of
    // the resource file. Lines that cannot be understood are skipped one by
    // one, so the result is always 0.
    HRESULT ParseIniText(CXTPSkinManagerResourceFile* resourceFile);

    // The record of (class, part, state), else of (class, part, 0), else of
    // (class, 0, 0), else of (GLOBALS, 0, 0); none when there is no such
    // record or a code lies outside its range.
    const CXTPSkinManagerSchemaProperty* FindProperty(int classCode, int partCode, int stateCode,
                                                      int propertyId) const;

    // S_OK with the value; E_FAIL when nothing is found along the fallback
    // order; E_INVALIDARG when the record found is of another kind.
    HRESULT GetIntValue(int classCode, int partCode, int stateCode, int propertyId,
                        int& value) const;
    HRESULT GetBoolValue(int classCode, int partCode, int stateCode, int propertyId,
                         BOOL& value) const;
    // The colour passes the manager's colour filters.
    HRESULT GetColorValue(int classCode, int partCode, int stateCode, int propertyId,
                          COLORREF& value) const;
    HRESULT GetFontValue(int classCode, int partCode, int stateCode, int propertyId,
                         LOGFONTW& value) const;

    // 32-bit skin images are premultiplied when loaded, unless the skin says
    // (ALPHALEVEL 255 in its documentation) that they already are.
    bool GetPremultiplyImages() const { return m_premultiplyImages; }
    SkinManagerServices* GetManager() const { return m_manager; }
    std::size_t GetPropertyCount() const { return m_properties.size(); }
    // Every stored property, in no particular order.
    std::vector<PropertyAddress> GetStoredProperties() const;

    // Name lookups of the visual-styles vocabulary; names compare without
    // regard to case.
    static int ClassCodeOf(const wchar_t* className);
    // The upper-case name of a class code; none for a code that is no class.
    static const wchar_t* ClassNameOf(int classCode);
    static int PartCodeOf(const wchar_t* className, const wchar_t* partName);
    static int StateCodeOf(const wchar_t* keyName, const wchar_t* stateName);
    static int PropertyCodeOf(const wchar_t* propertyName, SkinPropertyKind& kind);
    static int EnumValueOf(const wchar_t* propertyName, const wchar_t* valueName);
    // The base key of an INI section such as "BUTTON.PUSHBUTTON(HOT)"; 0 when
    // the text names no known class, part or state.
    static PropertyKey SectionKeyOf(const wchar_t* sectionText);
    // The base key of (class, part, state); the codes must lie in their ranges.
    static PropertyKey KeyOf(int classCode, int partCode, int stateCode);
    // The codes that a key holds; a section's base key gives property 0.
    static PropertyAddress AddressOf(PropertyKey key);

private:
    void ParseLine(const std::wstring& line, PropertyKey& sectionKey);
    void StoreProperty(PropertyKey sectionKey, const std::wstring& name, const std::wstring& text);
    void ReadDocumentedAlphaLevel();
    const CXTPSkinManagerSchemaProperty* FindExact(int classCode, int partCode, int stateCode,
                                                   int propertyId) const;

    SkinManagerServices* m_manager;
    std::unordered_map<PropertyKey, std::unique_ptr<CXTPSkinManagerSchemaProperty>> m_properties;
    bool m_premultiplyImages = true;
    int m_globalsClassCode;
};
