// Times DrawThemeBackground over the parts that the program's windows draw
// most, from Wine's light style: our skin engine against the platform's own
// visual-styles engine, same file, parts and rectangles, into the same kind
// of 32-bit memory bitmap. Then times ReloadMetrics against the platform calls
// that any refresh of the same colours, fonts and sizes must make.
// Run it through scripts/wine-run.sh, where the light style is active.

#include <windows.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "tests/skin/Canvas.h"
#include "tests/skin/PlatformThemeData.h"
#include "tests/skin/SkinFixture.h"

namespace {

// The path is on Wine's drive, where scripts/wine-run.sh makes the light style active; if it does
// not load, main exits with 1.
const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";
constexpr int Runs = 5;
constexpr int RoundsPerRun = 40;
constexpr int ReloadsPerRun = 200;

// One theme class, part and state, and the rectangle to draw into, so both engines get identical
// arguments.
struct BenchPart {
    const wchar_t* className;
    int part;
    int state;
    RECT rect;
};

// Every rectangle starts at 0,0, and the largest (1000 x 30 and 8 x 570) still fit inside the 1000
// x 600 canvas.
const BenchPart Parts[] = {
    {L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, {0, 0, 75, 23}},
    {L"BUTTON", BP_PUSHBUTTON, PBS_HOT, {0, 0, 75, 23}},
    {L"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, {0, 0, 13, 13}},
    {L"BUTTON", BP_RADIOBUTTON, RBS_CHECKEDNORMAL, {0, 0, 13, 13}},
    {L"SCROLLBAR", SBP_ARROWBTN, ABS_UPNORMAL, {0, 0, 17, 17}},
    {L"SCROLLBAR", SBP_ARROWBTN, ABS_DOWNHOT, {0, 0, 17, 17}},
    {L"SCROLLBAR", SBP_THUMBBTNVERT, SCRBS_NORMAL, {0, 0, 17, 120}},
    {L"SCROLLBAR", SBP_LOWERTRACKVERT, SCRBS_NORMAL, {0, 0, 17, 200}},
    {L"SCROLLBAR", SBP_UPPERTRACKHORZ, SCRBS_NORMAL, {0, 0, 300, 17}},
    {L"WINDOW", WP_CAPTION, CS_ACTIVE, {0, 0, 1000, 30}},
    {L"WINDOW", WP_FRAMELEFT, FS_ACTIVE, {0, 0, 8, 570}},
    {L"WINDOW", WP_FRAMEBOTTOM, FS_ACTIVE, {0, 0, 1000, 8}},
    {L"PROGRESS", PP_BAR, 1, {0, 0, 300, 18}},
    {L"PROGRESS", PP_CHUNK, 1, {0, 0, 10, 16}},
    {L"HEADER", HP_HEADERITEM, HIS_NORMAL, {0, 0, 150, 24}},
    {L"HEADER", HP_HEADERITEM, HIS_HOT, {0, 0, 150, 24}},
    {L"TAB", TABP_TABITEM, TIS_SELECTED, {0, 0, 80, 22}},
    {L"COMBOBOX", CP_DROPDOWNBUTTON, CBXS_NORMAL, {0, 0, 17, 21}},
};
// 18 parts, so one timed run makes 40 * 18 = 720 draws per engine.
constexpr int PartCount = static_cast<int>(std::size(Parts));

double Seconds() {
    // The counter frequency is queried once, when the static is first initialised.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return value;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The vector is taken by value and sorted; index size / 2 is the middle value for the odd run
// count, which is index 2 of 5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Microseconds per call of one run over every part, RoundsPerRun times.
template <typename Draw> double TimeDrawing(Draw draw) {
    const double start = Seconds();
    for (int round = 0; round < RoundsPerRun; ++round)
        for (int index = 0; index < PartCount; ++index)
            draw(index);
    // Elapsed seconds times 1e6, divided by the 720 draws, gives microseconds per call.
    return (Seconds() - start) * 1e6 / (RoundsPerRun * PartCount);
}

// The platform calls that any refresh of 31 colours with their brushes,
// three fonts and the frame and scroll-bar sizes has to make.
void RefreshLikeThePlatform() {
    NONCLIENTMETRICSW nonClient{};
    // Setting cbSize to this offset asks for the structure without its last field,
    // iPaddedBorderWidth.
    nonClient.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, nonClient.cbSize, &nonClient, 0);
    // Each font is created and deleted at once, so only the creation cost is measured and nothing
    // is kept.
    for (const LOGFONTW* font :
         {&nonClient.lfCaptionFont, &nonClient.lfSmCaptionFont, &nonClient.lfMenuFont})
        DeleteObject(CreateFontIndirectW(font));
    int border = 0;
    SystemParametersInfoW(SPI_GETBORDER, 0, &border, 0);
    for (int metric : {SM_CXBORDER, SM_CYBORDER, SM_CXEDGE, SM_CYEDGE, SM_CXHSCROLL, SM_CYHSCROLL,
                       SM_CXVSCROLL, SM_CYVSCROLL, SM_CYCAPTION, SM_CYSMCAPTION})
        GetSystemMetrics(metric);
    // Colour indices 0 to 30, with one brush created and freed for each.
    for (int index = 0; index < 31; ++index)
        DeleteObject(CreateSolidBrush(GetSysColor(index)));
}

template <typename Work> double MicrosecondsPerCall(Work work, int calls) {
    const double start = Seconds();
    for (int call = 0; call < calls; ++call)
        work();
    return (Seconds() - start) * 1e6 / calls;
}

} // namespace

int main() {
    SkinFixture skin;
    if (!skin.LoadSkin(LightStylePath, L"Blue.ini")) {
        std::fprintf(stderr, "the light style cannot be loaded\n");
        return 1;
    }
    std::vector<CXTPSkinManagerClass*> classes;
    std::vector<PlatformThemeData> themes;
    for (const BenchPart& part : Parts) {
        // Both engines must know every part; a missing theme class on either side ends the program
        // with 1 before any timing.
        classes.push_back(skin.FindThemeClass(part.className));
        // OpenThemeData is given no window, so the theme data is tied to no window.
        themes.emplace_back(OpenThemeData(nullptr, part.className));
        if (!classes.back() || !themes.back()) {
            std::fprintf(stderr, "no theme class %ls\n", part.className);
            return 1;
        }
    }
    Canvas canvas(1000, 600, RGB(255, 255, 255));
    // Both lambdas index the same Parts entry and draw into the same canvas DC, so the only
    // difference is the engine.
    auto ours = [&](int index) {
        classes[index]->DrawThemeBackground(canvas.Dc(), Parts[index].part, Parts[index].state,
                                            Parts[index].rect);
    };
    auto platform = [&](int index) {
        DrawThemeBackground(themes[index].Get(), canvas.Dc(), Parts[index].part, Parts[index].state,
                            &Parts[index].rect, nullptr);
    };
    // Both engines load and cache their images on first use.
    for (int index = 0; index < PartCount; ++index) {
        ours(index);
        platform(index);
    }
    std::vector<double> oursRuns, platformRuns;
    // Within each run the two engines are timed in turn, so a slow stretch of the machine affects
    // both.
    for (int run = 0; run < Runs; ++run) {
        oursRuns.push_back(TimeDrawing(ours));
        // GdiFlush runs outside the timed span and drains the GDI batch one engine queued before
        // the other starts its timing.
        GdiFlush();
        platformRuns.push_back(TimeDrawing(platform));
        GdiFlush();
    }
    const double oursMedian = Median(oursRuns), platformMedian = Median(platformRuns);
    std::printf("DrawThemeBackground, %d parts, median of %d runs of %d rounds:\n", PartCount, Runs,
                RoundsPerRun);
    std::printf("  ours      %8.1f us per call\n", oursMedian);
    std::printf("  platform  %8.1f us per call\n", platformMedian);
    // A ratio above 1 means our engine is slower than the platform.
    std::printf("  ratio ours / platform %.2f\n", oursMedian / platformMedian);

    CXTPSkinManagerMetrics& metrics = *skin.GetMetrics();
    std::vector<double> reloadRuns, referenceRuns;
    for (int run = 0; run < Runs; ++run) {
        // Each run times 200 ReloadMetrics calls and then 200 reference refreshes, taking turns
        // run by run.
        reloadRuns.push_back(MicrosecondsPerCall([&] { metrics.ReloadMetrics(); }, ReloadsPerRun));
        referenceRuns.push_back(MicrosecondsPerCall(RefreshLikeThePlatform, ReloadsPerRun));
    }
    const double reloadMedian = Median(reloadRuns), referenceMedian = Median(referenceRuns);
    std::printf("ReloadMetrics, median of %d runs of %d calls:\n", Runs, ReloadsPerRun);
    std::printf("  ReloadMetrics          %8.1f us per call\n", reloadMedian);
    std::printf("  platform calls alone   %8.1f us per call\n", referenceMedian);
    // Here too, a ratio above 1 means ReloadMetrics costs more than the bare platform calls.
    std::printf("  ratio %.2f\n", reloadMedian / referenceMedian);
    return 0;
}
