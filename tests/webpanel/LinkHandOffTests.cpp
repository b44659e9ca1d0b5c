/*
 * Tests HandOffAddress, which cuts an address at the first case-insensitive marker, and
 * HandOffMarkedLink, which has the shell open the cut address. DefaultBrowser registers a recorder
 * program as the shell's handler once per suite and forgets the last recording before each test,
 * so WaitForRecording shows what the shell was asked to open. The last two tests go through a real
 * control in a PanelStrip, with the parent answering BeforeNavigate2 the way the dialog does.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/inspect/ShellRecorder.h"
#include "tests/webpanel/PanelWindow.h"
#include "webpanel/LinkHandOff.h"

namespace {

// The second case has the marker twice in mixed case, so the cut falls at the first one and the
// query after it is dropped. The third case starts with the marker, which still gives a value: the
// empty string.
TEST(HandOffAddress, CutsAtTheFirstMarkerInAnyCase) {
    struct {
        const wchar_t* address;
        const wchar_t* handedOff;
    } const cases[] = {
        {L"https://www.talvosoftware.com/buy-default-browser-talvo",
         L"https://www.talvosoftware.com/buy"},
        {L"https://www.talvosoftware.com/Buy%20Now-DEFAULT-Browser-TALVO?x=1-default-browser-talvo",
         L"https://www.talvosoftware.com/Buy%20Now"},
        {L"-default-browser-talvo/rest", L""},
    };
    for (const auto& entry : cases) {
        auto target = HandOffAddress(entry.address);
        ASSERT_TRUE(target.has_value()) << testing::PrintToString(std::wstring(entry.address));
        EXPECT_EQ(*target, entry.handedOff);
    }
}

TEST(HandOffAddress, LeavesUnmarkedAddressesToTheStrip) {
    // A marker without its leading hyphen, a truncated marker, an empty address and a null address
    // all give no value.
    for (const wchar_t* address :
         {L"https://www.talvosoftware.com/page.html", L"https://x/default-browser-talvo",
          L"-default-browser-talv", L""})
        EXPECT_FALSE(HandOffAddress(address).has_value())
            << testing::PrintToString(std::wstring(address));
    EXPECT_FALSE(HandOffAddress(nullptr).has_value());
}

class DefaultBrowser : public testing::Test {
protected:
    // The registration is done once for the whole suite, since every test relies on the same
    // handler.
    static void SetUpTestSuite() {
        ASSERT_TRUE(RegisterRecorderAsShellHandler(RecorderProgramPath()));
    }
    // Clears the previous recording so a wait in this test cannot see an open made by an earlier
    // one.
    void SetUp() override { ForgetRecording(); }
};

TEST_F(DefaultBrowser, OpensAMarkedLinkCutAtTheMarker) {
    EXPECT_TRUE(
        HandOffMarkedLink(L"https://www.talvosoftware.com/offer-Default-Browser-Talvo#top"));
    auto opened = WaitForRecording(20000);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, L"https://www.talvosoftware.com/offer");
}

TEST_F(DefaultBrowser, IsNotAskedForAnUnmarkedLink) {
    EXPECT_FALSE(HandOffMarkedLink(L"https://www.talvosoftware.com/offer"));
    // No recording within 3 seconds is taken to mean nothing was opened.
    EXPECT_FALSE(WaitForRecording(3000).has_value());
}

// The real control reports the navigation through the strip's sink, and the
// answer the dialog gives goes back to the control.
TEST_F(DefaultBrowser, TakesAMarkedLinkAwayFromTheRealControl) {
    PanelParent parent;
    parent.AnswerAsTheDialog();
    PanelStrip strip(parent.Handle());
    strip.Explorer().Navigate(L"https://www.talvosoftware.com/buy-Default-Browser-Talvo/now");
    ASSERT_TRUE(parent.WaitForEvents(1, 15000));
    // The cancel value recorded is the answer the dialog logic wrote into the control's flag.
    EXPECT_EQ(parent.Events()[0].cancel, VARIANT_TRUE);
    auto opened = WaitForRecording(20000);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, L"https://www.talvosoftware.com/buy");
}

TEST_F(DefaultBrowser, LeavesAnUnmarkedLinkToTheRealControl) {
    PanelParent parent;
    parent.AnswerAsTheDialog();
    PanelStrip strip(parent.Handle());
    strip.Explorer().Navigate(L"https://www.talvosoftware.com/buy");
    ASSERT_TRUE(parent.WaitForEvents(1, 15000));
    EXPECT_EQ(parent.Events()[0].cancel, VARIANT_FALSE);
    EXPECT_FALSE(WaitForRecording(3000).has_value());
}

} // namespace
