#pragma once

#include <windows.h>

// The bytes of a resource of a skin module, or none (size 0). A corrupt
// resource directory can claim more bytes than the module maps; such a
// resource is refused rather than read out of bounds.
const void* LockSkinResource(HMODULE module, HRSRC resource, DWORD& size);
