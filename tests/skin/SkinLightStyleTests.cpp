// Wine's light visual style is a real skin that none of us wrote: every part
// of reading a skin is checked against its own text.
#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/SkinImage.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinUpperCase.h"
#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinTestFiles.h"

namespace {

using Schema = CXTPSkinManagerSchema;

// Every test in this file reads this module as data. The INI text, the images and the skin that
// SetUp loads all come from it.
const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";

// Strips spaces, tabs and line breaks from both ends. For example, "  A = 1 \r" becomes "A = 1". A
// string of only blanks becomes empty: the first erase removes all of it, and then
// find_last_not_of returns npos, so npos + 1 wraps to 0 and erase(0) leaves it empty.
std::wstring Trimmed(std::wstring text) {
    const wchar_t* space = L" \t\r\n\v\f";
    text.erase(0, text.find_first_not_of(space) == std::wstring::npos
                      ? text.size()
                      : text.find_first_not_of(space));
    text.erase(text.find_last_not_of(space) + 1);
    return text;
}

// What one stored property should look like, rendered as text, so that the
// schema's records can be compared with the C runtime's reading of the text.
std::wstring Render(const CXTPSkinManagerSchemaProperty& property) {
    // Prints the stored value in the same layout that RenderText produces from the INI text, so
    // the two strings can be compared directly. Kinds without a case of their own, such as Int,
    // Bool, Color and the enums, print GetInt as a decimal.
    switch (property.GetKind()) {
    case SkinPropertyKind::String:
        return property.GetString();
    case SkinPropertyKind::Rect: {
        RECT rect = property.GetRect();
        // Prints the rectangle in left, top, right, bottom order; RenderText reorders the text's
        // fields to match.
        return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," +
               std::to_wstring(rect.right) + L"," + std::to_wstring(rect.bottom);
    }
    case SkinPropertyKind::Position:
        return std::to_wstring(property.GetPosition().x) + L"," +
               std::to_wstring(property.GetPosition().y);
    case SkinPropertyKind::Font: {
        const LOGFONTW* font = property.GetFont();
        return std::wstring(font->lfFaceName) + L"," + std::to_wstring(font->lfHeight) + L"," +
               std::to_wstring(font->lfWeight);
    }
    default:
        return std::to_wstring(property.GetInt());
    }
}

// Reads the raw value text as the C runtime would for the property's kind and renders it in
// Render's layout. Parsing failures leave the zero defaults in place, so malformed text renders as
// zeros rather than failing.
std::wstring RenderText(const std::wstring& name, SkinPropertyKind kind, const std::wstring& text) {
    switch (kind) {
    case SkinPropertyKind::String:
        return text;
    case SkinPropertyKind::Int:
        return std::to_wstring(std::wcstol(text.c_str(), nullptr, 10));
    case SkinPropertyKind::Bool:
        // The line was uppercased before this point, so only the exact word TRUE counts as 1.
        // Anything else, including YES or 1, renders as 0.
        return text == L"TRUE" ? L"1" : L"0";
    case SkinPropertyKind::Color: {
        int red = 0, green = 0, blue = 0;
        // Each channel is masked to a byte before RGB packs it. For example, "255 128 0" gives 255
        // + 128*256 = 33023.
        swscanf(text.c_str(), L"%i %i %i", &red, &green, &blue);
        return std::to_wstring(RGB(red & 0xFF, green & 0xFF, blue & 0xFF));
    }
    case SkinPropertyKind::Rect: {
        long left = 0, right = 0, top = 0, bottom = 0;
        // The text lists its fields as left, right, top, bottom, so they are read in that order
        // and printed in Render's left, top, right, bottom order. For example, "1,2,3,4" prints as
        // "1,3,2,4".
        swscanf(text.c_str(), L"%ld,%ld,%ld,%ld", &left, &right, &top, &bottom);
        return std::to_wstring(left) + L"," + std::to_wstring(top) + L"," + std::to_wstring(right) +
               L"," + std::to_wstring(bottom);
    }
    case SkinPropertyKind::Position: {
        int x = 0, y = 0;
        swscanf(text.c_str(), L"%i,%i", &x, &y);
        return std::to_wstring(x) + L"," + std::to_wstring(y);
    }
    case SkinPropertyKind::Font: {
        wchar_t face[LF_FACESIZE] = {};
        wchar_t style[64] = {};
        long points = 0;
        // Reads the face up to the first comma (at most 31 characters), then the point size, then
        // a style word.
        swscanf(text.c_str(), L"%31l[^,], %ld, %63ls", face, &points, style);
        WindowDC screen(nullptr);
        // Converts points to a negative pixel height at the screen's vertical DPI. For example, 9
        // points at 96 DPI gives -MulDiv(9, 96, 72) = -12.
        int height = -MulDiv(points, GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
        return std::wstring(face) + L"," + std::to_wstring(height) + L"," +
               (std::wstring(style) == L"BOLD" ? L"700" : L"400");
    }
    default:
        // Every kind not handled above is an enumeration, whose text is turned into its number by
        // the schema itself.
        return std::to_wstring(Schema::EnumValueOf(name.c_str(), text.c_str()));
    }
}

// One expected property: its INI name, kept for failure messages, and its rendered value.
struct ExpectedProperty {
    std::wstring name;
    std::wstring rendered;
};

// The light style's INI text, read straight from its resource, and what the
// schema should hold after reading it.
struct LightStyleText {
    // The resource's lines before trimming, uppercasing or comment removal. Empty if the style or
    // its resource is missing.
    std::vector<std::wstring> lines;
    // Counts every section header, known or not.
    int sections = 0;
    // Headers whose name the schema does not know; all properties under them are ignored.
    std::vector<std::wstring> skippedSections;
    // Keyed like the schema, by section key plus property id. A property repeated in one section
    // keeps its last value.
    std::map<Schema::PropertyKey, ExpectedProperty> properties;
    // Every property id stored in any section; the fallback test tries each of them at every
    // address.
    std::set<int> propertyIds;
    // Image files of the stored properties, and of every line that names one.
    std::vector<std::wstring> imageFiles;
    // Every value whose name contains IMAGEFILE, even in skipped sections or under names the
    // schema does not know.
    std::vector<std::wstring> namedImageFiles;

    LightStyleText() {
        // Loaded as a data file, so only resources are read and no code from the style runs.
        ModuleHandle module(LoadLibraryExW(LightStylePath, nullptr, LOAD_LIBRARY_AS_DATAFILE));
        HRSRC resource = module ? FindResourceW(module.Get(), L"BLUE_INI", L"TEXTFILE") : nullptr;
        // Without the resource, lines stays empty, and SetUp fails each fixture test on that.
        if (!resource)
            return;
        const auto* text =
            static_cast<const wchar_t*>(LockResource(LoadResource(module.Get(), resource)));
        std::wstring all(text, SizeofResource(module.Get(), resource) / sizeof(wchar_t));
        // Drops a leading 0xFEFF character so that it cannot become part of the first line.
        if (!all.empty() && all.front() == 0xFEFF)
            all.erase(0, 1);
        // Splits at each '\r' and eats one '\n' right after it. A lone '\n' is not a line break. A
        // final "\r\n" adds no empty line, because the loop stops when start reaches the end.
        for (std::size_t start = 0; start < all.size();) {
            std::size_t end = all.find(L'\r', start);
            if (end == std::wstring::npos)
                end = all.size();
            lines.push_back(all.substr(start, end - start));
            start = end + 1;
            if (start < all.size() && all[start] == L'\n')
                ++start;
        }
        Schema::PropertyKey section = 0;
        // The current section key is carried from line to line. Each line loses everything from
        // its first ';', is trimmed and is uppercased before Read sees it.
        for (const std::wstring& line : lines)
            Read(UpperCased(Trimmed(line.substr(0, line.find(L';')))), section);
    }

    // Handles one cleaned line. A header updates section; a name=value line under a known section
    // is recorded if the schema knows the name and its kind is not IntList.
    void Read(const std::wstring& line, Schema::PropertyKey& section) {
        if (line.empty())
            return;
        if (line.front() == L'[') {
            ++sections;
            // Takes the text between the first and last characters as the section name.
            section = Schema::SectionKeyOf(line.substr(1, line.size() - 2).c_str());
            if (section == 0)
                skippedSections.push_back(line);
            return;
        }
        std::size_t equals = line.find(L'=');
        // A line without '=' or with an empty name stores nothing.
        if (equals == std::wstring::npos || equals == 0)
            return;
        std::wstring name = Trimmed(line.substr(0, equals));
        std::wstring value = Trimmed(line.substr(equals + 1));
        if (name.find(L"IMAGEFILE") != std::wstring::npos)
            namedImageFiles.push_back(value);
        SkinPropertyKind kind = SkinPropertyKind::None;
        int id = Schema::PropertyCodeOf(name.c_str(), kind);
        if (section == 0 || id == 0 || kind == SkinPropertyKind::IntList)
            return;
        // The key is the section's key plus the property id, the same sum the tests build with
        // KeyOf. Assigning replaces any earlier value under the same key.
        properties[section + id] = {name, RenderText(name, kind, value)};
        propertyIds.insert(id);
        if (name.find(L"IMAGEFILE") != std::wstring::npos)
            imageFiles.push_back(value);
    }
};

// Parses the style once per test run. Every test, and SetUp, then reads the same instance.
const LightStyleText& Expected() {
    static const LightStyleText text;
    return text;
}

// Undoes KeyOf: the key divided by 16384 holds the class in its lowest six bits, the part in the
// next six and the state above them. For example, key (2 + 3*64 + 5*4096)*16384 + 7 gives class 2,
// part 3 and state 5, and key % 16384 gives id 7.
void SplitKey(Schema::PropertyKey key, int& classCode, int& partCode, int& stateCode) {
    Schema::PropertyKey base = key / 16384;
    classCode = static_cast<int>(base % 64);
    partCode = static_cast<int>(base / 64 % 64);
    stateCode = static_cast<int>(base / 4096);
}

class LightStyle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(Expected().lines.empty()) << "the light style is missing";
        ASSERT_TRUE(m_skin.LoadSkin(LightStylePath, L"Blue.ini"));
    }

    SkinFixture m_skin;
};

TEST_F(LightStyle, EveryLineAndSectionIsRead) {
    EXPECT_EQ(Expected().lines.size(), 2448u);
    EXPECT_EQ(Expected().sections, 242);
    CXTPSkinManagerResourceFile file;
    ASSERT_TRUE(file.Open(LightStylePath, L"Blue.ini"));
    std::wstring line;
    std::size_t count = 0;
    // Reads the file through the skin's own reader and compares line by line. The count check that
    // follows catches a reader that stops early.
    while (count <= Expected().lines.size() && file.ReadString(line))
        EXPECT_EQ(line, Expected().lines[count++]);
    EXPECT_EQ(count, Expected().lines.size());
}

TEST_F(LightStyle, EveryPropertyOfAKnownSectionIsStoredAsTheTextSays) {
    const Schema& schema = *m_skin.GetSchema();
    EXPECT_EQ(schema.GetPropertyCount(), Expected().properties.size());
    std::set<Schema::PropertyKey> stored;
    // Turns each stored address back into the key form used by the parsed text, so that the two
    // sets can be compared.
    for (const Schema::PropertyAddress& address : schema.GetStoredProperties())
        stored.insert(Schema::KeyOf(address.classCode, address.partCode, address.stateCode) +
                      address.propertyId);
    EXPECT_EQ(stored.size(), Expected().properties.size());
    for (const auto& [key, expected] : Expected().properties)
        EXPECT_EQ(stored.count(key), 1u) << expected.name;
    // Each expected property must be found at its exact address and print the same way as the
    // text.
    for (const auto& [key, expected] : Expected().properties) {
        int classCode, partCode, stateCode;
        SplitKey(key, classCode, partCode, stateCode);
        const int id = static_cast<int>(key % 16384);
        const CXTPSkinManagerSchemaProperty* property =
            schema.FindProperty(classCode, partCode, stateCode, id);
        ASSERT_NE(property, nullptr) << expected.name;
        EXPECT_EQ(property->GetPropertyId(), id);
        EXPECT_EQ(Render(*property), expected.rendered)
            << expected.name << L" of " << classCode << L"." << partCode << L"(" << stateCode
            << L")";
    }
}

TEST_F(LightStyle, SectionsOfOtherApplicationsAndMenusAreSkipped) {
    std::set<std::wstring> skipped(Expected().skippedSections.begin(),
                                   Expected().skippedSections.end());
    // Headers are uppercased together with their brackets, so the names are matched in that form.
    for (const wchar_t* section :
         {L"[EXPLORER::TREEVIEW]", L"[TASKDIALOG.PRIMARYPANEL]", L"[MENU]", L"[MENU.BARITEM]"})
        EXPECT_EQ(skipped.count(section), 1u) << section;
}

TEST_F(LightStyle, LookupsFallBackAlongStatePartClassAndGlobals) {
    const auto& stored = Expected().properties;
    // Looks up an exact address in the parsed text. Returns null if the text does not set that
    // property there.
    auto render = [&](int classCode, int partCode, int stateCode, int id) -> const std::wstring* {
        auto found = stored.find(Schema::KeyOf(classCode, partCode, stateCode) + id);
        return found == stored.end() ? nullptr : &found->second.rendered;
    };
    int fallbacks = 0;
    // Checks every known property id at every address the text uses, against the lookup order: the
    // state itself when non-zero, then the part with state 0, then the class with part 0, then
    // class code 1 with part 0. FindProperty must agree on whether a value is found and on what it
    // is.
    for (const auto& [key, unused] : stored) {
        int classCode, partCode, stateCode;
        SplitKey(key, classCode, partCode, stateCode);
        for (int id : Expected().propertyIds) {
            const std::wstring* expected = nullptr;
            if (stateCode != 0)
                expected = render(classCode, partCode, stateCode, id);
            // Counts only cases where a non-zero state misses and its part supplies the value. The
            // final check needs at least one such case so that the fallback is really exercised.
            if (!expected && (expected = render(classCode, partCode, 0, id)) && stateCode != 0)
                ++fallbacks;
            if (!expected)
                expected = render(classCode, 0, 0, id);
            if (!expected)
                expected = render(1, 0, 0, id);
            const auto* property =
                m_skin.GetSchema()->FindProperty(classCode, partCode, stateCode, id);
            ASSERT_EQ(property != nullptr, expected != nullptr) << id;
            if (property) {
                EXPECT_EQ(Render(*property), *expected);
            }
        }
    }
    EXPECT_GT(fallbacks, 0);
}

TEST_F(LightStyle, EveryImageItNamesAndHoldsLoads) {
    EXPECT_EQ(Expected().namedImageFiles.size(), 499u);
    std::set<std::wstring> missing;
    for (const std::wstring& fileName : Expected().namedImageFiles) {
        std::unique_ptr<CXTPSkinImage> image = m_skin.ResourceFile().LoadImage(fileName);
        // Collects missing images rather than failing at once, so the test can name exactly which
        // two are expected to be missing.
        if (!image)
            missing.insert(fileName);
        else
            EXPECT_GT(image->GetWidth() * image->GetHeight(), 0) << fileName;
    }
    // Both are named only by a property and a part that the schema does not know.
    EXPECT_EQ(missing, (std::set<std::wstring>{L"BLUE_LISTVIEW_COLLAPSE_BUTTON_46PX.BMP",
                                               L"BLUE_LISTVIEW_EXPAND_BUTTON_46PX.BMP"}));

    CXTPSkinManagerClass* button = m_skin.FindThemeClass(L"BUTTON");
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(Expected().imageFiles.empty());
    // Every image file stored anywhere must load through the BUTTON class, whichever class named
    // it.
    for (const std::wstring& fileName : Expected().imageFiles)
        EXPECT_NE(button->GetImage(fileName), nullptr) << fileName;
}

TEST(LightStyleOpening, WithoutAnIniNameThereIsNoDefaultScheme) {
    CXTPSkinManagerResourceFile file;
    EXPECT_FALSE(file.Open(LightStylePath, L""));
    EXPECT_TRUE(file.Open(LightStylePath, L"Blue.ini"));
}

// The packed bitmap of a module resource with a file header in front.
std::vector<std::uint8_t> BitmapFileOf(HMODULE module, const std::wstring& resourceName) {
    HRSRC resource = FindResourceW(module, resourceName.c_str(), RT_BITMAP);
    if (!resource)
        return {};
    const auto* data =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(module, resource)));
    DWORD size = SizeofResource(module, resource);
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(data);
    // Palette entries follow the info header only at 8 bits per pixel or fewer. biClrUsed is used
    // when set, otherwise 2^biBitCount.
    DWORD colors = header->biBitCount <= 8
                       ? (header->biClrUsed ? header->biClrUsed : 1u << header->biBitCount)
                       : 0;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfSize = sizeof(file) + size;
    // Pixels start after the file header, the info header and the palette. For example, an 8-bit
    // bitmap with biClrUsed 0 starts at 14 + 40 + 256*4 = 1078.
    file.bfOffBits = sizeof(file) + header->biSize + colors * sizeof(RGBQUAD);
    std::vector<std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(&file),
                                    reinterpret_cast<const std::uint8_t*>(&file) + sizeof(file));
    bytes.insert(bytes.end(), data, data + size);
    return bytes;
}

TEST(LightStyleOpening, ItsTextAndImagesWorkAsAFolderSkin) {
    ASSERT_FALSE(Expected().lines.empty());
    TemporaryFolder folder;
    std::string ansi;
    // Writes the resource's lines back out as ANSI text with CRLF endings, making the INI file of
    // a folder skin.
    for (const std::wstring& line : Expected().lines) {
        int size = WideCharToMultiByte(CP_ACP, 0, line.c_str(), static_cast<int>(line.size()),
                                       nullptr, 0, nullptr, nullptr);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_ACP, 0, line.c_str(), static_cast<int>(line.size()), bytes.data(),
                            size, nullptr, nullptr);
        ansi += bytes + "\r\n";
    }
    ASSERT_TRUE(WriteFileText(folder.File(L"Blue.ini"), ansi));
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"BLUE").c_str(), nullptr));

    SkinFixture moduleSkin;
    ASSERT_TRUE(moduleSkin.LoadSkin(LightStylePath, L"Blue.ini"));
    CXTPSkinManagerClass* moduleButton = moduleSkin.FindThemeClass(L"BUTTON");
    // Only the first three stored image files are extracted, so at least three are needed. The
    // last stored image then shows that the folder skin does not fall back to the module.
    const std::vector<std::wstring> extracted(Expected().imageFiles.begin(),
                                              Expected().imageFiles.begin() + 3);
    for (const std::wstring& fileName : extracted) {
        std::wstring resourceName = fileName;
        for (wchar_t& character : resourceName)
            character = character == L'.' || character == L'\\' ? L'_' : character;
        std::vector<std::uint8_t> bytes =
            BitmapFileOf(moduleSkin.ResourceFile().GetSkinModule(), resourceName);
        ASSERT_FALSE(bytes.empty()) << fileName;
        ASSERT_TRUE(WriteFileBytes(folder.File(fileName), bytes));
    }

    SkinFixture folderSkin;
    ASSERT_TRUE(folderSkin.LoadSkin(folder.Path(), L"Blue.ini"));
    EXPECT_EQ(folderSkin.GetSchema()->GetPropertyCount(), Expected().properties.size());
    CXTPSkinManagerClass* folderButton = folderSkin.FindThemeClass(L"BUTTON");
    for (const std::wstring& fileName : extracted) {
        CXTPSkinImage* fromFolder = folderButton->GetImage(fileName);
        CXTPSkinImage* fromModule = moduleButton->GetImage(fileName);
        ASSERT_NE(fromFolder, nullptr) << fileName;
        ASSERT_NE(fromModule, nullptr) << fileName;
        EXPECT_EQ(fromFolder->GetWidth(), fromModule->GetWidth());
        EXPECT_EQ(fromFolder->GetHeight(), fromModule->GetHeight());
    }
    EXPECT_EQ(folderButton->GetImage(Expected().imageFiles.back()), nullptr);
}

} // namespace
