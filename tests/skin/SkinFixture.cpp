/*
 * Implements SkinFixture. LoadSkin clears any earlier skin, opens the resource file, has it create
 * a schema, parses the INI text into that schema and only then reloads the metrics. Any failure
 * leaves nothing loaded. FindThemeClass creates theme classes on first request and keeps them by
 * upper-cased name.
 */
#include "tests/skin/SkinFixture.h"

#include "skin/SkinUpperCase.h"

SkinFixture::SkinFixture()
    : m_resourceFile(std::make_unique<CXTPSkinManagerResourceFile>()),
      m_metrics(std::make_unique<CXTPSkinManagerMetrics>(this)) {
    m_resourceFile->SetManager(this);
}

SkinFixture::~SkinFixture() {
    FreeSkin();
}

bool SkinFixture::LoadSkin(const std::wstring& skinPath, const std::wstring& iniFileName) {
    // A second load would otherwise keep theme classes made for the previous skin.
    FreeSkin();
    if (!m_resourceFile->Open(skinPath, iniFileName))
        return false;
    m_schema = m_resourceFile->CreateSchema();
    // A missing schema fails the load, and so does any result other than S_OK, S_FALSE included.
    if (!m_schema || m_schema->ParseIniText(m_resourceFile.get()) != S_OK) {
        FreeSkin();
        return false;
    }
    // Reached only after a successful parse, so a failed load never reloads the metrics.
    m_metrics->ReloadMetrics();
    return true;
}

void SkinFixture::FreeSkin() {
    m_classes.clear();
    m_resourceFile->Close();
    m_schema.reset();
}

void SkinFixture::FilterColor(COLORREF& color) const {
    for (const ColorFilter& filter : m_colorFilters)
        filter(color);
}

CXTPSkinManagerClass* SkinFixture::FindThemeClass(const wchar_t* className) {
    std::wstring name = UpperCased(className ? className : L"");
    // A repeated name returns the cached class, so callers get the same object each time.
    if (auto found = m_classes.find(name); found != m_classes.end())
        return found->second.get();
    int classCode = CXTPSkinManagerSchema::ClassCodeOf(name.c_str());
    // Names without a class code are not cached: each such call asks the schema again and returns
    // null.
    if (classCode == 0)
        return nullptr;
    auto themeClass = std::make_unique<CXTPSkinManagerClass>(this, name.c_str(), classCode);
    return m_classes.emplace(name, std::move(themeClass)).first->second.get();
}

std::vector<std::wstring> ReadAllLines(CXTPSkinManagerResourceFile& file) {
    std::vector<std::wstring> lines;
    std::wstring line;
    while (lines.size() < 10000 && file.ReadString(line))
        lines.push_back(line);
    return lines;
}
