// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet page's search over the shipped foods.db (7,906 foods), All Groups,
// from the typed text to the food list's foods with the first one highlighted;
// beside it the floor: one plain pass over the same names.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchloops.h"
#include "diet/dietmodel.h"
#include "diet/foodsearch.h"

namespace {

// The shipped foods, read once for every benchmark of the run.
const CDataStore* ShippedFoods(benchmark::State& state)
{
    static std::unique_ptr<CDataStore> store;
    if (!store)
        store = LoadShippedFoods(state);
    return store.get();
}

const char* const kTexts[] = {"milk", "a", ""};

void BM_DietSearch(benchmark::State& state)
{
    const CDataStore* foods = ShippedFoods(state);
    if (!foods)
        return;
    CDataStore store = *foods;
    store.IndexFoods();
    CDietModel model(store);
    model.Reset();
    model.SetSearchText(kTexts[state.range(0)]);
    model.Search();  // the name index is made on the first search
    for (auto _ : state) {
        model.SetSearchText(kTexts[state.range(0)]);
        model.Search();
        benchmark::DoNotOptimize(model.FoodIds().data());
    }
    state.counters["rows"] = static_cast<double>(model.FoodIds().size());
    state.SetLabel(std::string("\"") + kTexts[state.range(0)] + "\"");
}
BENCHMARK(BM_DietSearch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The floor: each name looked at once for the text as typed, nothing kept.
void BM_DietSearchFloor_ScanNames(benchmark::State& state)
{
    const CDataStore* foods = ShippedFoods(state);
    if (!foods)
        return;
    const std::string text = kTexts[state.range(0)];
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const CFood& food : foods->foods)
            found += food.name.find(text) != std::string::npos;
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = static_cast<double>(found);
    state.SetLabel(std::string("\"") + kTexts[state.range(0)] + "\"");
}
BENCHMARK(BM_DietSearchFloor_ScanNames)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Making the name index, once per food database.
void BM_DietSearchIndex(benchmark::State& state)
{
    const CDataStore* foods = ShippedFoods(state);
    if (!foods)
        return;
    for (auto _ : state) {
        CFoodSearch search;
        benchmark::DoNotOptimize(search.Find(*foods, "ZZZ", 1, 1).size());
    }
}
BENCHMARK(BM_DietSearchIndex)->Unit(benchmark::kMillisecond);

}  // namespace
