#pragma once

#include "skin/SkinManagerSchema.h"

// The one concrete schema, made by the skin resource file for the skin it
// opened.
class CXTPSkinManagerSchemaDefault : public CXTPSkinManagerSchema {
public:
    explicit CXTPSkinManagerSchemaDefault(SkinManagerServices* manager);

    const wchar_t* GetName() const { return L"Default"; }
};
