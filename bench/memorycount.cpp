// SPDX-License-Identifier: GPL-3.0-or-later
#include "memorycount.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

// The benchmarks run on one thread, so plain counters do: atomics would add
// to every allocation of the timed code.
namespace {
bool counting = false;
size_t liveBytes = 0;
size_t peakBytes = 0;

void* Allocate(size_t n)
{
    // malloc(0) may return null, which the test below would take for a failure, so a request for 0
    // bytes asks for 1.
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    if (counting) {
        // Counts the block's real size, which can exceed n; Release asks the same function, so a
        // block counted here is taken off by the same amount.
        liveBytes += malloc_usable_size(p);
        if (liveBytes > peakBytes)
            peakBytes = liveBytes;
    }
    return p;
}

void Release(void* p) noexcept
{
    if (!p)
        return;
    // The size has to be read before free, while the block is still valid.
    if (counting)
        liveBytes -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

HeapCounting::HeapCounting()
{
    liveBytes = 0;
    peakBytes = 0;
    counting = true;
}

HeapCounting::~HeapCounting()
{
    // The figures stay as they are, readable until the next HeapCounting zeroes them.
    counting = false;
}

size_t LiveHeapBytes()
{
    return liveBytes;
}

size_t PeakHeapBytes()
{
    return peakBytes;
}

void ResetPeakHeapBytes()
{
    // Restarts from what is held now, not from zero: with 300 bytes live and a peak of 900, the
    // peak becomes 300.
    peakBytes = liveBytes;
}

void* operator new(size_t n)
{
    return Allocate(n);
}
void* operator new[](size_t n)
{
    return Allocate(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    // An exception leaving a noexcept function would end the program, so Allocate's bad_alloc
    // becomes nullptr here.
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, size_t) noexcept
{
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}
