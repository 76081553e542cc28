// SPDX-License-Identifier: GPL-3.0-or-later
// The goal report and the weight trend over the benchmark user's ten years.
// The report is filled on every date change in Nutrient Goals, so it should
// take well under the 50 ms a person notices; the trend runs with every
// plan chart.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchdata.h"
#include "data/datastore.h"
#include "goals/goalreport.h"
#include "goals/trend.h"

namespace {

CDataStore* TenYears()
{
    static const std::unique_ptr<CDataStore> store = LoadTenYears();
    return store.get();
}

void BM_FillGoalReport_TenYears(benchmark::State& state)
{
    CDataStore* store = TenYears();
    if (!store) {
        state.SkipWithError("the benchmark data did not load");
        return;
    }
    const Time from = store->days.front().date;
    const Time to = store->days.back().date;
    for (auto _ : state) {
        const CGoalReport report = FillGoalReport(*store, from, to);
        benchmark::DoNotOptimize(report.rows.data());
        state.counters["days"] = report.days;
    }
}
BENCHMARK(BM_FillGoalReport_TenYears)->Unit(benchmark::kMillisecond);

void BM_WeightTrend_TenYears(benchmark::State& state)
{
    CDataStore* store = TenYears();
    if (!store) {
        state.SkipWithError("the benchmark data did not load");
        return;
    }
    std::vector<CChartPoint> weights;
    for (const CDayRecord& day : store->days)
        weights.push_back({day.date, day.health.weight});
    for (auto _ : state) {
        const std::vector<CChartPoint> trend = WeightTrend(weights);
        benchmark::DoNotOptimize(ForecastTrend(trend, 160, 140, weights.empty() ? 0 : weights.back().x));
    }
    state.counters["weights"] = static_cast<double>(weights.size());
}
BENCHMARK(BM_WeightTrend_TenYears)->Unit(benchmark::kMicrosecond);

}  // namespace
