/*
 * Asks WinVerifyTrust about a file's embedded signature. The service check turns to the catalog
 * lookup only when the file has no embedded signature.
 */
#include "inspect/SignatureCheck.h"

#include "inspect/CatalogSignature.h"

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

LONG VerifyServiceSignature(const wchar_t* filePath) {
    const LONG embedded = VerifyEmbeddedSignature(filePath);
    // Every other result, including a failed check of a signature that is present, is returned
    // without a catalog lookup.
    if (static_cast<HRESULT>(embedded) != TRUST_E_NOSIGNATURE)
        return embedded;
    // When no catalog holds the file, the embedded answer, TRUST_E_NOSIGNATURE, stands.
    return VerifyThroughCatalog(filePath).value_or(embedded);
}
