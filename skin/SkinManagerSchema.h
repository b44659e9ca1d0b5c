#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "skin/SkinManagerSchemaProperty.h"

class CXTPSkinManagerClass;
class CXTPSkinManagerResourceFile;
class SkinFrameServices;
class SkinManagerServices;
struct FRAMEREGION;
struct SkinScrollBarInfo;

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

    // The non-client area of a skinned window: caption with icon, text and
    // buttons, and the three borders; classic edges for a window without a
    // caption.
    virtual void PaintFrame(HDC dc, SkinFrameServices& frame);
    // Places the frame's caption buttons from the right and draws them;
    // answers the x where the caption text must end.
    virtual int PaintCaptionButtons(HDC dc, SkinFrameServices& frame);
    // The size of a caption button of that height, drawn with the class.
    virtual SIZE GetCaptionButtonSize(CXTPSkinManagerClass* windowClass, int height);
    // The window's shape for that size, without the skin's transparent
    // caption corners; the caller owns the region. None when the skin's
    // caption has nothing to cut.
    virtual HRGN ComputeFrameRegion(SkinFrameServices& frame, SIZE windowSize);
    // Forgets everything taken from the current skin's metrics; called after
    // every skin load and option change.
    virtual void ReloadMetrics();
    // How many caption heights have their corner regions kept.
    std::size_t GetFrameRegionCount();
    // One scroll bar of the frame, as laid out in its record.
    virtual void PaintScrollBar(HDC dc, SkinFrameServices& frame,
                                const SkinScrollBarInfo& scrollBar);
    // The corner between a window's two scroll bars.
    virtual COLORREF SizeBoxColor();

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

    // The frame-region record for a caption height and kind, from the cache
    // or made; a temporary one is the caller's.
    FRAMEREGION* FindFrameRegion(int topHeight, bool toolWindow, int windowWidth);

    SkinManagerServices* m_manager;
    // Caption drawing shares the schema's and the metrics' drawing objects
    // among all windows of all threads; the region cache is shared alike.
    std::recursive_mutex m_drawingLock;
    std::vector<std::unique_ptr<FRAMEREGION>> m_frameRegions;
    std::unordered_map<PropertyKey, std::unique_ptr<CXTPSkinManagerSchemaProperty>> m_properties;
    bool m_premultiplyImages = true;
    int m_globalsClassCode;
};
