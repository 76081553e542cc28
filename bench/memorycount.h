// Bytes the program holds through operator new, counted by the benchmark
// program's own global operator new and delete.
#pragma once

#include <cstddef>

size_t LiveHeapBytes();
// The most held at once since the last ResetPeakHeapBytes.
size_t PeakHeapBytes();
void ResetPeakHeapBytes();
