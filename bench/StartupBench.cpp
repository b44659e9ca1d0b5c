// Time from process start to the main window visible, and the peak working
// set by then, of the staged program against a trivial dialog program with
// the same caption, each median of five runs, with the prefix's own services
// and again after 1000 synthetic services were registered with the service
// control manager; then the program's time with 1000 services against its
// time with the prefix's own.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "framework/ScopedHandle.h"
#include "tests/app/ServiceFixture.h"
#include "tests/support/UiDriver.h"

namespace {

constexpr int Runs = 5;

std::wstring ReferenceProgramPath() {
    return WindowsPathOfUnixPath(REFERENCE_PROGRAM);
}
constexpr DWORD StartLimit = 120000;

struct Sample {
    double milliseconds;
    double peakMegabytes;
};

bool Measure(const std::wstring& program, Sample& sample) {
    ProgramUnderTest process;
    LARGE_INTEGER frequency, start, shown;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!process.Start(program))
        return false;
    HWND main = nullptr;
    WaitUntil(
        [&] {
            main = FindProcessWindow(process.ProcessId(), L"#32770", L"Talvo Service Manager");
            return main != nullptr;
        },
        StartLimit);
    QueryPerformanceCounter(&shown);
    if (!main)
        return false;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(process.Process(), &counters, sizeof(counters));
    sample.milliseconds = 1000.0 * static_cast<double>(shown.QuadPart - start.QuadPart) /
                          static_cast<double>(frequency.QuadPart);
    sample.peakMegabytes = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The program's median time, or a negative number when a run failed.
double Compare(const char* setting) {
    std::vector<double> times[2], peaks[2];
    const std::wstring programs[2] = {StagedProgramPath(), ReferenceProgramPath()};
    for (int run = 0; run < Runs; ++run)
        for (int which = 0; which < 2; ++which) {
            Sample sample{};
            if (!Measure(programs[which], sample)) {
                std::printf("%s: run %d of %s failed\n", setting, run,
                            which ? "the reference" : "the program");
                return -1;
            }
            times[which].push_back(sample.milliseconds);
            peaks[which].push_back(sample.peakMegabytes);
        }
    const double time = Median(times[0]), referenceTime = Median(times[1]);
    const double peak = Median(peaks[0]), referencePeak = Median(peaks[1]);
    std::printf("%s\n", setting);
    std::printf("  start to main window: %8.1f ms   reference %8.1f ms   ratio %.2f\n", time,
                referenceTime, time / referenceTime);
    std::printf("  peak working set:     %8.1f MB   reference %8.1f MB   ratio %.2f\n", peak,
                referencePeak, peak / referencePeak);
    return time;
}

} // namespace

int main() {
    const double ownServices = Compare("prefix's own services");
    if (ownServices < 0)
        return 1;
    // Registered through the service control manager, as installers do, so
    // that the program's running test finds each of them there.
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager)
        return 1;
    const std::wstring programFile = FixtureProgramPath(FixturePublisher::Talvo);
    for (int index = 0; index < 1000; ++index) {
        wchar_t name[32];
        swprintf(name, 32, L"BenchService%04d", index);
        const std::wstring displayName = std::wstring(L"Bench service ") + (name + 12);
        ServiceHandle service(
            CreateServiceW(manager.Get(), name, displayName.c_str(), SERVICE_ALL_ACCESS,
                           SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                           programFile.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
        if (!service)
            return 1;
    }
    const double thousandServices = Compare("1000 synthetic services");
    if (thousandServices < 0)
        return 1;
    std::printf("1000 synthetic services against the prefix's own: ratio %.2f\n",
                thousandServices / ownServices);
    return 0;
}
