/*
 * Registers the skin framework's window messages once, during static initialisation, and hands out
 * their identifiers through accessors, so every caller in the process gets the same values.
 */
#include "skin/SkinFrameworkMessages.h"

namespace {

// Registered when the program starts, before any window exists.
const UINT updateStateMessage = RegisterWindowMessageW(L"WM_SKINFRAMEWORK_UPDATESTATE");
const UINT queryStateMessage = RegisterWindowMessageW(L"WM_SKINFRAMEWORK_QUERYSTATE");
const UINT skinChangedMessage = RegisterWindowMessageW(L"TalvoSkinObjectSkinChanged");

} // namespace

UINT SkinFrameworkUpdateStateMessage() {
    return updateStateMessage;
}

UINT SkinFrameworkQueryStateMessage() {
    return queryStateMessage;
}

UINT SkinObjectSkinChangedMessage() {
    return skinChangedMessage;
}
