/*
 * Turns a program path into text fit to show, spelling each bidirectional control unit as an
 * eight-unit "<U+XXXX>", and turns such text back into the path. The reverse scan replaces only
 * spellings that name one of the same controls, in the uppercase hex that the forward direction
 * writes, and copies all other text unit by unit.
 */
#include "catalog/VisibleLocation.h"

#include <cwchar>
#include <iterator>

#include "catalog/BoundedText.h"

namespace {

// The marks and the embedding, override and isolate controls.
bool IsBidirectionalControl(wchar_t unit) {
    return unit == 0x061C || unit == 0x200E || unit == 0x200F ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

constexpr std::size_t SpelledLength = 8; // "<U+XXXX>"

int HexDigitValue(wchar_t unit) {
    if (unit >= L'0' && unit <= L'9')
        return unit - L'0';
    if (unit >= L'A' && unit <= L'F')
        return unit - L'A' + 10;
    return -1;
}

// The control that "<U+XXXX>" at the start of the text spells, or 0.
wchar_t SpelledControl(std::wstring_view text) {
    // The digits sit at positions 3 to 6 and the closing ">" at 7.
    if (text.size() < SpelledLength || !text.starts_with(L"<U+") || text[7] != L'>')
        return 0;
    unsigned value = 0;
    for (std::size_t digit = 3; digit < 7; ++digit) {
        const int digitValue = HexDigitValue(text[digit]);
        if (digitValue < 0)
            return 0;
        value = value * 16 + static_cast<unsigned>(digitValue);
    }
    const auto unit = static_cast<wchar_t>(value);
    // A well-formed spelling of any other unit, such as "<U+0041>", stays literal text.
    return IsBidirectionalControl(unit) ? unit : 0;
}

} // namespace

std::wstring VisibleLocation(const wchar_t* location) {
    std::wstring shown;
    if (!location)
        return shown;
    // The loop stops once the text reaches the buffer length, so a very long path costs no more
    // than that before the final cut.
    for (const wchar_t* unit = location; *unit && shown.size() < TextBufferLength; ++unit) {
        if (!IsBidirectionalControl(*unit)) {
            shown += *unit;
            continue;
        }
        wchar_t spelled[16];
        std::swprintf(spelled, std::size(spelled), L"<U+%04X>", static_cast<unsigned>(*unit));
        shown += spelled;
    }
    return BoundedText(shown);
}

std::wstring LocationOfVisibleText(std::wstring_view shown) {
    std::wstring location;
    for (std::size_t position = 0; position < shown.size();) {
        if (const wchar_t control = SpelledControl(shown.substr(position))) {
            location += control;
            position += SpelledLength;
        } else {
            location += shown[position++];
        }
    }
    return location;
}
