/*
 * Stress-tests the process's API hook while it is installed and removed under load. Four worker
 * threads repeat rounds of creating and destroying a window, loading and freeing a probe library
 * and asking for colours, while the main thread installs and removes the hooks 25 times. One
 * WorkerState is shared by every worker and the main thread, and setting its stop flag ends each
 * worker after its current round. The test then checks that no round failed, that the workers made
 * progress, that handle and GDI object counts returned to their starting values, and that the
 * hooks end removed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/ScopedHandle.h"
#include "skin/hooks/SkinManagerApiHook.h"
#include "tests/control/ProcessHandleCount.h"
#include "tests/skin/SkinTestFiles.h"
#include "tests/skin/hooks/HookTestManager.h"

namespace {

constexpr int WorkerCount = 4;
constexpr int InstallRounds = 25;
constexpr DWORD WorkerWaitMilliseconds = 60000;

// Shared by all workers and the main thread; the counters are atomic because every worker adds to
// them at once, and probePath is written once before any worker starts.
struct WorkerState {
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::atomic<int> failures{0};
    std::wstring probePath;
};

LRESULT CALLBACK WorkerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// One round: a window made, used and destroyed; a library loaded, called and
// freed; a colour and a brush asked for.
void WorkOneRound(WorkerState& state) {
    // The window class must be registered before the first round; a failed creation counts as a
    // failure and skips the rest of the round, so that round is not counted.
    HWND window =
        CreateWindowExW(0, L"HookReliabilityWindow", L"worker", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0,
                        0, 120, 80, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) {
        ++state.failures;
        return;
    }
    SetWindowTextW(window, L"round");
    SetScrollPos(window, SB_VERT, 3, TRUE);
    SendMessageW(window, WM_NCPAINT, 1, 0);
    DestroyWindow(window);
    // The probe is loaded and freed each round so library loading runs while the hooks may be
    // going in or out.
    HMODULE probe = LoadLibraryW(state.probePath.c_str());
    if (!probe) {
        ++state.failures;
        return;
    }
    const auto probeSysColor = reinterpret_cast<DWORD (*)(int)>(
        reinterpret_cast<void*>(GetProcAddress(probe, "ProbeSysColor")));
    if (!probeSysColor)
        ++state.failures;
    else
        probeSysColor(COLOR_WINDOW);
    FreeLibrary(probe);
    GetSysColorBrush(COLOR_BTNFACE);
    ++state.rounds;
}

DWORD WINAPI Worker(LPVOID parameter) {
    auto& state = *static_cast<WorkerState*>(parameter);
    // stop is read only between rounds, so each worker finishes the round it is in before it
    // returns.
    while (!state.stop)
        WorkOneRound(state);
    return 0;
}

void RegisterWorkerClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WorkerProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HookReliabilityWindow";
    RegisterClassW(&windowClass);
}

TEST(HookReliabilityTest, ThreadsKeepWorkingWhileHooksComeAndGo) {
    HookTestManager manager;
    ASSERT_TRUE(manager.LoadLightStyle());
    RegisterWorkerClass();
    WorkerState state;
    state.probePath = TestProgramFolder() + L"hook_probe.dll";
    // One round of everything first, so that what stays loaded for the
    // process's life is counted before, not as a leak.
    GetSkinApiHook()->InstallHooks();
    WorkOneRound(state);
    GetSkinApiHook()->RemoveHooks();
    WorkOneRound(state);
    const DWORD handlesBefore = CountProcessHandles();
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);

    std::vector<KernelHandle> workers;
    for (int index = 0; index < WorkerCount; ++index)
        workers.emplace_back(CreateThread(nullptr, 0, Worker, &state, 0, nullptr));
    for (const KernelHandle& worker : workers)
        ASSERT_TRUE(worker);
    // 25 rounds of 15 ms installed and 5 ms removed give about half a second of churn while the
    // workers run.
    for (int round = 0; round < InstallRounds; ++round) {
        GetSkinApiHook()->InstallHooks();
        Sleep(15);
        GetSkinApiHook()->RemoveHooks();
        Sleep(5);
    }
    state.stop = true;
    std::vector<HANDLE> handles;
    for (const KernelHandle& worker : workers)
        handles.push_back(worker.Get());
    // TRUE waits for every worker to signal, for at most 60 seconds.
    ASSERT_EQ(WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE,
                                     WorkerWaitMilliseconds),
              WAIT_OBJECT_0)
        << "workers did not finish";
    // Releases the thread handles before handle counts are compared.
    workers.clear();

    EXPECT_EQ(state.failures.load(), 0);
    // More than 8 rounds in all, over two per worker on average, shows the workers were not
    // stalled.
    EXPECT_GT(state.rounds.load(), WorkerCount * 2);
    std::printf("worker rounds %d, handles %lu -> %lu, GDI objects %lu -> %lu\n",
                state.rounds.load(), handlesBefore, CountProcessHandles(), gdiBefore,
                GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    EXPECT_GT(handlesBefore, 0u);
    // Threads that just ended may leave their handles for a moment.
    DWORD handlesAfter = CountProcessHandles();
    // Polls up to 30 times at 100 ms, about three seconds, for the count to settle back to the
    // baseline.
    for (int wait = 0; wait < 30 && handlesAfter != handlesBefore; ++wait) {
        Sleep(100);
        handlesAfter = CountProcessHandles();
    }
    EXPECT_EQ(handlesAfter, handlesBefore);
    // Wine answers 0 for every process; Windows counts.
    if (gdiBefore > 0) {
        EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
    }
    // Each InstallHooks in the loop was paired with RemoveHooks, so the hook must end removed.
    EXPECT_FALSE(GetSkinApiHook()->IsInstalled());
}

} // namespace
