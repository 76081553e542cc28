// SPDX-License-Identifier: GPL-3.0-or-later
// The Graphs page with the benchmark user's ten years, offscreen: from
// choosing Nutrient Goals to the report painted, and a nutrient curve over
// the whole range added and painted.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QRadioButton>
#include <QTreeView>

#include <memory>

#include "../benchdata.h"
#include "app/qbdesktopapp.h"
#include "app/qbdesktopview.h"
#include "app/qtparts.h"
#include "goals/graphpage.h"

namespace {

// Starts the program on the first call and keeps it for both benchmarks. After a failed start the
// pointer is empty again, so callers get nullptr and skip, and the next call tries afresh.
CQBDesktopApp* TenYearsApp()
{
    static std::unique_ptr<CQBDesktopApp> app;
    if (!app) {
        CDataFolders folders;
        folders.dataDir = QString::fromStdString(BenchData().dir);
        app = std::make_unique<CQBDesktopApp>(folders);
        // Another number of days counts as a failed load, since the timings would then describe
        // other data.
        if (!app->InitInstance() || app->store.days.size() != CBenchData::kDays) {
            app.reset();
            return nullptr;
        }
        app->view->ShowPage(PageId::Graphs);
        // Handles the events that showing the page left waiting, so they don't fall into the first
        // timed pass.
        QCoreApplication::processEvents();
    }
    return app.get();
}

void BM_GraphPage_NutrientGoalsToReportPainted(benchmark::State& state)
{
    CQBDesktopApp* app = TenYearsApp();
    if (!app) {
        state.SkipWithError("the benchmark data did not load");
        return;
    }
    CGraphPage* page = app->view->GraphPage();
    auto* goals = page->findChild<QRadioButton*>(QStringLiteral("nutrientGoalsMode"));
    auto* advanced = page->findChild<QRadioButton*>(QStringLiteral("advancedMode"));
    auto* report = page->findChild<QTreeView*>(QStringLiteral("goalReport"));
    for (auto _ : state) {
        goals->click();
        // repaint() paints before it returns; update() would only queue the paint, and the timing
        // would miss it.
        report->viewport()->repaint();
        state.PauseTiming();
        // Leaves the goals mode untimed, so the next pass again times a change into it rather than
        // a click on the mode already shown.
        advanced->click();
        state.ResumeTiming();
    }
    state.counters["rows"] = report->model()->rowCount();
}
BENCHMARK(BM_GraphPage_NutrientGoalsToReportPainted)->Unit(benchmark::kMillisecond);

void BM_GraphPage_NutrientCurveAddedAndPainted(benchmark::State& state)
{
    CQBDesktopApp* app = TenYearsApp();
    if (!app) {
        state.SkipWithError("the benchmark data did not load");
        return;
    }
    CGraphPage* page = app->view->GraphPage();
    // Each pass ends with this same call, so the first one starts from the same mode as the rest.
    page->SetMode(GraphMode::Advanced);
    for (auto _ : state) {
        page->AddNutrientCurve(208);
        static_cast<QAbstractScrollArea*>(page->ChartView()->Widget())->viewport()->repaint();
        state.PauseTiming();
        // Has to come before SetMode, which drops the curve being counted. Each pass overwrites
        // the figure, so the last one is reported.
        state.counters["points"] = static_cast<double>(page->Model().Chart().GetCurve(1)->points.size());
        page->SetMode(GraphMode::Advanced);  // drops the curve
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GraphPage_NutrientCurveAddedAndPainted)->Unit(benchmark::kMillisecond);

}  // namespace
