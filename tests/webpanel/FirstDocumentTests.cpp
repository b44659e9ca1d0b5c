/*
 * Tests PageAfterFinishedDocument, which decides from the first finished document's title whether
 * to keep the page or load another, and tests FallbackPageAddress. The fixture deletes home.html
 * beside the test program before and after each test, so only tests that place it see it.
 * PageForTitle runs one decision with a fixed title on a fresh counter and checks that the counter
 * ends at 1. A nullopt result keeps the page; otherwise the result is the address to load.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "framework/ScopedHandle.h"
#include "webpanel/FirstDocument.h"

namespace {

// Takes the running executable's path up to and including its last backslash, then adds home.html;
// for example, dir\tests.exe gives dir\home.html.
std::wstring HomePageBesideProgram() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring path = program;
    return path.substr(0, path.rfind(L'\\') + 1) + L"home.html";
}

// Each test decides whether "home.html" lies beside the program.
class FinishedDocument : public testing::Test {
protected:
    void SetUp() override { DeleteFileW(HomePageBesideProgram().c_str()); }
    void TearDown() override { DeleteFileW(HomePageBesideProgram().c_str()); }

    // An empty file is enough here; the handle closes when file leaves scope.
    static void PlaceHomePage() {
        FileHandle file(CreateFileW(HomePageBesideProgram().c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
    }

    // The decision for a first document with this title.
    static std::optional<std::wstring> PageForTitle(std::optional<std::wstring> title) {
        // A counter starting at zero makes each call the decision for a first document.
        int pageChecked = 0;
        auto page = PageAfterFinishedDocument(pageChecked, [&] { return title; });
        EXPECT_EQ(pageChecked, 1);
        return page;
    }
};

// The marker word differs in case and position in each title, and every one keeps the page.
TEST_F(FinishedDocument, KeepsAPageWhoseTitleCarriesTheMarkerInAnyCase) {
    for (const wchar_t* title : {L"Talvo Utilities", L"TALVO", L"Welcome to talVO software"})
        EXPECT_EQ(PageForTitle(title), std::nullopt) << testing::PrintToString(std::wstring(title));
}

TEST_F(FinishedDocument, FallsBackToAboutBlankWithoutAHomePage) {
    // Near misses, including the empty title, all lead to the fallback page while no home.html
    // exists.
    for (const wchar_t* title : {L"Page not found", L"", L"Tal vo", L"Ta1vo"})
        EXPECT_EQ(PageForTitle(title), L"about:blank")
            << testing::PrintToString(std::wstring(title));
}

TEST_F(FinishedDocument, FallsBackToTheHomePageBesideTheProgram) {
    ASSERT_NO_FATAL_FAILURE(PlaceHomePage());
    EXPECT_EQ(FallbackPageAddress(), HomePageBesideProgram());
    EXPECT_EQ(PageForTitle(L"Cannot display the page"), HomePageBesideProgram());
}

TEST_F(FinishedDocument, KeepsThePageWhenTheDocumentHasNoTitle) {
    EXPECT_EQ(PageForTitle(std::nullopt), std::nullopt);
}

// One counter is shared across the calls: the first call reads the title and sets it to 1, and
// later calls return nullopt without calling the title function at all.
TEST_F(FinishedDocument, ExaminesOnlyTheFirstDocument) {
    int pageChecked = 0;
    int titlesRead = 0;
    auto untitled = [&]() -> std::optional<std::wstring> {
        ++titlesRead;
        return L"Page not found";
    };
    EXPECT_EQ(PageAfterFinishedDocument(pageChecked, untitled), L"about:blank");
    // The fallback page's own document and every later one stay unexamined.
    EXPECT_EQ(PageAfterFinishedDocument(pageChecked, untitled), std::nullopt);
    EXPECT_EQ(PageAfterFinishedDocument(pageChecked, untitled), std::nullopt);
    EXPECT_EQ(titlesRead, 1);
    EXPECT_EQ(pageChecked, 1);
}

} // namespace
