#include "inspect/SignatureCheck.h"

#include <softpub.h>
#include <wintrust.h>

LONG VerifyEmbeddedSignature(const wchar_t* filePath) {
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = filePath;

    WINTRUST_DATA trust{};
    trust.cbStruct = sizeof(trust);
    trust.dwUIChoice = WTD_UI_NONE;
    trust.fdwRevocationChecks = WTD_REVOKE_NONE;
    trust.dwUnionChoice = WTD_CHOICE_FILE;
    trust.pFile = &file;
    trust.dwStateAction = WTD_STATEACTION_VERIFY;

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    HWND noUser = static_cast<HWND>(INVALID_HANDLE_VALUE);
    LONG result = WinVerifyTrust(noUser, &action, &trust);

    // The verify action leaves the provider's state allocated until it is
    // closed with the same request.
    trust.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(noUser, &action, &trust);
    return result;
}

const wchar_t* SignatureVerdict(LONG result) {
    switch (static_cast<HRESULT>(result)) {
    case TRUST_E_NOSIGNATURE:
        return L"No signature found on this service";
    case TRUST_E_BAD_DIGEST:
        return L"The signature of this service is invalid";
    case TRUST_E_PROVIDER_UNKNOWN:
        return L"The signature of this service is unknown";
    case ERROR_SUCCESS:
        return L"The signature of this service is OK";
    default:
        return L"Unable to verify signature of this service";
    }
}
