#pragma once

#include <windows.h>

// The sentence the user is shown for a result of VerifyEmbeddedSignature.
const wchar_t* SignatureVerdict(LONG result);
