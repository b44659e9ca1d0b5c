// What the window benchmarks share: a millisecond clock, the median of their
// runs, and the pumping of the thread's messages between measurements.
#pragma once

#include <vector>

// Milliseconds since an arbitrary start, from the performance counter.
double Now();
double Median(std::vector<double> values);
// Dispatches every message waiting in the thread's queue.
void PumpMessages();
