/*
 * Tests how INI text in a folder skin becomes typed property records keyed by class, part, state
 * and property id, and how lookups fall back from the most specific key. Each test writes skin.ini
 * into a temporary folder and loads it through the fixture, then queries the schema with
 * FindProperty or its typed getters, or asks a theme class for values with defaults. The constants
 * below are the codes the parser is expected to give these names, so if a name maps to another
 * code the record goes missing. Some tests call Load several times on one fixture and expect each
 * load to replace the schema of the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/DeviceContext.h"
#include "skin/SkinManagerClass.h"
#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinTestFiles.h"

namespace {

// Class, part, state and property codes as Find and the schema getters take them.
constexpr int Globals = 1, Documentation = 2, Button = 7, ListView = 12;
constexpr int PushButton = 1, Hot = 2, Pressed = 3;
constexpr int ImageCountId = 2401, AlphaLevelId = 2402, BorderSizeId = 2403;
constexpr int TextColorId = 3803, FillColorId = 3802, ImageFileId = 3001, TextId = 3201;
constexpr int SizingMarginsId = 3601, FontId = 210, IntListId = 211, TransparentId = 2201;
constexpr int BgTypeId = 4001, OffsetId = 3401, CssNameId = 1401;

// A folder skin whose INI file holds the given text.
class ParsedSkin : public ::testing::Test {
protected:
    // Every call rewrites the same skin.ini and loads it into the same fixture; an empty or failed
    // write stops before LoadSkin.
    bool Load(const std::string& iniText) {
        return WriteFileText(m_folder.File(L"skin.ini"), iniText) &&
               m_skin.LoadSkin(m_folder.Path(), L"skin.ini");
    }
    // Only valid after a successful Load, since GetSchema's pointer is dereferenced without a
    // check.
    CXTPSkinManagerSchema& Schema() { return *m_skin.GetSchema(); }
    const CXTPSkinManagerSchemaProperty* Find(int classCode, int part, int state, int id) {
        return Schema().FindProperty(classCode, part, state, id);
    }

    TemporaryFolder m_folder;
    SkinFixture m_skin;
};

TEST_F(ParsedSkin, SectionAndPropertyNamesAndValuesAreUpperCased) {
    // The state comes from the name in parentheses; "[globals]" and "csSname" still match their
    // lower- and mixed-case codes, and the value loses its outer spaces and is upper-cased, so "
    // mixed Case value   " is stored as "MIXED CASE VALUE".
    ASSERT_TRUE(Load("[Button.PushButton(Hot)]\r\nImageFile = Blue\\Button.bmp\r\n"
                     "[globals]\r\ncsSname =   mixed Case value   \r\n"));
    const auto* image = Find(Button, PushButton, Hot, ImageFileId);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetKind(), SkinPropertyKind::String);
    EXPECT_EQ(image->GetString(), L"BLUE\\BUTTON.BMP");
    // Stored under state 2 only: state 3 falls back to a part that has nothing.
    EXPECT_EQ(Find(Button, PushButton, Pressed, ImageFileId), nullptr);
    ASSERT_NE(Find(Globals, 0, 0, CssNameId), nullptr);
    EXPECT_EQ(Find(Globals, 0, 0, CssNameId)->GetString(), L"MIXED CASE VALUE");
}

TEST_F(ParsedSkin, CommentsAreCutOrSkipped) {
    // A line that starts with ';', even after spaces, is skipped; a ';' later in the line cuts the
    // value, so "0 0 0 ; black" reads as black and "1 2 3;" as RGB(1, 2, 3).
    ASSERT_TRUE(Load("; a comment line\r\n[Globals]\r\n  ; TextColor = 9 9 9\r\n"
                     "TextColor = 0 0 0 ; black\r\nFillColor = 1 2 3;\r\n"));
    ASSERT_NE(Find(Globals, 0, 0, TextColorId), nullptr);
    EXPECT_EQ(Find(Globals, 0, 0, TextColorId)->GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(Find(Globals, 0, 0, FillColorId)->GetColor(), RGB(1, 2, 3));
    // Two records: the commented-out TextColor added none.
    EXPECT_EQ(Schema().GetPropertyCount(), 2u);
}

TEST_F(ParsedSkin, TheLaterOfTwoAssignmentsWins) {
    ASSERT_TRUE(Load("[Globals]\r\nImageCount = 3\r\nImageCount = 7\r\n"));
    EXPECT_EQ(Find(Globals, 0, 0, ImageCountId)->GetInt(), 7);
    // One record: the second assignment replaces the first instead of adding another.
    EXPECT_EQ(Schema().GetPropertyCount(), 1u);
}

TEST_F(ParsedSkin, LinesOfUnknownOrExcludedSectionsAreSkipped) {
    // Each of these is dropped: a line before any section, a section with a "::" prefix, the Menu
    // class and its parts, an unknown part, an unknown state and an unknown class; only the
    // Globals line at the end is kept.
    ASSERT_TRUE(Load("ImageCount = 1\r\n"
                     "[Explorer::Button]\r\nImageCount = 2\r\n"
                     "[Menu]\r\nImageCount = 3\r\n"
                     "[Menu.MenuItem]\r\nImageCount = 4\r\n"
                     "[Button.NoSuchPart]\r\nImageCount = 5\r\n"
                     "[Button.PushButton(NoSuchState)]\r\nImageCount = 6\r\n"
                     "[NoSuchClass]\r\nImageCount = 7\r\n"
                     "[Globals]\r\nBorderSize = 8\r\n"));
    EXPECT_EQ(Schema().GetPropertyCount(), 1u);
    EXPECT_EQ(Find(Globals, 0, 0, BorderSizeId)->GetInt(), 8);
    // The section with an unknown state leaves nothing under its part's stateless key either.
    EXPECT_EQ(Find(Button, PushButton, 0, ImageCountId), nullptr);
}

TEST_F(ParsedSkin, MalformedPropertyLinesAreSkippedOneByOne) {
    // A line with no name, one with no '=', an unknown property and an IntList written with commas
    // are each dropped on their own, and parsing goes on to the Button section.
    ASSERT_TRUE(Load("[Globals]\r\n= 5\r\nImageCount\r\nNoSuchProperty = 5\r\n"
                     "IntList = 1, 2, 3\r\n[Button]\r\nImageCount = 4\r\n"));
    EXPECT_EQ(Schema().GetPropertyCount(), 1u);
    EXPECT_EQ(Find(Globals, 0, 0, IntListId), nullptr);
    EXPECT_EQ(Find(Button, 0, 0, ImageCountId)->GetInt(), 4);
}

TEST_F(ParsedSkin, TheLastLineNeedsNoLineEnd) {
    // A lone "\n" ends the first line, and the final line is parsed without any ending.
    ASSERT_TRUE(Load("[Globals]\nImageCount = 6"));
    ASSERT_NE(Find(Globals, 0, 0, ImageCountId), nullptr);
    EXPECT_EQ(Find(Globals, 0, 0, ImageCountId)->GetInt(), 6);
}

struct ValueCase {
    const char* line;
    int propertyId;
    long expected[4];
};

// Rect numbers come as left, right, top, bottom; RECT holds left, top,
// right, bottom. Positions, colours and ints read the way the C runtime's
// scanf reads "%i", "%ld" and wcstol do.
TEST_F(ParsedSkin, ValuesAreReadByTheirKind) {
    // Worked cases: "1, 2, 3, 4" reads as left 1, right 2, top 3, bottom 4, so RECT holds {1, 3,
    // 2, 4}; "1 ,2" stops at the space, leaving only left; "0x10" is 16 and "010" is 8 where "%i"
    // reads; RGB keeps the low byte of each number, so 256, 257 and -1 become 0, 1 and 255;
    // ImageCount reads "0x10" as 0 and stops at "abc"; an unknown BgType name is stored as -1.
    const ValueCase cases[] = {
        {"SizingMargins = 1, 2, 3, 4", SizingMarginsId, {1, 3, 2, 4}},
        {"SizingMargins = 5", SizingMarginsId, {5, 0, 0, 0}},
        {"SizingMargins = 1 ,2, 3, 4", SizingMarginsId, {1, 0, 0, 0}},
        {"SizingMargins = -1,2147483647,0,9", SizingMarginsId, {-1, 0, 2147483647, 9}},
        {"Offset = 3, 4", OffsetId, {3, 4, 0, 0}},
        {"Offset = 0x10,-2", OffsetId, {16, -2, 0, 0}},
        {"FillColor = 255 0 0", FillColorId, {static_cast<long>(RGB(255, 0, 0))}},
        {"FillColor = 0x10 010 255", FillColorId, {static_cast<long>(RGB(16, 8, 255))}},
        {"FillColor = 256 257 -1", FillColorId, {static_cast<long>(RGB(0, 1, 255))}},
        {"FillColor = 12", FillColorId, {static_cast<long>(RGB(12, 0, 0))}},
        {"ImageCount = 42abc", ImageCountId, {42}},
        {"ImageCount = 0x10", ImageCountId, {0}},
        {"ImageCount = -7", ImageCountId, {-7}},
        {"Transparent = true", TransparentId, {1}},
        {"Transparent = yes", TransparentId, {0}},
        {"BgType = BorderFill", BgTypeId, {1}},
        {"BgType = Bogus", BgTypeId, {-1}},
    };
    for (const ValueCase& test : cases) {
        ASSERT_TRUE(Load(std::string("[Globals]\r\n") + test.line + "\r\n")) << test.line;
        const auto* property = Find(Globals, 0, 0, test.propertyId);
        ASSERT_NE(property, nullptr) << test.line;
        // The record's kind picks the check: Rect and Position fields one by one, and every other
        // kind, colours, booleans and enums included, through GetInt, which is why the colour
        // cases store their COLORREF as a long.
        switch (property->GetKind()) {
        case SkinPropertyKind::Rect: {
            RECT rect = property->GetRect();
            EXPECT_EQ(rect.left, test.expected[0]) << test.line;
            EXPECT_EQ(rect.top, test.expected[1]) << test.line;
            EXPECT_EQ(rect.right, test.expected[2]) << test.line;
            EXPECT_EQ(rect.bottom, test.expected[3]) << test.line;
            break;
        }
        case SkinPropertyKind::Position:
            EXPECT_EQ(property->GetPosition().x, test.expected[0]) << test.line;
            EXPECT_EQ(property->GetPosition().y, test.expected[1]) << test.line;
            break;
        default:
            EXPECT_EQ(property->GetInt(), test.expected[0]) << test.line;
        }
    }
}

TEST_F(ParsedSkin, FontsAreScaledByTheScreensResolution) {
    ASSERT_TRUE(Load("[Globals]\r\nFont = Tahoma, 8, Bold\r\n[Button]\r\nFont = Tahoma, 12\r\n"));
    WindowDC screen(nullptr);
    // The test's prefix sets the screen to 144 dots per inch.
    ASSERT_EQ(GetDeviceCaps(screen.Get(), LOGPIXELSY), 144);
    // 8 points at 144 dots per inch is 8 * 144 / 72 = 16 pixels, stored as -16 because a negative
    // lfHeight in LOGFONT gives the character height; 12 points gives -24. The face name is
    // upper-cased like every other value.
    const LOGFONTW* bold = Find(Globals, 0, 0, FontId)->GetFont();
    ASSERT_NE(bold, nullptr);
    EXPECT_STREQ(bold->lfFaceName, L"TAHOMA");
    // "Bold" gives FW_BOLD; the Button font, with no weight word, gets FW_NORMAL.
    EXPECT_EQ(bold->lfWeight, FW_BOLD);
    EXPECT_EQ(bold->lfHeight, -16);
    EXPECT_EQ(bold->lfCharSet, GetTextCharsetInfo(screen.Get(), nullptr, 0));
    const LOGFONTW* plain = Find(Button, 0, 0, FontId)->GetFont();
    EXPECT_EQ(plain->lfWeight, FW_NORMAL);
    EXPECT_EQ(plain->lfHeight, -24);
}

TEST_F(ParsedSkin, OverlongFaceNamesAreCutToFit) {
    ASSERT_TRUE(Load("[Globals]\r\nFont = " + std::string(300, 'F') + ", 8, Bold\r\n"));
    const LOGFONTW* font = Find(Globals, 0, 0, FontId)->GetFont();
    // 300 characters are cut to LF_FACESIZE - 1, which leaves room for the terminating zero in
    // lfFaceName.
    EXPECT_EQ(std::wstring(font->lfFaceName), std::wstring(LF_FACESIZE - 1, L'F'));
}

TEST_F(ParsedSkin, LookupsFallBackToStatelessPartClassAndGlobals) {
    ASSERT_TRUE(Load("[Globals]\r\nTextColor = 1 1 1\r\nImageCount = 9\r\n"
                     "[Button]\r\nTextColor = 2 2 2\r\n"
                     "[Button.PushButton]\r\nTextColor = 3 3 3\r\n"
                     "[Button.PushButton(Hot)]\r\nTextColor = 4 4 4\r\n"));
    // Worked fallback: Hot has its own record (4); Pressed has none, so the stateless PushButton
    // record answers (3); part 2 has no section, so the Button class answers (2); ListView has
    // nothing, so Globals answers (1).
    EXPECT_EQ(Find(Button, PushButton, Hot, TextColorId)->GetColor(), RGB(4, 4, 4));
    EXPECT_EQ(Find(Button, PushButton, Pressed, TextColorId)->GetColor(), RGB(3, 3, 3));
    EXPECT_EQ(Find(Button, 2, 0, TextColorId)->GetColor(), RGB(2, 2, 2));
    EXPECT_EQ(Find(ListView, 1, 1, TextColorId)->GetColor(), RGB(1, 1, 1));
    // ImageCount exists only in Globals and is still found from a full class, part and state key;
    // BorderSize exists nowhere and finds nothing.
    EXPECT_EQ(Find(Button, PushButton, Hot, ImageCountId)->GetInt(), 9);
    EXPECT_EQ(Find(Button, PushButton, Hot, BorderSizeId), nullptr);
    // Codes outside their ranges find nothing rather than a neighbour's record.
    EXPECT_EQ(Find(Button, PushButton, Hot + 4096, TextColorId), nullptr);
    EXPECT_EQ(Find(Button, PushButton + 64, 0, TextColorId), nullptr);
    EXPECT_EQ(Find(Button, -1, 0, TextColorId), nullptr);
}

TEST_F(ParsedSkin, TypedReadsReportMissingAndMismatchedRecords) {
    ASSERT_TRUE(Load("[Globals]\r\nTextColor = 10 20 30\r\nImageCount = 4\r\n"));
    // The filter XORs every colour with 0xFFFFFF, so a colour read through the schema shows
    // whether the filter was applied.
    m_skin.AddColorFilter([](COLORREF& color) { color ^= 0xFFFFFF; });
    CXTPSkinManagerSchema& schema = Schema();
    int number = 0;
    // The result says how the lookup went: S_OK with the value when a record of the right kind is
    // found (here through the fallback to Globals), E_INVALIDARG when a record of another kind
    // answers, and E_FAIL when none does.
    EXPECT_EQ(schema.GetIntValue(Button, 1, 1, ImageCountId, number), S_OK);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(schema.GetIntValue(Button, 1, 1, TextColorId, number), E_INVALIDARG);
    EXPECT_EQ(schema.GetIntValue(Button, 1, 1, BorderSizeId, number), E_FAIL);
    COLORREF color = 0;
    EXPECT_EQ(schema.GetColorValue(Button, 1, 1, TextColorId, color), S_OK);
    // The typed colour read passes the value through the colour filter added above.
    EXPECT_EQ(color, RGB(10, 20, 30) ^ 0xFFFFFF);
    BOOL flag = FALSE;
    EXPECT_EQ(schema.GetBoolValue(Button, 1, 1, ImageCountId, flag), E_INVALIDARG);
    LOGFONTW font{};
    EXPECT_EQ(schema.GetFontValue(Button, 1, 1, FontId, font), E_FAIL);
}

TEST_F(ParsedSkin, ClassReadsAnswerDefaultsForMissingOrMismatchedRecords) {
    ASSERT_TRUE(Load("[Button.PushButton]\r\nTextColor = 10 20 30\r\nText = Hello\r\n"
                     "SizingMargins = 1, 2, 3, 4\r\nBgType = None\r\nOffset = 5, 6\r\n"
                     "Transparent = True\r\n"));
    m_skin.AddColorFilter([](COLORREF& color) { color ^= 0xFFFFFF; });
    // Class lookup ignores case, and the Menu class, whose sections the parser skips, is not
    // found.
    CXTPSkinManagerClass* button = m_skin.FindThemeClass(L"button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetClassCode(), Button);
    EXPECT_EQ(m_skin.FindThemeClass(L"BUTTON"), button);
    EXPECT_EQ(m_skin.FindThemeClass(L"Menu"), nullptr);

    // Asked as an int first, the colour is neither answered nor cached as one.
    EXPECT_EQ(button->GetThemeInt(PushButton, Hot, TextColorId, -5), -5);
    // The class read applies the colour filter too.
    EXPECT_EQ(button->GetThemeColor(PushButton, Hot, TextColorId, 0), RGB(10, 20, 30) ^ 0xFFFFFF);
    EXPECT_EQ(button->GetThemeInt(PushButton, Hot, TextColorId, -5), -5);
    // Part 2 has no section and no class or Globals colour exists, so the caller's default comes
    // back.
    EXPECT_EQ(button->GetThemeColor(2, 0, TextColorId, RGB(7, 7, 7)), RGB(7, 7, 7));
    // The stateless PushButton record answers state 0, and the value was upper-cased when parsed.
    EXPECT_EQ(button->GetThemeString(PushButton, 0, TextId, L"none"), L"HELLO");
    EXPECT_EQ(button->GetThemeString(2, 0, TextId, L"none"), L"none");
    // Left, right, top, bottom in the text again become left 1, top 3, right 2, bottom 4.
    RECT margins = button->GetThemeRect(PushButton, Hot, SizingMarginsId, RECT{});
    EXPECT_EQ(margins.left, 1);
    EXPECT_EQ(margins.top, 3);
    EXPECT_EQ(margins.right, 2);
    EXPECT_EQ(margins.bottom, 4);
    // "None" reads as 2, where "BorderFill" read as 1 in ValuesAreReadByTheirKind.
    EXPECT_EQ(button->GetThemeEnumValue(PushButton, Hot, BgTypeId, 0), 2);
    EXPECT_EQ(button->GetThemePosition(PushButton, Hot, OffsetId, POINT{}).y, 6);
    // "True" reads as 1 in any case, since values are upper-cased before they are read; part 2 has
    // no record, so the default 0 comes back.
    EXPECT_EQ(button->GetThemeBool(PushButton, Hot, TransparentId, 0), 1);
    EXPECT_EQ(button->GetThemeBool(2, Hot, TransparentId, 0), 0);
}

struct AlphaLevelCase {
    const char* text;
    bool premultiply;
};

TEST_F(ParsedSkin, AlphaLevel255KeepsImagesUnpremultiplied) {
    // Premultiplication is turned off only by an AlphaLevel of 255 in the Documentation or Globals
    // section; 254, 255 in a class section, or no AlphaLevel at all leaves it on.
    const AlphaLevelCase cases[] = {
        {"[Documentation]\r\nAlphaLevel = 255\r\n", false},
        {"[Globals]\r\nAlphaLevel = 255\r\n", false},
        {"[Documentation]\r\nAlphaLevel = 254\r\n", true},
        {"[Button]\r\nAlphaLevel = 255\r\n", true},
        {"[Globals]\r\nImageCount = 1\r\n", true},
    };
    for (const AlphaLevelCase& test : cases) {
        ASSERT_TRUE(Load(test.text)) << test.text;
        EXPECT_EQ(Schema().GetPremultiplyImages(), test.premultiply) << test.text;
    }
    int level = 0;
    // After the last load, which names no AlphaLevel, the lookup fails, so no record from an
    // earlier load in the loop survives.
    EXPECT_EQ(Schema().GetIntValue(Documentation, 0, 0, AlphaLevelId, level), E_FAIL);
}

} // namespace
