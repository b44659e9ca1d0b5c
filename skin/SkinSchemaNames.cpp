// The vocabulary of the published visual-styles schema: theme classes, their
// parts and states, property identifiers with their value kinds, and the
// values of enumerated properties.
#include "skin/SkinManagerSchema.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "skin/SkinUpperCase.h"

namespace {

// One entry of the class table; the codes skip 11, so LISTVIEW is 12 directly after STATUS 10, and
// every code fits under MaxClassCode.
struct ClassName {
    // Upper case, since ClassCodeOf compares it with the upper-cased input.
    const wchar_t* name;
    // Code 0 marks an entry that names no class: ClassCodeOf answers 0 for it just as for an
    // unknown name, and ClassNameOf never returns it.
    int code;
};

// Tested in this order, the first match winning. "Menu" comes before the
// real MENU entry and answers 0, so MENU is never a class.
constexpr ClassName ClassNames[] = {
    {L"GLOBALS", 1},      {L"DOCUMENTATION", 2}, {L"SYSMETRICS", 3}, {L"LISTBOX", 4},
    {L"DIALOG", 5},       {L"MENU", 0},          {L"WINDOW", 6},     {L"BUTTON", 7},
    {L"REBAR", 8},        {L"TOOLBAR", 9},       {L"STATUS", 10},    {L"LISTVIEW", 12},
    {L"HEADER", 13},      {L"PROGRESS", 14},     {L"TAB", 15},       {L"TRACKBAR", 16},
    {L"TOOLTIP", 17},     {L"TREEVIEW", 18},     {L"SPIN", 19},      {L"PAGE", 20},
    {L"SCROLLBAR", 21},   {L"EDIT", 22},         {L"COMBOBOX", 23},  {L"CLOCK", 24},
    {L"TRAYNOTIFY", 25},  {L"TASKBAR", 26},      {L"TASKBAND", 27},  {L"STARTPANEL", 28},
    {L"EXPLORERBAR", 29}, {L"MENUBAND", 30},
};

// Names numbered 1, 2, 3 ... in the order given, under each of the keys.
struct NumberedNames {
    // One or more keys separated by spaces, all sharing the same list of names.
    const wchar_t* keys;
    // Names separated by spaces; each one's number is its position in this list plus the first
    // number the table is built with.
    const wchar_t* names;
};

// Part codes count from 1 within each class: BUTTON/PUSHBUTTON is 1, BUTTON/GROUPBOX 4 and
// WINDOW/CLOSEBUTTON 18. Part lookups go by the class name text, so MENU parts get codes although
// MENU has class code 0, and SPIN and PAGE share UP 1 through DOWNHORZ 4.
constexpr NumberedNames PartNames[] = {
    {L"WINDOW",
     L"CAPTION SMALLCAPTION MINCAPTION SMALLMINCAPTION MAXCAPTION SMALLMAXCAPTION FRAMELEFT "
     L"FRAMERIGHT FRAMEBOTTOM SMALLFRAMELEFT SMALLFRAMERIGHT SMALLFRAMEBOTTOM SYSBUTTON "
     L"MDISYSBUTTON MINBUTTON MDIMINBUTTON MAXBUTTON CLOSEBUTTON SMALLCLOSEBUTTON MDICLOSEBUTTON "
     L"RESTOREBUTTON MDIRESTOREBUTTON HELPBUTTON MDIHELPBUTTON HORZSCROLL HORZTHUMB VERTSCROLL "
     L"VERTTHUMB DIALOG CAPTIONSIZINGTEMPLATE SMALLCAPTIONSIZINGTEMPLATE FRAMELEFTSIZINGTEMPLATE "
     L"SMALLFRAMELEFTSIZINGTEMPLATE FRAMERIGHTSIZINGTEMPLATE SMALLFRAMERIGHTSIZINGTEMPLATE "
     L"FRAMEBOTTOMSIZINGTEMPLATE SMALLFRAMEBOTTOMSIZINGTEMPLATE"},
    {L"BUTTON", L"PUSHBUTTON RADIOBUTTON CHECKBOX GROUPBOX USERBUTTON"},
    {L"REBAR", L"GRIPPER GRIPPERVERT BAND CHEVRON CHEVRONVERT"},
    {L"TOOLBAR", L"BUTTON DROPDOWNBUTTON SPLITBUTTON SPLITBUTTONDROPDOWN SEPARATOR SEPARATORVERT"},
    {L"STATUS", L"PANE GRIPPERPANE GRIPPER"},
    {L"MENU", L"MENUITEM MENUDROPDOWN MENUBARITEM MENUBARDROPDOWN CHEVRON SEPARATOR"},
    {L"LISTVIEW", L"LISTITEM LISTGROUP LISTDETAIL LISTSORTEDDETAIL EMPTYTEXT"},
    {L"HEADER", L"HEADERITEM HEADERITEMLEFT HEADERITEMRIGHT HEADERSORTARROW"},
    {L"PROGRESS", L"BAR BARVERT CHUNK CHUNKVERT"},
    {L"TAB",
     L"TABITEM TABITEMLEFTEDGE TABITEMRIGHTEDGE TABITEMBOTHEDGE TOPTABITEM TOPTABITEMLEFTEDGE "
     L"TOPTABITEMRIGHTEDGE TOPTABITEMBOTHEDGE PANE BODY"},
    {L"TRACKBAR",
     L"TRACK TRACKVERT THUMB THUMBBOTTOM THUMBTOP THUMBVERT THUMBLEFT THUMBRIGHT TICS TICSVERT"},
    {L"TOOLTIP", L"STANDARD STANDARDTITLE BALLOON BALLOONTITLE CLOSE"},
    {L"TREEVIEW", L"TREEITEM GLYPH BRANCH"},
    {L"SPIN PAGE", L"UP DOWN UPHORZ DOWNHORZ"},
    {L"SCROLLBAR",
     L"ARROWBTN THUMBBTNHORZ THUMBBTNVERT LOWERTRACKHORZ UPPERTRACKHORZ LOWERTRACKVERT "
     L"UPPERTRACKVERT GRIPPERHORZ GRIPPERVERT SIZEBOX"},
    {L"EDIT", L"EDITTEXT CARET"},
    {L"COMBOBOX", L"DROPDOWNBUTTON"},
    {L"CLOCK", L"TIME"},
    {L"TRAYNOTIFY", L"BACKGROUND ANIMBACKGROUND"},
    {L"TASKBAR", L"BACKGROUNDBOTTOM BACKGROUNDRIGHT BACKGROUNDTOP BACKGROUNDLEFT SIZINGBARBOTTOM "
                 L"SIZINGBARRIGHT SIZINGBARTOP SIZINGBARLEFT"},
    {L"TASKBAND", L"GROUPCOUNT FLASHBUTTON FLASHBUTTONGROUPMENU"},
    {L"STARTPANEL",
     L"USERPANE MOREPROGRAMS MOREPROGRAMSARROW PROGLIST PROGLISTSEPARATOR PLACESLIST "
     L"PLACESLISTSEPARATOR LOGOFF LOGOFFBUTTONS USERPICTURE PREVIEW"},
    {L"EXPLORERBAR",
     L"HEADERBACKGROUND HEADERCLOSE HEADERPIN IEBARMENU NORMALGROUPBACKGROUND "
     L"NORMALGROUPCOLLAPSE NORMALGROUPEXPAND NORMALGROUPHEAD SPECIALGROUPBACKGROUND "
     L"SPECIALGROUPCOLLAPSE SPECIALGROUPEXPAND SPECIALGROUPHEAD"},
    // "SEPERATOR" is spelled as the schema spells it.
    {L"MENUBAND", L"NEWAPPBUTTON SEPERATOR"},
};

// Keyed by a part name, or by a class name for sections that name no part.
constexpr NumberedNames StateNames[] = {
    {L"FRAME", L"ACTIVE INACTIVE"},
    {L"CAPTION MAXCAPTION MINCAPTION", L"ACTIVE INACTIVE DISABLED"},
    {L"HORZSCROLL HORZTHUMB VERTSCROLL VERTTHUMB SYSBUTTON MINBUTTON MAXBUTTON RESTOREBUTTON "
     L"HELPBUTTON CLOSEBUTTON",
     L"NORMAL HOT PUSHED DISABLED"},
    {L"PUSHBUTTON", L"NORMAL HOT PRESSED DISABLED DEFAULTED"},
    {L"RADIOBUTTON",
     L"UNCHECKEDNORMAL UNCHECKEDHOT UNCHECKEDPRESSED UNCHECKEDDISABLED CHECKEDNORMAL CHECKEDHOT "
     L"CHECKEDPRESSED CHECKEDDISABLED"},
    {L"CHECKBOX",
     L"UNCHECKEDNORMAL UNCHECKEDHOT UNCHECKEDPRESSED UNCHECKEDDISABLED CHECKEDNORMAL CHECKEDHOT "
     L"CHECKEDPRESSED CHECKEDDISABLED MIXEDNORMAL MIXEDHOT MIXEDPRESSED MIXEDDISABLED"},
    {L"GROUPBOX", L"NORMAL DISABLED"},
    {L"CHEVRON", L"NORMAL HOT PRESSED"},
    {L"TOOLBAR", L"NORMAL HOT PRESSED DISABLED CHECKED HOTCHECKED"},
    {L"MENU", L"NORMAL SELECTED DEMOTED"},
    {L"LISTITEM TREEITEM", L"NORMAL HOT SELECTED DISABLED SELECTEDNOTFOCUS"},
    {L"HEADERITEM HEADERITEMLEFT HEADERITEMRIGHT", L"NORMAL HOT PRESSED"},
    {L"HEADERSORTARROW", L"SORTEDUP SORTEDDOWN"},
    // The keys of the both-edges tab items end in "EDGES", unlike the part names.
    {L"TABITEM TABITEMLEFTEDGE TABITEMRIGHTEDGE TABITEMBOTHEDGES TOPTABITEM TOPTABITEMLEFTEDGE "
     L"TOPTABITEMRIGHTEDGE TOPTABITEMBOTHEDGES",
     L"NORMAL HOT SELECTED DISABLED FOCUSED"},
    {L"TRACKBAR TRACK TRACKVERT TICS TICSVERT CLOCK", L"NORMAL"},
    {L"THUMB THUMBBOTTOM THUMBTOP THUMBVERT THUMBLEFT THUMBRIGHT",
     L"NORMAL HOT PRESSED FOCUSED DISABLED"},
    {L"CLOSE", L"NORMAL HOT PRESSED"},
    {L"STANDARD BALLOON", L"NORMAL LINK"},
    {L"GLYPH", L"CLOSED OPENED"},
    {L"UP DOWN UPHORZ DOWNHORZ", L"NORMAL HOT PRESSED DISABLED"},
    {L"ARROWBTN",
     L"UPNORMAL UPHOT UPPRESSED UPDISABLED DOWNNORMAL DOWNHOT DOWNPRESSED DOWNDISABLED "
     L"LEFTNORMAL LEFTHOT LEFTPRESSED LEFTDISABLED RIGHTNORMAL RIGHTHOT RIGHTPRESSED "
     L"RIGHTDISABLED"},
    {L"SCROLLBAR", L"NORMAL HOT PRESSED DISABLED ACTIVE"},
    {L"SIZEBOX", L"RIGHTALIGN LEFTALIGN"},
    {L"EDITTEXT", L"NORMAL HOT SELECTED DISABLED FOCUSED READONLY ASSIST"},
    {L"COMBOBOX", L"NORMAL HOT PRESSED DISABLED"},
    {L"MOREPROGRAMSARROW LOGOFFBUTTONS HEADERCLOSE IEBARMENU NORMALGROUPCOLLAPSE "
     L"NORMALGROUPEXPAND SPECIALGROUPCOLLAPSE SPECIALGROUPEXPAND",
     L"NORMAL HOT PRESSED"},
    {L"HEADERPIN", L"NORMAL HOT PRESSED SELECTEDNORMAL SELECTEDHOT SELECTEDPRESSED"},
    {L"MENUBAND", L"NORMAL HOT PRESSED DISABLED CHECKED HOTCHECKED"},
};

// Consecutive identifiers from the first one, all of one kind.
struct PropertyRun {
    // The identifier of the first name; the names after it take firstId + 1, firstId + 2, and so
    // on.
    int firstId;
    // The kind shared by every name of the run; Parse reads a value's text by it.
    SkinPropertyKind kind;
    // Names separated by spaces, in identifier order: in the run from 1201, SCROLLBARWIDTH is 1202
    // and MENUBARHEIGHT 1209.
    const wchar_t* names;
};

using enum SkinPropertyKind;

// Each name's kind decides how Parse reads its text: BGTYPE is the Enum 4001, IMAGEFILE the String
// 3001 and SIZINGMARGINS the Rect 3601. In the system colour run the identifier minus 1601 is the
// colour index, so BTNFACE is 1616 for index 15. All identifiers stay below MaxPropertyId.
constexpr PropertyRun PropertyRuns[] = {
    {201, String, L"STRING"},
    {202, Int, L"INT"},
    {203, Bool, L"BOOL"},
    {204, Color, L"COLOR"},
    {205, Rect, L"MARGINS"},
    {206, String, L"FILENAME"},
    {207, Int, L"SIZE"},
    {208, Position, L"POSITION"},
    {209, Rect, L"RECT"},
    {210, Font, L"FONT"},
    {211, IntList, L"INTLIST"},
    {401, String, L"COLORSCHEMES SIZES"},
    {403, Int, L"CHARSET"},
    {601, String, L"DISPLAYNAME TOOLTIP COMPANY AUTHOR COPYRIGHT URL VERSION DESCRIPTION"},
    {801, Font, L"CAPTIONFONT SMALLCAPTIONFONT MENUFONT STATUSFONT MSGBOXFONT ICONTITLEFONT"},
    {1001, Bool, L"FLATMENUS"},
    {1201, Int,
     L"SIZINGBORDERWIDTH SCROLLBARWIDTH SCROLLBARHEIGHT CAPTIONBARWIDTH CAPTIONBARHEIGHT "
     L"SMCAPTIONBARWIDTH SMCAPTIONBARHEIGHT MENUBARWIDTH MENUBARHEIGHT"},
    {1301, Int, L"MINCOLORDEPTH"},
    {1401, String, L"CSSNAME XMLNAME"},
    // The system colours, in system colour index order.
    {1601, Color,
     L"SCROLLBAR BACKGROUND ACTIVECAPTION INACTIVECAPTION MENU WINDOW WINDOWFRAME MENUTEXT "
     L"WINDOWTEXT CAPTIONTEXT ACTIVEBORDER INACTIVEBORDER APPWORKSPACE HIGHLIGHT HIGHLIGHTTEXT "
     L"BTNFACE BTNSHADOW GRAYTEXT BTNTEXT INACTIVECAPTIONTEXT BTNHIGHLIGHT DKSHADOW3D LIGHT3D "
     L"INFOTEXT INFOBK BUTTONALTERNATEFACE HOTTRACKING GRADIENTACTIVECAPTION "
     L"GRADIENTINACTIVECAPTION MENUHILIGHT MENUBAR"},
    {1801, Int, L"FROMHUE1 FROMHUE2 FROMHUE3 FROMHUE4 FROMHUE5 TOHUE1 TOHUE2 TOHUE3 TOHUE4 TOHUE5"},
    {2001, Color,
     L"FROMCOLOR1 FROMCOLOR2 FROMCOLOR3 FROMCOLOR4 FROMCOLOR5 TOCOLOR1 TOCOLOR2 TOCOLOR3 "
     L"TOCOLOR4 TOCOLOR5"},
    {2201, Bool,
     L"TRANSPARENT AUTOSIZE BORDERONLY COMPOSITED BGFILL GLYPHTRANSPARENT GLYPHONLY "
     L"ALWAYSSHOWSIZINGBAR MIRRORIMAGE UNIFORMSIZING INTEGRALSIZING SOURCEGROW SOURCESHRINK"},
    {2401, Int,
     L"IMAGECOUNT ALPHALEVEL BORDERSIZE ROUNDCORNERWIDTH ROUNDCORNERHEIGHT GRADIENTRATIO1 "
     L"GRADIENTRATIO2 GRADIENTRATIO3 GRADIENTRATIO4 GRADIENTRATIO5 PROGRESSCHUNKSIZE "
     L"PROGRESSSPACESIZE SATURATION TEXTBORDERSIZE ALPHATHRESHOLD WIDTH HEIGHT GLYPHINDEX "
     L"TRUESIZESTRETCHMARK MINDPI1 MINDPI2 MINDPI3 MINDPI4 MINDPI5"},
    {2601, Font, L"GLYPHFONT"},
    {3001, String,
     L"IMAGEFILE IMAGEFILE1 IMAGEFILE2 IMAGEFILE3 IMAGEFILE4 IMAGEFILE5 STOCKIMAGEFILE "
     L"GLYPHIMAGEFILE"},
    {3201, String, L"TEXT"},
    {3401, Position,
     L"OFFSET TEXTSHADOWOFFSET MINSIZE MINSIZE1 MINSIZE2 MINSIZE3 MINSIZE4 MINSIZE5 NORMALSIZE"},
    {3601, Rect, L"SIZINGMARGINS CONTENTMARGINS CAPTIONMARGINS"},
    {3801, Color,
     L"BORDERCOLOR FILLCOLOR TEXTCOLOR EDGELIGHTCOLOR EDGEHIGHLIGHTCOLOR EDGESHADOWCOLOR "
     L"EDGEDKSHADOWCOLOR EDGEFILLCOLOR TRANSPARENTCOLOR GRADIENTCOLOR1 GRADIENTCOLOR2 "
     L"GRADIENTCOLOR3 GRADIENTCOLOR4 GRADIENTCOLOR5 SHADOWCOLOR GLOWCOLOR TEXTBORDERCOLOR "
     L"TEXTSHADOWCOLOR GLYPHTEXTCOLOR GLYPHTRANSPARENTCOLOR FILLCOLORHINT BORDERCOLORHINT "
     L"ACCENTCOLORHINT"},
    {4001, Enum,
     L"BGTYPE BORDERTYPE FILLTYPE SIZINGTYPE HALIGN CONTENTALIGNMENT VALIGN OFFSETTYPE "
     L"ICONEFFECT TEXTSHADOWTYPE IMAGELAYOUT GLYPHTYPE IMAGESELECTTYPE GLYPHFONTSIZINGTYPE "
     L"TRUESIZESCALINGTYPE"},
    {5001, Bool, L"USERPICTURE"},
    {5002, Rect, L"DEFAULTPANESIZE"},
    {5003, Color, L"BLENDCOLOR"},
};

// Values numbered from 0, under each of the property names.
constexpr NumberedNames EnumValueNames[] = {
    {L"BGTYPE", L"IMAGEFILE BORDERFILL NONE"},
    {L"IMAGELAYOUT", L"VERTICAL HORIZONTAL"},
    {L"BORDERTYPE", L"RECT ROUNDRECT ELLIPSE"},
    {L"FILLTYPE", L"SOLID VERTGRADIENT HORZGRADIENT RADIALGRADIENT TILEIMAGE"},
    {L"SIZINGTYPE", L"TRUESIZE STRETCH TILE"},
    {L"HALIGN CONTENTALIGNMENT", L"LEFT CENTER RIGHT"},
    {L"VALIGN", L"TOP CENTER BOTTOM"},
    {L"OFFSETTYPE",
     L"TOPLEFT TOPRIGHT TOPMIDDLE BOTTOMLEFT BOTTOMRIGHT BOTTOMMIDDLE MIDDLELEFT MIDDLERIGHT "
     L"LEFTOFCAPTION RIGHTOFCAPTION LEFTOFLASTBUTTON RIGHTOFLASTBUTTON ABOVELASTBUTTON "
     L"BELOWLASTBUTTON"},
    {L"ICONEFFECT", L"NONE GLOW SHADOW PULSE ALPHA"},
    {L"TEXTSHADOWTYPE", L"NONE SINGLE CONTINUOUS"},
    {L"GLYPHTYPE", L"NONE IMAGEGLYPH FONTGLYPH"},
    {L"IMAGESELECTTYPE TRUESIZESCALINGTYPE GLYPHFONTSIZINGTYPE", L"NONE SIZE DPI"},
};

// Splits at single spaces and drops empty pieces, so "A  B " gives "A" and "B". The views point
// into the text passed in, which for the tables here are string literals.
std::vector<std::wstring_view> SplitWords(std::wstring_view text) {
    std::vector<std::wstring_view> words;
    while (!text.empty()) {
        std::size_t end = text.find(L' ');
        // A piece is empty when the text starts with a space, as after two spaces in a row.
        if (end != 0)
            words.push_back(text.substr(0, end));
        // The last word has no space after it; substr with npos has already taken the rest.
        if (end == std::wstring_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return words;
}

// "KEY/NAME" for every name under every key of the tables, numbered from
// firstNumber.
template <std::size_t Count>
std::unordered_map<std::wstring, int> NumberNames(const NumberedNames (&table)[Count],
                                                  int firstNumber) {
    // Keys and names are joined as "KEY/NAME": the SPIN PAGE entry of PartNames gives SPIN/UP 1
    // and PAGE/UP 1 among its eight pairs. A pair written twice keeps its first number, because
    // emplace does not overwrite.
    std::unordered_map<std::wstring, int> numbers;
    for (const NumberedNames& entry : table) {
        // The names are split once per entry and reused for each of its keys.
        std::vector<std::wstring_view> names = SplitWords(entry.names);
        for (std::wstring_view key : SplitWords(entry.keys)) {
            for (std::size_t index = 0; index < names.size(); ++index) {
                std::wstring joined = std::wstring(key) + L"/" + std::wstring(names[index]);
                numbers.emplace(std::move(joined), firstNumber + static_cast<int>(index));
            }
        }
    }
    return numbers;
}

// Both texts are upper-cased before joining, so "button" with "PushButton" finds
// "BUTTON/PUSHBUTTON". A null text or an unknown pair gives missing; callers pass 0 where numbers
// start at 1, and -1 where they start at 0, so a miss never equals a real number.
int LookUpPair(const std::unordered_map<std::wstring, int>& numbers, const wchar_t* key,
               const wchar_t* name, int missing) {
    if (!key || !name)
        return missing;
    std::wstring joined = UpperCased(key) + L"/" + UpperCased(name);
    auto found = numbers.find(joined);
    return found == numbers.end() ? missing : found->second;
}

struct PropertyCode {
    int id;
    SkinPropertyKind kind;
};

// The map is built on the first call only; C++ runs a function-local static initialiser once, even
// when threads arrive together.
const std::unordered_map<std::wstring, PropertyCode>& PropertyCodes() {
    static const std::unordered_map<std::wstring, PropertyCode> codes = [] {
        std::unordered_map<std::wstring, PropertyCode> built;
        for (const PropertyRun& run : PropertyRuns) {
            int id = run.firstId;
            // id counts up within a run, so each name gets the identifier after the one before it.
            for (std::wstring_view name : SplitWords(run.names))
                built.emplace(std::wstring(name), PropertyCode{id++, run.kind});
        }
        return built;
    }();
    return codes;
}

} // namespace

// The name is upper-cased and compared with each entry in table order, so "window" gives 6, while
// both "menu" and an unknown name give 0.
int CXTPSkinManagerSchema::ClassCodeOf(const wchar_t* className) {
    if (!className)
        return 0;
    std::wstring name = UpperCased(className);
    for (const ClassName& entry : ClassNames) {
        if (name == entry.name)
            return entry.code;
    }
    return 0;
}

// Code 0 never matches, so 0, 11 and any code outside 1 to 30 give none, and the MENU entry is
// never returned.
const wchar_t* CXTPSkinManagerSchema::ClassNameOf(int classCode) {
    for (const ClassName& entry : ClassNames) {
        if (classCode != 0 && entry.code == classCode)
            return entry.name;
    }
    return nullptr;
}

// The pair table is built on first use. ("Spin", "DownHorz") gives 4; 0 means the class has no
// such part or a text is null.
int CXTPSkinManagerSchema::PartCodeOf(const wchar_t* className, const wchar_t* partName) {
    static const auto parts = NumberNames(PartNames, 1);
    return LookUpPair(parts, className, partName, 0);
}

// keyName is a part name, or a class name for a section without a part: ("PushButton", "Hot")
// gives 2, ("Caption", "Inactive") 2 and ("ScrollBar", "Active") 5; 0 when not found.
int CXTPSkinManagerSchema::StateCodeOf(const wchar_t* keyName, const wchar_t* stateName) {
    static const auto states = NumberNames(StateNames, 1);
    return LookUpPair(states, keyName, stateName, 0);
}

// kind is reset first, so on a miss the caller gets id 0 with kind None; ("imagefile", kind) gives
// 3001 with String.
int CXTPSkinManagerSchema::PropertyCodeOf(const wchar_t* propertyName, SkinPropertyKind& kind) {
    kind = SkinPropertyKind::None;
    if (!propertyName)
        return 0;
    const auto& codes = PropertyCodes();
    // The tables hold names in upper case, so upper-casing the query makes the match ignore case.
    auto found = codes.find(UpperCased(propertyName));
    if (found == codes.end())
        return 0;
    kind = found->second.kind;
    return found->second.id;
}

// Values count from 0, so a miss gives -1: ("BgType", "ImageFile") is 0, ("SizingType", "Tile") 2
// and ("HAlign", "Middle") -1.
int CXTPSkinManagerSchema::EnumValueOf(const wchar_t* propertyName, const wchar_t* valueName) {
    static const auto values = NumberNames(EnumValueNames, 0);
    return LookUpPair(values, propertyName, valueName, -1);
}
