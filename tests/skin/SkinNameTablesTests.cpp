/*
 * Checks the schema's name tables, which turn class, part, state, property and enumeration names
 * into numbers, ignoring case. Unknown names give 0, or -1 for enumeration values. SectionKeyOf
 * parses section text of the form Class.Part(State) into the key that KeyOf builds from the three
 * codes. AddressOf splits such a key, plus a property identifier, back into its fields.
 */
#include <gtest/gtest.h>

#include "skin/SkinManagerSchema.h"

namespace {

using Schema = CXTPSkinManagerSchema;

struct ClassCase {
    const wchar_t* name;
    int code;
};

// BUTTONS shows that a name must match in full, not by prefix; Menu and TaskDialog get 0 like
// unknown names, and the empty and null names give 0 as well.
TEST(SkinNameTables, ClassCodesIgnoreCaseAndNeverMakeMenuAClass) {
    const ClassCase cases[] = {
        {L"Globals", 1},      {L"globals", 1},   {L"Documentation", 2}, {L"SysMetrics", 3},
        {L"ListBox", 4},      {L"Dialog", 5},    {L"Menu", 0},          {L"MENU", 0},
        {L"WINDOW", 6},       {L"Button", 7},    {L"Status", 10},       {L"ListView", 12},
        {L"Tab", 15},         {L"Page", 20},     {L"ScrollBar", 21},    {L"Clock", 24},
        {L"ExplorerBar", 29}, {L"MenuBand", 30}, {L"TaskDialog", 0},    {L"", 0},
        {L"BUTTONS", 0},
    };
    for (const ClassCase& test : cases)
        EXPECT_EQ(Schema::ClassCodeOf(test.name), test.code) << test.name;
    EXPECT_EQ(Schema::ClassCodeOf(nullptr), 0);
}

TEST(SkinNameTables, ClassNamesAndCodesGoBothWays) {
    int named = 0;
    // Of codes 0 to 31, 29 have names; every name maps back to its own code, and 0 and 11 are
    // among those with none.
    for (int code = 0; code <= 31; ++code) {
        const wchar_t* name = Schema::ClassNameOf(code);
        if (!name)
            continue;
        ++named;
        EXPECT_EQ(Schema::ClassCodeOf(name), code) << name;
    }
    EXPECT_EQ(named, 29);
    // Names come back in upper case, even though lookups accept any case.
    EXPECT_STREQ(Schema::ClassNameOf(7), L"BUTTON");
    EXPECT_EQ(Schema::ClassNameOf(11), nullptr);
    EXPECT_EQ(Schema::ClassNameOf(0), nullptr);
}

// Shared by three tests, where key is a class name, a part or class name owning states, or a
// property name.
struct PairCase {
    const wchar_t* key;
    const wchar_t* name;
    int code;
};

// Parts count from 1 within their class, and the same name has different codes in different
// classes. MENU has parts even though it has no class code. The MENUBAND entry matches only as
// spelled SEPERATOR, and BUTTON has no CAPTION part.
TEST(SkinNameTables, PartsAreNumberedInOrderWithinTheirClass) {
    const PairCase cases[] = {
        {L"WINDOW", L"CAPTION", 1},
        {L"window", L"SmallFrameBottomSizingTemplate", 37},
        {L"WINDOW", L"DIALOG", 29},
        {L"BUTTON", L"USERBUTTON", 5},
        {L"TOOLBAR", L"BUTTON", 1},
        {L"TOOLBAR", L"SEPARATORVERT", 6},
        {L"MENU", L"SEPARATOR", 6},
        {L"TAB", L"BODY", 10},
        {L"SPIN", L"DOWNHORZ", 4},
        {L"PAGE", L"UP", 1},
        {L"SCROLLBAR", L"SIZEBOX", 10},
        {L"TRACKBAR", L"TICSVERT", 10},
        {L"TASKBAR", L"SIZINGBARLEFT", 8},
        {L"STARTPANEL", L"PREVIEW", 11},
        {L"EXPLORERBAR", L"SPECIALGROUPHEAD", 12},
        {L"MENUBAND", L"SEPERATOR", 2},
        {L"MENUBAND", L"SEPARATOR", 0},
        {L"BUTTON", L"CAPTION", 0},
        {L"NOCLASS", L"CAPTION", 0},
    };
    for (const PairCase& test : cases)
        EXPECT_EQ(Schema::PartCodeOf(test.key, test.name), test.code)
            << test.key << L"." << test.name;
}

// States are looked up under a part name such as PUSHBUTTON or under a class name such as CLOCK.
// TABITEMBOTHEDGE, one letter short of the real key, gives 0, and FRAMELEFT has no ACTIVE state.
TEST(SkinNameTables, StatesAreNumberedFromOneUnderTheirKey) {
    const PairCase cases[] = {
        {L"PUSHBUTTON", L"HOT", 2},
        {L"pushbutton", L"defaulted", 5},
        {L"FRAME", L"INACTIVE", 2},
        {L"CAPTION", L"DISABLED", 3},
        {L"CLOSEBUTTON", L"PUSHED", 3},
        {L"CHECKBOX", L"MIXEDDISABLED", 12},
        {L"RADIOBUTTON", L"CHECKEDDISABLED", 8},
        {L"RADIOBUTTON", L"MIXEDNORMAL", 0},
        {L"ARROWBTN", L"RIGHTDISABLED", 16},
        {L"TABITEMBOTHEDGES", L"FOCUSED", 5},
        {L"TABITEMBOTHEDGE", L"NORMAL", 0},
        {L"CLOCK", L"NORMAL", 1},
        {L"EDITTEXT", L"ASSIST", 7},
        {L"HEADERPIN", L"SELECTEDPRESSED", 6},
        {L"SCROLLBAR", L"ACTIVE", 5},
        {L"MENUBAND", L"HOTCHECKED", 6},
        {L"SIZEBOX", L"LEFTALIGN", 2},
        {L"FRAMELEFT", L"ACTIVE", 0},
    };
    for (const PairCase& test : cases)
        EXPECT_EQ(Schema::StateCodeOf(test.key, test.name), test.code)
            << test.key << L"(" << test.name << L")";
}

struct PropertyCase {
    const wchar_t* name;
    int id;
    SkinPropertyKind kind;
};

// The first and last name of every run of identifiers: a name missing from
// or added to a run moves its last identifier.
TEST(SkinNameTables, PropertyIdentifiersAndKindsMatchTheSchema) {
    using enum SkinPropertyKind;
    // SCROLLBAR is both a class name and a property name; the property table is separate, and
    // there SCROLLBAR opens the colour run.
    const PropertyCase cases[] = {
        {L"STRING", 201, String},
        {L"IntList", 211, IntList},
        {L"FONT", 210, Font},
        {L"SIZES", 402, String},
        {L"CHARSET", 403, Int},
        {L"DESCRIPTION", 608, String},
        {L"ICONTITLEFONT", 806, Font},
        {L"FLATMENUS", 1001, Bool},
        {L"MENUBARHEIGHT", 1209, Int},
        {L"XMLNAME", 1402, String},
        {L"SCROLLBAR", 1601, Color},
        {L"BTNFACE", 1616, Color},
        {L"MENUBAR", 1631, Color},
        {L"TOHUE5", 1810, Int},
        {L"TOCOLOR5", 2010, Color},
        {L"SOURCESHRINK", 2213, Bool},
        {L"ALPHALEVEL", 2402, Int},
        {L"MINDPI5", 2424, Int},
        {L"GLYPHFONT", 2601, Font},
        {L"ImageFile", 3001, String},
        {L"GLYPHIMAGEFILE", 3008, String},
        {L"TEXT", 3201, String},
        {L"NORMALSIZE", 3409, Position},
        {L"CAPTIONMARGINS", 3603, Rect},
        {L"TEXTCOLOR", 3803, Color},
        {L"ACCENTCOLORHINT", 3823, Color},
        {L"IMAGELAYOUT", 4011, Enum},
        {L"TRUESIZESCALINGTYPE", 4015, Enum},
        {L"USERPICTURE", 5001, Bool},
        {L"DEFAULTPANESIZE", 5002, Rect},
        {L"BLENDCOLOR", 5003, Color},
    };
    for (const PropertyCase& test : cases) {
        // Starting from None shows that a hit writes the kind; the miss after the loop starts from
        // Int to show that a miss resets it to None.
        SkinPropertyKind kind = None;
        EXPECT_EQ(Schema::PropertyCodeOf(test.name, kind), test.id) << test.name;
        EXPECT_EQ(kind, test.kind) << test.name;
    }
    SkinPropertyKind kind = Int;
    EXPECT_EQ(Schema::PropertyCodeOf(L"NOTAPROPERTY", kind), 0);
    EXPECT_EQ(kind, None);
}

// Values count from 0 within the enumeration named by the property; a value not in that
// enumeration, or an unknown property, gives -1.
TEST(SkinNameTables, EnumerationValuesAreNumberedFromZero) {
    const PairCase cases[] = {
        {L"BGTYPE", L"IMAGEFILE", 0},     {L"BgType", L"None", 2},
        {L"IMAGELAYOUT", L"VERTICAL", 0}, {L"FILLTYPE", L"TILEIMAGE", 4},
        {L"SIZINGTYPE", L"TILE", 2},      {L"CONTENTALIGNMENT", L"RIGHT", 2},
        {L"VALIGN", L"BOTTOM", 2},        {L"OFFSETTYPE", L"BELOWLASTBUTTON", 13},
        {L"ICONEFFECT", L"ALPHA", 4},     {L"GLYPHFONTSIZINGTYPE", L"DPI", 2},
        {L"BGTYPE", L"SOLID", -1},        {L"NOTAPROPERTY", L"NONE", -1},
    };
    for (const PairCase& test : cases)
        EXPECT_EQ(Schema::EnumValueOf(test.key, test.name), test.code)
            << test.key << L"=" << test.name;
}

struct SectionCase {
    const wchar_t* text;
    int classCode;
    int partCode;
    int stateCode;
};

// Case and the spaces around separators are ignored, and a missing state or part contributes 0.
TEST(SkinNameTables, SectionTextGivesItsBaseKey) {
    const SectionCase cases[] = {
        {L"BUTTON.PUSHBUTTON(HOT)", 7, 1, 2},
        {L"Button.PushButton(Hot)", 7, 1, 2},
        {L" Button . PushButton ( Hot ) ", 7, 1, 2},
        {L"SCROLLBAR.ARROWBTN", 21, 1, 0},
        {L"GLOBALS", 1, 0, 0},
        {L"WINDOW.CAPTION(INACTIVE)", 6, 1, 2},
        // A section without a part takes its state under the class name.
        {L"TOOLBAR(HOT)", 9, 0, 2},
        {L"SCROLLBAR.ARROWBTN(RIGHTDISABLED)", 21, 1, 16},
    };
    for (const SectionCase& test : cases)
        EXPECT_EQ(Schema::SectionKeyOf(test.text),
                  Schema::KeyOf(test.classCode, test.partCode, test.stateCode))
            << test.text;
    // KeyOf computes (class + part * 64 + state * 4096) * 16384, so (7, 1, 2) gives 8263 * 16384 =
    // 135380992. The low 14 bits stay free for property identifiers, which run up to 5003 in the
    // table.
    EXPECT_EQ(Schema::KeyOf(7, 1, 2), (7u + 1 * 64 + 2 * 4096) * 16384u);
}

// Includes the maximum of every field, so a decoded field must not spill into its neighbour even
// at the limits.
TEST(SkinNameTables, AddressesComeBackOutOfTheirKeys) {
    const Schema::PropertyAddress cases[] = {
        {7, 1, 2, 3001},
        {1, 0, 0, 1},
        {Schema::MaxClassCode, Schema::MaxPartCode, Schema::MaxStateCode, Schema::MaxPropertyId},
        {21, 1, 16, 0},
    };
    for (const Schema::PropertyAddress& test : cases) {
        const Schema::PropertyAddress address = Schema::AddressOf(
            Schema::KeyOf(test.classCode, test.partCode, test.stateCode) + test.propertyId);
        EXPECT_EQ(address.classCode, test.classCode);
        EXPECT_EQ(address.partCode, test.partCode);
        EXPECT_EQ(address.stateCode, test.stateCode);
        EXPECT_EQ(address.propertyId, test.propertyId);
    }
}

TEST(SkinNameTables, SectionsOfUnknownNamesGiveNoKey) {
    // The rows cover colon separators, the MENU class, which has no code even with a known part,
    // an unknown part or state, a state its key lacks, an unknown class, and empty text.
    const wchar_t* const cases[] = {
        L"EXPLORER::TREEVIEW",
        L"BUTTON:PUSHBUTTON",
        L"MENU",
        L"MENU.MENUITEM",
        L"TASKDIALOG",
        L"BUTTON.NOPART",
        L"BUTTON.PUSHBUTTON(NOSTATE)",
        L"WINDOW.FRAMELEFT(ACTIVE)",
        L"NOCLASS",
        L"",
    };
    for (const wchar_t* text : cases)
        EXPECT_EQ(Schema::SectionKeyOf(text), 0u) << text;
    EXPECT_EQ(Schema::SectionKeyOf(nullptr), 0u);
}

} // namespace
