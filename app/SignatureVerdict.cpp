/*
 * Turns a signature-check result code into the sentence shown to the user. Any code other than the
 * four listed gets the general failure sentence.
 */
#include "app/SignatureVerdict.h"

#include <softpub.h>
#include <wintrust.h>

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
