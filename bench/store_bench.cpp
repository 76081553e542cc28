// SPDX-License-Identifier: GPL-3.0-or-later
// How long loading, saving, the consistency pass and a day's nutrient totals
// take on data the size of ten years of use, and how much memory the loaded
// store holds. Each load and save sits beside the time to merely read or
// write the same bytes.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "benchdata.h"
#include "benchloops.h"
#include "data/datastore.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "diet/nutrients.h"
#include "memorycount.h"

namespace fs = std::filesystem;

namespace {

// Steady figures: the heap keeps the memory it has (no automatic trimming,
// large blocks from the heap rather than fresh mappings), so a repeated load
// measures the work and not the page faults of memory given back and taken
// again, which cost about 4 us each on this machine and came and went with
// the heap's layout. The fresh-heap load gives everything back first, as a
// program start has to take it new.
const bool kHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    return true;
}();

std::string DataFile(const char* name)
{
    return (fs::path(BenchData().dir) / name).string();
}

std::string UserFileName()
{
    return std::string(CBenchData::kUserName) + ".db";
}

// LoadAll and LoadUser of the active user, as the program starts.
bool Load(CDataStore& store, const std::string& dir, std::string& problem)
{
    store.dataDir = dir;
    const bool read = store.LoadAll() == 0 && store.LoadUser(store.currentUser) == 1;
    if (!read || !store.notices.empty() || store.days.size() != CBenchData::kDays) {
        problem = store.notices.empty() ? "the benchmark data did not load" : store.notices.front();
        return false;
    }
    return true;
}

// One store loaded for the benchmarks that only read it.
const CDataStore& LoadedStore()
{
    static const std::unique_ptr<CDataStore> store = [] {
        auto s = std::make_unique<CDataStore>();
        std::string problem;
        if (!Load(*s, BenchData().dir, problem))
            throw std::runtime_error(problem);
        s->BuildNutrientList();
        return s;
    }();
    return *store;
}

// A folder of its own for the saves, so the loads always read the generated files.
std::string SaveFolder()
{
    static const std::string dir = [] {
        const fs::path d = fs::path(BenchData().dir) / "saves";
        fs::create_directories(d);
        return d.string();
    }();
    return dir;
}

void LoadRepeatedly(benchmark::State& state, bool freshHeap)
{
    const std::string dir = BenchData().dir;
    for (auto _ : state) {
        auto store = std::make_unique<CDataStore>();
        std::string problem;
        if (!Load(*store, dir, problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        benchmark::DoNotOptimize(store->days.data());
        state.PauseTiming();
        store.reset();
        if (freshHeap)
            malloc_trim(0);
        state.ResumeTiming();
    }
}

// In a running program, as at a switch of user: the heap keeps the pages the
// last store freed.
void BM_LoadAllAndUser(benchmark::State& state)
{
    LoadRepeatedly(state, false);
}
BENCHMARK(BM_LoadAllAndUser)->Unit(benchmark::kMillisecond);

// As at program start: every page the store takes is new to the process and
// costs a page fault.
void BM_LoadAllAndUser_FreshHeap(benchmark::State& state)
{
    LoadRepeatedly(state, true);
}
BENCHMARK(BM_LoadAllAndUser_FreshHeap)->Unit(benchmark::kMillisecond);

void BM_LoadFloor_ReadThreeFiles(benchmark::State& state)
{
    const std::string paths[] = {DataFile("foods.db"), DataFile("qbd.db"), DataFile(UserFileName().c_str())};
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            std::string content, error;
            if (ReadFileBytes(path, content, error) != ReadStatus::Ok) {
                state.SkipWithError(error.c_str());
                return;
            }
            bytes += static_cast<int64_t>(content.size());
            benchmark::DoNotOptimize(content.data());
        }
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_LoadFloor_ReadThreeFiles)->Unit(benchmark::kMillisecond);

// Where a load's time goes: decoding the user's file from bytes in memory,
// and the consistency pass that follows it.
void BM_LoadPart_DecodeUserFile(benchmark::State& state)
{
    std::string bytes;
    if (!ReadOrSkip(DataFile(UserFileName().c_str()), bytes, state))
        return;
    for (auto _ : state) {
        auto profile = std::make_unique<CUserProfile>();
        auto days = std::make_unique<std::vector<CDayRecord>>();
        CArchiveReader in(bytes, UserFileName());
        DecodeUserFile(in, *profile, *days);
        benchmark::DoNotOptimize(days->data());
        state.PauseTiming();
        days.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadPart_DecodeUserFile)->Unit(benchmark::kMillisecond);

void BM_LoadPart_DecodeFoodDatabase(benchmark::State& state)
{
    std::string bytes;
    if (ReadOrSkip(DataFile("foods.db"), bytes, state))
        TimeFoodDatabaseDecode(state, bytes, "foods.db");
}
BENCHMARK(BM_LoadPart_DecodeFoodDatabase)->Unit(benchmark::kMillisecond);

void BM_SaveSharedAndUser(benchmark::State& state)
{
    CDataStore store = LoadedStore();
    store.dataDir = SaveFolder();
    int n = 0;
    for (auto _ : state) {
        // A change in each file every time: a save of unchanged bytes writes nothing.
        store.reserved[0] = std::to_string(++n);
        store.days.back().journal[3] = store.reserved[0];
        if (store.SaveShared(false) != 1 || store.SaveUser(false) != 1) {
            state.SkipWithError(store.notices.empty() ? "save failed" : store.notices.front().c_str());
            return;
        }
    }
}
BENCHMARK(BM_SaveSharedAndUser)->Unit(benchmark::kMillisecond);

// The automatic save when nothing changed: both files encoded and found to
// be what the disk holds, nothing written.
void BM_SaveChangesUnchanged(benchmark::State& state)
{
    CDataStore store = LoadedStore();
    store.dataDir = SaveFolder();
    if (store.SaveShared(false) != 1 || store.SaveUser(false) != 1) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        if (!store.SaveChanges()) {
            state.SkipWithError("save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveChangesUnchanged)->Unit(benchmark::kMillisecond);

// The same bytes through the same crash-safe write (temporary file, flush to
// disk, rename): what a save cannot go below.
void BM_SaveFloor_WriteTwoFilesSafely(benchmark::State& state)
{
    const CDataStore& store = LoadedStore();
    const std::string shared = EncodeSharedFile(store);
    const std::string user = EncodeUserFile(store.profile, store.days);
    const std::string sharedPath = (fs::path(SaveFolder()) / "floor-qbd.db").string();
    const std::string userPath = (fs::path(SaveFolder()) / "floor-user.db").string();
    for (auto _ : state) {
        std::string error;
        if (!WriteFileAtomically(sharedPath, shared, error) || !WriteFileAtomically(userPath, user, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(shared.size() + user.size()));
}
BENCHMARK(BM_SaveFloor_WriteTwoFilesSafely)->Unit(benchmark::kMillisecond);

// The same bytes written plainly, without the flush to disk.
void BM_SaveFloor_WriteTwoFilesPlainly(benchmark::State& state)
{
    const CDataStore& store = LoadedStore();
    const std::string shared = EncodeSharedFile(store);
    const std::string user = EncodeUserFile(store.profile, store.days);
    const fs::path dir = SaveFolder();
    for (auto _ : state) {
        std::ofstream(dir / "plain-qbd.db", std::ios::binary)
            .write(shared.data(), static_cast<std::streamsize>(shared.size()));
        std::ofstream(dir / "plain-user.db", std::ios::binary)
            .write(user.data(), static_cast<std::streamsize>(user.size()));
    }
}
BENCHMARK(BM_SaveFloor_WriteTwoFilesPlainly)->Unit(benchmark::kMillisecond);

// Encoding alone, the part of a save that is ours.
void BM_EncodeSharedAndUser(benchmark::State& state)
{
    const CDataStore& store = LoadedStore();
    for (auto _ : state) {
        std::string shared = EncodeSharedFile(store);
        std::string user = EncodeUserFile(store.profile, store.days);
        benchmark::DoNotOptimize(shared.data());
        benchmark::DoNotOptimize(user.data());
    }
}
BENCHMARK(BM_EncodeSharedAndUser)->Unit(benchmark::kMillisecond);

void BM_ValidateAll(benchmark::State& state)
{
    CDataStore store = LoadedStore();
    for (auto _ : state) {
        store.ValidateAll();
        benchmark::DoNotOptimize(store.days.data());
    }
}
BENCHMARK(BM_ValidateAll)->Unit(benchmark::kMillisecond);

// Every nutrient of the nutrient list (stored and derived) for one day of
// four meals of five entries.
void BM_DayTotalOfEveryNutrient(benchmark::State& state)
{
    const CDataStore& store = LoadedStore();
    const CDayRecord& day = store.days[store.days.size() / 2];
    for (auto _ : state) {
        for (const CNutrientDef& def : store.nutrientDefs)
            benchmark::DoNotOptimize(NutrientValue(store, day, def.number));
    }
    state.counters["nutrients"] = static_cast<double>(store.nutrientDefs.size());
}
BENCHMARK(BM_DayTotalOfEveryNutrient)->Unit(benchmark::kMicrosecond);

// The same totals from the one-pass function.
void BM_DayTotalOfEveryNutrient_OnePass(benchmark::State& state)
{
    const CDataStore& store = LoadedStore();
    const CDayRecord& day = store.days[store.days.size() / 2];
    std::vector<double> totals;
    for (auto _ : state) {
        DayNutrientTotals(store, day, totals);
        benchmark::DoNotOptimize(totals.data());
    }
    state.counters["nutrients"] = static_cast<double>(totals.size());
}
BENCHMARK(BM_DayTotalOfEveryNutrient_OnePass)->Unit(benchmark::kMicrosecond);

// The heap a loaded store holds, and the most held at once while loading.
void BM_LoadedStoreMemory(benchmark::State& state)
{
    const std::string dir = BenchData().dir;
    double heldMb = 0, peakMb = 0;
    for (auto _ : state) {
        const HeapCounting counting;
        const size_t before = LiveHeapBytes();
        ResetPeakHeapBytes();
        auto store = std::make_unique<CDataStore>();
        std::string problem;
        if (!Load(*store, dir, problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        heldMb = static_cast<double>(LiveHeapBytes() - before) / 1e6;
        peakMb = static_cast<double>(PeakHeapBytes() - before) / 1e6;
    }
    state.counters["held_MB"] = heldMb;
    state.counters["peak_MB"] = peakMb;
}
BENCHMARK(BM_LoadedStoreMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
