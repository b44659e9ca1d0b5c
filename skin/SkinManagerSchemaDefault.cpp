/*
 * Builds the default schema by passing the manager to the base schema.
 */
#include "skin/SkinManagerSchemaDefault.h"

CXTPSkinManagerSchemaDefault::CXTPSkinManagerSchemaDefault(SkinManagerServices* manager)
    : CXTPSkinManagerSchema(manager) {}
