#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>

// The value kinds of skin properties, numbered as the visual-styles schema
// numbers them.
enum class SkinPropertyKind : int {
    None = 0,
    String = 1,
    Int = 2,
    Bool = 3,
    Color = 4,
    Rect = 5,
    Font = 6,
    IntList = 7,
    Enum = 8,
    Position = 9,
};

// One typed value of the skin's INI text. Int, Bool (0/1), Enum and Color
// (COLORREF) are held as an int; Rect as left, top, right, bottom; Position as
// a point. The record owns its string or font.
class CXTPSkinManagerSchemaProperty {
public:
    using Value = std::variant<int, RECT, POINT, std::wstring, LOGFONTW>;

    CXTPSkinManagerSchemaProperty(SkinPropertyKind kind, int propertyId, Value value);

    // Parses the (upper-cased, trimmed) text of one INI assignment by the
    // property's kind; none for kinds that are never stored.
    static std::unique_ptr<CXTPSkinManagerSchemaProperty> Parse(int propertyId,
                                                                SkinPropertyKind kind,
                                                                std::wstring_view propertyName,
                                                                std::wstring_view text);

    SkinPropertyKind GetKind() const { return m_kind; }
    int GetPropertyId() const { return m_propertyId; }

    // Each accessor answers only for the kinds that hold that form of value;
    // any other kind gives the empty form (0, an empty rectangle, ...).
    int GetInt() const;
    COLORREF GetColor() const { return static_cast<COLORREF>(GetInt()); }
    RECT GetRect() const;
    POINT GetPosition() const;
    const std::wstring& GetString() const;
    const LOGFONTW* GetFont() const;

private:
    SkinPropertyKind m_kind;
    int m_propertyId;
    Value m_value;
};
