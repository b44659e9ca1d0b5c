#pragma once

#include <windows.h>

// Asks the platform's trust provider whether the file carries a valid embedded
// Authenticode signature: generic verify action, no user interface, no
// revocation check, no catalog lookup. Answers the provider's result code.
LONG VerifyEmbeddedSignature(const wchar_t* filePath);
