/*
 * Answers typed reads of one theme class's properties and loads the images those properties name.
 * Each GetTheme* call goes through FindProperty. It checks the codes, looks in a per-class cache
 * keyed on part, state and property, and only on a miss asks the manager's schema, which applies
 * its own fallbacks. A result of the wrong kind is treated as none, so the caller's default comes
 * back. Images are loaded through the manager's resource file on first request and kept, failures
 * included, in a map owned by the class.
 */
#include "skin/SkinManagerClass.h"

#include "skin/SkinImage.h"
#include "skin/SkinManagerResourceFile.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"
#include "skin/SkinUpperCase.h"

// A null class name becomes the empty string, and the stored name is upper-cased.
CXTPSkinManagerClass::CXTPSkinManagerClass(SkinManagerServices* manager, const wchar_t* className,
                                           int classCode)
    : m_manager(manager), m_className(UpperCased(className ? className : L"")),
      m_classCode(classCode) {}

CXTPSkinManagerClass::~CXTPSkinManagerClass() = default;

const CXTPSkinManagerSchemaProperty*
CXTPSkinManagerClass::FindProperty(int partCode, int stateCode, int propertyId,
                                   SkinPropertyKind kind) const {
    CXTPSkinManagerSchema* schema = m_manager ? m_manager->GetSchema() : nullptr;
    // Without a manager or schema, or with any code outside the schema's ranges, nothing is found
    // and each reader returns its default.
    if (!schema || partCode < 0 || partCode > CXTPSkinManagerSchema::MaxPartCode || stateCode < 0 ||
        stateCode > CXTPSkinManagerSchema::MaxStateCode || propertyId <= 0 ||
        propertyId > CXTPSkinManagerSchema::MaxPropertyId)
        return nullptr;
    // The property identifier sits in the low digits, the part from 0x4000 up and the state from
    // 0x100000 up. Keys stay distinct only while identifiers stay below 0x4000 and part codes
    // below 64. Example: property 5, part 2, state 1 gives 5 + 0x8000 + 0x100000 = 0x108005.
    const std::uint32_t cacheKey = static_cast<std::uint32_t>(propertyId) +
                                   static_cast<std::uint32_t>(partCode) * 0x4000 +
                                   static_cast<std::uint32_t>(stateCode) * 0x100000;
    if (auto cached = m_propertyCache.find(cacheKey); cached != m_propertyCache.end()) {
        // An entry cached by a read of one kind never answers a read of another.
        const CXTPSkinManagerSchemaProperty* property = cached->second;
        return property && property->GetKind() == kind ? property : nullptr;
    }
    const CXTPSkinManagerSchemaProperty* property =
        schema->FindProperty(m_classCode, partCode, stateCode, propertyId);
    if (!property) {
        m_propertyCache.emplace(cacheKey, nullptr);
        return nullptr;
    }
    // A property of another kind is not cached, so the next read at that address asks the schema
    // again.
    if (property->GetKind() != kind)
        return nullptr;
    m_propertyCache.emplace(cacheKey, property);
    return property;
}

std::wstring CXTPSkinManagerClass::GetThemeString(int partCode, int stateCode, int propertyId,
                                                  const wchar_t* defaultText) const {
    const auto* property = FindProperty(partCode, stateCode, propertyId, SkinPropertyKind::String);
    if (property)
        return property->GetString();
    return defaultText ? defaultText : L"";
}

int CXTPSkinManagerClass::GetThemeInt(int partCode, int stateCode, int propertyId,
                                      int defaultValue) const {
    const auto* property = FindProperty(partCode, stateCode, propertyId, SkinPropertyKind::Int);
    return property ? property->GetInt() : defaultValue;
}

int CXTPSkinManagerClass::GetThemeBool(int partCode, int stateCode, int propertyId,
                                       int defaultValue) const {
    const auto* property = FindProperty(partCode, stateCode, propertyId, SkinPropertyKind::Bool);
    return property ? property->GetInt() : defaultValue;
}

int CXTPSkinManagerClass::GetThemeEnumValue(int partCode, int stateCode, int propertyId,
                                            int defaultValue) const {
    const auto* property = FindProperty(partCode, stateCode, propertyId, SkinPropertyKind::Enum);
    return property ? property->GetInt() : defaultValue;
}

COLORREF CXTPSkinManagerClass::GetThemeColor(int partCode, int stateCode, int propertyId,
                                             COLORREF defaultColor) const {
    const auto* property = FindProperty(partCode, stateCode, propertyId, SkinPropertyKind::Color);
    if (!property)
        return defaultColor;
    COLORREF color = property->GetColor();
    // m_manager is non-null here, since FindProperty finds a property only through the manager's
    // schema.
    m_manager->FilterColor(color);
    return color;
}

POINT CXTPSkinManagerClass::GetThemePosition(int partCode, int stateCode, int propertyId,
                                             POINT defaultPoint) const {
    const auto* property =
        FindProperty(partCode, stateCode, propertyId, SkinPropertyKind::Position);
    return property ? property->GetPosition() : defaultPoint;
}

RECT CXTPSkinManagerClass::GetThemeRect(int partCode, int stateCode, int propertyId,
                                        RECT defaultRect) const {
    const auto* property = FindProperty(partCode, stateCode, propertyId, SkinPropertyKind::Rect);
    return property ? property->GetRect() : defaultRect;
}

CXTPSkinImage* CXTPSkinManagerClass::GetImage(const std::wstring& fileName) {
    // A cached entry may hold no image; that failed load is answered as none without another
    // attempt.
    if (auto cached = m_images.find(fileName); cached != m_images.end())
        return cached->second.get();
    CXTPSkinManagerResourceFile* resourceFile = m_manager ? m_manager->GetResourceFile() : nullptr;
    // An empty file name, or no resource file, gives no image without asking the skin, and that
    // result is cached as well.
    std::unique_ptr<CXTPSkinImage> image =
        resourceFile && !fileName.empty() ? resourceFile->LoadImage(fileName) : nullptr;
    // A file the skin lacks is remembered too, so that every drawing of its
    // part does not search the skin again.
    return m_images.emplace(fileName, std::move(image)).first->second.get();
}

SIZE CXTPSkinManagerClass::GetImageSize(const std::wstring& fileName) {
    CXTPSkinImage* image = GetImage(fileName);
    return image ? SIZE{image->GetWidth(), image->GetHeight()} : SIZE{0, 0};
}
