// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes the program holds through operator new, counted by the benchmark
// program's own global operator new and delete while a HeapCounting lives.
// Outside it they cost one test, so the timed benchmarks run at full speed.
#pragma once

#include <cstddef>

class HeapCounting {
public:
    HeapCounting();
    ~HeapCounting();
    HeapCounting(const HeapCounting&) = delete;
    HeapCounting& operator=(const HeapCounting&) = delete;
};

// Net bytes taken since counting started.
size_t LiveHeapBytes();
// The most held at once since the last ResetPeakHeapBytes.
size_t PeakHeapBytes();
void ResetPeakHeapBytes();
