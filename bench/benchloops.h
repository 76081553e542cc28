// SPDX-License-Identifier: GPL-3.0-or-later
// Loops the benchmarks share: reading a file or skipping with its error, and
// timing the decode of a food database held in memory.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/fileio.h"

inline bool ReadOrSkip(const std::string& path, std::string& bytes, benchmark::State& state)
{
    std::string error;
    if (ReadFileBytes(path, bytes, error) == ReadStatus::Ok)
        return true;
    state.SkipWithError((path + ": " + error).c_str());
    return false;
}

// The food database that ships with the program.
inline const std::string& ShippedFoodsPath()
{
    static const std::string path = std::string(FENNICK_SHIPPED_DATA) + "/foods.db";
    return path;
}

// The shipped foods decoded into a fresh store, or nullptr (the benchmark
// skipped) when the file cannot be read.
inline std::unique_ptr<CDataStore> LoadShippedFoods(benchmark::State& state)
{
    std::string bytes;
    if (!ReadOrSkip(ShippedFoodsPath(), bytes, state))
        return nullptr;
    auto store = std::make_unique<CDataStore>();
    CArchiveReader in(bytes, ShippedFoodsPath());
    DecodeFoodDatabase(in, *store);
    return store;
}

inline void TimeFoodDatabaseDecode(benchmark::State& state, const std::string& bytes, const std::string& name)
{
    for (auto _ : state) {
        auto store = std::make_unique<CDataStore>();
        CArchiveReader in(bytes, name);
        DecodeFoodDatabase(in, *store);
        benchmark::DoNotOptimize(store->foods.data());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
