/*
 * Tests EnableServiceStart and DisableServiceStart on real registry keys built by
 * ServiceKeyFixture. A disable moves Start into PreviousStart and sets Start to 4. An enable
 * restores Start from PreviousStart, or from the system configuration record, or falls back to 2,
 * and then deletes PreviousStart. Each step returns 0 or -1 and changes entry.startEnabled only
 * when it succeeds. Further tests check that a step writes no values besides Start and
 * PreviousStart, and that every path closes the handles it opened.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

#include "config/ServiceStartSteps.h"
#include "tests/config/ServiceKeyFixture.h"
#include "tests/control/ProcessHandleCount.h"

namespace {

// A marker, and not a start type, that tells a case to leave the value or the record unwritten.
constexpr DWORD Missing = 0xFFFFFFFE;

// An entry whose strings are freed with it.
struct OwnedEntry {
    // Describe fills these pointers with heap copies, and the destructor frees all three.
    ServiceEntry entry = {};
    ~OwnedEntry() {
        free(entry.keyPath);
        free(entry.serviceName);
        free(entry.displayName);
    }
};

struct EnableCase {
    const char* name;
    DWORD previousStart;     // Missing: no such value
    DWORD recordedStartType; // Missing: no record
    DWORD expectedStart;
};

class EnableServiceStartCase : public testing::TestWithParam<EnableCase> {};

TEST_P(EnableServiceStartCase, RestoresTheStartTypeAndForgetsThePreviousOne) {
    const EnableCase& test = GetParam();
    ServiceKeyFixture key(L"TalvoEnable");
    // Start is 4 before each enable, so any other value read afterwards was written by the step.
    key.SetNumber(L"Start", 4);
    if (test.previousStart != Missing)
        key.SetNumber(L"PreviousStart", test.previousStart);
    if (test.recordedStartType != Missing)
        key.SetSystemConfigurationRecord(test.recordedStartType);
    OwnedEntry owned;
    // Describes the service as disabled (startEnabled 0), so the test can see the step turn the
    // flag to 1.
    key.Describe(owned.entry, 0);

    EXPECT_EQ(EnableServiceStart(owned.entry), 0);
    EXPECT_EQ(key.Number(L"Start"), std::optional<DWORD>(test.expectedStart));
    EXPECT_EQ(key.Number(L"PreviousStart"), std::nullopt);
    EXPECT_EQ(owned.entry.startEnabled, 1);
    // The system configuration tool's record is read, never changed.
    if (test.recordedStartType != Missing) {
        EXPECT_EQ(key.SystemConfigurationRecord(), std::optional<DWORD>(test.recordedStartType));
    }
}

// A source is used only if it holds 0 to 3; otherwise the next source is tried. For example, in
// "PreviousStartInvalidFallsBackToRecord" PreviousStart 7 is skipped and the record 0 gives Start
// 0. In "RecordInvalidGivesAutomatic" both 5 and 9 are out of range, so Start becomes 2.
INSTANTIATE_TEST_SUITE_P(
    Sources, EnableServiceStartCase,
    testing::Values(EnableCase{"NothingRecordedGivesAutomatic", Missing, Missing, 2},
                    EnableCase{"PreviousStartWins", 3, 1, 3},
                    EnableCase{"PreviousStartZeroIsKept", 0, Missing, 0},
                    EnableCase{"SystemConfigurationRecord", Missing, 3, 3},
                    EnableCase{"PresetValueCountsAsMissing", 0xFFFFFFFF, Missing, 2},
                    EnableCase{"PresetValueFallsBackToRecord", 0xFFFFFFFF, 3, 3},
                    EnableCase{"PresetRecordCountsAsMissing", Missing, 0xFFFFFFFF, 2},
                    // Only 0 to 3 let the service start.
                    EnableCase{"PreviousStartDisabledGivesAutomatic", 4, Missing, 2},
                    EnableCase{"PreviousStartDisabledFallsBackToRecord", 4, 3, 3},
                    EnableCase{"PreviousStartInvalidGivesAutomatic", 7, Missing, 2},
                    EnableCase{"PreviousStartInvalidFallsBackToRecord", 7, 0, 0},
                    EnableCase{"RecordDisabledGivesAutomatic", Missing, 4, 2},
                    EnableCase{"RecordInvalidGivesAutomatic", 5, 9, 2}),
    [](const testing::TestParamInfo<EnableCase>& info) { return std::string(info.param.name); });

TEST(EnableServiceStart, TreatsAPreviousStartThatIsNoNumberAsMissing) {
    ServiceKeyFixture key(L"TalvoEnableText");
    key.SetNumber(L"Start", 4);
    // PreviousStart is stored as the text "3", not as a DWORD, so it counts as missing and Start
    // falls back to 2.
    key.SetText(L"PreviousStart", L"3");
    OwnedEntry owned;
    key.Describe(owned.entry, 0);
    EXPECT_EQ(EnableServiceStart(owned.entry), 0);
    EXPECT_EQ(key.Number(L"Start"), std::optional<DWORD>(2));
}

TEST(DisableServiceStart, KeepsTheStartTypeAndDisables) {
    ServiceKeyFixture key(L"TalvoDisable");
    key.SetNumber(L"Start", 3);
    OwnedEntry owned;
    key.Describe(owned.entry, 1);
    EXPECT_EQ(DisableServiceStart(owned.entry), 0);
    EXPECT_EQ(key.Number(L"Start"), std::optional<DWORD>(4));
    EXPECT_EQ(key.Number(L"PreviousStart"), std::optional<DWORD>(3));
    EXPECT_EQ(owned.entry.startEnabled, 0);
}

TEST(DisableServiceStart, FailsWithoutAStartValueAndWritesNothing) {
    // The fixture writes no Start value, so the disable has nothing to keep and must fail. The
    // values before and after are compared to show that nothing was written.
    ServiceKeyFixture key(L"TalvoDisableNoStart");
    const ServiceKeyFixture::Values before = key.ReadValues();
    OwnedEntry owned;
    key.Describe(owned.entry, 1);
    EXPECT_EQ(DisableServiceStart(owned.entry), -1);
    EXPECT_EQ(key.ReadValues(), before);
    EXPECT_EQ(owned.entry.startEnabled, 1);
}

TEST(ServiceStartSteps, FailWhenTheKeyWasRemovedSinceTheScan) {
    ServiceKeyFixture key(L"TalvoRemoved");
    key.SetNumber(L"Start", 4);
    OwnedEntry disabled;
    // Both entries are described while the key still exists, then the key is removed, just as if
    // it had disappeared after a scan.
    key.Describe(disabled.entry, 0);
    OwnedEntry enabled;
    key.Describe(enabled.entry, 1);
    key.RemoveKey();
    EXPECT_EQ(EnableServiceStart(disabled.entry), -1);
    EXPECT_EQ(DisableServiceStart(enabled.entry), -1);
    EXPECT_EQ(disabled.entry.startEnabled, 0);
    EXPECT_EQ(enabled.entry.startEnabled, 1);
    // A failed step must not bring the key back either.
    EXPECT_EQ(key.Number(L"Start"), std::nullopt);
}

TEST(ServiceStartSteps, WriteNothingButStartAndPreviousStart) {
    ServiceKeyFixture key(L"TalvoOnlyStart");
    key.SetNumber(L"Start", 3);
    key.SetNumber(L"ErrorControl", 1);
    key.SetText(L"Description", L"A service of the tests");
    ServiceKeyFixture::Values expected = key.ReadValues();
    OwnedEntry owned;
    key.Describe(owned.entry, 1);

    ASSERT_EQ(DisableServiceStart(owned.entry), 0);
    ServiceKeyFixture::Values disabled = key.ReadValues();
    // erase returns how many entries it removed, so a sum of 2 proves that the disable wrote both
    // Start and PreviousStart.
    EXPECT_EQ(disabled.erase(L"Start") + disabled.erase(L"PreviousStart"), 2u);
    expected.erase(L"Start");
    EXPECT_EQ(disabled, expected);

    ASSERT_EQ(EnableServiceStart(owned.entry), 0);
    ServiceKeyFixture::Values enabled = key.ReadValues();
    // After the enable only Start differs from the values at the start, which shows that
    // PreviousStart was deleted again.
    EXPECT_EQ(enabled.erase(L"Start"), 1u);
    EXPECT_EQ(enabled, expected);
}

TEST(ServiceStartSteps, CloseEveryKeyOnEveryPath) {
    ServiceKeyFixture key(L"TalvoKeyHandles");
    key.SetNumber(L"Start", 3);
    key.SetSystemConfigurationRecord(3);
    ServiceKeyFixture gone(L"TalvoKeyHandlesGone");
    // The constructor created this key, so removing it leaves an entry that points at a key which
    // no longer exists.
    gone.RemoveKey();
    // This key has the constructor's values but no Start value, which drives the disable down its
    // failure path.
    ServiceKeyFixture noStart(L"TalvoKeyHandlesNoStart");
    OwnedEntry present, removed, withoutStart;
    key.Describe(present.entry, 1);
    gone.Describe(removed.entry, 1);
    noStart.Describe(withoutStart.entry, 1);

    // A count taken before and after: every path below must end with as many kernel handles open
    // as it started with. A count of 0 means the count could not be read, and the ASSERT rejects
    // it.
    const DWORD before = CountProcessHandles();
    ASSERT_GT(before, 0u);
    EXPECT_EQ(DisableServiceStart(present.entry), 0);
    EXPECT_EQ(EnableServiceStart(present.entry), 0); // through "PreviousStart"
    // The enable before this one already deleted PreviousStart, so resetting Start and the flag
    // forces this enable to restore from the record, which holds 3.
    key.SetNumber(L"Start", 4);
    present.entry.startEnabled = 0;
    EXPECT_EQ(EnableServiceStart(present.entry), 0); // through the record
    EXPECT_EQ(DisableServiceStart(removed.entry), -1);
    EXPECT_EQ(EnableServiceStart(removed.entry), -1);
    EXPECT_EQ(DisableServiceStart(withoutStart.entry), -1);
    EXPECT_EQ(CountProcessHandles(), before);
}

} // namespace
