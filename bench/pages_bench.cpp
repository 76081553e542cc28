// SPDX-License-Identifier: GPL-3.0-or-later
// How long the Health and Journal pages take to change their date with ten
// years of days: the store of the entry shown, the load of the next, and the
// rows of the lists the page then shows. A date change should feel instant,
// well within the 16 ms of one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "benchdata.h"
#include "data/datastore.h"
#include "data/daykey.h"
#include "health/health.h"
#include "health/journal.h"

namespace {

// The benchmark user's store, loaded once; nullptr when it cannot be.
CDataStore* TenYears()
{
    static const std::unique_ptr<CDataStore> store = LoadTenYears();
    return store.get();
}

// Changes the page date back and forth between the last day and one a year
// before, with an edit before each change, and makes the rows the page then
// shows.
template <typename Model, typename Open, typename Edit, typename Show>
void TimeDateChanges(benchmark::State& state, Open open, Edit edit, Show show)
{
    CDataStore* store = TenYears();
    if (!store) {
        state.SkipWithError("the benchmark data did not load");
        return;
    }
    const Time last = store->days.back().date;
    const Time yearBefore = last - 365 * 86400;
    const CDateTextStyle style = DateTextStyle(store->profile);
    Model model(*store, last);
    open(model);
    bool back = true;
    for (auto _ : state) {
        edit(model);
        model.ChangeDate(back ? yearBefore : last);
        const CListRows entries = model.PreviousEntries(style);
        benchmark::DoNotOptimize(model.SelectedEntry(entries, style));
        show(model, style);
        back = !back;
    }
}

void BM_HealthPageChangeDate(benchmark::State& state)
{
    TimeDateChanges<CHealthModel>(
        state, [](CHealthModel& model) { model.Reset(); },
        [](CHealthModel& model) {
            CHealthForm typed = model.Form();
            typed.values[kWeightValue] += 0.1f;
            model.SetForm(typed);
        },
        [](const CHealthModel& model, const CDateTextStyle& style) {
            benchmark::DoNotOptimize(model.VariableRows(style).size());
        });
}
BENCHMARK(BM_HealthPageChangeDate)->Unit(benchmark::kMicrosecond);

void BM_JournalPageChangeDate(benchmark::State& state)
{
    TimeDateChanges<CJournalModel>(
        state, [](CJournalModel& model) { model.Load(); },
        [](CJournalModel& model) { model.SetText(model.Text() == "a" ? "b" : "a"); },
        [](const CJournalModel&, const CDateTextStyle&) {});
}
BENCHMARK(BM_JournalPageChangeDate)->Unit(benchmark::kMicrosecond);

}  // namespace
