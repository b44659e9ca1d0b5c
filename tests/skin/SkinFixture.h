#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/SkinManagerResourceFile.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinManagerServices.h"

// Every line the opened file reads, stopping at 10000 so that a reader that
// never reaches the end fails its test instead of hanging it.
std::vector<std::wstring> ReadAllLines(CXTPSkinManagerResourceFile& file);

// Owns what the skin manager will own for a loaded skin (resource file,
// schema, metrics, theme classes) and answers the skin's questions of its
// manager, so that tests can load and use a skin without the manager.
class SkinFixture : public SkinManagerServices {
public:
    using ColorFilter = std::function<void(COLORREF&)>;

    SkinFixture();
    ~SkinFixture() override;

    // Opens the skin, makes its schema and reads its INI text, the way the
    // manager applies a skin file; false when the skin cannot be opened.
    bool LoadSkin(const std::wstring& skinPath, const std::wstring& iniFileName);
    // Theme classes first: they point into the schema's records.
    void FreeSkin();

    void AddColorFilter(ColorFilter filter) { m_colorFilters.push_back(std::move(filter)); }
    void SetSkinOptions(int options) { m_options = options; }

    CXTPSkinManagerResourceFile& ResourceFile() { return *m_resourceFile; }

    void FilterColor(COLORREF& color) const override;
    bool HasColorFilters() const override { return !m_colorFilters.empty(); }
    int GetSkinOptions() const override { return m_options; }
    CXTPSkinManagerClass* FindThemeClass(const wchar_t* className) override;
    CXTPSkinManagerSchema* GetSchema() const override { return m_schema.get(); }
    CXTPSkinManagerMetrics* GetMetrics() const override { return m_metrics.get(); }
    CXTPSkinManagerResourceFile* GetResourceFile() const override { return m_resourceFile.get(); }

private:
    std::unique_ptr<CXTPSkinManagerResourceFile> m_resourceFile;
    std::unique_ptr<CXTPSkinManagerSchema> m_schema;
    std::unique_ptr<CXTPSkinManagerMetrics> m_metrics;
    std::map<std::wstring, std::unique_ptr<CXTPSkinManagerClass>> m_classes;
    std::vector<ColorFilter> m_colorFilters;
    int m_options = SkinOptionMetrics | SkinOptionFrame | SkinOptionColors;
};
