// Service names the registry allows but a careless program would not expect.
#include <gtest/gtest.h>

#include "catalog/ServiceEntry.h"
#include "tests/app/MainWindowSession.h"
#include "tests/app/ServiceFixture.h"

namespace {

// Longest text a catalog buffer keeps beside its terminating NUL.
constexpr std::size_t LongestText = TextBufferLength - 1;

std::wstring LongName(std::size_t length) {
    std::wstring name;
    while (name.size() < length)
        name += L"Long service name " + std::to_wstring(name.size()) + L" ";
    name.resize(length);
    return name;
}

const std::wstring StrangeNames[] = {
    LongName(LongestText),
    L"Tab\there, new\nline, bell\x07, escape\x1B end",
    L"\u202Egnp.exe\u202C right-to-left \u200F mark \u200E",
    L"\u05E9\u05D9\u05E8\u05D5\u05EA Hebrew service",
};

class BadInputTest : public MainWindowSession {
protected:
    static void SetUpTestSuite() {
        int index = 0;
        for (const std::wstring& name : StrangeNames)
            ASSERT_TRUE(AddFixtureService({L"StrangeName" + std::to_wstring(index++), name,
                                           FixtureProgramPath(FixturePublisher::Talvo)}));
        // One unit more than a buffer holds.
        ASSERT_TRUE(AddFixtureService({L"StrangeNameTooLong", LongName(LongestText + 1),
                                       FixtureProgramPath(FixturePublisher::Talvo)}));
    }
};

TEST_F(BadInputTest, NamesAreShownWholeAndNothingLongerThanTheBound) {
    ASSERT_TRUE(Open());
    for (const std::wstring& name : StrangeNames)
        EXPECT_GE(RowOf(name), 0) << "a name of " << name.size() << " units";
    for (const ListRow& row : list->ReadRows())
        for (const std::wstring& text : row.texts)
            EXPECT_LE(text.size(), LongestText);
    // The sort and the filter walk every text.
    ASSERT_TRUE(list->ClickHeader(ProgramNameColumn));
    ASSERT_TRUE(FilterOn(true));
    EXPECT_GE(RowOf(StrangeNames[0]), 0);
    EXPECT_TRUE(program.IsRunning());
}

} // namespace
