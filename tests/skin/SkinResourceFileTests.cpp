/*
 * Tests the reader that opens a skin, either as a module mapped as data or as a folder, picks an
 * INI scheme by name and returns its text one line at a time. The fixture writes numbered copies
 * of the test module into a temporary folder, each with its BLUE_INI resource replaced by given
 * text. A test calls Open, reads through ReadAllLines, and may call Close or Open again on the
 * same reader, so each Open has to drop whatever the previous one held. Other cases cover
 * corrupted resource entries, a module handle set by the caller, a module whose entry point must
 * not run, relative paths, and images read from folder skins.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/ScopedHandle.h"
#include "skin/SkinImage.h"
#include "skin/SkinManagerResourceFile.h"
#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinTestFiles.h"

namespace {

class SkinResourceFile : public ::testing::Test {
protected:
    // A copy of the test skin module whose scheme "Blue" holds the text.
    std::wstring ModuleWithText(const std::wstring& text) {
        // Each call raises m_count, giving skin1, skin2 and so on, so a loop that calls this once
        // per case writes a new file each time instead of rewriting one the reader may still hold
        // open.
        std::wstring path = m_folder.File(L"skin" + std::to_wstring(++m_count) + L".cjstyles");
        // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros can only be used in
        // functions that return void.
        EXPECT_TRUE(WriteSkinModule(TextSkinModulePath(), path, {{L"BLUE_INI", text}}));
        return path;
    }

    TemporaryFolder m_folder;
    // One reader serves a whole test; several tests open it again and again without closing it in
    // between.
    CXTPSkinManagerResourceFile m_file;
    int m_count = 0;
};

// With no module handle set, an empty path fails whether or not a scheme is named, and a reader
// left unopened returns no line.
TEST_F(SkinResourceFile, AnEmptySkinPathFails) {
    EXPECT_FALSE(m_file.Open(L"", L"Blue.ini"));
    EXPECT_FALSE(m_file.Open(L"", L""));
    std::wstring line;
    EXPECT_FALSE(m_file.ReadString(line));
}

// An empty scheme name asks the module for its default scheme; the expected name "Blue_ini" keeps
// mixed case, unlike the "BLUE_INI" used to write resources.
TEST_F(SkinResourceFile, TheDefaultSchemeComesFromTheFileMarker) {
    ASSERT_TRUE(m_file.Open(TextSkinModulePath(), L""));
    EXPECT_EQ(m_file.GetIniFileName(), L"Blue_ini");
    EXPECT_EQ(m_file.GetSkinPath(), TextSkinModulePath());
    std::vector<std::wstring> expected = {L"[Globals]", L"TextColor = 1 2 3", L"",
                                          L"[Button.PushButton]", L"ImageCount = 5"};
    // Five entries including the empty one: a blank line comes back as an empty string and is not
    // skipped.
    EXPECT_EQ(ReadAllLines(m_file), expected);
}

TEST_F(SkinResourceFile, IniNamesBecomeResourceNamesInAnyCase) {
    // The dotted name, a different case and the resource spelling itself all reach the same
    // five-line resource.
    for (const wchar_t* name : {L"Blue.ini", L"blue.INI", L"BLUE_INI"}) {
        ASSERT_TRUE(m_file.Open(TextSkinModulePath(), name)) << name;
        EXPECT_EQ(ReadAllLines(m_file).size(), 5u) << name;
    }
    // An unknown scheme and a module file that does not exist both make Open fail.
    EXPECT_FALSE(m_file.Open(TextSkinModulePath(), L"Green.ini"));
    EXPECT_FALSE(m_file.Open(m_folder.File(L"missing.cjstyles"), L"Blue.ini"));
}

TEST_F(SkinResourceFile, NoMarkerMeansNoDefaultScheme) {
    std::wstring path = m_folder.File(L"nomarker.cjstyles");
    // The module gets a THEMES_INI resource with no default marker, so an empty scheme name has
    // nothing to fall back on, while naming the scheme still works.
    ASSERT_TRUE(WriteSkinModule(TextSkinModulePath(), path,
                                {{L"THEMES_INI", L"[Documentation]\r\n[Fil.Blue]\r\n"}}));
    EXPECT_FALSE(m_file.Open(path, L""));
    EXPECT_TRUE(m_file.Open(path, L"Blue.ini"));
}

struct LineCase {
    std::wstring text;
    std::vector<std::wstring> lines;
};

TEST_F(SkinResourceFile, LinesEndAtCarriageReturns) {
    // A leading U+FEFF is dropped; "\r" alone ends a line and "\r\n" counts as one ending, so
    // "three\r\r\n" gives "three" and then an empty line; "\n" alone ends nothing, so
    // "unix\nlines\n" is one line; a lone U+FEFF gives no lines.
    const LineCase cases[] = {
        {L"\xFEFF[Globals]\r\nA = 1\r\n", {L"[Globals]", L"A = 1"}},
        {L"one\rtwo\r\nthree\r\r\nfour\r\n", {L"one", L"two", L"three", L"", L"four"}},
        // The last line is kept even without its carriage return.
        {L"[Globals]\r\nImageCount = 3", {L"[Globals]", L"ImageCount = 3"}},
        {L"single", {L"single"}},
        {L"unix\nlines\n", {L"unix\nlines\n"}},
        {L"\xFEFF", {}},
    };
    for (const LineCase& test : cases) {
        ASSERT_TRUE(m_file.Open(ModuleWithText(test.text), L"Blue.ini"));
        EXPECT_EQ(ReadAllLines(m_file), test.lines);
    }
}

// Finds the resource data entry (offset, size, code page 0, reserved 0) of a
// resource of that many bytes in a module file.
std::size_t DataEntryOffset(const std::vector<std::uint8_t>& bytes, std::uint32_t size) {
    // A data entry is four 32-bit fields; this matches the last three (size, 0, 0), so the entry
    // starts 4 bytes earlier, at its offset field. Steps of 4 keep every read on a field boundary,
    // and the caller takes 0 to mean that no entry was found.
    for (std::size_t at = 4; at + 12 <= bytes.size(); at += 4) {
        std::uint32_t fields[3];
        // memcpy reads the fields without depending on the alignment of the byte buffer.
        std::memcpy(fields, &bytes[at], sizeof(fields));
        if (fields[0] == size && fields[1] == 0 && fields[2] == 0)
            return at - 4;
    }
    return 0;
}

TEST_F(SkinResourceFile, TextBeyondTheMappedModuleIsRefused) {
    // 777 wide characters make a resource of 777 * sizeof(wchar_t) bytes, 1554 on Windows, and
    // that is the size DataEntryOffset looks for.
    const std::wstring text(777, L'A');
    const std::wstring intact = ModuleWithText(text);
    std::vector<std::uint8_t> bytes = ReadFileBytes(intact);
    const std::size_t entry = DataEntryOffset(bytes, 777 * sizeof(wchar_t));
    ASSERT_NE(entry, 0u);
    // The untouched copy opens, so each later failure comes only from the edited fields; Close
    // runs before the copies are written.
    ASSERT_TRUE(m_file.Open(intact, L"Blue.ini"));
    m_file.Close();

    const std::uint32_t claimedSizes[] = {0x7FFFFFF0u, 0x00100000u};
    for (std::uint32_t claimed : claimedSizes) {
        // entry + 4 is the size field; the offset is left as it was, so only the claimed length
        // reaches past the module.
        std::memcpy(&bytes[entry + 4], &claimed, sizeof(claimed));
        const std::wstring corrupt = m_folder.File(L"oversized" + std::to_wstring(claimed));
        ASSERT_TRUE(WriteFileBytes(corrupt, bytes));
        EXPECT_FALSE(m_file.Open(corrupt, L"Blue.ini")) << claimed;
    }
    // The true size goes back in and the offset is moved far out, so the start of the data itself
    // lies outside the mapping.
    const std::uint32_t farOffset = 0x7FFF0000u, size = 777 * sizeof(wchar_t);
    std::memcpy(&bytes[entry], &farOffset, sizeof(farOffset));
    std::memcpy(&bytes[entry + 4], &size, sizeof(size));
    const std::wstring corrupt = m_folder.File(L"faraway.cjstyles");
    ASSERT_TRUE(WriteFileBytes(corrupt, bytes));
    EXPECT_FALSE(m_file.Open(corrupt, L"Blue.ini"));
}

TEST_F(SkinResourceFile, APresetModuleIsUsedAndNeverFreed) {
    ModuleHandle module(
        LoadLibraryExW(TextSkinModulePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);
    m_file.SetModuleHandle(module.Get());
    // With a handle set, an empty path is accepted, but an empty scheme name still fails here,
    // while the same module opened by path found its default in
    // TheDefaultSchemeComesFromTheFileMarker.
    EXPECT_FALSE(m_file.Open(L"", L""));
    ASSERT_TRUE(m_file.Open(L"", L"Blue.ini"));
    EXPECT_EQ(m_file.GetSkinModule(), module.Get());
    EXPECT_EQ(ReadAllLines(m_file).size(), 5u);
    m_file.Close();
    // Close clears the reader's module, but the handle still belongs to ModuleHandle, which frees
    // it when the test ends.
    EXPECT_EQ(m_file.GetSkinModule(), nullptr);
    // Still mapped: its resources can be found after the skin was closed.
    EXPECT_NE(FindResourceW(module.Get(), L"BLUE_INI", L"TEXTFILE"), nullptr);
}

TEST_F(SkinResourceFile, TheModulesEntryPointNeverRuns) {
    const std::wstring path = TestProgramFolder() + L"code_skin.cjstyles";
    // The variable is cleared first, so a value left by an earlier run cannot decide the check
    // below.
    SetEnvironmentVariableW(L"TALVO_SKIN_MODULE_RAN", nullptr);
    ASSERT_TRUE(m_file.Open(path, L"Blue.ini"));
    EXPECT_EQ(ReadAllLines(m_file), (std::vector<std::wstring>{L"[Globals]", L"ImageCount = 2"}));
    m_file.Close();
    // GetEnvironmentVariableW with no buffer returns 0 only when the variable is not set, so the
    // entry point did not run during Open, ReadAllLines or Close.
    EXPECT_EQ(GetEnvironmentVariableW(L"TALVO_SKIN_MODULE_RAN", nullptr, 0), 0u);

    // Loaded as a library, the same module does leave its mark.
    ModuleHandle library(LoadLibraryW(path.c_str()));
    ASSERT_TRUE(library);
    // A nonzero result is the size the variable's value would need, so here the entry point has
    // set it.
    EXPECT_GT(GetEnvironmentVariableW(L"TALVO_SKIN_MODULE_RAN", nullptr, 0), 0u);
}

TEST_F(SkinResourceFile, RelativeSkinPathsAreTakenFromTheProgramsFolder) {
    const std::wstring name = L"current_folder_only.cjstyles";
    ASSERT_TRUE(CopyFileW(TextSkinModulePath().c_str(), m_folder.File(name).c_str(), FALSE));
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(m_folder.Path().c_str()));
    const bool openedFromCurrentFolder = m_file.Open(name, L"Blue.ini");
    // The old current directory comes back at once, before any check can end the test, so later
    // tests do not run inside the temporary folder.
    SetCurrentDirectoryW(previous);

    // The copy sits in the current directory, yet the bare name does not open, so the current
    // directory is not searched; the full path, or the name of the module in the program's folder,
    // does open.
    EXPECT_FALSE(openedFromCurrentFolder);
    EXPECT_TRUE(m_file.Open(m_folder.File(name), L"Blue.ini"));
    EXPECT_TRUE(m_file.Open(L"text_skin.cjstyles", L"Blue.ini"));
}

TEST_F(SkinResourceFile, AFolderSkinReadsItsIniFileAndImageFiles) {
    ASSERT_TRUE(CreateDirectoryW(m_folder.File(L"BLUE").c_str(), nullptr));
    ASSERT_TRUE(WriteFileText(m_folder.File(L"Blue.ini"),
                              "[Button.PushButton]\r\nImageFile = Blue\\Button.bmp\nLast = 1"));
    ASSERT_TRUE(
        WriteFileBytes(m_folder.File(L"BLUE\\BUTTON.BMP"), SolidBitmapFile(6, 4, RGB(10, 20, 30))));
    SkinFixture skin;
    CXTPSkinManagerResourceFile& file = skin.ResourceFile();
    ASSERT_TRUE(file.Open(m_folder.Path(), L"Blue.ini"));
    EXPECT_EQ(ReadAllLines(file),
              (std::vector<std::wstring>{L"[Button.PushButton]", L"ImageFile = Blue\\Button.bmp",
                                         L"Last = 1"}));
    std::unique_ptr<CXTPSkinImage> image = file.LoadImage(L"BLUE\\BUTTON.BMP");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 6);
    EXPECT_EQ(image->GetHeight(), 4);
    // A missing file and a name that is a folder both give no image rather than an empty one.
    EXPECT_EQ(file.LoadImage(L"BLUE\\MISSING.BMP"), nullptr);
    EXPECT_EQ(file.LoadImage(L"BLUE"), nullptr);
}

TEST_F(SkinResourceFile, ThemeClassesCacheTheImagesTheyName) {
    ASSERT_TRUE(CreateDirectoryW(m_folder.File(L"BLUE").c_str(), nullptr));
    ASSERT_TRUE(WriteFileText(m_folder.File(L"Blue.ini"),
                              "[Button.PushButton]\r\nImageFile = Blue\\Button.bmp\r\n"));
    ASSERT_TRUE(
        WriteFileBytes(m_folder.File(L"BLUE\\BUTTON.BMP"), SolidBitmapFile(8, 3, RGB(1, 2, 3))));
    SkinFixture skin;
    ASSERT_TRUE(skin.LoadSkin(m_folder.Path(), L"Blue.ini"));
    CXTPSkinManagerClass* button = skin.FindThemeClass(L"BUTTON");
    ASSERT_NE(button, nullptr);
    // Part 1, state 0 and id 3001 name the ImageFile entry of the PushButton section, the same
    // codes the schema tests call PushButton and ImageFileId.
    std::wstring fileName = button->GetThemeString(1, 0, 3001, L"");
    CXTPSkinImage* image = button->GetImage(fileName);
    ASSERT_NE(image, nullptr);
    // A second request gets back the same pointer, so the class keeps the image it loaded the
    // first time.
    EXPECT_EQ(button->GetImage(fileName), image);
    SIZE size = button->GetImageSize(fileName);
    EXPECT_EQ(size.cx, 8);
    EXPECT_EQ(size.cy, 3);
    EXPECT_EQ(button->GetImage(L"BLUE\\NONE.BMP"), nullptr);
    // A file that cannot be loaded gives a size of 0 by 0 rather than an error.
    SIZE none = button->GetImageSize(L"BLUE\\NONE.BMP");
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, 0);
}

} // namespace
