/*
 * Parameterised cases for FindNoCase, which gives a pointer to the first occurrence of the pattern
 * in the text, ignoring case, or null. Only A to Z fold, so letters beyond ASCII and the
 * characters next to the letter ranges stay distinct.
 */
#include <gtest/gtest.h>

#include "catalog/FindNoCase.h"

namespace {

struct FindCase {
    const wchar_t* text;
    const wchar_t* pattern;
    int expectedOffset; // -1: not found
};

class FindNoCaseTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindNoCaseTest, FindsFirstOccurrence) {
    const FindCase& test = GetParam();
    const wchar_t* found = FindNoCase(test.text, test.pattern);
    // A negative offset in a case means null is expected.
    if (test.expectedOffset < 0)
        EXPECT_EQ(found, nullptr);
    else
        EXPECT_EQ(found, test.text + test.expectedOffset);
}

// In "aaab", the pattern "aab" fails at offset 0 after two letters and is found at offset 1. A
// pattern longer than the text, or one cut short at the text's end, finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindNoCaseTest,
    testing::Values(FindCase{L"C:\\TOOL.EXE", L".exe", 7}, FindCase{L"c:\\tool.exe", L".EXE", 7},
                    FindCase{L"C:\\my.exec\\tool.exe", L".exe", 5},
                    FindCase{L"Microsoft Corporation", L"microsoft", 0},
                    FindCase{L"x MICROSOFT", L"Microsoft", 2}, FindCase{L"abc", L"abcd", -1},
                    FindCase{L"", L"a", -1}, FindCase{L"abc", L"c", 2},
                    FindCase{L"ab\x00C4", L"\x00E4", -1}, // only A-Z fold
                    FindCase{L"a[b", L"A{B", -1},         // '[' and '{' stay apart
                    FindCase{L"a@b", L"A`B", -1},         // as do '@' and '`'
                    FindCase{L"aaab", L"aab", 1}, FindCase{L"tool.ex", L".exe", -1}));

// A null text or a null pattern gives null.
TEST(FindNoCase, NullArgumentsFindNothing) {
    EXPECT_EQ(FindNoCase(nullptr, L"a"), nullptr);
    EXPECT_EQ(FindNoCase(L"a", nullptr), nullptr);
}

} // namespace
