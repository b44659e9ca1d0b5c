// A whole repaint of the control gallery (every control the skin draws) with
// our skin objects against the same gallery drawn by the platform's themed
// controls, in one process: with our skin, then with Wine's light style as
// the skin. Medians of seven runs of forty repaints, each side measured in
// turn within every run.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/WindowBench.h"
#include "skin/SkinManager.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/skin/gallery/ControlGallery.h"

namespace {

constexpr int Runs = 7;
constexpr int RepaintsPerRun = 40;
const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";

// Milliseconds per whole repaint of the window and its controls.
double RepaintTime(HWND window) {
    const double start = Now();
    for (int repaint = 0; repaint < RepaintsPerRun; ++repaint)
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    return (Now() - start) / RepaintsPerRun;
}

void Compare(const char* skinName, HWND skinned, HWND plain) {
    std::vector<double> times[2];
    for (int run = 0; run < Runs; ++run)
        for (int which = 0; which < 2; ++which) {
            times[which].push_back(RepaintTime(which == 0 ? skinned : plain));
            PumpMessages();
        }
    const double skin = Median(times[0]);
    const double platform = Median(times[1]);
    std::printf("gallery repaint, %-12s skinned %7.3f ms   platform themed %7.3f ms   ratio %.2f\n",
                skinName, skin, platform, skin / platform);
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof(controls),
                                  ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    // Made before the manager hooks this thread's window creation: the
    // platform's themed controls draw it.
    HWND plain = CreateControlGallery(0, 0);
    CXTPSkinManager* manager = GetSkinManager();
    const std::wstring ourSkin = TestProgramFolder() + L"default.cjstyles";
    if (!manager->ApplySkinFile(ourSkin, L"")) {
        std::printf("our skin did not load from %ls\n", ourSkin.c_str());
        return 1;
    }
    // Below the plain one, since the gallery is wider than half the screen:
    // neither may hide part of the other, or its repaint would be cheaper.
    RECT plainRect{};
    GetWindowRect(plain, &plainRect);
    HWND skinned = CreateControlGallery(0, plainRect.bottom);
    if (!skinned || !manager->FindSkinObject(GetDlgItem(skinned, GalleryPush)) ||
        manager->FindSkinObject(GetDlgItem(plain, GalleryPush))) {
        std::printf("the galleries are not skinned as intended\n");
        return 1;
    }
    PumpMessages();
    Compare("our skin", skinned, plain);
    if (!manager->ApplySkinFile(LightStylePath, L"Blue.ini")) {
        std::printf("the light style did not load\n");
        return 1;
    }
    PumpMessages();
    Compare("light style", skinned, plain);
    DestroyWindow(skinned);
    DestroyWindow(plain);
    return 0;
}
