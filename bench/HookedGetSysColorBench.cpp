// Times GetSysColor called through this program's import table while the
// skin's hooks are installed (the replacement answering from Wine's light
// style) against the platform's own GetSysColor called directly.
// Run it through scripts/wine-run.sh, where the light style is present.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "tests/skin/hooks/HookTestManager.h"

namespace {

constexpr int Runs = 7;
constexpr int CallsPerRun = 2000000;

double Seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return value;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Call> double MedianNanosecondsPerCall(Call call) {
    std::vector<double> runs;
    // Every result is added into a volatile, so the compiler cannot drop the calls being timed.
    volatile DWORD sink = 0;
    for (int run = 0; run < Runs; ++run) {
        const double start = Seconds();
        for (int index = 0; index < CallsPerRun; ++index)
            sink = sink + call(index % 31);
        // Nanoseconds per call for this run: elapsed seconds times 1e9, divided by two million
        // calls.
        runs.push_back((Seconds() - start) * 1e9 / CallsPerRun);
    }
    std::sort(runs.begin(), runs.end());
    // With 7 runs, index 3 is the median.
    return runs[Runs / 2];
}

} // namespace

int main() {
    HookTestManager manager;
    if (!manager.LoadLightStyle()) {
        std::printf("light style not found\n");
        return 1;
    }
    GetSkinApiHook()->InstallHooks();
    // The saved original taken from the hook table's slot, so calling it bypasses the replacement.
    const auto real = reinterpret_cast<decltype(&GetSysColor)>(
        GetSkinApiHook()->GetRealFunction(SlotGetSysColor));
    // The call through the import table must give the skin's button-face colour; otherwise the
    // hook is taken as absent and the program exits with 1.
    if (!real || GetSysColor(COLOR_BTNFACE) != manager.GetMetrics()->GetColor(COLOR_BTNFACE)) {
        std::printf("GetSysColor is not hooked\n");
        return 1;
    }
    const double hooked = MedianNanosecondsPerCall([](int index) { return GetSysColor(index); });
    const double platform = MedianNanosecondsPerCall([real](int index) { return real(index); });
    std::printf("GetSysColor, median of %d runs of %d calls\n", Runs, CallsPerRun);
    std::printf("  hooked (skin):   %8.1f ns per call\n", hooked);
    std::printf("  platform's own:  %8.1f ns per call\n", platform);
    std::printf("  ratio hooked / platform: %.2f\n", hooked / platform);
    // The hooks are removed before exit, so GetSysColor goes back to the platform.
    GetSkinApiHook()->RemoveHooks();
    return 0;
}
