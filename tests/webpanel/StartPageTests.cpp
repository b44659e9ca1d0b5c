/*
 * Tests against the real browser control hosted in a PanelStrip. ShowStartPage chooses the page
 * from a key under HKEY_LOCAL_MACHINE, Navigate passes an address through unchanged, and
 * DocumentTitle has no title to give without an HTML engine. Each test reads the first
 * BeforeNavigate2 that the parent records. The registry tests delete the key before preparing it
 * and again in TearDown, so no state leaks between cases.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/ScopedHandle.h"
#include "tests/webpanel/PanelWindow.h"
#include "webpanel/BrowserEvents.h"
#include "webpanel/DocumentTitle.h"
#include "webpanel/FirstDocument.h"
#include "webpanel/StartPage.h"

namespace {

// The real control reports asynchronously, so the wait is generous.
constexpr DWORD EventWait = 15000;

enum class FamilyKey { Absent, WithoutDefaultValue, WithDefaultValue };

// The tree is always deleted first, so every state is built from an absent key. Creating the key
// needs write access to HKEY_LOCAL_MACHINE.
void PrepareFamilyKey(FamilyKey state) {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ProductFamilyKey);
    if (state == FamilyKey::Absent)
        return;
    RegistryKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, ProductFamilyKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, key.Receive(), nullptr),
              ERROR_SUCCESS);
    if (state == FamilyKey::WithDefaultValue) {
        // sizeof includes the terminating null, as REG_SZ data must.
        const wchar_t value[] = L"installed";
        ASSERT_EQ(RegSetValueExW(key.Get(), nullptr, 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(value), sizeof(value)),
                  ERROR_SUCCESS);
    }
}

// What the real browser control reports it is about to open, through the
// strip's event connection.
std::wstring FirstAddressOpened(PanelParent& parent) {
    // A marker string instead of a failure lets the EXPECT_EQ show the missing event next to the
    // expected address.
    if (!parent.WaitForEvents(1, EventWait))
        return L"(no event)";
    const ReceivedEvent& event = parent.Events()[0];
    EXPECT_EQ(event.code, PanelBeforeNavigate);
    EXPECT_EQ(event.from, 1006u);
    return event.address;
}

struct StartPageCase {
    FamilyKey key;
    const wchar_t* page;
};

class StartPageOfMachine : public testing::TestWithParam<StartPageCase> {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, ProductFamilyKey); }
};

// Only a key with a default value leads to FamilyPageAddress; a key without one is treated like no
// key.
TEST_P(StartPageOfMachine, IsRequestedFromTheRealControl) {
    ASSERT_NO_FATAL_FAILURE(PrepareFamilyKey(GetParam().key));
    PanelParent parent;
    PanelStrip strip(parent.Handle());
    ShowStartPage(strip.Explorer());
    EXPECT_EQ(FirstAddressOpened(parent), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(
    FamilyKey, StartPageOfMachine,
    testing::Values(StartPageCase{FamilyKey::Absent, PlainPageAddress},
                    StartPageCase{FamilyKey::WithoutDefaultValue, PlainPageAddress},
                    StartPageCase{FamilyKey::WithDefaultValue, FamilyPageAddress}));

TEST(ExplorerNavigate, PassesTheAddressToTheRealControl) {
    PanelParent parent;
    PanelStrip strip(parent.Handle());
    // Expecting about:blank holds only while no home.html lies beside the test program.
    strip.Explorer().Navigate(FallbackPageAddress().c_str());
    EXPECT_EQ(FirstAddressOpened(parent), L"about:blank");
}

bool IsWine() {
    // True when ntdll exports wine_get_version.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Wine here has no HTML engine: the control answers the Document property
// with no document, so the first finished document keeps the page.
TEST(DocumentTitle, IsNoneWithoutAnHtmlEngine) {
    // Elsewhere an engine is present, and a title would be found.
    if (!IsWine())
        GTEST_SKIP() << "only Wine lacks the engine";
    PanelParent parent;
    PanelStrip strip(parent.Handle());
    strip.Explorer().Navigate(L"about:blank");
    ASSERT_TRUE(parent.WaitForEvents(1, EventWait));
    EXPECT_EQ(DocumentTitle(strip.Explorer()), std::nullopt);
    // A fresh counter makes this a first document; with no title, the page is kept.
    int pageChecked = 0;
    EXPECT_EQ(
        PageAfterFinishedDocument(pageChecked, [&] { return DocumentTitle(strip.Explorer()); }),
        std::nullopt);
    EXPECT_EQ(pageChecked, 1);
}

} // namespace
