// The skinned frame against the platform's own, on two windows built like the
// main window (1000 x 600, a report list filling it, buttons under it) in one
// process: WM_NCPAINT, a whole repaint, and a resize loop (layouts and
// repaints per second); a popup menu opened, painted and closed, its window
// skinned or left to the platform; then ApplySkinFile of our skin and of Wine's light
// style; then the program's memory once its main window shows, with and
// without its skin file beside it. Medians of seven runs, each side measured
// in turn within every run.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/WindowBench.h"
#include "skin/SkinManager.h"
#include "skin/hooks/HookTable.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/support/UiDriver.h"

namespace {

constexpr int Runs = 7;
constexpr int PaintsPerRun = 200;
constexpr int RepaintsPerRun = 40;
constexpr int ResizesPerRun = 40;
constexpr int MenuCyclesPerRun = 40;
constexpr int ListId = 1000;
constexpr int ButtonCount = 4;
const wchar_t LightStylePath[] = L"C:\\windows\\resources\\themes\\light\\light.msstyles";

// The list fills the client area above a row of buttons, as in the main window.
void LayOut(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int buttonsTop = client.bottom - 34;
    MoveWindow(GetDlgItem(window, ListId), 8, 8, client.right - 16, buttonsTop - 16, TRUE);
    for (int index = 0; index < ButtonCount; ++index)
        MoveWindow(GetDlgItem(window, ListId + 1 + index), 8 + index * 110, buttonsTop, 100, 26,
                   TRUE);
}

INT_PTR CALLBACK BenchDialogProcedure(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_SIZE && GetDlgItem(window, ListId))
        LayOut(window);
    return message == WM_INITDIALOG;
}

// A dialog, as the main window is: its procedure is the system's, so the
// skin object serves it from its own subclass procedure.
HWND CreateMainLikeWindow(const wchar_t* caption) {
    struct {
        DLGTEMPLATE header;
        WORD menu;
        WORD windowClass;
        WORD title;
    } dialog{};
    dialog.header.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    dialog.header.cx = 400;
    dialog.header.cy = 250;
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialog.header, nullptr,
                                             BenchDialogProcedure, 0);
    SetWindowTextW(window, caption);
    SetWindowPos(window, nullptr, 20, 20, 1000, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND list = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 10, 10,
        window, reinterpret_cast<HMENU>(ListId), GetModuleHandleW(nullptr), nullptr);
    const wchar_t* columns[] = {L"Name", L"Publisher", L"Status", L"Path"};
    for (int index = 0; index < 4; ++index) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 220;
        column.pszText = const_cast<wchar_t*>(columns[index]);
        SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
    }
    for (int row = 0; row < 200; ++row) {
        std::wstring text = L"Service " + std::to_wstring(row);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    for (int index = 0; index < ButtonCount; ++index)
        CreateWindowExW(0, L"BUTTON", L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 10,
                        10, window, reinterpret_cast<HMENU>(ListId + 1 + index),
                        GetModuleHandleW(nullptr), nullptr);
    LayOut(window);
    PumpMessages();
    return window;
}

// Milliseconds per call of the action, over the given number of calls.
double TimePerCall(int calls, const std::function<void()>& action) {
    const double start = Now();
    for (int call = 0; call < calls; ++call)
        action();
    GdiFlush();
    return (Now() - start) / calls;
}

void NonClientPaint(HWND window) {
    SendMessageW(window, WM_NCPAINT, 1, 0);
}

void WholeRepaint(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void ResizeStep(HWND window, int step) {
    const bool wide = step % 2 == 0;
    SetWindowPos(window, nullptr, 0, 0, wide ? 1000 : 900, wide ? 600 : 540,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(window, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CompareWindows(HWND skinned, HWND plain) {
    struct Measure {
        const char* name;
        int calls;
        std::function<void(HWND, int)> action;
        bool perSecond;
    };
    const Measure measures[] = {
        {"WM_NCPAINT", PaintsPerRun, [](HWND window, int) { NonClientPaint(window); }, false},
        {"whole repaint", RepaintsPerRun, [](HWND window, int) { WholeRepaint(window); }, false},
        {"resize (per second)", ResizesPerRun, ResizeStep, true},
    };
    for (const Measure& measure : measures) {
        std::vector<double> times[2];
        for (int run = 0; run < Runs; ++run) {
            int step = 0;
            for (int which = 0; which < 2; ++which) {
                HWND window = which == 0 ? skinned : plain;
                // Each window is measured alone on the screen, so that
                // neither is clipped by the other.
                ShowWindow(which == 0 ? plain : skinned, SW_HIDE);
                ShowWindow(window, SW_SHOWNA);
                PumpMessages();
                times[which].push_back(
                    TimePerCall(measure.calls, [&] { measure.action(window, step++); }));
                PumpMessages();
            }
        }
        const double skin = Median(times[0]);
        const double platform = Median(times[1]);
        if (measure.perSecond)
            std::printf("%-22s skinned %8.1f /s   platform %8.1f /s   ratio %.2f\n", measure.name,
                        1000.0 / skin, 1000.0 / platform, platform / skin);
        else
            std::printf("%-22s skinned %8.3f ms   platform %8.3f ms   ratio %.2f\n", measure.name,
                        skin, platform, skin / platform);
    }
}

// How many menu windows came up during the cycles, and how many of them had
// a skin object.
struct MenuCycleCount {
    CXTPSkinManager* manager = nullptr;
    int menus = 0;
    int skinnedMenus = 0;
};

// Paints the menu window once its loop waits for input, then closes it, so
// that one TrackPopupMenu is one open, paint and close.
LRESULT CALLBACK CloseMenuWhenIdle(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR data) {
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
        auto* count = reinterpret_cast<MenuCycleCount*>(data);
        HWND menu = reinterpret_cast<HWND>(lParam);
        ++count->menus;
        count->skinnedMenus += count->manager->FindSkinObject(menu) != nullptr;
        RedrawWindow(menu, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        EndMenu();
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// Menu windows get their object when they are created, whichever window owns
// them: the platform's side is measured with new windows left unskinned.
void CompareMenuCycles(CXTPSkinManager& manager, HWND skinned, HWND plain) {
    HMENU menu = CreatePopupMenu();
    UINT id = 0;
    for (const wchar_t* item :
         {L"Verify Signature", L"Description", L"Properties", L"Open Folder", L"Search the Web"})
        AppendMenuW(menu, MF_STRING, ++id, item);
    MenuCycleCount counts[2];
    std::vector<double> times[2];
    for (int run = 0; run < Runs; ++run)
        for (int which = 0; which < 2; ++which) {
            HWND owner = which == 0 ? skinned : plain;
            counts[which].manager = &manager;
            SetWindowSubclass(owner, &CloseMenuWhenIdle, 1,
                              reinterpret_cast<DWORD_PTR>(&counts[which]));
            manager.SetAutoApplyNewWindows(which == 0);
            times[which].push_back(TimePerCall(MenuCyclesPerRun, [&] {
                TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 300, 200, 0, owner, nullptr);
            }));
            manager.SetAutoApplyNewWindows(true);
            RemoveWindowSubclass(owner, &CloseMenuWhenIdle, 1);
            PumpMessages();
        }
    DestroyMenu(menu);
    std::printf("popup menu cycle       skinned %8.3f ms   platform %8.3f ms   ratio %.2f   "
                "(%d of %d and %d of %d menus skinned)\n",
                Median(times[0]), Median(times[1]), Median(times[0]) / Median(times[1]),
                counts[0].skinnedMenus, counts[0].menus, counts[1].skinnedMenus, counts[1].menus);
}

// The caption's middle as the platform paints it differs from the skin's.
// The platform's own default procedure: this program's import of it leads to
// the skin's replacement, which paints the skinned frame.
bool SkinPaintsTheFrame(HWND window) {
    HDC dc = GetWindowDC(window);
    GetSkinApiHook()->CallableFunction<decltype(&DefWindowProcW)>(SlotDefWindowProcW)(
        window, WM_NCPAINT, 1, 0);
    GdiFlush();
    const COLORREF platform = GetPixel(dc, 500, 4);
    NonClientPaint(window);
    GdiFlush();
    const COLORREF skin = GetPixel(dc, 500, 4);
    ReleaseDC(window, dc);
    return platform != skin;
}

void CompareSkinLoads(CXTPSkinManager& manager, const std::wstring& ourSkin) {
    std::vector<double> ours, light;
    for (int run = 0; run < Runs; ++run) {
        double start = Now();
        manager.ApplySkinFile(ourSkin, L"");
        ours.push_back(Now() - start);
        start = Now();
        manager.ApplySkinFile(LightStylePath, L"Blue.ini");
        light.push_back(Now() - start);
        PumpMessages();
    }
    std::printf("ApplySkinFile          ours %8.2f ms   light style %8.2f ms\n", Median(ours),
                Median(light));
}

// Wine answers no working-set figures; the committed pages of the process
// stand in for them there.
double CommittedMegabytes(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(process, &counters, sizeof(counters)) &&
        counters.PeakWorkingSetSize > 0)
        return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (auto* address = static_cast<BYTE*>(nullptr);
         VirtualQueryEx(process, address, &region, sizeof(region)) == sizeof(region);
         address = static_cast<BYTE*>(region.BaseAddress) + region.RegionSize)
        if (region.State == MEM_COMMIT)
            committed += region.RegionSize;
    return static_cast<double>(committed) / (1024.0 * 1024.0);
}

bool ProgramMemory(const std::wstring& folder, double& megabytes) {
    ProgramUnderTest program;
    if (!program.Start(folder + L"ServiceManager.exe"))
        return false;
    if (!program.WaitForMainWindow(120000))
        return false;
    Sleep(500);
    megabytes = CommittedMegabytes(program.Process());
    return true;
}

bool CompareProgramMemory() {
    const std::wstring staged = StagedProgramPath();
    const std::wstring distFolder = staged.substr(0, staged.find_last_of(L'\\') + 1);
    TemporaryFolder skinned;
    TemporaryFolder plain;
    if (!CopyFileW(staged.c_str(), skinned.File(L"ServiceManager.exe").c_str(), FALSE) ||
        !CopyFileW((distFolder + L"default.cjstyles").c_str(),
                   skinned.File(L"default.cjstyles").c_str(), FALSE) ||
        !CopyFileW(staged.c_str(), plain.File(L"ServiceManager.exe").c_str(), FALSE))
        return false;
    std::vector<double> sizes[2];
    for (int run = 0; run < 3; ++run)
        for (int which = 0; which < 2; ++which) {
            double megabytes = 0;
            if (!ProgramMemory((which == 0 ? skinned : plain).Path() + L"\\", megabytes))
                return false;
            sizes[which].push_back(megabytes);
        }
    std::printf("program memory         skinned %8.1f MB  unskinned %8.1f MB  ratio %.2f\n",
                Median(sizes[0]), Median(sizes[1]), Median(sizes[0]) / Median(sizes[1]));
    return true;
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // Made before the manager hooks this thread's window creation: the
    // platform frames it.
    HWND plain = CreateMainLikeWindow(L"Talvo Service Manager (platform)");
    CXTPSkinManager* manager = GetSkinManager();
    const std::wstring ourSkin = TestProgramFolder() + L"default.cjstyles";
    if (!manager->ApplySkinFile(ourSkin, L"")) {
        std::printf("our skin did not load from %ls\n", ourSkin.c_str());
        return 1;
    }
    HWND skinned = CreateMainLikeWindow(L"Talvo Service Manager (skinned)");
    if (!manager->FindSkinObject(skinned) || manager->FindSkinObject(plain)) {
        std::printf("the windows are not skinned as intended\n");
        return 1;
    }
    if (!SkinPaintsTheFrame(skinned)) {
        std::printf("the skin does not paint the skinned window's frame\n");
        return 1;
    }
    CompareWindows(skinned, plain);
    CompareMenuCycles(*manager, skinned, plain);
    CompareSkinLoads(*manager, ourSkin);
    DestroyWindow(skinned);
    DestroyWindow(plain);
    return CompareProgramMemory() ? 0 : 1;
}
