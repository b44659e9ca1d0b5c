#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "framework/ScopedHandle.h"

// Runs the work on a thread of its own and waits for that thread at most the
// limit; false when it has not ended by then. A late thread is left running,
// so the work must own everything it touches that the caller may release.
// The thread's own handle is waited on: a timed wait on a std::future missed
// its wake-up now and then under Wine.
inline bool FinishesWithin(DWORD milliseconds, std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    const auto run = [](void* parameter) -> DWORD {
        const std::unique_ptr<std::function<void()>> work(
            static_cast<std::function<void()>*>(parameter));
        (*work)();
        return 0;
    };
    const KernelHandle thread(CreateThread(nullptr, 0, run, owned.get(), 0, nullptr));
    if (!thread)
        return false;
    owned.release();
    return WaitForSingleObject(thread.Get(), milliseconds) == WAIT_OBJECT_0;
}
