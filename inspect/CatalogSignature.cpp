/*
 * Checks a file's signature through the system catalogs. VerifyThroughCatalog opens the file and
 * makes up to two passes, SHA-256 first and then SHA-1. Each pass gets its own CatalogAdmin, which
 * uses the newer wintrust functions when both can be found and the older ones otherwise. The pass
 * hashes the file through that context and uses CatalogHolding to find the first catalog that
 * holds the hash. The first pass that finds a catalog hands the catalog path, hash and file to
 * VerifyMember for a WinVerifyTrust catalog check. The file's position is put back at the start
 * before each read, because hashing moves it.
 */
#include "inspect/CatalogSignature.h"

#include <wincrypt.h>
#include <mscat.h>
#include <softpub.h>
#include <wintrust.h>

#include <cstddef>
#include <string>
#include <vector>

#include "framework/ScopedHandle.h"

namespace {

// The catalog administration functions of Windows 8 and later (SHA-256
// catalogs). The import library does not have them and older systems, and
// Wine, lack them, so they are looked up when needed.
using AcquireContext2Function = BOOL(WINAPI*)(HCATADMIN*, const GUID*, const wchar_t*,
                                              const void* strongSignPolicy, DWORD);
using CalcHashFromFileHandle2Function = BOOL(WINAPI*)(HCATADMIN, HANDLE, DWORD*, BYTE*, DWORD);

// WINTRUST_CATALOG_INFO as Windows 8 extended it: the administration context
// that computed the hash follows, so that the provider hashes the same way.
struct CatalogTrustInfo {
    DWORD cbStruct;
    DWORD dwCatalogVersion;
    const wchar_t* pcwszCatalogFilePath;
    const wchar_t* pcwszMemberTag;
    const wchar_t* pcwszMemberFilePath;
    HANDLE hMemberFile;
    BYTE* pbCalculatedFileHash;
    DWORD cbCalculatedFileHash;
    PCCTL_CONTEXT pcCatalogContext;
    HCATADMIN hCatAdmin;
};

// GetModuleHandleW only finds wintrust.dll when it is already loaded, which the direct wintrust
// imports of this file make sure of; it loads nothing itself. Null when the module or the named
// export is missing.
template <typename Function> Function WintrustFunction(const char* name) {
    const HMODULE wintrust = GetModuleHandleW(L"wintrust.dll");
    return wintrust
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(wintrust, name)))
               : nullptr;
}

// One administration context with the hash algorithm it computes.
class CatalogAdmin {
public:
    // "SHA256" through the newer functions, or SHA-1 (nullptr) through
    // whichever exist.
    explicit CatalogAdmin(const wchar_t* hashAlgorithm) {
        GUID driverAction = DRIVER_ACTION_VERIFY;
        m_acquire2 = WintrustFunction<AcquireContext2Function>("CryptCATAdminAcquireContext2");
        m_calcHash2 = WintrustFunction<CalcHashFromFileHandle2Function>(
            "CryptCATAdminCalcHashFromFileHandle2");
        // Both newer functions must exist: a context from the newer acquire function is only used
        // with the newer hash function, so with either one missing the code takes the older pair.
        const bool newer = m_acquire2 && m_calcHash2;
        // When only the older functions exist and "SHA256" is asked for, neither branch runs,
        // m_admin stays null, and the caller skips that pass.
        if (newer)
            m_acquire2(&m_admin, &driverAction, hashAlgorithm, nullptr, 0);
        else if (!hashAlgorithm)
            CryptCATAdminAcquireContext(&m_admin, &driverAction, 0);
        // CalcHash reads this flag to pick the hash function that matches how the context was
        // acquired.
        m_newer = newer;
    }
    ~CatalogAdmin() {
        if (m_admin)
            CryptCATAdminReleaseContext(m_admin, 0);
    }
    CatalogAdmin(const CatalogAdmin&) = delete;
    CatalogAdmin& operator=(const CatalogAdmin&) = delete;

    HCATADMIN Get() const { return m_admin; }
    bool Newer() const { return m_newer; }
    explicit operator bool() const { return m_admin != nullptr; }

    // Two calls: the first passes a null buffer to learn the hash size, and a size of 0 means
    // hashing failed, which gives an empty vector.
    std::vector<BYTE> FileHash(HANDLE file) const {
        DWORD size = 0;
        CalcHash(file, &size, nullptr);
        if (size == 0)
            return {};
        std::vector<BYTE> hash(size);
        // The second call reads from the start of the file, whatever position the sizing call
        // left.
        SetFilePointer(file, 0, nullptr, FILE_BEGIN);
        if (!CalcHash(file, &size, hash.data()))
            return {};
        // Keeps only the byte count the second call reports.
        hash.resize(size);
        return hash;
    }

private:
    // The older function takes no context and always hashes with SHA-1.
    BOOL CalcHash(HANDLE file, DWORD* size, BYTE* hash) const {
        return m_newer ? m_calcHash2(m_admin, file, size, hash, 0)
                       : CryptCATAdminCalcHashFromFileHandle(file, size, hash, 0);
    }

    AcquireContext2Function m_acquire2 = nullptr;
    CalcHashFromFileHandle2Function m_calcHash2 = nullptr;
    bool m_newer = false;
    // Stays null when acquisition failed or was skipped; operator bool and the destructor test for
    // that.
    HCATADMIN m_admin = nullptr;
};

// The catalog that holds the hash, released with the object.
class CatalogHolding {
public:
    // Takes only the first catalog the enumeration returns. The context is kept as a raw handle
    // for the release call, so the CatalogAdmin must outlive this object.
    CatalogHolding(const CatalogAdmin& admin, std::vector<BYTE>& hash)
        : m_admin(admin.Get()),
          m_catalog(CryptCATAdminEnumCatalogFromHash(m_admin, hash.data(),
                                                     static_cast<DWORD>(hash.size()), 0, nullptr)) {
    }
    ~CatalogHolding() {
        if (m_catalog)
            CryptCATAdminReleaseCatalogContext(m_admin, m_catalog, 0);
    }
    CatalogHolding(const CatalogHolding&) = delete;
    CatalogHolding& operator=(const CatalogHolding&) = delete;

    // Empty when no catalog holds the hash or its path cannot be read; the caller takes empty to
    // mean not found.
    std::wstring Path() const {
        CATALOG_INFO info{};
        info.cbStruct = sizeof(info);
        if (!m_catalog || !CryptCATCatalogInfoFromContext(m_catalog, &info, 0))
            return {};
        return info.wszCatalogFile;
    }

private:
    HCATADMIN m_admin;
    HCATINFO m_catalog;
};

// Catalogs name their members by the hash in upper-case hexadecimal digits.
std::wstring MemberTag(const std::vector<BYTE>& hash) {
    // Two digits per byte, high nibble first: 0x3A gives "3A". A 32-byte SHA-256 hash gives a
    // 64-character tag.
    static constexpr wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring tag;
    for (const BYTE byte : hash) {
        tag += digits[byte >> 4];
        tag += digits[byte & 0xF];
    }
    return tag;
}

LONG VerifyMember(const CatalogAdmin& admin, const std::wstring& catalogPath,
                  const wchar_t* filePath, HANDLE file, std::vector<BYTE>& hash) {
    const std::wstring tag = MemberTag(hash);
    // Zero-initialised, so dwCatalogVersion and pcCatalogContext stay 0 and null.
    CatalogTrustInfo catalog{};
    // Older providers take the structure without the context.
    catalog.cbStruct = admin.Newer() ? sizeof(catalog) : offsetof(CatalogTrustInfo, hCatAdmin);
    catalog.pcwszCatalogFilePath = catalogPath.c_str();
    catalog.pcwszMemberTag = tag.c_str();
    catalog.pcwszMemberFilePath = filePath;
    catalog.hMemberFile = file;
    catalog.pbCalculatedFileHash = hash.data();
    catalog.cbCalculatedFileHash = static_cast<DWORD>(hash.size());
    // Always filled in, but with the shorter cbStruct an older provider does not read it.
    catalog.hCatAdmin = admin.Get();

    WINTRUST_DATA trust{};
    trust.cbStruct = sizeof(trust);
    trust.dwUIChoice = WTD_UI_NONE;
    trust.fdwRevocationChecks = WTD_REVOKE_NONE;
    trust.dwUnionChoice = WTD_CHOICE_CATALOG;
    // The cast is sound because CatalogTrustInfo starts with the same fields as
    // WINTRUST_CATALOG_INFO.
    trust.pCatalog = reinterpret_cast<WINTRUST_CATALOG_INFO*>(&catalog);
    trust.dwStateAction = WTD_STATEACTION_VERIFY;

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const HWND noUser = static_cast<HWND>(INVALID_HANDLE_VALUE);
    const LONG result = WinVerifyTrust(noUser, &action, &trust);
    // The close request releases the state the verify request left with the provider. The answer
    // is the verify call's result; the close call's result is ignored.
    trust.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(noUser, &action, &trust);
    return result;
}

} // namespace

std::optional<LONG> VerifyThroughCatalog(const wchar_t* filePath) {
    // Opened read-only and shared for reading and deletion.
    FileHandle file(CreateFileW(filePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr));
    // When the file cannot be opened there is no catalog result, and VerifyServiceSignature keeps
    // the embedded answer.
    if (!file)
        return std::nullopt;
    // Newer systems sign their catalogs with SHA-256 hashes, older ones with
    // SHA-1; a file is looked for under both.
    for (const wchar_t* algorithm : {L"SHA256", static_cast<const wchar_t*>(nullptr)}) {
        // Declared before the CatalogHolding, so the holding is destroyed first and releases its
        // catalog while the context is still valid.
        const CatalogAdmin admin(algorithm);
        if (!admin)
            continue;
        std::vector<BYTE> hash = admin.FileHash(file.Get());
        if (hash.empty())
            continue;
        const CatalogHolding catalog(admin, hash);
        const std::wstring catalogPath = catalog.Path();
        if (catalogPath.empty())
            continue;
        // Hashing moved the file position, so it goes back to the start before the provider reads
        // the file.
        SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN);
        // The first pass that finds a catalog decides. Once SHA-256 finds one, SHA-1 is not tried,
        // even when verification fails.
        return VerifyMember(admin, catalogPath, filePath, file.Get(), hash);
    }
    return std::nullopt;
}
