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
    static const std::unique_ptr<CDataStore> store = [] {
        auto s = std::make_unique<CDataStore>();
        s->dataDir = BenchData().dir;
        if (s->LoadAll() != 0 || s->LoadUser(s->currentUser) != 1 || s->days.size() != CBenchData::kDays)
            s.reset();
        return s;
    }();
    return store.get();
}

// Two dates the pages switch between: the last day and one a year before.
std::pair<Time, Time> TwoDates(const CDataStore& store)
{
    const Time last = store.days.back().date;
    return {last, last - 365 * 86400};
}

void BM_HealthPageChangeDate(benchmark::State& state)
{
    CDataStore* store = TenYears();
    if (!store) {
        state.SkipWithError("the benchmark data did not load");
        return;
    }
    const auto [a, b] = TwoDates(*store);
    const CDateTextStyle style = DateTextStyle(store->profile);
    CHealthModel model(*store, a);
    model.Reset();
    bool toB = true;
    for (auto _ : state) {
        CHealthFields typed = model.Fields();
        typed.weight += 0.1f;
        model.SetFields(typed);
        model.ChangeDate(toB ? b : a);
        const CListRows entries = model.PreviousEntries(style);
        benchmark::DoNotOptimize(model.SelectedEntry(entries, style));
        benchmark::DoNotOptimize(model.VariableRows(style).size());
        toB = !toB;
    }
}
BENCHMARK(BM_HealthPageChangeDate)->Unit(benchmark::kMicrosecond);

void BM_JournalPageChangeDate(benchmark::State& state)
{
    CDataStore* store = TenYears();
    if (!store) {
        state.SkipWithError("the benchmark data did not load");
        return;
    }
    const auto [a, b] = TwoDates(*store);
    const CDateTextStyle style = DateTextStyle(store->profile);
    CJournalModel model(*store, a);
    model.Load();
    bool toB = true;
    for (auto _ : state) {
        model.SetText(model.Text() + "x");
        model.ChangeDate(toB ? b : a);
        const CListRows entries = model.PreviousEntries(style);
        benchmark::DoNotOptimize(model.SelectedEntry(entries, style));
        toB = !toB;
    }
}
BENCHMARK(BM_JournalPageChangeDate)->Unit(benchmark::kMicrosecond);

}  // namespace
