/*
 * Tests the round trip between a service location and the text shown for it. VisibleLocation
 * spells each bidirectional control out as <U+XXXX>, and LocationOfVisibleText turns that spelling
 * back. One parameter table feeds both directions, so every case must hold both ways.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalog/ServiceEntry.h"
#include "catalog/VisibleLocation.h"

namespace {

// location is the raw text and shown is the expected display form.
struct VisibleCase {
    const wchar_t* location;
    const wchar_t* shown;
};

class VisibleLocationTest : public testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleLocationTest, SpellsOutBidirectionalControls) {
    EXPECT_EQ(VisibleLocation(GetParam().location), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleLocationTest,
    testing::Values(
        VisibleCase{L"C:\\Program Files\\Tool\\tool.exe", L"C:\\Program Files\\Tool\\tool.exe"},
        // "...\loot.exe" on screen, "...\exe.tool" on disk.
        VisibleCase{L"C:\\x\\\u202Eexe.tool", L"C:\\x\\<U+202E>exe.tool"},
        VisibleCase{L"\u200E\u200F\u061C", L"<U+200E><U+200F><U+061C>"},
        VisibleCase{L"\u202A\u202B\u202C\u202D", L"<U+202A><U+202B><U+202C><U+202D>"},
        VisibleCase{L"\u2066\u2067\u2068\u2069", L"<U+2066><U+2067><U+2068><U+2069>"},
        // Right-to-left letters and other format characters stay as they are.
        VisibleCase{L"C:\\\u05E9\u05D9\\a\u200Db.exe", L"C:\\\u05E9\u05D9\\a\u200Db.exe"},
        VisibleCase{L"", L""}));

TEST_P(VisibleLocationTest, ShownTextStandsForTheRealPath) {
    EXPECT_EQ(LocationOfVisibleText(GetParam().shown), GetParam().location);
}

// Only spelled-out bidirectional controls are turned back.
TEST(LocationOfVisibleText, LeavesOtherTextAsItStands) {
    // These stay unchanged: a spelled-out character that is not a control, lowercase hex, an
    // unclosed tag, a non-hex digit, and plain text containing percent signs.
    for (const wchar_t* text : {L"C:\\a<U+0041>b.exe", L"<U+202e>", L"<U+202E", L"<U+20G2>x",
                                L"%SystemRoot%\\system32\\spoolsv.exe"})
        EXPECT_EQ(LocationOfVisibleText(text), text) << testing::PrintToString(std::wstring(text));
    // Only the complete inner tag is decoded; the surrounding angle brackets stay.
    EXPECT_EQ(LocationOfVisibleText(L"<<U+202E>>"), L"<\u202E>");
}

TEST(VisibleLocation, NullGivesEmptyText) {
    EXPECT_EQ(VisibleLocation(nullptr), L"");
}

TEST(VisibleLocation, StaysWithinATextBuffer) {
    // Each control grows from one character to eight, so the full spelling would far exceed the
    // buffer; the output must be cut to one less than TextBufferLength.
    const std::wstring controls(TextBufferLength - 1, L'\u202E');
    const std::wstring shown = VisibleLocation(controls.c_str());
    EXPECT_EQ(shown.size(), TextBufferLength - 1u);
    EXPECT_TRUE(shown.starts_with(L"<U+202E><U+202E>"));
}

} // namespace
