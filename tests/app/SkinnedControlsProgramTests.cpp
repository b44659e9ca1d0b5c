// The installed program's controls drawn from default.cjstyles: the loading
// dialog's marquee, the main window's buttons, check box and list header, and
// the message box's button, probed on the screen against our own engine.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ResourceIds.h"
#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerMetrics.h"
#include "tests/skin/SheetPngFile.h"
#include "tests/support/UiDriver.h"

namespace {

constexpr DWORD StartLimit = 90000;
constexpr DWORD ActionLimit = 5000;

std::wstring FolderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// Pixels of a screen rectangle, or of a drawing of that size.
class Picture {
public:
    Picture(int width, int height) : m_width(width), m_height(height) {
        WindowDC screen(nullptr);
        m_dc.Reset(CreateCompatibleDC(screen.Get()));
        m_bitmap.Reset(CreateCompatibleBitmap(screen.Get(), width, height));
        m_selected = SelectObject(m_dc.Get(), m_bitmap.Get());
    }
    ~Picture() { SelectObject(m_dc.Get(), m_selected); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    static std::unique_ptr<Picture> OfScreen(const RECT& rect) {
        auto picture = std::make_unique<Picture>(rect.right - rect.left, rect.bottom - rect.top);
        WindowDC screen(nullptr);
        BitBlt(picture->Dc(), 0, 0, picture->m_width, picture->m_height, screen.Get(), rect.left,
               rect.top, SRCCOPY);
        return picture;
    }
    HDC Dc() const { return m_dc.Get(); }
    COLORREF At(int x, int y) const { return GetPixel(m_dc.Get(), x, y); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
    MemoryDC m_dc;
    BitmapHandle m_bitmap;
    HGDIOBJ m_selected = nullptr;
};

// How many pixels of the area differ between the two pictures.
int Differences(const Picture& shown, const Picture& expected, const RECT& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += shown.At(x, y) != expected.At(x, y);
    return count;
}

// The whole screen into a PNG file beside the test, to be looked at.
void SaveScreen(const std::wstring& name) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    auto picture = Picture::OfScreen({0, 0, width, height});
    std::vector<DWORD> pixels(static_cast<std::size_t>(width) * height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(picture->Dc(), OBJ_BITMAP));
    GetDIBits(picture->Dc(), bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    wchar_t module[MAX_PATH]{};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    WriteSheetPng(FolderOf(module) + name, pixels.data(), width, height);
}

RECT ScreenClientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class SkinnedControlsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_skin.ApplySkinFile(FolderOf(StagedProgramPath()) + L"default.cjstyles", L""));
        m_buttonClass = m_skin.FindThemeClass(L"BUTTON");
        ASSERT_TRUE(m_buttonClass);
        // The pointer rests where no control is, so that nothing is hot.
        SetCursorPos(1270, 890);
    }

    // The push button's face, less its text in the middle, is our engine's
    // push part in that state over the dialog's face colour.
    int PushFaceDifferences(HWND button, int state) {
        const RECT rect = WindowRect(button);
        auto shown = Picture::OfScreen(rect);
        Picture expected(shown->Width(), shown->Height());
        const RECT client{0, 0, shown->Width(), shown->Height()};
        BrushHandle face(CreateSolidBrush(m_skin.GetMetrics()->GetColor(COLOR_3DFACE)));
        FillRect(expected.Dc(), &client, face.Get());
        m_buttonClass->DrawThemeBackground(expected.Dc(), 1, state, client);
        const int band = 3;
        return Differences(*shown, expected, {0, 0, client.right, band}) +
               Differences(*shown, expected,
                           {0, client.bottom - band, client.right, client.bottom});
    }

    CXTPSkinManager m_skin;
    CXTPSkinManagerClass* m_buttonClass = nullptr;
};

TEST_F(SkinnedControlsProgramTest, MarqueeButtonsCheckBoxHeaderAndMessageBoxComeFromTheSkin) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());

    // The loading dialog's marquee: every pixel of the bar is our engine's
    // bar or chunk part, and the chunks move.
    HWND loading = program.WaitForLoadingDialog(StartLimit);
    ASSERT_TRUE(loading);
    HWND progress = GetDlgItem(loading, IDC_LOADING_PROGRESS);
    ASSERT_TRUE(progress);
    Sleep(200);
    const RECT bar = ScreenClientRect(progress);
    auto first = Picture::OfScreen(bar);
    Sleep(250);
    auto second = Picture::OfScreen(bar);
    if (IsWindow(loading)) {
        CXTPSkinManagerClass* progressClass = m_skin.FindThemeClass(L"PROGRESS");
        ASSERT_TRUE(progressClass);
        const RECT client{0, 0, first->Width(), first->Height()};
        Picture barOnly(client.right, client.bottom);
        Picture chunks(client.right, client.bottom);
        for (Picture* picture : {&barOnly, &chunks}) {
            FillRect(picture->Dc(), &client, m_skin.GetMetrics()->GetBrush(COLOR_3DFACE));
            progressClass->DrawThemeBackground(picture->Dc(), 1, 0, client);
        }
        const RECT margins = progressClass->GetThemeRect(1, 0, 3601, RECT{0, 0, 0, 0});
        const RECT content{margins.left, margins.top, client.right - margins.right,
                           client.bottom - margins.bottom};
        progressClass->DrawThemeBackground(chunks.Dc(), 3, 0, content);
        int neither = 0;
        int chunkPixels = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) {
                const COLORREF pixel = first->At(x, y);
                const bool isChunk = pixel == chunks.At(x, y) && pixel != barOnly.At(x, y);
                chunkPixels += isChunk;
                neither += pixel != chunks.At(x, y) && pixel != barOnly.At(x, y);
            }
        std::printf("marquee: %d chunk pixels, %d pixels of neither part, %d changed\n",
                    chunkPixels, neither, Differences(*first, *second, client));
        EXPECT_EQ(neither, 0);
        EXPECT_GT(chunkPixels, 0);
        EXPECT_GT(Differences(*first, *second, client), 0);
    } else {
        ADD_FAILURE() << "the loading dialog closed before its marquee was looked at";
    }

    HWND main = program.WaitForMainWindow(StartLimit);
    ASSERT_TRUE(main);
    Sleep(500);
    SaveScreen(L"skinned-controls-main.png");

    // Apply is the default button; the others are plain.
    EXPECT_TRUE(
        WaitUntil([&] { return PushFaceDifferences(GetDlgItem(main, IDOK), 5) == 0; }, ActionLimit))
        << PushFaceDifferences(GetDlgItem(main, IDOK), 5) << " pixels of Apply differ";
    for (int id : {IDC_VERIFY_SIGNATURE, IDC_PROGRAM_INFO, IDC_START_STOP})
        EXPECT_EQ(PushFaceDifferences(GetDlgItem(main, id), 1), 0) << "button " << id;

    // The check box's box, at the left and vertically centred.
    HWND check = GetDlgItem(main, IDC_HIDE_MICROSOFT);
    ASSERT_TRUE(check);
    {
        const RECT rect = WindowRect(check);
        auto shown = Picture::OfScreen(rect);
        SIZE box{13, 13};
        m_buttonClass->GetThemePartSize(3, 1, nullptr, 1, box);
        const int top = (shown->Height() - box.cy) / 2;
        const RECT boxRect{0, top, box.cx, top + box.cy};
        Picture expected(shown->Width(), shown->Height());
        const RECT client{0, 0, shown->Width(), shown->Height()};
        BrushHandle face(CreateSolidBrush(m_skin.GetMetrics()->GetColor(COLOR_3DFACE)));
        FillRect(expected.Dc(), &client, face.Get());
        const bool ticked = SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED;
        m_buttonClass->DrawThemeBackground(expected.Dc(), 3, ticked ? 5 : 1, boxRect);
        EXPECT_EQ(Differences(*shown, expected, boxRect), 0) << "check box";
    }

    // The list's header items: the band above their text.
    HWND list = GetDlgItem(main, IDC_SERVICE_LIST);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_TRUE(header);
    {
        const RECT rect = WindowRect(header);
        auto shown = Picture::OfScreen(rect);
        CXTPSkinManagerClass* headerClass = m_skin.FindThemeClass(L"HEADER");
        ASSERT_TRUE(headerClass);
        const RECT client{0, 0, shown->Width(), shown->Height()};
        Picture expected(client.right, client.bottom);
        // The first column's width, read on the screen as the header has it.
        const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
        ASSERT_GT(width, 4);
        const RECT item{0, 0, width, client.bottom};
        headerClass->DrawThemeBackground(expected.Dc(), 1, 1, item);
        EXPECT_EQ(Differences(*shown, expected, {0, 0, width, 2}), 0) << "header item";
    }

    // The message box after Apply: its OK button is the skin's default face.
    ASSERT_TRUE(ClickButton(main, IDOK));
    HWND box = program.WaitForMessageBox(ActionLimit);
    ASSERT_TRUE(box);
    HWND ok = FindWindowExW(box, nullptr, L"Button", nullptr);
    ASSERT_TRUE(ok);
    Sleep(300);
    EXPECT_TRUE(WaitUntil([&] { return PushFaceDifferences(ok, 5) == 0; }, ActionLimit))
        << PushFaceDifferences(ok, 5) << " pixels of the message box's button differ";
    SaveScreen(L"skinned-controls-message-box.png");
    AnswerMessageBox(box, IDOK);
}

// The list's context menu in the running program, opened by a right click on
// a row: the process's menu window comes up where the pointer is, painted,
// and goes with Escape while the program stays. Its frame and background are
// set side by side with the skin's colours and kept in a screenshot.
TEST_F(SkinnedControlsProgramTest, ListContextMenuOpensAtThePointerAndClosesWithEscape) {
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    HWND main = program.WaitForMainWindow(StartLimit);
    ASSERT_TRUE(main);
    RemoteListView list(GetDlgItem(main, IDC_SERVICE_LIST), program.Process());
    ASSERT_GT(list.RowCount(), 0);
    const RECT row = list.RowRect(0);
    const POINT click{row.left + 40, (row.top + row.bottom) / 2};
    POINT pointer = click;
    ClientToScreen(list.Handle(), &pointer);
    ASSERT_TRUE(ClickMouseAt(list.Handle(), click, true));
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (menu = FindProcessWindow(program.ProcessId(), L"#32768", nullptr)); },
        ActionLimit));

    // Painted once the left column shows the frame's line all the way down
    // and the inside is no longer the colour behind the menu.
    auto painted = [&] {
        auto shown = Picture::OfScreen(WindowRect(menu));
        const COLORREF edge = shown->At(0, 0);
        for (int y = 0; y < shown->Height(); ++y)
            if (shown->At(0, y) != edge)
                return false;
        return shown->At(shown->Width() - 4, shown->Height() / 2) != edge;
    };
    EXPECT_TRUE(WaitUntil(painted, ActionLimit));
    const RECT rect = WindowRect(menu);
    EXPECT_EQ(rect.left, pointer.x);
    EXPECT_EQ(rect.top, pointer.y);
    auto shown = Picture::OfScreen(rect);
    CXTPSkinManagerMetrics* metrics = m_skin.GetMetrics();
    const COLORREF border = shown->At(0, shown->Height() / 2);
    const COLORREF background = shown->At(shown->Width() - 4, shown->Height() / 2);
    int skinBackground = 0;
    for (int y = 0; y < shown->Height(); ++y)
        for (int x = 0; x < shown->Width(); ++x)
            skinBackground += shown->At(x, y) == metrics->GetColor(COLOR_MENU);
    auto rgb = [](COLORREF color) {
        return std::to_string(GetRValue(color)) + "," + std::to_string(GetGValue(color)) + "," +
               std::to_string(GetBValue(color));
    };
    std::printf("context menu %ldx%ld at %ld,%ld: border %s (skin's shadow %s), background %s "
                "(skin's menu colour %s), %d of %d pixels in the skin's menu colour\n",
                rect.right - rect.left, rect.bottom - rect.top, rect.left, rect.top,
                rgb(border).c_str(), rgb(metrics->GetColor(COLOR_BTNSHADOW)).c_str(),
                rgb(background).c_str(), rgb(metrics->GetColor(COLOR_MENU)).c_str(), skinBackground,
                shown->Width() * shown->Height());
    SaveScreen(L"skinned-context-menu.png");

    ASSERT_TRUE(PressKey(main, VK_ESCAPE));
    EXPECT_TRUE(WaitUntil(
        [&] { return FindProcessWindow(program.ProcessId(), L"#32768", nullptr) == nullptr; },
        ActionLimit));
    EXPECT_FALSE(program.WaitForExit(500));
    EXPECT_TRUE(IsWindowVisible(main));
}

} // namespace
