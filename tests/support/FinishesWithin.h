#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

// Runs the work on a thread of its own and waits for it at most the limit;
// false when it has not finished by then. A late thread is left running, so
// the work must own everything it touches that the caller may release.
inline bool FinishesWithin(std::chrono::milliseconds limit, std::function<void()> work) {
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    std::thread([finished, work = std::move(work)] {
        work();
        finished->set_value();
    }).detach();
    return done.wait_for(limit) == std::future_status::ready;
}
