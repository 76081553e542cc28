// SPDX-License-Identifier: GPL-3.0-or-later
// The consistency pass and the load on a qbd.db of very many definitions:
// tens of thousands of exercise fields in no order, exercises that use them
// and routines of those exercises, as a careless import or a hostile file has.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "benchdata.h"
#include "data/datastore.h"
#include "data/dbfiles.h"

namespace fs = std::filesystem;

namespace {

// fields fields with names in random order (one in ten repeats a name), an
// exercise for every four of them and a routine for every ten exercises.
CDataStore ManyDefinitions(int fields)
{
    std::mt19937 rng(static_cast<unsigned>(fields));
    std::uniform_int_distribution<int> number(0, fields - 1);
    CDataStore store;
    store.userNames = {"Pat"};
    for (int i = 0; i < fields; ++i) {
        const int shown = i % 10 == 0 ? number(rng) : i;
        store.fields.push_back(CExerciseField{store.nextFieldId++, "Field " + std::to_string(shown), kFieldNumber});
    }
    std::shuffle(store.fields.begin(), store.fields.end(), rng);
    for (int i = 0; i < fields / 4; ++i) {
        CExercise ex;
        ex.id = store.nextExerciseId++;
        ex.name = "Exercise " + std::to_string(number(rng));
        for (int f = 0; f < 4; ++f)
            ex.AddField(1 + number(rng));
        store.exercises.push_back(std::move(ex));
    }
    for (int i = 0; i < fields / 40; ++i) {
        CRoutine r;
        r.id = store.nextRoutineId++;
        r.name = "Routine " + std::to_string(number(rng));
        for (int e = 0; e < 6; ++e)
            r.exercises.push_back(1 + number(rng) % (fields / 4));
        store.routines.push_back(std::move(r));
    }
    return store;
}

// A folder with the benchmark's foods.db and such a qbd.db.
std::string FolderWith(int fields)
{
    const fs::path dir = fs::path(BenchData().dir) / ("fields-" + std::to_string(fields));
    if (!fs::exists(dir / "qbd.db")) {
        fs::create_directories(dir);
        fs::copy_file(fs::path(BenchData().dir) / "foods.db", dir / "foods.db", fs::copy_options::overwrite_existing);
        const std::string bytes = EncodeSharedFile(ManyDefinitions(fields));
        std::ofstream(dir / "qbd.db", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return dir.string();
}

void BM_ValidateAll_ManyFields(benchmark::State& state)
{
    const CDataStore original = ManyDefinitions(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<CDataStore>(original);
        state.ResumeTiming();
        store->ValidateAll();
        benchmark::DoNotOptimize(store->fields.data());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ValidateAll_ManyFields)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

// LoadAll on such a folder: foods.db, then qbd.db and its consistency pass.
void BM_LoadAll_ManyFields(benchmark::State& state)
{
    const std::string dir = FolderWith(static_cast<int>(state.range(0)));
    state.counters["qbd_KB"] = static_cast<double>(fs::file_size(fs::path(dir) / "qbd.db")) / 1e3;
    for (auto _ : state) {
        auto store = std::make_unique<CDataStore>();
        store->dataDir = dir;
        if (store->LoadAll() != 0 || static_cast<int>(store->fields.size()) != state.range(0)) {
            state.SkipWithError("the folder did not load");
            return;
        }
        benchmark::DoNotOptimize(store->fields.data());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAll_ManyFields)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

}  // namespace
