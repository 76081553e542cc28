// SPDX-License-Identifier: GPL-3.0-or-later
// A workout draft of very many sets, as a hostile or broken file may hold:
// restoring it into Do Routine's model and pressing OK stay linear.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "benchdata.h"
#include "data/datastore.h"
#include "data/daykey.h"
#include "health/doroutine.h"
#include "health/workoutdraft.h"

namespace fs = std::filesystem;

namespace {

// Two exercises of two fields, one routine, and a draft of `sets` sets that
// alternate between them.
struct CLargeDraft {
    CDataStore store;
    CWorkoutDraft draft;
};

std::unique_ptr<CLargeDraft> LargeDraft(int sets)
{
    auto large = std::make_unique<CLargeDraft>();
    CDataStore& store = large->store;
    const fs::path dir = fs::path(BenchData().dir) / ("draft-" + std::to_string(sets));
    fs::create_directories(dir);
    store.dataDir = dir.string();
    store.userNames = {"Pat"};
    store.fields = {{1, "Reps", kFieldNumber}, {2, "Weight", kFieldNumber}};
    store.exercises = {{1, "Bench Press", {1, 2}}, {2, "Squat", {1, 2}}};
    store.routines = {{1, 0, "Upper", {1, 2}}};
    store.nextFieldId = 3;
    store.nextExerciseId = 3;
    store.nextRoutineId = 2;
    CWorkout& w = large->draft.workout;
    w.routine = 1;
    w.time = LocalDateTime(2024, 5, 4, 18, 0, 0);
    for (int i = 0; i < sets; ++i)
        w.sets.push_back(CExerciseSet{1 + i % 2, 0, w.time, {{1, "12"}, {2, "102.5"}}});
    large->draft.routineName = "Upper";
    return large;
}

void BM_DoRoutine_RestoreAndOkOfALargeDraft(benchmark::State& state)
{
    const std::unique_ptr<CLargeDraft> original = LargeDraft(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<CDataStore>(original->store);
        state.ResumeTiming();
        CDoRoutineModel model(*store, original->draft);
        benchmark::DoNotOptimize(model.SetRows().size());
        if (!model.Ok()) {
            state.SkipWithError("the workout was not saved");
            return;
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DoRoutine_RestoreAndOkOfALargeDraft)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
