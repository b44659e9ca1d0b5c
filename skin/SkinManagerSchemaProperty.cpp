/*
 * Turns the text of one INI assignment into a typed property record and reads its value back.
 * Parse picks a reader by the property's kind. Numbers, colours, margins and positions go through
 * NumberReader, which reads fields the way scanf does. Fonts add a face name and a style, and
 * enumerated values are looked up by name in the schema's tables. The record keeps its value in a
 * variant, and each accessor answers only when the variant holds its alternative.
 */
#include "skin/SkinManagerSchemaProperty.h"

#include <cwchar>
#include <cwctype>
#include <utility>

#include "framework/DeviceContext.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinUpperCase.h"

namespace {

bool IsWhiteSpace(wchar_t character) {
    // Space and the characters tab through carriage return, the same set isspace accepts in the C
    // locale.
    return character == L' ' || (character >= L'\t' && character <= L'\r');
}

// Reads numbers the way the C runtime's scanf reads "%i" (base from the
// prefix) or "%ld" (decimal): white space skipped before each number, a
// separator that must follow each number but the last, reading stopped at the
// first mismatch. Numbers not read stay 0.
class NumberReader {
public:
    explicit NumberReader(std::wstring_view text) : m_text(text) {}

    // Moves the position past just the characters wcstol used, so on "12,34" it stops at the
    // comma; false, with the position unchanged, when nothing there reads as a number.
    bool Read(int base, long& number) {
        SkipWhiteSpace();
        std::wstring digits = NumberText();
        if (digits.empty())
            return false;
        wchar_t* end = nullptr;
        // Base 0 lets the prefix decide: "0x1F" is 31, "010" is 8, "10" is 10.
        number = std::wcstol(digits.c_str(), &end, base);
        if (end == digits.c_str())
            return false;
        m_position += static_cast<std::size_t>(end - digits.c_str());
        return true;
    }

    // A space in the format matches any amount of white space, even none.
    bool Expect(wchar_t separator) {
        if (separator == L' ') {
            SkipWhiteSpace();
            return true;
        }
        // Any other separator must be the very next character: after reading 1 from "1 ,2" no
        // comma is found, because white space is skipped only before numbers.
        if (m_position < m_text.size() && m_text[m_position] == separator) {
            ++m_position;
            return true;
        }
        return false;
    }

    void SkipWhiteSpace() {
        while (m_position < m_text.size() && IsWhiteSpace(m_text[m_position]))
            ++m_position;
    }

    std::wstring_view Rest() const { return m_text.substr(m_position); }
    void Skip(std::size_t count) { m_position += count; }

private:
    // The longest run that can be part of a number, copied so that wcstol
    // never reads past the text.
    std::wstring NumberText() const {
        std::size_t end = m_position;
        while (end < m_text.size() && end - m_position < 64 &&
               (std::iswalnum(m_text[end]) || m_text[end] == L'-' || m_text[end] == L'+'))
            ++end;
        return std::wstring(m_text.substr(m_position, end - m_position));
    }

    std::wstring_view m_text;
    std::size_t m_position = 0;
};

template <std::size_t Count>
void ReadNumbers(std::wstring_view text, int base, wchar_t separator, long (&numbers)[Count]) {
    NumberReader reader(text);
    // Fills the array in order and stops at the first missing separator or unreadable number, so
    // "10 20" read with separator ',' gives 10 and leaves the rest 0.
    for (std::size_t index = 0; index < Count; ++index) {
        if (index > 0 && !reader.Expect(separator))
            return;
        if (!reader.Read(base, numbers[index]))
            return;
    }
}

COLORREF ParseColor(std::wstring_view text) {
    long rgb[3] = {};
    ReadNumbers(text, 0, L' ', rgb);
    // Only the low eight bits of each number are kept: "256 128 0" gives red 0 and green 128.
    return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
}

// The four numbers come in the order of the platform's margins: left, right,
// top, bottom.
RECT ParseRect(std::wstring_view text) {
    long numbers[4] = {};
    ReadNumbers(text, 10, L',', numbers);
    // "1, 2, 3, 4" becomes left 1, top 3, right 2, bottom 4.
    return RECT{numbers[0], numbers[2], numbers[1], numbers[3]};
}

POINT ParsePosition(std::wstring_view text) {
    long numbers[2] = {};
    ReadNumbers(text, 0, L',', numbers);
    return POINT{numbers[0], numbers[1]};
}

// "face name, points, style": the face name is cut to what LOGFONTW holds,
// the points scaled by the screen's vertical resolution.
LOGFONTW ParseFont(std::wstring_view text) {
    LOGFONTW font{};
    std::size_t faceLength = text.find(L',');
    if (faceLength == std::wstring_view::npos)
        faceLength = text.size();
    // At most LF_FACESIZE - 1 characters go into the zeroed array, so the name stays terminated.
    std::size_t copied = faceLength < LF_FACESIZE - 1 ? faceLength : LF_FACESIZE - 1;
    text.copy(font.lfFaceName, copied);

    long points = 0;
    std::wstring_view style;
    // Points and style are read only when the face name is not empty and fit whole; otherwise the
    // font has 0 points and normal weight.
    if (copied > 0 && copied == faceLength) {
        NumberReader reader(text.substr(faceLength));
        // For "Face, 9, Bold" this gives points 9 and style "Bold"; the first comma must follow
        // the face name directly.
        if (reader.Expect(L',') && reader.Expect(L' ') && reader.Read(10, points) &&
            reader.Expect(L',') && reader.Expect(L' ')) {
            style = reader.Rest();
            std::size_t styleEnd = 0;
            // Only the first word counts, so "Bold Italic" is read as "Bold".
            while (styleEnd < style.size() && !IsWhiteSpace(style[styleEnd]))
                ++styleEnd;
            style = style.substr(0, styleEnd);
        }
    }
    font.lfWeight = UpperCased(style) == L"BOLD" ? FW_BOLD : FW_NORMAL;

    WindowDC screen(nullptr);
    font.lfCharSet = static_cast<BYTE>(GetTextCharsetInfo(screen.Get(), nullptr, 0));
    // A negative height asks for the character height in pixels: 9 points at 96 pixels per inch
    // gives -MulDiv(9, 96, 72) = -12.
    font.lfHeight = -MulDiv(points, GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
    return font;
}

int ParseInt(std::wstring_view text) {
    long number = 0;
    // Decimal only; text that does not begin, after white space, with a number gives 0.
    NumberReader(text).Read(10, number);
    return number;
}

} // namespace

CXTPSkinManagerSchemaProperty::CXTPSkinManagerSchemaProperty(SkinPropertyKind kind, int propertyId,
                                                             Value value)
    : m_kind(kind), m_propertyId(propertyId), m_value(std::move(value)) {}

// IntList, None and any other kind fall to the default and give no record, so callers must allow
// for none.
std::unique_ptr<CXTPSkinManagerSchemaProperty>
CXTPSkinManagerSchemaProperty::Parse(int propertyId, SkinPropertyKind kind,
                                     std::wstring_view propertyName, std::wstring_view text) {
    Value value;
    switch (kind) {
    case SkinPropertyKind::String:
        value = std::wstring(text);
        break;
    case SkinPropertyKind::Int:
        value = ParseInt(text);
        break;
    case SkinPropertyKind::Bool:
        // Only "TRUE" in any case is 1; "1" or "YES" give 0.
        value = UpperCased(text) == L"TRUE" ? 1 : 0;
        break;
    case SkinPropertyKind::Color:
        value = static_cast<int>(ParseColor(text));
        break;
    case SkinPropertyKind::Rect:
        value = ParseRect(text);
        break;
    case SkinPropertyKind::Font:
        value = ParseFont(text);
        break;
    case SkinPropertyKind::Enum:
        // A value name missing from the enumeration tables gives -1, and that -1 is stored as the
        // value.
        value = CXTPSkinManagerSchema::EnumValueOf(std::wstring(propertyName).c_str(),
                                                   std::wstring(text).c_str());
        break;
    case SkinPropertyKind::Position:
        value = ParsePosition(text);
        break;
    default:
        return nullptr;
    }
    return std::make_unique<CXTPSkinManagerSchemaProperty>(kind, propertyId, std::move(value));
}

int CXTPSkinManagerSchemaProperty::GetInt() const {
    // Int, Bool, Color and Enum records hold an int; records of other kinds give 0.
    const int* number = std::get_if<int>(&m_value);
    return number ? *number : 0;
}

RECT CXTPSkinManagerSchemaProperty::GetRect() const {
    const RECT* rect = std::get_if<RECT>(&m_value);
    return rect ? *rect : RECT{};
}

POINT CXTPSkinManagerSchemaProperty::GetPosition() const {
    const POINT* point = std::get_if<POINT>(&m_value);
    return point ? *point : POINT{};
}

const std::wstring& CXTPSkinManagerSchemaProperty::GetString() const {
    // The static empty string lets a reference be returned for records that hold no string.
    static const std::wstring empty;
    const std::wstring* text = std::get_if<std::wstring>(&m_value);
    return text ? *text : empty;
}

const LOGFONTW* CXTPSkinManagerSchemaProperty::GetFont() const {
    // Points into the record, so it lasts as long as the record does; none for records that hold
    // no font.
    return std::get_if<LOGFONTW>(&m_value);
}
