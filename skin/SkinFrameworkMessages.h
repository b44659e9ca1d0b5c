#pragma once

#include <windows.h>

// The skin framework's registered window messages. A window that answers
// WM_SKINFRAMEWORK_QUERYSTATE with non-zero is left unskinned; it sends itself
// WM_SKINFRAMEWORK_UPDATESTATE to have the question asked again.
UINT SkinFrameworkUpdateStateMessage();
UINT SkinFrameworkQueryStateMessage();
// Ours alone: tells a skin object on its own thread that the skin changed
// (wParam bit 0: was enabled, bit 1: is enabled).
UINT SkinObjectSkinChangedMessage();
