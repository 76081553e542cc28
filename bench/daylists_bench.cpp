// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the history list and the Fitness page for ten years of days,
// 1,068 of them listed (`now` at the last day, 1,067 days to show): the
// core's part of filling each list, and of a "Date" click.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "benchdata.h"
#include "data/datastore.h"
#include "health/fitness.h"
#include "health/history.h"

namespace {

// The benchmark user's store with five nutrient and four field columns;
// nullptr when it cannot be loaded.
CDataStore* TenYears()
{
    static const std::unique_ptr<CDataStore> store = [] {
        std::unique_ptr<CDataStore> s = LoadTenYears();
        if (!s)
            return s;
        s->BuildNutrientList();
        s->profile.daysToShow = kMaxDaysToShow;
        s->profile.historyColumns.columns = {208, 204, 205, 203, 291, -1, -1, -1, -1, -1};
        const CExercise& logged = *s->FindExercise(s->routines.at(0).exercises.at(0));
        for (size_t i = 0; i < 4; ++i)
            s->profile.fitnessColumns.columns[i] = logged.fields.at(i);
        return s;
    }();
    return store.get();
}

Time LastDay(const CDataStore& store)
{
    return std::max_element(store.days.begin(), store.days.end(),
                            [](const CDayRecord& a, const CDayRecord& b) { return a.date < b.date; })
        ->date;
}

// The day rows, and one day's children as a person opens it.
template <typename Model>
void TimeRows(benchmark::State& state)
{
    CDataStore* store = TenYears();
    if (!store) {
        state.SkipWithError("the benchmark data did not load");
        return;
    }
    CDaySort sort;
    Model model(*store, sort);
    const Time now = LastDay(*store);
    size_t listed = 0;
    for (auto _ : state) {
        const CTreeRows rows = model.Rows(now);
        listed = rows.size();
        benchmark::DoNotOptimize(model.Children(rows.front().key).size());
    }
    state.counters["days"] = static_cast<double>(listed);
}

void BM_HistoryRows(benchmark::State& state)
{
    TimeRows<CHistoryModel>(state);
}
BENCHMARK(BM_HistoryRows)->Unit(benchmark::kMillisecond);

void BM_FitnessRows(benchmark::State& state)
{
    TimeRows<CFitnessModel>(state);
}
BENCHMARK(BM_FitnessRows)->Unit(benchmark::kMillisecond);

// A "Date" click: the days turn round, and the rows are made again.
template <typename Model>
void TimeDateClick(benchmark::State& state)
{
    CDataStore* store = TenYears();
    if (!store) {
        state.SkipWithError("the benchmark data did not load");
        return;
    }
    CDaySort sort;
    Model model(*store, sort);
    const Time now = LastDay(*store);
    for (auto _ : state) {
        model.SortByDate();
        benchmark::DoNotOptimize(model.Rows(now).size());
    }
}

void BM_HistoryDateClick(benchmark::State& state)
{
    TimeDateClick<CHistoryModel>(state);
}
BENCHMARK(BM_HistoryDateClick)->Unit(benchmark::kMillisecond);

void BM_FitnessDateClick(benchmark::State& state)
{
    TimeDateClick<CFitnessModel>(state);
}
BENCHMARK(BM_FitnessDateClick)->Unit(benchmark::kMillisecond);

}  // namespace
