#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "skin/SkinManagerSchemaProperty.h"

class CXTPSkinImage;
class SkinManagerServices;

// One theme class (BUTTON, WINDOW, ...) as the skinned windows see it: reads
// of its properties through a cache in front of the manager's schema, and the
// images its properties name.
class CXTPSkinManagerClass {
public:
    CXTPSkinManagerClass(SkinManagerServices* manager, const wchar_t* className, int classCode);
    virtual ~CXTPSkinManagerClass();
    CXTPSkinManagerClass(const CXTPSkinManagerClass&) = delete;
    CXTPSkinManagerClass& operator=(const CXTPSkinManagerClass&) = delete;

    const std::wstring& GetThemeClassName() const { return m_className; }
    int GetClassCode() const { return m_classCode; }
    SkinManagerServices* GetManager() const { return m_manager; }

    // Each read answers the default when the schema has no record of the
    // property's kind for this part and state (after its fallbacks).
    std::wstring GetThemeString(int partCode, int stateCode, int propertyId,
                                const wchar_t* defaultText) const;
    int GetThemeInt(int partCode, int stateCode, int propertyId, int defaultValue) const;
    int GetThemeBool(int partCode, int stateCode, int propertyId, int defaultValue) const;
    int GetThemeEnumValue(int partCode, int stateCode, int propertyId, int defaultValue) const;
    // A colour found in the skin passes the manager's colour filters; the
    // default does not.
    COLORREF GetThemeColor(int partCode, int stateCode, int propertyId,
                           COLORREF defaultColor) const;
    POINT GetThemePosition(int partCode, int stateCode, int propertyId, POINT defaultPoint) const;
    // Also margins: left, top, right and bottom widths.
    RECT GetThemeRect(int partCode, int stateCode, int propertyId, RECT defaultRect) const;

    // The size of a part drawn from an image: TS_TRUE gives one frame's size,
    // TS_DRAW the size drawing into the rectangle (or none) covers; any other
    // kind leaves the size as it is. False when the part has no image.
    bool GetThemePartSize(int partCode, int stateCode, const RECT* rect, int sizeKind, SIZE& size);
    // The schema's background drawing of this class.
    bool DrawThemeBackground(HDC dc, int partCode, int stateCode, const RECT& rect);
    // Draws the text in the part's text colour, within its caption margins,
    // with its single shadow if it has one.
    bool DrawThemeText(HDC dc, int partCode, int stateCode, const wchar_t* text, DWORD flags,
                       const RECT& rect);

    // The image of that file name (as the schema stores it), loaded through
    // the manager's resource file on first use; none when it cannot be loaded.
    CXTPSkinImage* GetImage(const std::wstring& fileName);
    // Its size, 0 x 0 when it cannot be loaded.
    SIZE GetImageSize(const std::wstring& fileName);

private:
    const CXTPSkinManagerSchemaProperty* FindProperty(int partCode, int stateCode, int propertyId,
                                                      SkinPropertyKind kind) const;

    SkinManagerServices* m_manager;
    std::wstring m_className;
    int m_classCode;
    // Misses are remembered as none, so that a repeated read of a property the
    // skin lacks costs one lookup.
    mutable std::unordered_map<std::uint32_t, const CXTPSkinManagerSchemaProperty*> m_propertyCache;
    std::unordered_map<std::wstring, std::unique_ptr<CXTPSkinImage>> m_images;
};
