// What the build puts into and beside the staged program: the icon in every
// size, the manifest's requests, the about-box string and a compiled help file.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/ScopedHandle.h"
#include "tests/support/UiDriver.h"

namespace {

#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroupHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_program.Reset(LoadLibraryExW(StagedProgramPath().c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        ASSERT_TRUE(m_program);
    }

    // The resource's bytes, empty when it is missing.
    std::string Resource(const wchar_t* type, const wchar_t* name) const {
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
    ASSERT_EQ(group.size(), sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry));
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);
    std::set<int> sizes;
    for (WORD index = 0; index < header->count; ++index) {
        // A width of 0 stands for 256.
        sizes.insert(entries[index].width ? entries[index].width : 256);
        EXPECT_EQ(entries[index].bitCount, 32);
        EXPECT_EQ(entries[index].width, entries[index].height);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));
}

TEST_F(ResourceTest, ManifestAsksForAdministratorRightsAndCommonControls6) {
    const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
    const auto controls = manifest.find("name=\"Microsoft.Windows.Common-Controls\"");
    ASSERT_NE(controls, std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\"", controls), std::string::npos);
}

TEST_F(ResourceTest, AboutItemTextIsString101) {
    wchar_t text[64] = {};
    ASSERT_GT(LoadStringW(m_program.Get(), 101, text, 64), 0);
    EXPECT_STREQ(text, L"&About Talvo Service Manager...");
}

TEST(StagedFilesTest, HelpFileIsACompiledHelpFileBesideTheProgram) {
    const std::wstring path = WindowsPathOfUnixPath(UI_TEST_DIST_DIR "/help/Service_Manager.chm");
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr));
    ASSERT_TRUE(file);
    char signature[4] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file.Get(), signature, 4, &read, nullptr));
    EXPECT_EQ(std::string(signature, read), "ITSF");
    EXPECT_NE(GetFileAttributesW(WindowsPathOfUnixPath(UI_TEST_DIST_DIR "/home.html").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

} // namespace
