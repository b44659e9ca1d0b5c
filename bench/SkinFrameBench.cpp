// Times skinned window frames against the platform's own on windows of the
// same style and size, in one run: painting the frame (WM_NCPAINT), a whole
// repaint, and a resize loop (layout and repaint); then ApplySkinFile of our
// skin and of Wine's light style. Run it through scripts/wine-run.sh, where
// Wine draws the frames of unskinned windows itself.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "skin/SkinManager.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/skin/SkinnedWindows.h"

namespace {

const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";
constexpr int Runs = 5;
constexpr int RoundsPerRun = 100;
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL;

double Seconds() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Median seconds of one call of the action over the runs.
double MedianSeconds(int rounds, const std::function<void()>& action) {
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const double start = Seconds();
        for (int round = 0; round < rounds; ++round)
            action();
        times.push_back((Seconds() - start) / rounds);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Compare(const char* name, HWND skinned, HWND platform,
             const std::function<void(HWND, int)>& action) {
    int round = 0;
    const double skinnedTime = MedianSeconds(RoundsPerRun, [&] { action(skinned, round++); });
    round = 0;
    const double platformTime = MedianSeconds(RoundsPerRun, [&] { action(platform, round++); });
    std::printf("%-28s skinned %8.3f ms  platform %8.3f ms  ratio %.2f  (%.0f vs %.0f per second)\n",
                name, skinnedTime * 1000, platformTime * 1000, skinnedTime / platformTime,
                1 / skinnedTime, 1 / platformTime);
}

} // namespace

int main() {
    CXTPSkinManager* manager = ManagerWithDefaultSkin();
    if (!manager->IsEnabled()) {
        std::printf("default.cjstyles did not load\n");
        return 1;
    }
    HWND skinned = CreatePlainWindow(Style, 0, L"Skinned", 1000, 600);
    manager->SetAutoApplyNewWindows(false);
    HWND platform = CreatePlainWindow(Style, 0, L"Platform", 1000, 600);
    manager->SetAutoApplyNewWindows(true);
    PumpMessages(200);

    Compare("frame paint (WM_NCPAINT)", skinned, platform,
            [](HWND window, int) { SendMessageW(window, WM_NCPAINT, 1, 0); });
    Compare("whole repaint", skinned, platform, [](HWND window, int) {
        RedrawWindow(window, nullptr, nullptr,
                     RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    Compare("resize, layout and repaint", skinned, platform, [](HWND window, int round) {
        SetWindowPos(window, nullptr, 0, 0, 900 + round % 2 * 100, 600,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateWindow(window);
    });

    // Applying a skin repaints every skinned window; once with the two
    // windows on the screen, once with none.
    const std::wstring ours = TestProgramFolder() + L"default.cjstyles";
    for (const char* windows : {"two windows", "no windows"}) {
        const double oursTime = MedianSeconds(5, [&] { manager->ApplySkinFile(ours, L""); });
        const double lightTime =
            MedianSeconds(5, [&] { manager->ApplySkinFile(LightStylePath, L"Blue.ini"); });
        std::printf("ApplySkinFile, %-12s  our skin %8.3f ms  light style %8.3f ms  ratio %.2f\n",
                    windows, oursTime * 1000, lightTime * 1000, lightTime / oursTime);
        DestroyWindow(skinned);
        DestroyWindow(platform);
        PumpMessages(100);
    }
    return 0;
}
