// Programs that carry no signature of their own but are listed in a signed
// catalog of the system: the catalog made at build time is added to the
// prefix's catalogs first.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>
#include <mscat.h>
#include <softpub.h>

#include <string>

#include "inspect/CatalogSignature.h"
#include "inspect/SignatureCheck.h"
#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"

namespace {

// Milliseconds to wait for the verdict's message box.
constexpr DWORD VerdictLimit = 20000;

// The build gives the fixtures' directory as a Unix path; WindowsPathOfUnixPath turns it into one
// the test process can open.
std::wstring SigningFixture(const wchar_t* name) {
    return WindowsPathOfUnixPath(SIGNING_UNIX_DIR "/") + name;
}

// Opens a catalog admin context for DRIVER_ACTION_VERIFY, adds the fixture catalog under the base
// name talvo-test.cat, and releases both handles; it succeeds only if the catalog was added.
bool AddTestCatalog() {
    HCATADMIN admin = nullptr;
    GUID driverAction = DRIVER_ACTION_VERIFY;
    if (!CryptCATAdminAcquireContext(&admin, &driverAction, 0))
        return false;
    std::wstring catalog = SigningFixture(L"talvo-test.cat");
    // A writable array, because CryptCATAdminAddCatalog takes the base name through a non-const
    // pointer.
    wchar_t name[] = L"talvo-test.cat";
    HCATINFO added = CryptCATAdminAddCatalog(admin, catalog.data(), name, 0);
    if (added)
        CryptCATAdminReleaseCatalogContext(admin, added, 0);
    CryptCATAdminReleaseContext(admin, 0);
    return added != nullptr;
}

// A copy of the catalogued program with one byte changed: no catalog holds
// its hash any more.
std::wstring AlteredCopyOfCatalogued() {
    // FALSE lets the copy replace one left by an earlier run.
    const std::wstring copy = L"C:\\talvo-catalogued-altered.exe";
    if (!CopyFileW(SigningFixture(L"catalogued.exe").c_str(), copy.c_str(), FALSE))
        return {};
    HANDLE file = CreateFileW(copy.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    // Reads the byte, inverts every bit so the new value always differs from the old one, and
    // seeks back, because the read moved the file pointer one byte forward.
    SetFilePointer(file, 0x200, nullptr, FILE_BEGIN);
    BYTE byte = 0;
    DWORD done = 0;
    ReadFile(file, &byte, 1, &done, nullptr);
    byte ^= 0xFF;
    SetFilePointer(file, 0x200, nullptr, FILE_BEGIN);
    const BOOL written = WriteFile(file, &byte, 1, &done, nullptr);
    CloseHandle(file);
    // An empty result makes the test stop at its ASSERT_FALSE.
    return written ? copy : std::wstring();
}

class CatalogSignature : public MainWindowSession {
protected:
    // Runs once before the suite's tests, so every test sees the catalog already added.
    static void SetUpTestSuite() { ASSERT_TRUE(AddTestCatalog()); }
};

TEST_F(CatalogSignature, TheCatalogThatHoldsTheFileVouchesForIt) {
    const std::wstring catalogued = SigningFixture(L"catalogued.exe");
    // The file itself carries nothing.
    EXPECT_EQ(static_cast<HRESULT>(VerifyEmbeddedSignature(catalogued.c_str())),
              TRUST_E_NOSIGNATURE);
    // std::optional holding 0 means a catalog holds the file's hash and the check passed.
    EXPECT_EQ(VerifyThroughCatalog(catalogued.c_str()), std::optional<LONG>(0));
    EXPECT_EQ(VerifyServiceSignature(catalogued.c_str()), 0);
}

TEST_F(CatalogSignature, AFileNoCatalogHoldsStillHasNoSignature) {
    const std::wstring altered = AlteredCopyOfCatalogued();
    ASSERT_FALSE(altered.empty());
    const std::wstring unsignedProgram = SigningFixture(L"unsigned.exe");
    for (const std::wstring& file : {altered, unsignedProgram}) {
        SCOPED_TRACE(std::string(file.begin(), file.end()));
        // nullopt means no catalog holds the file at all, so VerifyServiceSignature reports no
        // signature rather than a catalog verdict.
        EXPECT_EQ(VerifyThroughCatalog(file.c_str()), std::nullopt);
        EXPECT_EQ(static_cast<HRESULT>(VerifyServiceSignature(file.c_str())), TRUST_E_NOSIGNATURE);
    }
    // An embedded signature is answered as before, without a catalog.
    EXPECT_EQ(VerifyServiceSignature(SigningFixture(L"signed.exe").c_str()), 0);
    // This file's embedded signature no longer matches its contents, so the verdict is a bad
    // digest and not a missing signature.
    EXPECT_EQ(static_cast<HRESULT>(VerifyServiceSignature(SigningFixture(L"altered.exe").c_str())),
              TRUST_E_BAD_DIGEST);
}

TEST_F(CatalogSignature, TheCommandSaysACataloguedProgramIsSigned) {
    // Only these two services are left installed, so RowOf finds exactly these names in the list.
    ASSERT_TRUE(KeepOnlyServices({
        {L"TalvoCatalogued", L"Talvo Catalogued", SigningFixture(L"catalogued.exe")},
        {L"TalvoUnsigned", L"Talvo Unsigned", SigningFixture(L"unsigned.exe")},
    }));
    ASSERT_TRUE(Open());
    const struct {
        const wchar_t* service;
        const wchar_t* verdict;
    } cases[] = {
        {L"Talvo Catalogued", L"The signature of this service is OK"},
        {L"Talvo Unsigned", L"No signature found on this service"},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(std::string(check.service, check.service + wcslen(check.service)));
        const int row = RowOf(check.service);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(list->SelectRow(row));
        ClickButton(main, IDC_VERIFY_SIGNATURE);
        // The verdict box is answered with IDOK, and its text must match the case's expected
        // verdict.
        EXPECT_EQ(AnswerNextMessage(IDOK, VerdictLimit), check.verdict);
    }
}

} // namespace
