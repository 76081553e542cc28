// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the shipped foods.db (the USDA import, about 3.3 MB) as start-up
// does, beside the time to merely read its bytes, and the memory it holds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchloops.h"
#include "memorycount.h"

namespace {

const std::string& kFoodsPath = ShippedFoodsPath();

bool ReadFoods(std::string& bytes, benchmark::State& state)
{
    return ReadOrSkip(kFoodsPath, bytes, state);
}

// Read and decode, the food database half of LoadAll.
void BM_ShippedFoods_Load(benchmark::State& state)
{
    for (auto _ : state) {
        std::string bytes;
        if (!ReadFoods(bytes, state))
            return;
        auto store = std::make_unique<CDataStore>();
        CArchiveReader in(bytes, kFoodsPath);
        DecodeFoodDatabase(in, *store);
        benchmark::DoNotOptimize(store->foods.data());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShippedFoods_Load)->Unit(benchmark::kMillisecond);

void BM_ShippedFoods_ReadBytesOnly(benchmark::State& state)
{
    int64_t total = 0;
    for (auto _ : state) {
        std::string bytes;
        if (!ReadFoods(bytes, state))
            return;
        total += static_cast<int64_t>(bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(total);
}
BENCHMARK(BM_ShippedFoods_ReadBytesOnly)->Unit(benchmark::kMillisecond);

void BM_ShippedFoods_DecodeOnly(benchmark::State& state)
{
    std::string bytes;
    if (ReadFoods(bytes, state))
        TimeFoodDatabaseDecode(state, bytes, kFoodsPath);
}
BENCHMARK(BM_ShippedFoods_DecodeOnly)->Unit(benchmark::kMillisecond);

// What the decoded foods hold once the file's bytes are gone.
void BM_ShippedFoods_LoadedMemory(benchmark::State& state)
{
    double heldMb = 0, peakMb = 0;
    for (auto _ : state) {
        const HeapCounting counting;
        const size_t before = LiveHeapBytes();
        ResetPeakHeapBytes();
        auto store = std::make_unique<CDataStore>();
        {
            std::string bytes;
            if (!ReadFoods(bytes, state))
                return;
            CArchiveReader in(bytes, kFoodsPath);
            DecodeFoodDatabase(in, *store);
        }
        heldMb = static_cast<double>(LiveHeapBytes() - before) / 1e6;
        peakMb = static_cast<double>(PeakHeapBytes() - before) / 1e6;
    }
    state.counters["held_MB"] = heldMb;
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_ShippedFoods_LoadedMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
