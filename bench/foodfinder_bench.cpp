// SPDX-License-Identifier: GPL-3.0-or-later
// The Food Finder's ranking of every food of the shipped foods.db (7,906),
// beside a floor: one plain pass over the two values of every food.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchloops.h"
#include "diet/foodfinder.h"
#include "diet/nutrients.h"

namespace {

// The shipped foods with the derived nutrients, as after start-up, and the
// criteria of the run: two stored nutrients (protein high, fat low) or two
// derived ones, computed for every food (% protein high, points low).
struct FinderRun {
    std::unique_ptr<CDataStore> store;  // nullptr (the benchmark skipped) when foods.db cannot be read
    CFinderCriterion first;
    CFinderCriterion second;
};

FinderRun Prepare(benchmark::State& state)
{
    FinderRun run;
    const bool stored = state.range(0) == 0;
    run.first = stored ? CFinderCriterion{nutrient::kProtein, true} : CFinderCriterion{nutrient::kPercentProtein, true};
    run.second = stored ? CFinderCriterion{nutrient::kFat, false} : CFinderCriterion{nutrient::kPoints, false};
    state.SetLabel(stored ? "protein high, fat low" : "% protein high, points low");
    run.store = LoadShippedFoods(state);
    if (run.store)
        run.store->BuildNutrientList();
    return run;
}

// The ranking alone (second argument 0), or with the texts of every row of
// the list (1).
void BM_FoodFinder_Rank(benchmark::State& state)
{
    const FinderRun run = Prepare(state);
    if (!run.store)
        return;
    const bool withRows = state.range(1) != 0;
    CFoodFinderModel model(*run.store);
    for (auto _ : state) {
        model.Find(run.first, run.second);
        benchmark::DoNotOptimize(model.Ranking().data());
        if (withRows) {
            CListRows rows = model.Rows();
            benchmark::DoNotOptimize(rows.data());
        }
    }
    state.counters["foods"] = static_cast<double>(model.Ranking().size());
}
BENCHMARK(BM_FoodFinder_Rank)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// Floor: the two values of every food read once and summed, nothing ranked.
void BM_FoodFinder_Floor_ReadTwoValues(benchmark::State& state)
{
    const FinderRun run = Prepare(state);
    if (!run.store)
        return;
    const CDataStore& store = *run.store;
    for (auto _ : state) {
        double sum = 0;
        for (const CFood& food : store.foods)
            sum += NutrientValue(store, food, run.first.number) - NutrientValue(store, food, run.second.number);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FoodFinder_Floor_ReadTwoValues)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
