/*
 * Implements the shared benchmark helpers: a clock in milliseconds read from the performance
 * counter, the median of a set of runs, and a drain of the thread's message queue.
 */
#include "bench/WindowBench.h"

#include <windows.h>

#include <algorithm>

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Takes the values by copy so sorting leaves the caller's order intact; for an even count it gives
// the upper middle value, and it needs at least one value.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
