/*
 * Parses a skin's INI text into a map from packed keys to typed properties and answers lookups
 * with fallbacks. ParseIniText clears the map and feeds each line to ParseLine. ParseLine tracks
 * the current section as a key made from class, part and state codes, and stores each name=value
 * line under that key plus the property identifier. After the last line it reads the documented
 * alpha level. FindProperty tries the exact state, the part's default state, the class itself and
 * then the GLOBALS class. The typed getters accept a result only of their own kind and filter
 * colours through the manager.
 */
#include "skin/SkinManagerSchema.h"

#include <string_view>

#include "skin/FrameRegion.h"
#include "skin/SkinManagerResourceFile.h"
#include "skin/SkinManagerServices.h"
#include "skin/SkinUpperCase.h"

namespace {

constexpr int DocumentationClassCode = 2;
constexpr int AlphaLevelProperty = 2402;
// With this level the skin's 32-bit images are already premultiplied.
constexpr int PremultipliedAlphaLevel = 255;
// A key packs, from its lowest digits up, the property identifier (14 bits),
// the class code (6 bits), the part code (6 bits) and the state code.
constexpr std::uint64_t PropertyIdSpan = CXTPSkinManagerSchema::MaxPropertyId + 1;
constexpr std::uint64_t ClassSpan = CXTPSkinManagerSchema::MaxClassCode + 1;
constexpr std::uint64_t PartSpan = CXTPSkinManagerSchema::MaxPartCode + 1;

// Space and the characters from tab through carriage return (tab, line feed, vertical tab, form
// feed, carriage return) count as white space.
bool IsWhiteSpace(wchar_t character) {
    return character == L' ' || (character >= L'\t' && character <= L'\r');
}

std::wstring_view TrimLeft(std::wstring_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::wstring_view TrimRight(std::wstring_view text) {
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

CXTPSkinManagerSchema::CXTPSkinManagerSchema(SkinManagerServices* manager)
    : m_manager(manager), m_globalsClassCode(ClassCodeOf(L"GLOBALS")) {}

CXTPSkinManagerSchema::~CXTPSkinManagerSchema() = default;

HRESULT CXTPSkinManagerSchema::ParseIniText(CXTPSkinManagerResourceFile* resourceFile) {
    m_properties.clear();
    // Premultiplication is on by default and turned off only by the alpha level read after the
    // last line.
    m_premultiplyImages = true;
    if (!resourceFile)
        return S_OK;
    // 0 means no valid section yet, so lines before the first section are dropped.
    PropertyKey sectionKey = 0;
    std::wstring line;
    while (resourceFile->ReadString(line))
        ParseLine(line, sectionKey);
    ReadDocumentedAlphaLevel();
    return S_OK;
}

void CXTPSkinManagerSchema::ParseLine(const std::wstring& line, PropertyKey& sectionKey) {
    std::wstring_view text = TrimLeft(line);
    std::size_t comment = text.find(L';');
    // A semicolon at the line's start drops the line, and one later cuts the line there, so a
    // value cannot contain ";".
    if (comment == 0)
        return;
    text = text.substr(0, comment);
    // The whole line is upper-cased, values included, so string and file-name values are stored in
    // upper case.
    std::wstring upper = UpperCased(text);
    if (upper.empty())
        return;
    if (upper.front() == L'[') {
        // The last character is taken to be the closing bracket.
        std::wstring section = upper.size() >= 2 ? upper.substr(1, upper.size() - 2) : L"";
        // An unknown or malformed section gives key 0, so its lines are dropped rather than added
        // to the previous section.
        sectionKey = SectionKeyOf(section.c_str());
        return;
    }
    if (sectionKey == 0)
        return;
    std::size_t equals = upper.find(L'=');
    // A line without "=", or with nothing before it, is ignored.
    if (equals == std::wstring::npos || equals == 0)
        return;
    StoreProperty(sectionKey, std::wstring(TrimRight(std::wstring_view(upper).substr(0, equals))),
                  upper.substr(equals + 1));
}

void CXTPSkinManagerSchema::StoreProperty(PropertyKey sectionKey, const std::wstring& name,
                                          const std::wstring& text) {
    SkinPropertyKind kind = SkinPropertyKind::None;
    int propertyId = PropertyCodeOf(name.c_str(), kind);
    if (propertyId == 0 || kind == SkinPropertyKind::None)
        return;
    PropertyKey key = sectionKey + static_cast<PropertyKey>(propertyId);
    // The later of two assignments in one section wins.
    m_properties.erase(key);
    auto property =
        CXTPSkinManagerSchemaProperty::Parse(propertyId, kind, name, TrimRight(TrimLeft(text)));
    if (property)
        m_properties.emplace(key, std::move(property));
}

void CXTPSkinManagerSchema::ReadDocumentedAlphaLevel() {
    int alphaLevel = 0;
    // Any other level, or none, leaves premultiplication on.
    if (GetIntValue(DocumentationClassCode, 0, 0, AlphaLevelProperty, alphaLevel) == S_OK &&
        alphaLevel == PremultipliedAlphaLevel)
        m_premultiplyImages = false;
}

std::vector<CXTPSkinManagerSchema::PropertyAddress>
CXTPSkinManagerSchema::GetStoredProperties() const {
    std::vector<PropertyAddress> addresses;
    addresses.reserve(m_properties.size());
    for (const auto& entry : m_properties)
        addresses.push_back(AddressOf(entry.first));
    return addresses;
}

CXTPSkinManagerSchema::PropertyKey CXTPSkinManagerSchema::KeyOf(int classCode, int partCode,
                                                                int stateCode) {
    // With the widths noted above, class 3, part 2, state 1 gives (3 + 2*64 + 1*4096) * 16384 =
    // 69,255,168. The property identifier is then added into the low 14 bits.
    return (static_cast<PropertyKey>(classCode) + static_cast<PropertyKey>(partCode) * ClassSpan +
            static_cast<PropertyKey>(stateCode) * ClassSpan * PartSpan) *
           PropertyIdSpan;
}

CXTPSkinManagerSchema::PropertyAddress CXTPSkinManagerSchema::AddressOf(PropertyKey key) {
    // This reverses KeyOf. For 69,255,173 the base is 4227 and the identifier 5. Then 4227 % 64 =
    // 3 is the class, 4227 / 64 % 64 = 2 the part and 4227 / 4096 = 1 the state.
    const PropertyKey base = key / PropertyIdSpan;
    return {static_cast<int>(base % ClassSpan), static_cast<int>(base / ClassSpan % PartSpan),
            static_cast<int>(base / (ClassSpan * PartSpan)),
            static_cast<int>(key % PropertyIdSpan)};
}

CXTPSkinManagerSchema::PropertyKey CXTPSkinManagerSchema::SectionKeyOf(const wchar_t* sectionText) {
    if (!sectionText)
        return 0;
    std::wstring section(sectionText);
    // Sections holding a colon are not stored at all.
    if (section.find(L':') != std::wstring::npos)
        return 0;
    // Spaces are removed before splitting, so "BUTTON . PUSHBUTTON" reads as "BUTTON.PUSHBUTTON".
    std::erase(section, L' ');

    std::wstring rest = section;
    std::wstring stateName;
    // Example: "BUTTON.PUSHBUTTON(HOT)" splits into class "BUTTON", part "PUSHBUTTON" and state
    // "HOT".
    if (std::size_t open = section.find(L'('); open != std::wstring::npos) {
        rest = section.substr(0, open);
        // The state runs to the character before the last, taken to be ")".
        if (open + 1 < section.size())
            stateName = section.substr(open + 1, section.size() - open - 2);
    }
    std::wstring className = rest;
    std::wstring partName;
    if (std::size_t dot = rest.find(L'.'); dot != std::wstring::npos) {
        className = rest.substr(0, dot);
        partName = rest.substr(dot + 1);
    }

    int partCode = 0;
    // An unknown part or state name voids the whole section rather than falling back to the class.
    if (!partName.empty() && (partCode = PartCodeOf(className.c_str(), partName.c_str())) == 0)
        return 0;
    int stateCode = 0;
    if (!stateName.empty()) {
        // States are looked up under the part's name when there is one, otherwise under the
        // class's.
        const std::wstring& stateKey = partName.empty() ? className : partName;
        if ((stateCode = StateCodeOf(stateKey.c_str(), stateName.c_str())) == 0)
            return 0;
    }
    int classCode = ClassCodeOf(className.c_str());
    return classCode == 0 ? 0 : KeyOf(classCode, partCode, stateCode);
}

const CXTPSkinManagerSchemaProperty*
CXTPSkinManagerSchema::FindExact(int classCode, int partCode, int stateCode, int propertyId) const {
    auto found = m_properties.find(KeyOf(classCode, partCode, stateCode) +
                                   static_cast<PropertyKey>(propertyId));
    return found == m_properties.end() ? nullptr : found->second.get();
}

const CXTPSkinManagerSchemaProperty* CXTPSkinManagerSchema::FindProperty(int classCode,
                                                                         int partCode,
                                                                         int stateCode,
                                                                         int propertyId) const {
    // Out of range a code would spill into its neighbour's bits of the key.
    if (classCode < 0 || classCode > MaxClassCode || partCode < 0 || partCode > MaxPartCode ||
        stateCode < 0 || stateCode > MaxStateCode || propertyId <= 0 || propertyId > MaxPropertyId)
        return nullptr;
    const CXTPSkinManagerSchemaProperty* property = nullptr;
    // With state 0 the first lookup would repeat the second, so it is skipped. Example: class c,
    // part 2, state 3 tries (c,2,3), (c,2,0), (c,0,0) and then (GLOBALS,0,0).
    if (stateCode != 0)
        property = FindExact(classCode, partCode, stateCode, propertyId);
    if (!property)
        property = FindExact(classCode, partCode, 0, propertyId);
    if (!property)
        property = FindExact(classCode, 0, 0, propertyId);
    if (!property)
        property = FindExact(m_globalsClassCode, 0, 0, propertyId);
    return property;
}

namespace {

// Reads the property only when it holds a value of the asked kind: E_FAIL when
// nothing is set at the address, E_INVALIDARG when something of another kind is.
template <typename Read>
HRESULT ReadOfKind(const CXTPSkinManagerSchemaProperty* property, SkinPropertyKind kind,
                   Read read) {
    if (!property)
        return E_FAIL;
    if (property->GetKind() != kind)
        return E_INVALIDARG;
    read(*property);
    return S_OK;
}

} // namespace

HRESULT CXTPSkinManagerSchema::GetIntValue(int classCode, int partCode, int stateCode,
                                           int propertyId, int& value) const {
    return ReadOfKind(FindProperty(classCode, partCode, stateCode, propertyId),
                      SkinPropertyKind::Int,
                      [&](const auto& property) { value = property.GetInt(); });
}

// The property's integer is stored as the BOOL unchanged.
HRESULT CXTPSkinManagerSchema::GetBoolValue(int classCode, int partCode, int stateCode,
                                            int propertyId, BOOL& value) const {
    return ReadOfKind(FindProperty(classCode, partCode, stateCode, propertyId),
                      SkinPropertyKind::Bool,
                      [&](const auto& property) { value = property.GetInt(); });
}

HRESULT CXTPSkinManagerSchema::GetColorValue(int classCode, int partCode, int stateCode,
                                             int propertyId, COLORREF& value) const {
    return ReadOfKind(FindProperty(classCode, partCode, stateCode, propertyId),
                      SkinPropertyKind::Color, [&](const auto& property) {
                          value = property.GetColor();
                          // Colours pass the manager's filter here, so a value read through
                          // GetColorValue must not be filtered again.
                          if (m_manager)
                              m_manager->FilterColor(value);
                      });
}

HRESULT CXTPSkinManagerSchema::GetFontValue(int classCode, int partCode, int stateCode,
                                            int propertyId, LOGFONTW& value) const {
    // The whole LOGFONTW is copied out of the property's font.
    return ReadOfKind(FindProperty(classCode, partCode, stateCode, propertyId),
                      SkinPropertyKind::Font,
                      [&](const auto& property) { value = *property.GetFont(); });
}
