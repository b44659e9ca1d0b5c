// The program as it is installed: its main window, about box and message
// boxes are framed by default.cjstyles beside it, and without that file it
// keeps the system's look.
#include <windows.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <string>

#include "app/ResourceIds.h"
#include "framework/DeviceContext.h"
#include "framework/ScopedHandle.h"
#include "skin/SkinManager.h"
#include "skin/SkinManagerClass.h"
#include "skin/SkinManagerSchema.h"
#include "tests/support/UiDriver.h"

namespace {

// Both limits are handed to the waits below. Starting the program gets eighteen times the limit of
// each later step.
constexpr DWORD StartLimit = 90000;
constexpr DWORD ActionLimit = 5000;

// Keeps everything up to and including the last backslash, so "C:\a\b.exe" gives "C:\a\". With no
// backslash, npos + 1 wraps to 0 and the result is empty.
std::wstring FolderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// The window has a shape of its own whose top corners are cut.
bool HasSkinShape(HWND window) {
    // GetWindowRgn copies into an existing region, so an empty one is made first. ERROR means the
    // window has no region of its own. The region's coordinates start at the window's top left, so
    // for a width of 400 the points (0,0) and (399,0) must lie outside it and (200,0) inside.
    RegionHandle region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(window, region.Get()) == ERROR)
        return false;
    const RECT rect = WindowRect(window);
    const int width = rect.right - rect.left;
    return !PtInRegion(region.Get(), 0, 0) && !PtInRegion(region.Get(), width - 1, 0) &&
           PtInRegion(region.Get(), width / 2, 0);
}

// Coordinates are screen coordinates, so callers add the window's origin.
COLORREF ScreenPixel(int x, int y) {
    WindowDC screen(nullptr);
    return GetPixel(screen.Get(), x, y);
}

// The caption's column just left of its icon, below the cut corners, is on
// the screen what our engine draws for the caption, active or inactive, at
// the window's size.
bool CaptionComesFromSkin(CXTPSkinManager& skin, HWND window) {
    // The caption is drawn into a memory bitmap as wide as the window and as tall as its top
    // border. The column at x = borders.left, rows 6 to borders.top - 2, is then compared with the
    // screen; a top border of 30 checks rows 6 to 28. If the border is 7 or less, no row is
    // checked and the first state already counts as a match.
    const RECT rect = WindowRect(window);
    const int width = rect.right - rect.left;
    const RECT borders = skin.GetSchema()->BorderWidthsOf(window);
    CXTPSkinManagerClass* windowClass = skin.FindThemeClass(L"WINDOW");
    WindowDC screen(nullptr);
    MemoryDC memory(CreateCompatibleDC(screen.Get()));
    BitmapHandle bitmap(CreateCompatibleBitmap(screen.Get(), width, borders.top));
    SelectedObject selected(memory.Get(), bitmap.Get());
    // In vssym32.h, 1 and 2 are CS_ACTIVE and CS_INACTIVE for WP_CAPTION, so a window drawn in
    // either focus state matches.
    for (int state : {1, 2}) {
        windowClass->DrawThemeBackground(memory.Get(), WP_CAPTION, state,
                                         {0, 0, width, borders.top});
        bool same = true;
        const int x = borders.left;
        for (int y = 6; y < borders.top - 1 && same; ++y)
            same = GetPixel(memory.Get(), x, y) == ScreenPixel(rect.left + x, rect.top + y);
        if (same)
            return true;
    }
    return false;
}

TEST(SkinnedProgramTest, MainWindowAboutBoxAndMessageBoxesAreFramedByTheSkin) {
    CXTPSkinManager skin;
    // The test process loads the same skin file from the staged program's folder, so that
    // CaptionComesFromSkin draws with what the program uses.
    ASSERT_TRUE(skin.ApplySkinFile(FolderOf(StagedProgramPath()) + L"default.cjstyles", L""));
    ProgramUnderTest program;
    ASSERT_TRUE(program.Start());
    HWND main = program.WaitForMainWindow(StartLimit);
    ASSERT_TRUE(main);
    // The checks poll, because the frame may change only after the window is found.
    EXPECT_TRUE(WaitUntil([&] { return HasSkinShape(main); }, ActionLimit));
    EXPECT_TRUE(WaitUntil([&] { return CaptionComesFromSkin(skin, main); }, ActionLimit));

    // The system command posted here must bring up the about box, which is then awaited by its
    // title.
    ASSERT_TRUE(PostSystemCommand(main, 0x10));
    HWND about = program.WaitForDialog(L"About Talvo Service Manager", ActionLimit);
    ASSERT_TRUE(about);
    EXPECT_TRUE(WaitUntil([&] { return HasSkinShape(about); }, ActionLimit));
    EXPECT_TRUE(WaitUntil([&] { return CaptionComesFromSkin(skin, about); }, ActionLimit));
    // The test goes on only once the about box is destroyed, so the click below reaches the main
    // window alone.
    PostMessageW(about, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }, ActionLimit));

    ASSERT_TRUE(ClickButton(main, IDOK));
    HWND box = program.WaitForMessageBox(ActionLimit);
    ASSERT_TRUE(box);
    EXPECT_TRUE(WaitUntil([&] { return HasSkinShape(box); }, ActionLimit));
    EXPECT_TRUE(WaitUntil([&] { return CaptionComesFromSkin(skin, box); }, ActionLimit));
    AnswerMessageBox(box, IDOK);
}

// The program is copied into a temporary folder with no default.cjstyles beside it.
TEST(SkinnedProgramTest, WithoutItsSkinFileTheProgramKeepsTheSystemsLookAndSaysNothing) {
    wchar_t temporary[MAX_PATH]{};
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring folder = std::wstring(temporary) + L"unskinned-program\\";
    // A folder left from an earlier run makes CreateDirectoryW fail without harm, and CopyFileW
    // with FALSE overwrites an old copy.
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring program = folder + L"ServiceManager.exe";
    ASSERT_TRUE(CopyFileW(StagedProgramPath().c_str(), program.c_str(), FALSE));
    {
        // The block ends this object's lifetime before the copy and its folder are removed.
        ProgramUnderTest running;
        ASSERT_TRUE(running.Start(program));
        HWND main = running.WaitForMainWindow(StartLimit);
        ASSERT_TRUE(main);
        RegionHandle region(CreateRectRgn(0, 0, 0, 0));
        // An unskinned window has no region of its own.
        EXPECT_EQ(GetWindowRgn(main, region.Get()), ERROR);
        // No message box within the wait means the missing skin file is not reported.
        EXPECT_EQ(running.WaitForMessageBox(1000), nullptr);
    }
    DeleteFileW(program.c_str());
    RemoveDirectoryW(folder.c_str());
}

} // namespace
