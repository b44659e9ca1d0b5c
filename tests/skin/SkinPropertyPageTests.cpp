// Property-sheet pages of a real property sheet: how they are recognised and
// the background they get from the skin's tab body.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "skin/objects/SkinObjectFrame.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

// Loaded with its Blue.ini variant by ManagerWithLightStyle below.
const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";
constexpr int LabelId = 1001;
// The label's place on the page in pixels; WM_CTLCOLORSTATIC must leave the brush origin at the
// negatives of these, so that the page's pattern carries on unbroken into the label.
constexpr int LabelLeft = 13;
constexpr int LabelTop = 17;

void AppendWord(std::vector<WORD>& words, WORD word) {
    words.push_back(word);
}

// Writes each character as one WORD and then a terminating zero, so "Label" takes six words.
void AppendText(std::vector<WORD>& words, const wchar_t* text) {
    for (; *text; ++text)
        words.push_back(static_cast<WORD>(*text));
    words.push_back(0);
}

// In a dialog template, each item record must start on a DWORD boundary, counted in words from the
// start of the vector; an odd count gets one zero word of padding.
void AlignToDword(std::vector<WORD>& words) {
    if (words.size() % 2)
        words.push_back(0);
}

// Copies the record's raw bytes as a whole number of words. For example, DLGTEMPLATE is packed to
// 18 bytes, so it adds nine words.
template <typename Record> void AppendRecord(std::vector<WORD>& words, const Record& record) {
    const std::size_t at = words.size();
    words.resize(at + sizeof(Record) / sizeof(WORD));
    std::memcpy(&words[at], &record, sizeof(Record));
}

// A page template in memory: one static label at a known place.
std::vector<WORD> PageTemplate() {
    std::vector<WORD> words;
    DLGTEMPLATE page{};
    page.style = WS_CHILD | DS_CONTROL;
    page.cdit = 1;
    page.cx = 160;
    page.cy = 90;
    AppendRecord(words, page);
    AppendWord(words, 0); // no menu
    AppendWord(words, 0); // the dialog class
    AppendWord(words, 0); // no title
    // Nine words of header and three zero words make twelve, an even count, so no padding is added
    // here.
    AlignToDword(words);
    DLGITEMTEMPLATE label{};
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    label.x = 10;
    label.y = 10;
    label.cx = 60;
    label.cy = 10;
    label.id = LabelId;
    AppendRecord(words, label);
    // 0xFFFF means the next word is the ordinal of a predefined class, not a class name.
    AppendWord(words, 0xFFFF);
    AppendWord(words, 0x0082); // static
    AppendText(words, L"Label");
    AppendWord(words, 0); // no creation data
    return words;
}

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM, LPARAM) {
    // The label is placed in pixels, so that its brush origin is known.
    if (message == WM_INITDIALOG)
        SetWindowPos(GetDlgItem(page, LabelId), nullptr, LabelLeft, LabelTop, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    // FALSE leaves every message, WM_INITDIALOG included, to the default dialog handling, so only
    // the skin's handling shapes what the tests see.
    return FALSE;
}

// A modeless property sheet (or wizard) with two pages made from templates.
class PropertySheetWindow {
public:
    // m_template is declared first, so it is built before the pages point into it. It lives as
    // long as the sheet, which can build a page's dialog from it later, when that page is first
    // selected.
    explicit PropertySheetWindow(DWORD flags) : m_template(PageTemplate()) {
        for (HPROPSHEETPAGE& page : m_pages) {
            PROPSHEETPAGEW description{};
            description.dwSize = sizeof(description);
            description.dwFlags = PSP_DLGINDIRECT;
            description.pResource = reinterpret_cast<const DLGTEMPLATE*>(m_template.data());
            description.pfnDlgProc = PageProc;
            page = CreatePropertySheetPageW(&description);
        }
        PROPSHEETHEADERW header{};
        header.dwSize = sizeof(header);
        header.dwFlags = PSH_MODELESS | flags;
        header.pszCaption = L"Sheet";
        header.nPages = 2;
        header.phpage = m_pages;
        // With PSH_MODELESS, PropertySheetW returns the sheet's window instead of running its own
        // loop, and the pump lets the sheet finish its setup.
        m_sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
        PumpMessages(50);
    }
    ~PropertySheetWindow() {
        if (IsWindow(m_sheet))
            DestroyWindow(m_sheet);
        PumpMessages(20);
    }
    PropertySheetWindow(const PropertySheetWindow&) = delete;
    PropertySheetWindow& operator=(const PropertySheetWindow&) = delete;

    HWND Sheet() const { return m_sheet; }
    // Selecting the page makes the sheet create its dialog if it has none yet; only then does
    // PSM_INDEXTOHWND give a window for it.
    HWND Page(int index) {
        SendMessageW(m_sheet, PSM_SETCURSEL, index, 0);
        PumpMessages(30);
        return reinterpret_cast<HWND>(SendMessageW(m_sheet, PSM_INDEXTOHWND, index, 0));
    }

private:
    std::vector<WORD> m_template;
    HPROPSHEETPAGE m_pages[2]{};
    HWND m_sheet = nullptr;
};

int KindOf(HWND window) {
    CXTPSkinObjectFrame* frame = FrameOf(window);
    // 0 when the window has no frame object.
    return frame ? frame->GetWindowKind() : 0;
}

CXTPSkinManager* ManagerWithLightStyle() {
    // The tests below keep using a pointer from an earlier ManagerWithDefaultSkin call after this
    // one, as the same manager now on the light style.
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    manager->ApplySkinFile(LightStylePath, L"Blue.ini");
    return manager;
}

TEST(SkinPropertyPageTest, ThePagesOfASheetArePagesAndAWizardsAreDialogs) {
    ASSERT_TRUE(ManagerWithDefaultSkin()->IsEnabled());
    struct Case {
        const char* name;
        DWORD flags;
        int pageKind;
    };
    // The sheet itself is a dialog in both cases, but only the pages of a plain sheet are property
    // pages; a wizard's pages stay dialogs.
    for (const Case& sheetCase : {Case{"property sheet", 0, FrameKindPropertyPage},
                                  Case{"wizard", PSH_WIZARD, FrameKindDialog}}) {
        PropertySheetWindow sheet(sheetCase.flags);
        ASSERT_TRUE(sheet.Sheet()) << sheetCase.name;
        EXPECT_EQ(KindOf(sheet.Sheet()), FrameKindDialog) << sheetCase.name;
        for (int index = 0; index < 2; ++index) {
            HWND page = sheet.Page(index);
            ASSERT_TRUE(page) << sheetCase.name << " " << index;
            EXPECT_EQ(KindOf(page), sheetCase.pageKind) << sheetCase.name << " " << index;
        }
    }
}

// The tab body's image drawn at its own size, repeated over the area.
Pixels TiledTabBody(CXTPSkinManager* manager, int width, int height) {
    CXTPSkinManagerClass* tab = manager->FindThemeClass(L"TAB");
    SIZE tile{};
    // Tiles start at the canvas corner and step by the image's true size; the last row and column
    // overhang the edge and are clipped by the canvas.
    tab->GetThemePartSize(TABP_BODY, 0, nullptr, TS_TRUE, tile);
    return DrawInto(width, height, [&](HDC dc) {
        for (int y = 0; y < height; y += tile.cy)
            for (int x = 0; x < width; x += tile.cx)
                tab->DrawThemeBackground(dc, TABP_BODY, 0, {x, y, x + tile.cx, y + tile.cy});
    });
}

Pixels FilledWith(HBRUSH brush, int width, int height) {
    return DrawInto(width, height, [&](HDC dc) {
        const RECT area{0, 0, width, height};
        // Brush origin 0,0 starts the pattern's first tile at the corner, where TiledTabBody draws
        // its first image.
        SetBrushOrgEx(dc, 0, 0, nullptr);
        FillRect(dc, &area, brush);
    });
}

TEST(SkinPropertyPageTest, ThePageBrushIsTheTabBodyImageOrTheFaceBrushWithoutOne) {
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    ASSERT_TRUE(manager->IsEnabled());
    // Our skin fills the tab body without an image.
    ASSERT_TRUE(
        manager->FindThemeClass(L"TAB")->GetThemeString(TABP_BODY, 0, TMT_IMAGEFILE, L"").empty());
    EXPECT_EQ(manager->GetMetrics()->GetPropertyPageBrush(), manager->GetMetrics()->GetFaceBrush());

    ASSERT_TRUE(ManagerWithLightStyle()->IsEnabled());
    CXTPSkinManagerMetrics* metrics = manager->GetMetrics();
    HBRUSH pattern = metrics->GetPropertyPageBrush();
    ASSERT_TRUE(pattern);
    EXPECT_NE(pattern, metrics->GetFaceBrush());
    // A second request gives back the same handle, so the brush is kept by the metrics rather than
    // built per call.
    EXPECT_EQ(metrics->GetPropertyPageBrush(), pattern);
    EXPECT_TRUE(metrics->IsMetricsBrush(pattern));
    LOGBRUSH description{};
    ASSERT_EQ(GetObjectW(pattern, sizeof(description), &description), sizeof(description));
    EXPECT_EQ(description.lbStyle, static_cast<UINT>(BS_PATTERN));
    SIZE tile{};
    ASSERT_TRUE(
        manager->FindThemeClass(L"TAB")->GetThemePartSize(TABP_BODY, 0, nullptr, TS_TRUE, tile));
    // Two whole tiles and three more pixels each way, so a repeat of the pattern is checked on
    // both axes. For example, a 10-pixel tile gives 23, covered as 10, 10 and 3.
    const int width = tile.cx * 2 + 3;
    const int height = tile.cy * 2 + 3;
    POINT at{};
    EXPECT_FALSE(FirstDifference(FilledWith(pattern, width, height),
                                 TiledTabBody(manager, width, height), {0, 0, width, height}, at))
        << at.x << "," << at.y;

    ASSERT_TRUE(
        ManagerWithDefaultSkin()->ApplySkinFile(TestProgramFolder() + L"default.cjstyles", L""));
    // Applying a skin whose tab body has no image switches the same metrics back to the face
    // brush.
    EXPECT_EQ(metrics->GetPropertyPageBrush(), metrics->GetFaceBrush());
}

TEST(SkinPropertyPageTest, APageIsFilledWithThePatternThatContinuesAcrossItsControls) {
    CXTPSkinManager* manager = ManagerWithLightStyle();
    ASSERT_TRUE(manager->IsEnabled());
    PropertySheetWindow sheet(0);
    HWND page = sheet.Page(0);
    ASSERT_TRUE(page);
    ASSERT_EQ(KindOf(page), FrameKindPropertyPage);
    HBRUSH pattern = manager->GetMetrics()->GetPropertyPageBrush();
    RECT client{};
    GetClientRect(page, &client);
    ASSERT_GT(client.right, 0);
    const Pixels erased = DrawInto(client.right, client.bottom, [&](HDC dc) {
        // The page's erase must report that it painted the background, and fill it with the
        // pattern aligned to the page's own origin.
        EXPECT_EQ(SendMessageW(page, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), TRUE);
    });
    POINT at{};
    EXPECT_FALSE(
        FirstDifference(erased, FilledWith(pattern, client.right, client.bottom), client, at))
        << at.x << "," << at.y;

    HWND label = GetDlgItem(page, LabelId);
    ASSERT_TRUE(label);
    POINT labelAt{};
    MapWindowPoints(label, page, &labelAt, 1);
    ASSERT_EQ(labelAt.x, LabelLeft);
    ASSERT_EQ(labelAt.y, LabelTop);
    // The canvas only supplies a DC. OPAQUE is set first, so that TRANSPARENT afterwards shows the
    // handler changed it.
    DrawInto(1, 1, [&](HDC dc) {
        SetBkMode(dc, OPAQUE);
        const auto answer = reinterpret_cast<HBRUSH>(SendMessageW(page, WM_CTLCOLORSTATIC,
                                                                  reinterpret_cast<WPARAM>(dc),
                                                                  reinterpret_cast<LPARAM>(label)));
        EXPECT_EQ(answer, pattern);
        POINT origin{};
        GetBrushOrgEx(dc, &origin);
        EXPECT_EQ(origin.x, -LabelLeft);
        EXPECT_EQ(origin.y, -LabelTop);
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        EXPECT_EQ(GetTextColor(dc), manager->GetMetrics()->GetColor(COLOR_BTNTEXT));
    });
}

} // namespace
