// SPDX-License-Identifier: GPL-3.0-or-later
// Do Routine with ten years of workouts, offscreen: from choosing another set
// in the list to its grid, with the values last recorded, painted.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>

#include <memory>

#include "../benchdata.h"
#include "app/qbdesktopapp.h"
#include "controls/editgrid.h"
#include "health/doroutinedlg.h"

namespace {

// The benchmark user's program, without its window: the dialog needs the
// store and the application's services only.
CQBDesktopApp& TenYearsApp()
{
    static std::unique_ptr<CQBDesktopApp> app;
    if (!app) {
        CDataFolders folders;
        folders.dataDir = QFile::decodeName(BenchData().dir.c_str());
        app = std::make_unique<CQBDesktopApp>(folders);
    }
    return *app;
}

void BM_DoRoutine_ChooseSetToGridPainted(benchmark::State& state)
{
    CQBDesktopApp& app = TenYearsApp();
    CDoRoutineDlg dialog(app, app.store.routines.front().id);
    dialog.show();
    QCoreApplication::processEvents();
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("setList"));
    auto* grid = dialog.findChild<CEditGrid*>(QStringLiteral("setGrid"));
    const int sets = list->model()->rowCount();
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % sets;
        list->setCurrentIndex(list->model()->index(next, 0));
        grid->viewport()->repaint();
    }
    state.counters["days"] = static_cast<double>(app.store.days.size());
    state.counters["fields"] = grid->RowCount();
    dialog.reject();
}
BENCHMARK(BM_DoRoutine_ChooseSetToGridPainted)->Unit(benchmark::kMillisecond);

}  // namespace
