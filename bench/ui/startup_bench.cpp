// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: from constructing the application object (which loads the
// shipped foods.db) to the main window shown and painted, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "app/appdirs.h"
#include "app/mainframe.h"
#include "app/qbdesktopapp.h"
#include "controls/messages.h"
#include "uibench.h"

QTemporaryDir* g_dataDir = nullptr;

CDataFolders BenchFolders()
{
    CDataFolders folders;
    folders.dataDir = g_dataDir->path();
    folders.installedDirs = {QStringLiteral(FENNICK_SHIPPED_DATA)};
    return folders;
}

namespace {

// Two users and no tip: start-up shows the window and nothing else.
void PrepareDataFolder()
{
    CDataStore store;
    store.dataDir = QFile::encodeName(g_dataDir->path()).toStdString();
    store.CreateExampleUser();
    store.userNames.push_back("Ann");
    store.SaveShared(false);
    QSettings settings(QStringLiteral("ORV Fennick"), QStringLiteral("Fennick"));
    settings.setValue(QStringLiteral("Tip/StartUp"), 1);
}

void BM_ConstructToWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        auto app = std::make_unique<CQBDesktopApp>(BenchFolders());
        app->InitInstance();
        QCoreApplication::processEvents();  // the first paint
        benchmark::DoNotOptimize(app->mainFrame->isVisible());
        state.PauseTiming();
        app.reset();  // saving at exit is not start-up
        state.ResumeTiming();
    }
}
// The first start in a process also pays for the style, the fonts and the
// first file reads, as a real start does; registered first so it is first.
BENCHMARK(BM_ConstructToWindowShown)->Name("BM_FirstStart")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstructToWindowShown)->Unit(benchmark::kMillisecond);

void BM_ConstructOnly(benchmark::State& state)
{
    for (auto _ : state) {
        auto app = std::make_unique<CQBDesktopApp>(BenchFolders());
        benchmark::DoNotOptimize(app->store.foods.size());
        state.counters["foods"] = static_cast<double>(app->store.foods.size());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConstructOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir settingsDir;
    QTemporaryDir dataDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    g_dataDir = &dataDir;
    PrepareDataFolder();
    // Any notice (a missing foods.db) is answered, never waited for.
    for (int i = 0; i < 1000; ++i)
        MessageSeam::setNextAnswer(QMessageBox::Ok);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!MessageSeam::shownTexts().isEmpty())
        qWarning("%s", qPrintable(MessageSeam::shownTexts().join('\n')));
    return 0;
}
