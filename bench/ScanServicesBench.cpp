// Times the catalog scan of 1000 services registered with this prefix's
// service manager, side by side with a floor: the registry, file and
// service-manager calls that any scan of the same services must make.
// Run it through scripts/wine-run.sh, which gives it a throwaway prefix.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "catalog/ScanServices.h"
#include "catalog/ServiceEntry.h"
#include "catalog/ServicesKey.h"
#include "framework/ScopedHandle.h"

namespace {

// Every service is registered once, before any timing, under the names TalvoBench0000 to
// TalvoBench0999. No run adds to or removes from that set.
constexpr int ServiceCount = 1000;
constexpr int Runs = 5;

// Hosts in the Windows directory; services share them as on a real machine.
const wchar_t* const HostPrograms[] = {
    L"svchost.exe",  L"msiexec.exe",  L"spoolsv.exe",  L"plugplay.exe",   L"rpcss.exe",
    L"termsv.exe",   L"services.exe", L"explorer.exe", L"notepad.exe",    L"dllhost.exe",
    L"rundll32.exe", L"taskmgr.exe",  L"regsvr32.exe", L"winedevice.exe", L"conhost.exe",
    L"dxdiag.exe",   L"iexplore.exe", L"mshta.exe",    L"net.exe",        L"cmd.exe"};
// Twenty hosts, so each program file is shared by 50 services. Service 21 uses index 21 % 20 = 1,
// msiexec.exe.
constexpr int HostCount = static_cast<int>(std::size(HostPrograms));

// Written only by FillServiceList. main prints whatever the last run left here.
int KeptRows = 0;

std::wstring BenchName(int number) {
    wchar_t name[32];
    // The number is zero-padded to four digits, so 7 becomes TalvoBench0007. Numbers below 1000
    // always fit, which leaves the 32-character buffer far from full.
    std::swprintf(name, std::size(name), L"TalvoBench%04d", number);
    return name;
}

// The command-line shapes that services use: quoted, with variables, bare.
std::wstring CommandLine(int number) {
    const std::wstring host = HostPrograms[number % HostCount];
    // The shape is chosen by number % 3 and the host by number % 20. Number 4 gives 4 % 3 = 1, the
    // %SystemRoot% form, with rpcss.exe. Number 0 gives the quoted svchost.exe line with "-k
    // group0".
    switch (number % 3) {
    case 0:
        return L"\"C:\\windows\\system32\\" + host + L"\" -k group" + std::to_wstring(number);
    case 1:
        return L"%SystemRoot%\\system32\\" + host + L" -service";
    default:
        return L"C:\\windows\\system32\\" + host;
    }
}

// Stops and returns false at the first service that cannot be created, leaving the earlier ones
// registered. main then reports GetLastError. CreateServiceW fails for a name that already exists,
// so a second registration in the same prefix stops at service 0.
bool RegisterServices() {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager)
        return false;
    for (int number = 0; number < ServiceCount; ++number) {
        const std::wstring name = BenchName(number);
        const std::wstring display = L"Bench service " + std::to_wstring(number);
        ServiceHandle service(CreateServiceW(
            manager.Get(), name.c_str(), display.c_str(), SERVICE_ALL_ACCESS,
            SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
            CommandLine(number).c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
        if (!service)
            return false;
        const std::wstring description = L"Benchmark service number " + std::to_wstring(number);
        SERVICE_DESCRIPTIONW text{const_cast<wchar_t*>(description.c_str())};
        // The result is not checked, so a missing description never stops registration.
        ChangeServiceConfig2W(service.Get(), SERVICE_CONFIG_DESCRIPTION, &text);
    }
    return true;
}

// The tick difference is scaled by the counter frequency. For example, 10,000 ticks at 10,000,000
// ticks per second give 1.0 ms.
double Milliseconds(LARGE_INTEGER start, LARGE_INTEGER end) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

template <typename Work> double Time(Work work) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return Milliseconds(start, end);
}

// The table is allocated and freed inside every timed run, so each run pays for a fresh table.
void Scan() {
    AllocateServiceTable();
    ScanServices(nullptr);
    FreeServiceTable();
}

void ReadValue(HKEY key, const wchar_t* name, std::vector<wchar_t>& buffer) {
    // bytes is recomputed on each call because RegQueryValueExW overwrites it with the size it
    // read. A value larger than the buffer fails and is ignored, since only the cost of the calls
    // matters here.
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &bytes);
}

void ReadEveryServiceKey() {
    RegistryKey services;
    RegOpenKeyExW(HKEY_LOCAL_MACHINE, ServicesKeyPath, 0, KEY_READ, services.Receive());
    std::vector<wchar_t> name(ServiceKeyNameLength);
    std::vector<wchar_t> text(TextBufferLength);
    for (DWORD index = 0;; ++index) {
        // This is reset every pass because RegEnumKeyExW writes back the length of the name it
        // returned.
        DWORD length = ServiceKeyNameLength;
        // The loop ends at the first failure, normally ERROR_NO_MORE_ITEMS after the last subkey.
        if (RegEnumKeyExW(services.Get(), index, name.data(), &length, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            break;
        RegistryKey key;
        // A subkey that will not open is skipped, but the index still advances past it.
        if (RegOpenKeyExW(services.Get(), name.data(), 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
            continue;
        for (const wchar_t* value :
             {L"DisplayName", L"Description", L"Type", L"ImagePath", L"Start"})
            ReadValue(key.Get(), value, text);
    }
}

void EnumerateServiceStates() {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    DWORD bytesNeeded = 0, returned = 0, resume = 0;
    // The first call passes no buffer only to learn bytesNeeded. resume is then zeroed so the
    // second call enumerates from the first service.
    EnumServicesStatusExW(manager.Get(), SC_ENUM_PROCESS_INFO, SERVICE_TYPE_ALL, SERVICE_STATE_ALL,
                          nullptr, 0, &bytesNeeded, &returned, &resume, nullptr);
    std::vector<BYTE> states(bytesNeeded);
    resume = 0;
    EnumServicesStatusExW(manager.Get(), SC_ENUM_PROCESS_INFO, SERVICE_TYPE_ALL, SERVICE_STATE_ALL,
                          states.data(), bytesNeeded, &bytesNeeded, &returned, &resume, nullptr);
}

void ReadHostVersions() {
    std::vector<BYTE> version(TextBufferLength * sizeof(wchar_t));
    // Each of the 20 hosts is visited once, however many services name it.
    for (const wchar_t* host : HostPrograms) {
        const std::wstring path = L"C:\\windows\\system32\\" + std::wstring(host);
        GetFileAttributesW(path.c_str());
        // The buffer holds TextBufferLength wide characters' worth of bytes. If the version data
        // is larger, the call fails and VerQueryValueW is skipped.
        if (GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(version.size()),
                                version.data())) {
            void* translation = nullptr;
            UINT size = 0;
            VerQueryValueW(version.data(), L"\\VarFileInfo\\Translation", &translation, &size);
        }
    }
}

// What no scan can do without: every key listed and its five values read, the
// running states of all services in one call, and each distinct program file
// tested and its version information read once.
void Floor() {
    ReadEveryServiceKey();
    EnumerateServiceStates();
    ReadHostVersions();
}

// The vector is taken by value, so sorting leaves the caller's copy untouched. With Runs = 5 it
// returns element 2 of the sorted values, the third smallest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

// The list view's part of the seam: count what the scan kept.
void FillServiceList(HWND, bool) {
    // Counts entries up to the first endMarker, or the whole capacity if none is found.
    KeptRows = 0;
    while (KeptRows < ServiceTableCapacity && !ServiceTable[KeptRows].endMarker)
        ++KeptRows;
}

int main() {
    if (!RegisterServices()) {
        std::fprintf(stderr, "could not register the benchmark services (%lu)\n", GetLastError());
        return 1;
    }
    std::vector<double> scanTimes, floorTimes;
    // Scan and floor alternate within each run, so both see the same state of the prefix.
    for (int run = 0; run < Runs; ++run) {
        scanTimes.push_back(Time(Scan));
        floorTimes.push_back(Time(Floor));
    }
    const double scan = Median(scanTimes);
    const double floor = Median(floorTimes);
    std::printf("services kept by the scan: %d\n", KeptRows);
    std::printf("scan of %d services, median of %d runs: %.1f ms\n", ServiceCount, Runs, scan);
    std::printf("floor (registry, files, one service enumeration): %.1f ms\n", floor);
    // A value above 1 means the scan is slower than the floor.
    std::printf("ratio scan / floor: %.2f\n", scan / floor);
    return 0;
}
