// Our own skin, default.cjstyles, as the program finds it: beside the program.

#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/ScopedHandle.h"
#include "skin/SkinImage.h"
#include "skin/SkinManagerSchema.h"
#include "skin/SkinUpperCase.h"
#include "tests/skin/Canvas.h"
#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinTestFiles.h"

namespace {

// The skin is looked up by file name alone, and SkinModulePath places it in the test program's
// folder.
const wchar_t* const SkinFileName = L"default.cjstyles";
// The scheme named explicitly. It is compared against the scheme that the file's marker selects
// when no name is given.
const wchar_t* const SchemeIniName = L"NormalSlate.ini";
// A colour the skin never draws, so any other pixel shows that something was drawn.
const COLORREF Untouched = RGB(1, 2, 3);

// The test program's folder joined with the skin's file name; the folder is used as returned, with
// no separator added here.
std::wstring SkinModulePath() {
    return TestProgramFolder() + SkinFileName;
}

// ---------------------------------------------------------------------------
// The module itself

template <typename T> bool ReadAt(const std::vector<std::uint8_t>& bytes, size_t offset, T& value) {
    // The check is written as size minus offset so that it cannot overflow. Testing offset > size
    // first keeps the subtraction from wrapping. Example: with 64 bytes, a 4-byte read at offset
    // 60 passes and one at 61 fails.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return false;
    // memcpy copies the bytes out, so the headers need no particular alignment inside the vector.
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return true;
}

// Reads the skin's PE headers straight from the file and checks that the module is a data-only
// DLL. It must have no entry point, no code and no export, import or TLS directories, and it must
// carry resources.
TEST(DefaultSkinModule, HasNoEntryPointNoCodeAndNoImportsOrExports) {
    std::vector<std::uint8_t> bytes = ReadFileBytes(SkinModulePath());
    IMAGE_DOS_HEADER dos{};
    ASSERT_TRUE(ReadAt(bytes, 0, dos));
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    IMAGE_NT_HEADERS64 nt{};
    // e_lfanew comes from the file itself; a negative or too-large value turns into an offset that
    // ReadAt refuses.
    ASSERT_TRUE(ReadAt(bytes, dos.e_lfanew, nt));
    ASSERT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
    // Only the 64-bit optional header is read; a 32-bit image stops the test here.
    ASSERT_EQ(nt.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
    EXPECT_TRUE(nt.FileHeader.Characteristics & IMAGE_FILE_DLL);

    EXPECT_EQ(nt.OptionalHeader.AddressOfEntryPoint, 0u);
    EXPECT_EQ(nt.OptionalHeader.SizeOfCode, 0u);
    const IMAGE_DATA_DIRECTORY* directories = nt.OptionalHeader.DataDirectory;
    EXPECT_EQ(directories[IMAGE_DIRECTORY_ENTRY_EXPORT].Size, 0u);
    EXPECT_EQ(directories[IMAGE_DIRECTORY_ENTRY_IMPORT].Size, 0u);
    EXPECT_EQ(directories[IMAGE_DIRECTORY_ENTRY_TLS].Size, 0u);
    EXPECT_GT(directories[IMAGE_DIRECTORY_ENTRY_RESOURCE].Size, 0u);

    // The section table follows the optional header. Its size is taken from SizeOfOptionalHeader,
    // not from sizeof, so any header length in the file is respected.
    size_t sectionOffset = dos.e_lfanew + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                           nt.FileHeader.SizeOfOptionalHeader;
    ASSERT_GT(nt.FileHeader.NumberOfSections, 0);
    for (int i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER section{};
        ASSERT_TRUE(ReadAt(bytes, sectionOffset + i * sizeof(section), section));
        // A section name fills up to 8 bytes with no terminator guaranteed, so it is measured with
        // strnlen(…, 8).
        std::string name(reinterpret_cast<const char*>(section.Name),
                         strnlen(reinterpret_cast<const char*>(section.Name), 8));
        // No section may hold code or be executable; the message names the section that breaks
        // this.
        EXPECT_FALSE(section.Characteristics & (IMAGE_SCN_CNT_CODE | IMAGE_SCN_MEM_EXECUTE))
            << name;
    }
}

// Tallies shared by both resource enumerations through their context pointer.
struct ImageResourceKinds {
    int pngWithAlpha = 0;
    int pngWithoutAlpha = 0;
    std::set<int> bitmapDepths;
};

// Counts each resource of type "PNG" by the colour-type byte of its IHDR chunk, at offset 25 (8 +
// 8 + 4 + 4 + 1). In PNG, colour type 6 is truecolour with alpha; every other type is counted as
// without alpha.
BOOL CALLBACK CountPng(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context) {
    auto& kinds = *reinterpret_cast<ImageResourceKinds*>(context);
    HRSRC resource = FindResourceW(module, name, type);
    const auto* data =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(module, resource)));
    // The colour type follows the signature, the IHDR chunk's length and
    // type, the width, the height and the bit depth.
    const DWORD colorTypeOffset = 8 + 8 + 4 + 4 + 1;
    // The size check makes sure byte 25 exists before it is read. Returning TRUE continues the
    // enumeration either way.
    if (data && SizeofResource(module, resource) > colorTypeOffset)
        ++(data[colorTypeOffset] == 6 ? kinds.pngWithAlpha : kinds.pngWithoutAlpha);
    return TRUE;
}

// RT_BITMAP resources begin directly with a BITMAPINFOHEADER, with no file header in front. Each
// distinct biBitCount is collected in a set.
BOOL CALLBACK CountBitmap(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context) {
    auto& kinds = *reinterpret_cast<ImageResourceKinds*>(context);
    HRSRC resource = FindResourceW(module, name, type);
    const void* data = LockResource(LoadResource(module, resource));
    BITMAPINFOHEADER header{};
    if (data && SizeofResource(module, resource) >= sizeof(header)) {
        std::memcpy(&header, data, sizeof(header));
        kinds.bitmapDepths.insert(header.biBitCount);
    }
    return TRUE;
}

TEST(DefaultSkinModule, CarriesPngWithAndWithoutAlphaAnd24And32BitBitmaps) {
    // Loaded as a data file, so the resources can be read without the module being run as code.
    ModuleHandle module(
        LoadLibraryExW(SkinModulePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);
    ImageResourceKinds kinds;
    // PNG resources are listed under the custom type name "PNG", not a numeric type.
    EnumResourceNamesW(module.Get(), L"PNG", CountPng, reinterpret_cast<LONG_PTR>(&kinds));
    EnumResourceNamesW(module.Get(), RT_BITMAP, CountBitmap, reinterpret_cast<LONG_PTR>(&kinds));
    EXPECT_GT(kinds.pngWithAlpha, 0);
    EXPECT_GT(kinds.pngWithoutAlpha, 0);
    // The set must be exactly {24, 32}, so a bitmap of any other depth fails the test.
    EXPECT_EQ(kinds.bitmapDepths, (std::set<int>{24, 32}));
}

// ---------------------------------------------------------------------------
// Opening and reading

TEST(DefaultSkinOpen, TheFileMarkerAndTheIniNameGiveTheSameScheme) {
    // Opening with an empty scheme name leaves the choice to the marker in the file, and the test
    // expects that choice to be NORMALSLATE_INI.
    CXTPSkinManagerResourceFile byMarker;
    ASSERT_TRUE(byMarker.Open(SkinFileName, L""));
    // Compared upper-cased, so the case of the resource name does not matter.
    EXPECT_EQ(UpperCased(byMarker.GetIniFileName()), L"NORMALSLATE_INI");
    std::vector<std::wstring> markerLines = ReadAllLines(byMarker);

    CXTPSkinManagerResourceFile byName;
    ASSERT_TRUE(byName.Open(SkinFileName, SchemeIniName));
    std::vector<std::wstring> namedLines = ReadAllLines(byName);

    EXPECT_GT(markerLines.size(), 500u);
    // Both ways of opening must give the same lines in the same order.
    EXPECT_EQ(markerLines, namedLines);
    // The byte-order mark is not part of the first line.
    ASSERT_FALSE(markerLines.empty());
    // rfind(";", 0) equals 0 only when the line starts with ';'. A byte-order mark left at the
    // front would make it fail.
    EXPECT_EQ(markerLines.front().rfind(L";", 0), 0u);
}

// One INI line the way the schema's reader takes it: comment cut off,
// upper case, without surrounding white space.
std::wstring CleanLine(const std::wstring& line) {
    // Cuts at the first ';', even one inside a value. Without a ';', substr keeps the whole line.
    // Example: "  ImageFile = a.png ; x" becomes "IMAGEFILE = A.PNG".
    std::wstring text = line.substr(0, line.find(L';'));
    size_t first = text.find_first_not_of(L" \t");
    size_t last = text.find_last_not_of(L" \t");
    // A line of only blanks, or only a comment, becomes empty.
    return first == std::wstring::npos ? L"" : UpperCased(text.substr(first, last - first + 1));
}

// One property line, tagged with the section it appears under.
struct Assignment {
    std::wstring section;
    // The key of the enclosing section; it stays 0 for lines before any section header.
    CXTPSkinManagerSchema::PropertyKey sectionKey = 0;
    std::wstring name;
    std::wstring value;
};

// Reads the scheme chosen by the file marker and turns each non-blank, non-header line into one
// assignment. Section names are appended to sections in file order. If the file does not open, the
// result is empty and sections is left as it was.
std::vector<Assignment> ReadAssignments(std::vector<std::wstring>& sections) {
    CXTPSkinManagerResourceFile file;
    if (!file.Open(SkinFileName, L""))
        return {};
    std::vector<Assignment> assignments;
    Assignment current;
    for (const std::wstring& raw : ReadAllLines(file)) {
        std::wstring line = CleanLine(raw);
        if (line.empty())
            continue;
        if (line.front() == L'[') {
            // Drops the first and last characters, which are taken to be the brackets.
            current.section = line.substr(1, line.size() - 2);
            current.sectionKey = CXTPSkinManagerSchema::SectionKeyOf(current.section.c_str());
            sections.push_back(current.section);
            continue;
        }
        // A line without '=' yields the whole line as the name and an empty value, since substr
        // with npos takes everything.
        size_t equals = line.find(L'=');
        // The name and value are cleaned again to trim the spaces around '='.
        current.name = CleanLine(line.substr(0, equals));
        current.value = equals == std::wstring::npos ? L"" : CleanLine(line.substr(equals + 1));
        assignments.push_back(current);
    }
    return assignments;
}

TEST(DefaultSkinSchema, EverySectionPropertyAndValueIsKnown) {
    std::vector<std::wstring> sections;
    std::vector<Assignment> assignments = ReadAssignments(sections);
    ASSERT_GT(assignments.size(), 300u);
    EXPECT_GT(sections.size(), 100u);
    for (const std::wstring& section : sections)
        EXPECT_NE(CXTPSkinManagerSchema::SectionKeyOf(section.c_str()), 0u) << section;
    for (const Assignment& assignment : assignments) {
        SkinPropertyKind kind = SkinPropertyKind::None;
        // Returns 0 for an unknown property and reports its kind through kind.
        int id = CXTPSkinManagerSchema::PropertyCodeOf(assignment.name.c_str(), kind);
        EXPECT_NE(id, 0) << assignment.section << ": " << assignment.name;
        // No property of the IntList kind may appear in this skin.
        EXPECT_NE(kind, SkinPropertyKind::IntList) << assignment.name;
        if (kind == SkinPropertyKind::Enum) {
            // For enum properties, the value must be one the schema knows; EnumValueOf gives -1
            // otherwise.
            EXPECT_NE(CXTPSkinManagerSchema::EnumValueOf(assignment.name.c_str(),
                                                         assignment.value.c_str()),
                      -1)
                << assignment.section << ": " << assignment.name << " = " << assignment.value;
        }
    }
}

// The theme class is the section name up to the first '.' or '('. For example,
// "BUTTON.CHECKBOX(HOT)" gives "BUTTON"; a name with neither character is used whole.
CXTPSkinManagerClass* ThemeClassOf(SkinFixture& fixture, const std::wstring& section) {
    return fixture.FindThemeClass(section.substr(0, section.find_first_of(L".(")).c_str());
}

TEST(DefaultSkinSchema, EveryImageLoadsAndHoldsWholeFrames) {
    SkinFixture fixture;
    ASSERT_TRUE(fixture.LoadSkin(SkinFileName, L""));
    std::vector<std::wstring> sections;
    int images = 0;
    for (const Assignment& assignment : ReadAssignments(sections)) {
        // Only image-file and glyph-image-file properties are checked.
        if (assignment.name != L"IMAGEFILE" && assignment.name != L"GLYPHIMAGEFILE")
            continue;
        ++images;
        std::unique_ptr<CXTPSkinImage> image = fixture.ResourceFile().LoadImage(assignment.value);
        ASSERT_TRUE(image) << assignment.section << ": " << assignment.value;
        EXPECT_GT(image->GetWidth(), 0) << assignment.value;

        // Every strip is vertical: its height must split evenly into the frames.
        auto base = assignment.sectionKey / 16384;
        int classCode = static_cast<int>(base % 64);
        int partCode = static_cast<int>(base / 64 % 64);
        int stateCode = static_cast<int>(base / 4096);
        // 1 is the value handed to GetIntValue for the image count.
        int count = 1;
        fixture.GetSchema()->GetIntValue(classCode, partCode, stateCode, TMT_IMAGECOUNT, count);
        // A border-fill set for the whole class must not hide a part's image.
        EXPECT_EQ(ThemeClassOf(fixture, assignment.section)
                      ->GetThemeEnumValue(partCode, stateCode, TMT_BGTYPE, BT_IMAGEFILE),
                  BT_IMAGEFILE)
            << assignment.section;
        // A zero count would make the modulo below divide by zero, so the test stops first.
        ASSERT_GT(count, 0) << assignment.section;
        // Example: a 105-pixel strip splits into 5 frames of 21; a 104-pixel strip fails.
        EXPECT_EQ(image->GetHeight() % count, 0)
            << assignment.section << ": " << assignment.value << " into " << count;
    }
    // Guards against the loop quietly checking too few images.
    EXPECT_GT(images, 60);
}

// Where a face has soft edges the image carries alpha; flat pieces are opaque.
TEST(DefaultSkinSchema, ImagesCarryAlphaWhereTheyHaveSoftEdges) {
    struct AlphaCase {
        const wchar_t* fileName;
        bool alpha;
    };
    // Bitmaps as well as PNGs are listed; IsAlpha is checked whatever the file format.
    const AlphaCase cases[] = {
        {L"SLATE\\CHECKBOX.PNG", true},         {L"SLATE\\RADIOBUTTON.BMP", true},
        {L"SLATE\\COMBOBUTTON.BMP", true},      {L"SLATE\\PROGRESSCHUNK.PNG", false},
        {L"SLATE\\SCROLLTHUMBVERT.BMP", false}, {L"SLATE\\CAPTION.BMP", false},
    };
    SkinFixture fixture;
    ASSERT_TRUE(fixture.LoadSkin(SkinFileName, L""));
    for (const AlphaCase& c : cases) {
        std::unique_ptr<CXTPSkinImage> image = fixture.ResourceFile().LoadImage(c.fileName);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->IsAlpha(), c.alpha);
    }
}

// ---------------------------------------------------------------------------
// Metrics

TEST(DefaultSkinMetrics, ColoursSizesAndFontsComeFromTheSkin) {
    SkinFixture fixture;
    ASSERT_TRUE(fixture.LoadSkin(SkinFileName, L""));
    const int sysMetrics = CXTPSkinManagerSchema::ClassCodeOf(L"SYSMETRICS");
    // Each of the ColorCount system colours must be set in the skin itself, at consecutive
    // property ids starting at TMT_SCROLLBAR.
    for (int index = 0; index < CXTPSkinManagerMetrics::ColorCount; ++index) {
        COLORREF color = 0;
        EXPECT_EQ(
            fixture.GetSchema()->GetColorValue(sysMetrics, 0, 0, TMT_SCROLLBAR + index, color),
            S_OK)
            << "system colour " << index;
    }
    CXTPSkinManagerMetrics& metrics = *fixture.GetMetrics();
    EXPECT_EQ(metrics.GetColor(COLOR_BTNFACE), RGB(240, 242, 245));
    EXPECT_EQ(metrics.GetColor(COLOR_ACTIVECAPTION), RGB(44, 62, 80));
    EXPECT_EQ(metrics.GetColor(COLOR_HIGHLIGHT), RGB(47, 111, 178));
    EXPECT_EQ(metrics.GetCaptionHeight(), 24 + 1);
    EXPECT_EQ(metrics.GetSmallCaptionHeight(), 18 + 1);
    EXPECT_EQ(metrics.GetSystemMetric(SM_CXVSCROLL), 17);
    EXPECT_EQ(metrics.GetSystemMetric(SM_CYHSCROLL), 17);

    LOGFONTW caption{};
    // GetObjectW returns the number of bytes written. A full LOGFONTW shows that the handle is a
    // real font.
    ASSERT_EQ(GetObjectW(metrics.GetCaptionFont(), sizeof(caption), &caption),
              static_cast<int>(sizeof(caption)));
    EXPECT_EQ(UpperCased(caption.lfFaceName), L"TAHOMA");
    EXPECT_EQ(caption.lfWeight, FW_BOLD);
}

// ---------------------------------------------------------------------------
// Drawing

struct PartCase {
    // The theme class name passed to FindThemeClass.
    const wchar_t* className;
    int part;
    // Inclusive range of states drawn; several rows use 0 to 0 for a single state.
    int firstState;
    int lastState;
    // The canvas size the part is drawn into.
    SIZE size;
};

// Every class, part and state that the program's windows and the standard
// controls draw.
const PartCase DrawnParts[] = {
    {L"WINDOW", WP_CAPTION, 1, 3, {300, 30}},
    {L"WINDOW", WP_SMALLCAPTION, 1, 3, {200, 22}},
    {L"WINDOW", WP_MINCAPTION, 1, 3, {160, 30}},
    {L"WINDOW", WP_SMALLMINCAPTION, 1, 3, {160, 22}},
    {L"WINDOW", WP_MAXCAPTION, 1, 3, {300, 28}},
    {L"WINDOW", WP_SMALLMAXCAPTION, 1, 3, {200, 22}},
    {L"WINDOW", WP_FRAMELEFT, 1, 2, {4, 300}},
    {L"WINDOW", WP_FRAMERIGHT, 1, 2, {4, 300}},
    {L"WINDOW", WP_FRAMEBOTTOM, 1, 2, {300, 4}},
    {L"WINDOW", WP_SMALLFRAMELEFT, 1, 2, {3, 200}},
    {L"WINDOW", WP_SMALLFRAMERIGHT, 1, 2, {3, 200}},
    {L"WINDOW", WP_SMALLFRAMEBOTTOM, 1, 2, {200, 3}},
    {L"WINDOW", WP_CLOSEBUTTON, 1, 8, {20, 20}},
    {L"WINDOW", WP_SMALLCLOSEBUTTON, 1, 8, {14, 14}},
    {L"WINDOW", WP_MINBUTTON, 1, 8, {20, 20}},
    {L"WINDOW", WP_MAXBUTTON, 1, 8, {20, 20}},
    {L"WINDOW", WP_RESTOREBUTTON, 1, 8, {20, 20}},
    {L"WINDOW", WP_HELPBUTTON, 1, 8, {20, 20}},
    {L"BUTTON", BP_PUSHBUTTON, 1, 5, {75, 23}},
    {L"BUTTON", BP_RADIOBUTTON, 1, 8, {13, 13}},
    {L"BUTTON", BP_CHECKBOX, 1, 12, {13, 13}},
    {L"BUTTON", BP_GROUPBOX, 1, 2, {120, 80}},
    {L"SCROLLBAR", SBP_ARROWBTN, 1, 20, {17, 17}},
    {L"SCROLLBAR", SBP_THUMBBTNHORZ, 1, 4, {60, 17}},
    {L"SCROLLBAR", SBP_THUMBBTNVERT, 1, 4, {17, 60}},
    {L"SCROLLBAR", SBP_LOWERTRACKHORZ, 1, 4, {40, 17}},
    {L"SCROLLBAR", SBP_UPPERTRACKHORZ, 1, 4, {40, 17}},
    {L"SCROLLBAR", SBP_LOWERTRACKVERT, 1, 4, {17, 40}},
    {L"SCROLLBAR", SBP_UPPERTRACKVERT, 1, 4, {17, 40}},
    {L"SCROLLBAR", SBP_GRIPPERHORZ, 1, 4, {60, 17}},
    {L"SCROLLBAR", SBP_GRIPPERVERT, 1, 4, {17, 60}},
    {L"SCROLLBAR", SBP_SIZEBOX, 1, 2, {17, 17}},
    {L"LISTVIEW", 0, 0, 0, {200, 100}},
    {L"LISTVIEW", LVP_LISTITEM, 1, 5, {200, 18}},
    {L"HEADER", 0, 0, 0, {100, 24}},
    {L"HEADER", HP_HEADERITEM, 1, 3, {100, 24}},
    {L"HEADER", HP_HEADERITEMLEFT, 1, 3, {100, 24}},
    {L"HEADER", HP_HEADERITEMRIGHT, 1, 3, {100, 24}},
    {L"HEADER", HP_HEADERSORTARROW, 1, 2, {16, 16}},
    {L"PROGRESS", PP_BAR, 0, 0, {200, 18}},
    {L"PROGRESS", PP_BARVERT, 0, 0, {18, 200}},
    {L"PROGRESS", PP_CHUNK, 0, 0, {100, 14}},
    {L"PROGRESS", PP_CHUNKVERT, 0, 0, {14, 100}},
    {L"EDIT", 0, 0, 0, {120, 21}},
    {L"EDIT", EP_EDITTEXT, 1, 7, {120, 21}},
    {L"COMBOBOX", 0, 1, 4, {120, 21}},
    {L"COMBOBOX", CP_DROPDOWNBUTTON, 1, 4, {17, 19}},
    {L"LISTBOX", 0, 0, 0, {120, 80}},
    {L"TAB", TABP_TABITEM, 1, 5, {60, 22}},
    {L"TAB", TABP_TABITEMLEFTEDGE, 1, 5, {60, 22}},
    {L"TAB", TABP_TABITEMRIGHTEDGE, 1, 5, {60, 22}},
    {L"TAB", TABP_TABITEMBOTHEDGE, 1, 5, {60, 22}},
    {L"TAB", TABP_TOPTABITEM, 1, 5, {60, 22}},
    {L"TAB", TABP_TOPTABITEMLEFTEDGE, 1, 5, {60, 22}},
    {L"TAB", TABP_TOPTABITEMRIGHTEDGE, 1, 5, {60, 22}},
    {L"TAB", TABP_TOPTABITEMBOTHEDGE, 1, 5, {60, 22}},
    {L"TAB", TABP_PANE, 0, 0, {200, 120}},
    {L"TAB", TABP_BODY, 0, 0, {200, 120}},
    {L"SPIN", SPNP_UP, 1, 4, {16, 11}},
    {L"SPIN", SPNP_DOWN, 1, 4, {16, 11}},
    {L"SPIN", SPNP_UPHORZ, 1, 4, {11, 16}},
    {L"SPIN", SPNP_DOWNHORZ, 1, 4, {11, 16}},
    {L"TRACKBAR", TKP_TRACK, 1, 1, {100, 4}},
    {L"TRACKBAR", TKP_TRACKVERT, 1, 1, {4, 100}},
    {L"TRACKBAR", TKP_THUMB, 1, 5, {11, 21}},
    {L"TRACKBAR", TKP_THUMBBOTTOM, 1, 5, {11, 21}},
    {L"TRACKBAR", TKP_THUMBTOP, 1, 5, {11, 21}},
    {L"TRACKBAR", TKP_THUMBVERT, 1, 5, {21, 11}},
    {L"TRACKBAR", TKP_THUMBLEFT, 1, 5, {21, 11}},
    {L"TRACKBAR", TKP_THUMBRIGHT, 1, 5, {21, 11}},
    {L"TOOLBAR", TP_SEPARATOR, 0, 0, {8, 22}},
    {L"TOOLBAR", TP_SEPARATORVERT, 0, 0, {22, 8}},
    {L"STATUS", 0, 0, 0, {300, 22}},
    {L"STATUS", SP_PANE, 0, 0, {100, 22}},
    {L"STATUS", SP_GRIPPERPANE, 0, 0, {100, 22}},
    {L"STATUS", SP_GRIPPER, 0, 0, {16, 16}},
    {L"TREEVIEW", 0, 0, 0, {200, 100}},
    {L"TREEVIEW", TVP_TREEITEM, 1, 5, {200, 18}},
    {L"TREEVIEW", TVP_GLYPH, 1, 2, {16, 16}},
    {L"TREEVIEW", TVP_BRANCH, 0, 0, {1, 16}},
    {L"TOOLTIP", TTP_STANDARD, 1, 2, {120, 22}},
    {L"TOOLTIP", TTP_STANDARDTITLE, 1, 2, {120, 22}},
    {L"TOOLTIP", TTP_BALLOON, 1, 2, {160, 60}},
    {L"TOOLTIP", TTP_BALLOONTITLE, 1, 2, {160, 60}},
    {L"TOOLTIP", TTP_CLOSE, 1, 3, {12, 12}},
};

// Tool bar button parts, checked separately because only some of their states draw a face.
const int ToolbarButtonParts[] = {TP_BUTTON, TP_DROPDOWNBUTTON, TP_SPLITBUTTON,
                                  TP_SPLITBUTTONDROPDOWN};

class DefaultSkinDrawing : public testing::Test {
protected:
    // The skin is loaded afresh for each test; a failed load stops that test before its body runs.
    void SetUp() override { ASSERT_TRUE(m_skin.LoadSkin(SkinFileName, L"")); }

    // True when the part drew and changed at least one pixel.
    testing::AssertionResult DrawsSomething(const wchar_t* className, int part, int state,
                                            SIZE size) {
        // The canvas starts filled with Untouched, so any other pixel afterwards was painted by
        // the part.
        Canvas canvas(size.cx, size.cy, Untouched);
        if (!Draw(canvas, className, part, state))
            return testing::AssertionFailure() << "drawing failed";
        if (!canvas.HasOtherThan(Untouched))
            return testing::AssertionFailure() << "nothing drawn";
        return testing::AssertionSuccess();
    }

    bool Draw(Canvas& canvas, const wchar_t* className, int part, int state) {
        // A class the skin does not know makes Draw return false instead of crashing.
        CXTPSkinManagerClass* themeClass = m_skin.FindThemeClass(className);
        return themeClass &&
               themeClass->DrawThemeBackground(canvas.Dc(), part, state, canvas.Bounds());
    }

    SkinFixture m_skin;
};

TEST_F(DefaultSkinDrawing, EveryPartAndStateDrawsSomething) {
    int drawn = 0;
    for (const PartCase& c : DrawnParts) {
        // drawn counts every state tried, whether or not it passes.
        for (int state = c.firstState; state <= c.lastState; ++state, ++drawn)
            EXPECT_TRUE(DrawsSomething(c.className, c.part, state, c.size))
                << c.className << " part " << c.part << " state " << state;
    }
    EXPECT_GT(drawn, 300);
}

// Tool bar buttons are flat: only hot, pressed, checked and hot checked
// buttons show a face.
TEST_F(DefaultSkinDrawing, ToolBarButtonsShowAFaceOnlyWhenTouchedOrChecked) {
    for (int part : ToolbarButtonParts) {
        // Each of these states must paint a face.
        for (int state : {TS_HOT, TS_PRESSED, TS_CHECKED, TS_HOTCHECKED})
            EXPECT_TRUE(DrawsSomething(L"TOOLBAR", part, state, {24, 22}))
                << "part " << part << " state " << state;
        // Normal and disabled must draw successfully yet leave every pixel untouched.
        for (int state : {TS_NORMAL, TS_DISABLED}) {
            Canvas canvas(24, 22, Untouched);
            EXPECT_TRUE(Draw(canvas, L"TOOLBAR", part, state));
            EXPECT_FALSE(canvas.HasOtherThan(Untouched)) << "part " << part << " state " << state;
        }
    }
}

// Track bar tics are lines in the skin's colour, with no background of their own.
TEST_F(DefaultSkinDrawing, TrackBarTicsHaveAColourAndNoBackground) {
    CXTPSkinManagerClass* trackBar = m_skin.FindThemeClass(L"TRACKBAR");
    ASSERT_TRUE(trackBar);
    for (int part : {TKP_TICS, TKP_TICSVERT}) {
        // Untouched is the fallback; the test expects the skin's own tic colour instead.
        EXPECT_EQ(trackBar->GetThemeColor(part, TSS_NORMAL, TMT_COLOR, Untouched),
                  RGB(160, 170, 182));
        Canvas canvas(20, 20, Untouched);
        // The tic parts draw without error but paint nothing.
        EXPECT_TRUE(Draw(canvas, L"TRACKBAR", part, TSS_NORMAL));
        EXPECT_FALSE(canvas.HasOtherThan(Untouched)) << "part " << part;
    }
}

// The caption's top corners are left out (the key colour), so that the frame
// can cut them from the window's shape; its sides reach down to the frame.
TEST_F(DefaultSkinDrawing, CaptionCornersAreLeftOutAndItsEdgesDrawn) {
    for (int part : {WP_CAPTION, WP_SMALLCAPTION}) {
        for (int state : {CS_ACTIVE, CS_INACTIVE}) {
            Canvas canvas(300, 28, Untouched);
            ASSERT_TRUE(Draw(canvas, L"WINDOW", part, state));
            // The top corners stay untouched, while the bottom corners and the middle of the top
            // edge are drawn.
            EXPECT_EQ(canvas.At(0, 0), Untouched);
            EXPECT_EQ(canvas.At(299, 0), Untouched);
            EXPECT_NE(canvas.At(0, 27), Untouched);
            EXPECT_NE(canvas.At(299, 27), Untouched);
            EXPECT_NE(canvas.At(150, 0), Untouched);
            // Counts pixels that are not magenta over the whole canvas. All 300 × 28 must be so,
            // meaning the key colour appears nowhere.
            EXPECT_EQ(canvas.CountOtherThan(canvas.Bounds(), RGB(255, 0, 255)), 300 * 28)
                << "the key colour is never drawn";
        }
    }
}

// A part's states must come from different frames of its strip: a strip cut
// wrongly shows one state for all.
TEST_F(DefaultSkinDrawing, InteractiveStatesLookDifferent) {
    struct StatePair {
        const wchar_t* className;
        int part;
        int state;
        int other;
        SIZE size;
    };
    const StatePair pairs[] = {
        {L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, PBS_HOT, {75, 23}},
        {L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, PBS_DEFAULTED, {75, 23}},
        {L"BUTTON", BP_CHECKBOX, CBS_UNCHECKEDNORMAL, CBS_CHECKEDNORMAL, {13, 13}},
        {L"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, CBS_MIXEDNORMAL, {13, 13}},
        {L"BUTTON", BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL, RBS_CHECKEDNORMAL, {13, 13}},
        {L"SCROLLBAR", SBP_ARROWBTN, ABS_UPNORMAL, ABS_DOWNNORMAL, {17, 17}},
        {L"SCROLLBAR", SBP_ARROWBTN, ABS_UPNORMAL, ABS_UPHOT, {17, 17}},
        {L"SCROLLBAR", SBP_ARROWBTN, ABS_LEFTNORMAL, 19, {17, 17}},
        {L"SCROLLBAR", SBP_THUMBBTNVERT, SCRBS_NORMAL, SCRBS_PRESSED, {17, 60}},
        {L"WINDOW", WP_CLOSEBUTTON, CBS_NORMAL, CBS_HOT, {20, 20}},
        {L"WINDOW", WP_CAPTION, CS_ACTIVE, CS_INACTIVE, {300, 30}},
        {L"TAB", TABP_TOPTABITEM, TIS_NORMAL, TIS_SELECTED, {60, 22}},
        {L"EDIT", EP_EDITTEXT, ETS_NORMAL, ETS_FOCUSED, {120, 21}},
        {L"LISTVIEW", LVP_LISTITEM, LISS_NORMAL, LISS_SELECTED, {200, 18}},
    };
    for (const StatePair& pair : pairs) {
        Canvas first(pair.size.cx, pair.size.cy, Untouched);
        Canvas second(pair.size.cx, pair.size.cy, Untouched);
        ASSERT_TRUE(Draw(first, pair.className, pair.part, pair.state));
        ASSERT_TRUE(Draw(second, pair.className, pair.part, pair.other));
        // GdiFlush completes any queued GDI drawing before the canvas memory is read directly.
        GdiFlush();
        // Compares size.cx × size.cy 32-bit pixels; a single differing pixel is enough for the two
        // states to count as different.
        EXPECT_NE(std::memcmp(first.Pixels(), second.Pixels(),
                              sizeof(DWORD) * pair.size.cx * pair.size.cy),
                  0)
            << pair.className << " part " << pair.part << ": states " << pair.state << " and "
            << pair.other;
    }
}

// Check boxes and radio buttons keep their own size however large the box.
TEST_F(DefaultSkinDrawing, BoxesHaveTheirTrueSize) {
    for (int part : {BP_CHECKBOX, BP_RADIOBUTTON}) {
        SIZE size{};
        CXTPSkinManagerClass* button = m_skin.FindThemeClass(L"BUTTON");
        ASSERT_TRUE(button);
        // A rectangle far larger than the box, to show that the reported size does not grow with
        // it.
        RECT large{0, 0, 40, 40};
        // TS_DRAW asks for the size the part is actually drawn at, which must stay 13 × 13.
        ASSERT_TRUE(button->GetThemePartSize(part, 1, &large, TS_DRAW, size));
        EXPECT_EQ(size.cx, 13);
        EXPECT_EQ(size.cy, 13);
    }
}

} // namespace
