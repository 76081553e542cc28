// The Food Finder's ranking of every food of the shipped foods.db (7,906),
// beside a floor: one plain pass over the two values of every food.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchloops.h"
#include "diet/foodfinder.h"
#include "diet/nutrients.h"

namespace {

const std::string kFoodsPath = std::string(FENNICK_SHIPPED_DATA) + "/foods.db";

// The shipped foods with the derived nutrients, as after start-up; nullptr
// (and the benchmark skipped) when foods.db cannot be read.
std::unique_ptr<CDataStore> ShippedStore(benchmark::State& state)
{
    std::string bytes;
    if (!ReadOrSkip(kFoodsPath, bytes, state))
        return nullptr;
    auto store = std::make_unique<CDataStore>();
    CArchiveReader in(bytes, kFoodsPath);
    DecodeFoodDatabase(in, *store);
    store->BuildNutrientList();
    return store;
}

// Stored nutrients (protein high, fat low) or derived ones (% protein high,
// points low), which are computed for every food.
void Criteria(benchmark::State& state, CFinderCriterion& first, CFinderCriterion& second)
{
    if (state.range(0) == 0) {
        first = {nutrient::kProtein, true};
        second = {nutrient::kFat, false};
    } else {
        first = {nutrient::kPercentProtein, true};
        second = {nutrient::kPoints, false};
    }
    state.SetLabel(state.range(0) == 0 ? "protein high, fat low" : "% protein high, points low");
}

void BM_FoodFinder_Rank(benchmark::State& state)
{
    const auto store = ShippedStore(state);
    if (!store)
        return;
    CFinderCriterion first, second;
    Criteria(state, first, second);
    CFoodFinderModel model(*store);
    for (auto _ : state) {
        model.Find(first, second);
        benchmark::DoNotOptimize(model.Ranking().data());
    }
    state.counters["foods"] = static_cast<double>(model.Ranking().size());
}
BENCHMARK(BM_FoodFinder_Rank)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The ranking and the texts of every row of the list.
void BM_FoodFinder_RankAndRows(benchmark::State& state)
{
    const auto store = ShippedStore(state);
    if (!store)
        return;
    CFinderCriterion first, second;
    Criteria(state, first, second);
    CFoodFinderModel model(*store);
    for (auto _ : state) {
        model.Find(first, second);
        CListRows rows = model.Rows();
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_FoodFinder_RankAndRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Floor: the two values of every food read once and summed, nothing ranked.
void BM_FoodFinder_Floor_ReadTwoValues(benchmark::State& state)
{
    const auto store = ShippedStore(state);
    if (!store)
        return;
    CFinderCriterion first, second;
    Criteria(state, first, second);
    for (auto _ : state) {
        double sum = 0;
        for (const CFood& food : store->foods)
            sum += NutrientValue(*store, food, first.number) - NutrientValue(*store, food, second.number);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FoodFinder_Floor_ReadTwoValues)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
