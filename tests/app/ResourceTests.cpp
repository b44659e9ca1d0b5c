// What the build puts into and beside the staged program: the icon in every
// size, the manifest's requests, the about-box string and a compiled help file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "framework/ScopedHandle.h"
#include "tests/support/UiDriver.h"

namespace {

#pragma pack(push, 2)
// One entry of an RT_GROUP_ICON resource. With pack(2) the struct is 14 bytes, with id at offset
// 12. Natural alignment would pad it to 16, and entries[index] would then step past the resource's
// real entries.
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
// Six bytes with no padding. The entries start right after it, which is where header + 1 points.
struct IconGroupHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program is mapped only as data and image resources, so its resources can be read
        // without running its code or resolving its imports.
        m_program.Reset(LoadLibraryExW(StagedProgramPath().c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        ASSERT_TRUE(m_program);
    }

    // The resource's bytes, empty when it is missing.
    std::string Resource(const wchar_t* type, const wchar_t* name) const {
        // Each step runs only when the one before it succeeded. Copying SizeofResource bytes into
        // a std::string keeps any embedded zero bytes.
        HRSRC found = FindResourceW(m_program.Get(), name, type);
        HGLOBAL loaded = found ? LoadResource(m_program.Get(), found) : nullptr;
        const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        return bytes ? std::string(bytes, SizeofResource(m_program.Get(), found)) : std::string();
    }

    ModuleHandle m_program;
};

TEST_F(ResourceTest, IconGroup128HoldsFiveSizesAt32BitsPerPixel) {
    const std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(128));
    ASSERT_GE(group.size(), sizeof(IconGroupHeader));
    const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
    // The size must match exactly, so that no entry is read past the resource's end. Five entries
    // need 6 + 5 * 14 = 76 bytes.
    ASSERT_EQ(group.size(), sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry));
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);
    std::set<int> sizes;
    for (WORD index = 0; index < header->count; ++index) {
        // A width of 0 stands for 256.
        sizes.insert(entries[index].width ? entries[index].width : 256);
        EXPECT_EQ(entries[index].bitCount, 32);
        // Every icon must be square.
        EXPECT_EQ(entries[index].width, entries[index].height);
    }
    // Comparing sets ignores the entries' order and repeated sizes.
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));
}

TEST_F(ResourceTest, ManifestAsksForAdministratorRightsAndCommonControls6) {
    const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    // These checks search the raw manifest text, so they depend on the exact spelling and the
    // double quotes used in the manifest.
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
    const auto controls = manifest.find("name=\"Microsoft.Windows.Common-Controls\"");
    ASSERT_NE(controls, std::string::npos);
    // The search starts at the Common-Controls name, so a version attribute earlier in the text
    // does not count.
    EXPECT_NE(manifest.find("version=\"6.0.0.0\"", controls), std::string::npos);
}

TEST_F(ResourceTest, ManifestNamesTheProgramWithTheBuildsVersion) {
    const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    const auto identity = manifest.find("name=\"Talvo.ServiceManager\"");
    ASSERT_NE(identity, std::string::npos);
    // The substring runs from the program's name to the end of its element, so only that element's
    // version attribute is checked. If no "/>" follows, substr simply takes the rest of the text.
    const auto end = manifest.find("/>", identity);
    // EXPECTED_VERSION must be a string literal, because it is joined to the quotes at compile
    // time.
    EXPECT_NE(manifest.substr(identity, end - identity).find("version=\"" EXPECTED_VERSION "\""),
              std::string::npos);
}

TEST_F(ResourceTest, ManifestDeclaresSystemDpiAwarenessAndWindows7To11) {
    const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    // dpiAware "true" is system awareness up to Windows 10 1603, dpiAwareness
    // "system" from then on; per-monitor values would promise more than the
    // layout does, since it reads the resolution once.
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                            "WindowsSettings\">true</dpiAware>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">system</dpiAwareness>"),
              std::string::npos);
    const auto compatibility =
        manifest.find("<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">");
    // The supportedOS searches below start at this element.
    ASSERT_NE(compatibility, std::string::npos);
    const struct {
        const char* windows;
        const char* id;
    } systems[] = {{"7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
                   {"8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
                   {"8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
                   {"10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}};
    // Each identifier is searched on its own, so their order in the manifest does not matter. A
    // failure names the Windows version.
    for (const auto& system : systems)
        EXPECT_NE(
            manifest.find(std::string("<supportedOS Id=\"") + system.id + "\"/>", compatibility),
            std::string::npos)
            << "Windows " << system.windows;
}

// The platform's own reading of the program's manifest.
class ManifestContext {
public:
    // Builds an activation context from manifest resource 1 of the program file. CreateActCtxW
    // returns INVALID_HANDLE_VALUE on failure, and IsValid and the destructor test for that value.
    explicit ManifestContext(const std::wstring& program) {
        ACTCTXW request{};
        request.cbSize = sizeof(request);
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = program.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        m_context = CreateActCtxW(&request);
    }
    ~ManifestContext() {
        if (m_context != INVALID_HANDLE_VALUE)
            ReleaseActCtx(m_context);
    }
    // Copying is deleted so that each context is released exactly once.
    ManifestContext(const ManifestContext&) = delete;
    ManifestContext& operator=(const ManifestContext&) = delete;

    bool IsValid() const { return m_context != INVALID_HANDLE_VALUE; }

    // The value of a windowsSettings element; empty when the system reads none.
    std::wstring Setting(const wchar_t* settingsNamespace, const wchar_t* name) const {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        // Any failed query, such as a setting the context lacks, gives an empty string. The buffer
        // holds 64 characters.
        if (!QueryActCtxSettingsW(0, m_context, settingsNamespace, name, value, 64, &written))
            return {};
        return value;
    }

    // The compatibility section as the system hands it out: a count, then the
    // elements, each of which starts with a supportedOS identifier.
    std::string Compatibility() const {
        // The first call passes no buffer and only learns the size needed. Its failure is expected
        // and ignored.
        SIZE_T needed = 0;
        QueryActCtxW(0, m_context, nullptr, CompatibilityInformationInActivationContext, nullptr, 0,
                     &needed);
        std::string information(needed, '\0');
        // Fewer bytes than a DWORD could not even hold the count, so the result is then empty.
        if (needed < sizeof(DWORD) ||
            !QueryActCtxW(0, m_context, nullptr, CompatibilityInformationInActivationContext,
                          information.data(), needed, &needed))
            return {};
        return information;
    }

private:
    HANDLE m_context = INVALID_HANDLE_VALUE;
};

TEST(ManifestContextTest, SystemReadsSystemDpiAwarenessAndTheFourSupportedSystems) {
    const ManifestContext context(StagedProgramPath());
    // GetLastError shows why the context could not be created.
    ASSERT_TRUE(context.IsValid()) << GetLastError();
    EXPECT_EQ(
        context.Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
        L"true");
    EXPECT_EQ(
        context.Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
        L"system");
    const std::string compatibility = context.Compatibility();
    ASSERT_GE(compatibility.size(), sizeof(DWORD));
    DWORD count = 0;
    // memcpy reads the count without assuming the string's data is aligned for a DWORD.
    std::memcpy(&count, compatibility.data(), sizeof(count));
    EXPECT_EQ(count, 4u);
    // Windows 7, 8, 8.1, and 10 and 11.
    const GUID systems[] = {
        {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}},
        {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}},
        {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}},
        {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}}};
    // Each GUID is searched for as its raw in-memory bytes anywhere in the section. This checks
    // presence only, not the GUID's position within an element.
    for (const GUID& system : systems)
        EXPECT_NE(
            compatibility.find(std::string(reinterpret_cast<const char*>(&system), sizeof(system))),
            std::string::npos)
            << std::hex << system.Data1;
}

TEST_F(ResourceTest, AboutItemTextIsString101) {
    wchar_t text[64] = {};
    // LoadStringW returns the number of characters copied, and 0 when string 101 is missing.
    ASSERT_GT(LoadStringW(m_program.Get(), 101, text, 64), 0);
    EXPECT_STREQ(text, L"&About Talvo Service Manager...");
}

TEST(StagedFilesTest, HelpFileIsACompiledHelpFileBesideTheProgram) {
    // The build's output folder is given as a Unix-style path and converted before use.
    const std::wstring path = WindowsPathOfUnixPath(UI_TEST_DIST_DIR "/help/Service_Manager.chm");
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr));
    ASSERT_TRUE(file);
    char signature[4] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file.Get(), signature, 4, &read, nullptr));
    // Using the count actually read means a file shorter than 4 bytes fails the comparison instead
    // of matching on zeros.
    EXPECT_EQ(std::string(signature, read), "ITSF");
    // A home.html must also exist beside the program.
    EXPECT_NE(GetFileAttributesW(WindowsPathOfUnixPath(UI_TEST_DIST_DIR "/home.html").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

} // namespace
