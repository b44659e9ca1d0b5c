#pragma once

#include <windows.h>

class CXTPSkinManagerClass;
class CXTPSkinManagerMetrics;
class CXTPSkinManagerResourceFile;
class CXTPSkinManagerSchema;

// Skin option bits of the manager; all three are on by default.
enum SkinOption : int {
    SkinOptionMetrics = 1,
    SkinOptionFrame = 2,
    SkinOptionColors = 4,
};

// What a skin's files, schema, images and drawing ask of the manager that owns
// them. The skin manager implements it; until a skin is loaded through the
// manager, whoever owns these objects (a viewer, a test) provides it.
class SkinManagerServices {
public:
    virtual ~SkinManagerServices() = default;

    // Passes a colour through every colour filter, in order.
    virtual void FilterColor(COLORREF& color) const = 0;
    virtual bool HasColorFilters() const = 0;

    virtual int GetSkinOptions() const = 0;

    // The theme class of that name (any case), created on first request;
    // none when the name is no theme class.
    virtual CXTPSkinManagerClass* FindThemeClass(const wchar_t* className) = 0;

    virtual CXTPSkinManagerSchema* GetSchema() const = 0;
    virtual CXTPSkinManagerMetrics* GetMetrics() const = 0;
    virtual CXTPSkinManagerResourceFile* GetResourceFile() const = 0;
};
