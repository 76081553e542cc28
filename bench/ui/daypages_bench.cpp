// SPDX-License-Identifier: GPL-3.0-or-later
// The history list and the Fitness page over ten years of days, offscreen,
// 1,068 days listed (`now` at the last day, 1,067 days to show): from a
// reset to the list filled and painted, and from a click on "Date" to the
// days turned round, the list rebuilt and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

#include "../benchdata.h"
#include "app/qbdesktopapp.h"
#include "app/qbdesktopview.h"
#include "health/fitnesspage.h"
#include "health/historypage.h"

namespace {

// The program on the benchmark user, five nutrient and four field columns.
CQBDesktopApp& TenYearsApp()
{
    static std::unique_ptr<CQBDesktopApp> app;
    if (!app) {
        CDataFolders folders;
        folders.dataDir = QString::fromStdString(BenchData().dir);
        app = std::make_unique<CQBDesktopApp>(folders);
        app->InitInstance();
        CDataStore& store = app->store;
        store.profile.daysToShow = kMaxDaysToShow;
        store.profile.historyColumns.columns = {208, 204, 205, 203, 291, -1, -1, -1, -1, -1};
        const CExercise& logged = *store.FindExercise(store.routines.at(0).exercises.at(0));
        for (size_t i = 0; i < 4; ++i)
            store.profile.fitnessColumns.columns[i] = logged.fields.at(i);
        const Time last = std::max_element(store.days.begin(), store.days.end(), [](const auto& a, const auto& b) {
                              return a.date < b.date;
                          })->date;
        app->view->HistoryPage()->ListAsOf(last);
        app->view->FitnessPage()->ListAsOf(last);
        QCoreApplication::processEvents();
    }
    return *app;
}

template <typename Page>
void TimeFillAndPaint(benchmark::State& state, PageId id, const char* list)
{
    CQBDesktopApp& app = TenYearsApp();
    app.view->ShowPage(id);
    auto* page = static_cast<Page*>(app.view->Page(id));
    auto* view = page->template findChild<QTreeView*>(QString::fromLatin1(list));
    for (auto _ : state) {
        page->Reset();
        view->viewport()->repaint();
    }
    state.counters["days"] = view->model()->rowCount();
}

void BM_HistoryPage_FillAndPaint(benchmark::State& state)
{
    TimeFillAndPaint<CHistoryPage>(state, PageId::History, "historyList");
}
BENCHMARK(BM_HistoryPage_FillAndPaint)->Unit(benchmark::kMillisecond);

void BM_FitnessPage_FillAndPaint(benchmark::State& state)
{
    TimeFillAndPaint<CFitnessPage>(state, PageId::Fitness, "workoutList");
}
BENCHMARK(BM_FitnessPage_FillAndPaint)->Unit(benchmark::kMillisecond);

template <typename Page>
void TimeDateClick(benchmark::State& state, PageId id, const char* list)
{
    CQBDesktopApp& app = TenYearsApp();
    app.view->ShowPage(id);
    auto* page = static_cast<Page*>(app.view->Page(id));
    auto* view = page->template findChild<QTreeView*>(QString::fromLatin1(list));
    QHeaderView* header = view->header();
    const QPoint date(header->sectionViewportPosition(0) + 10, header->height() / 2);
    int turned = 0;
    for (auto _ : state) {
        const bool before = app.daySort.ascending;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, date);
        view->viewport()->repaint();
        turned += app.daySort.ascending != before ? 1 : 0;
    }
    state.counters["days"] = view->model()->rowCount();
    // Every click a sort: the click hit "Date".
    state.counters["sorted"] = benchmark::Counter(turned, benchmark::Counter::kAvgIterations);
}

void BM_HistoryPage_DateClick(benchmark::State& state)
{
    TimeDateClick<CHistoryPage>(state, PageId::History, "historyList");
}
BENCHMARK(BM_HistoryPage_DateClick)->Unit(benchmark::kMillisecond);

void BM_FitnessPage_DateClick(benchmark::State& state)
{
    TimeDateClick<CFitnessPage>(state, PageId::Fitness, "workoutList");
}
BENCHMARK(BM_FitnessPage_DateClick)->Unit(benchmark::kMillisecond);

}  // namespace
