// SPDX-License-Identifier: GPL-3.0-or-later
// The Food Finder dialog offscreen with the shipped foods.db: from "Find" to
// the list of all 7,906 foods filled and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeView>

#include <memory>

#include "data/datastore.h"
#include "diet/foodfinderdlg.h"

namespace {

void BM_FoodFinderDialog_FindAndPaint(benchmark::State& state)
{
    CDataStore store;
    store.dataDir = QFile::encodeName(QStringLiteral(FENNICK_SHIPPED_DATA)).toStdString();
    if (store.LoadAll() != 0) {
        state.SkipWithError("the shipped foods.db cannot be read");
        return;
    }
    store.BuildNutrientList();
    CFoodFinderDlg dialog(store);
    dialog.show();
    QCoreApplication::processEvents();
    QTreeView* list = dialog.ResultList();
    for (auto _ : state) {
        dialog.Find();
        list->viewport()->repaint();
        benchmark::DoNotOptimize(list->model()->rowCount());
    }
    state.counters["rows"] = list->model()->rowCount();
}
BENCHMARK(BM_FoodFinderDialog_FindAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
