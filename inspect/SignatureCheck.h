#pragma once

#include <windows.h>

// Asks the platform's trust provider whether the file carries a valid embedded
// Authenticode signature: generic verify action, no user interface, no
// revocation check, no catalog lookup. Answers the provider's result code.
LONG VerifyEmbeddedSignature(const wchar_t* filePath);

// The file's signature as the user means it: the embedded one, else the one
// given through the system catalog that holds the file's hash (as most of
// the system's own programs are signed). TRUST_E_NOSIGNATURE only when
// neither exists.
LONG VerifyServiceSignature(const wchar_t* filePath);
