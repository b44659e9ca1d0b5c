/*
 * Checks VerifyEmbeddedSignature and SignatureVerdict against fixture programs made at build time.
 * A parameterised suite runs the check on each fixture (signed, unsigned, altered and missing) and
 * expects both the provider result and the sentence SignatureVerdict gives for it. A table test
 * covers codes no fixture produces, and a last test proves the check lets go of the file once it
 * returns.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <softpub.h>

#include <string>

#include "app/SignatureVerdict.h"
#include "framework/ScopedHandle.h"
#include "inspect/SignatureCheck.h"

namespace {

// The fixtures are made at build time; the test prefix sees the Unix root as Z:.
std::wstring SigningFixture(const wchar_t* name) {
    // The macro's literal joins the wide literals at compile time. For a build dir "/b/sig", the
    // name signed.exe gives L"Z:/b/sig/signed.exe", which the loop below turns into
    // Z:\b\sig\signed.exe.
    std::wstring path = L"Z:" SIGNING_UNIX_DIR L"/";
    path += name;
    for (wchar_t& unit : path)
        if (unit == L'/')
            unit = L'\\';
    return path;
}

// One fixture row: the file name under the signing dir, the result VerifyEmbeddedSignature must
// return, and the sentence expected for that result.
struct SignatureCase {
    const wchar_t* file;
    LONG result;
    const wchar_t* verdict;
};

class SignatureOfFile : public testing::TestWithParam<SignatureCase> {};

TEST_P(SignatureOfFile, GivesTheProviderResultAndItsSentence) {
    const SignatureCase& expected = GetParam();
    LONG result = VerifyEmbeddedSignature(SigningFixture(expected.file).c_str());
    // Printing the result in hex makes trust error codes readable when they differ.
    EXPECT_EQ(result, expected.result) << std::hex << result;
    EXPECT_STREQ(SignatureVerdict(result), expected.verdict);
}

// The missing file gives ERROR_FILE_NOT_FOUND, which has no sentence of its own and falls to the
// generic "Unable to verify" text.
INSTANTIATE_TEST_SUITE_P(Fixtures, SignatureOfFile,
                         testing::Values(SignatureCase{L"signed.exe", ERROR_SUCCESS,
                                                       L"The signature of this service is OK"},
                                         SignatureCase{L"unsigned.exe", TRUST_E_NOSIGNATURE,
                                                       L"No signature found on this service"},
                                         SignatureCase{L"altered.exe", TRUST_E_BAD_DIGEST,
                                                       L"The signature of this service is invalid"},
                                         SignatureCase{
                                             L"no-such-file.exe", ERROR_FILE_NOT_FOUND,
                                             L"Unable to verify signature of this service"}));

// Only TRUST_E_PROVIDER_UNKNOWN gets a sentence here besides the fixture results; chain errors and
// even the plain value 1 fall back to "Unable to verify".
TEST(SignatureVerdict, NamesOnlyTheFourKnownResultsAndCallsEveryOtherUnverifiable) {
    struct {
        LONG result;
        const wchar_t* verdict;
    } const cases[] = {
        {TRUST_E_PROVIDER_UNKNOWN, L"The signature of this service is unknown"},
        {CERT_E_UNTRUSTEDROOT, L"Unable to verify signature of this service"},
        {CERT_E_EXPIRED, L"Unable to verify signature of this service"},
        {TRUST_E_SUBJECT_FORM_UNKNOWN, L"Unable to verify signature of this service"},
        {1, L"Unable to verify signature of this service"},
    };
    for (const auto& entry : cases)
        EXPECT_STREQ(SignatureVerdict(entry.result), entry.verdict) << std::hex << entry.result;
}

TEST(VerifyEmbeddedSignature, ReleasesTheProviderStateAndWithItTheFile) {
    // The verify action keeps the file open in the provider's state until
    // that state is closed; a held file could not be replaced or deleted.
    std::wstring signedFile = SigningFixture(L"signed.exe");
    ASSERT_EQ(VerifyEmbeddedSignature(signedFile.c_str()), ERROR_SUCCESS);
    // Share mode 0 asks for exclusive access, so the open succeeds only if no other handle to the
    // file is still open. The earlier ASSERT makes sure a verification really ran first.
    FileHandle file(CreateFileW(signedFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(file) << "the file is still held open: " << GetLastError();
}

} // namespace
