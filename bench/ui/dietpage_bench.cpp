// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet page on the shipped foods.db, offscreen: from Enter in the search
// box to the food list filled and painted, and from "Add >>" to the meal list
// and the displays painted again; the first switch to a page built late.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "app/mainframe.h"
#include "app/qbdesktopapp.h"
#include "app/qbdesktopview.h"
#include "diet/dietpage.h"
#include "diet/macrodisplays.h"
#include "uibench.h"

namespace {

const char* const kTexts[] = {"milk", "a", ""};

// One program for every benchmark here, started on first use.
CQBDesktopApp& App()
{
    static std::unique_ptr<CQBDesktopApp> app;
    if (!app) {
        app = std::make_unique<CQBDesktopApp>(BenchFolders());
        app->InitInstance();
        QCoreApplication::processEvents();
    }
    return *app;
}

template <typename Widget>
Widget* Find(QWidget* page, const char* name)
{
    return page->findChild<Widget*>(QString::fromLatin1(name));
}

void PressEnter(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

void BM_DietPage_EnterToFoodListPainted(benchmark::State& state)
{
    CDietPage* page = App().view->DietPage();
    auto* search = Find<QLineEdit>(page, "searchEdit");
    auto* list = Find<QAbstractItemView>(page, "foodList");
    for (auto _ : state) {
        search->setText(QString::fromLatin1(kTexts[state.range(0)]));
        PressEnter(search);
        list->viewport()->repaint();
    }
    state.counters["rows"] = list->model()->rowCount();
    state.SetLabel(std::string("\"") + kTexts[state.range(0)] + "\"");
}
BENCHMARK(BM_DietPage_EnterToFoodListPainted)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Counts paint events of the widget it watches.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// As a person sees it: from Enter to every event the search caused handled,
// the window's paint among them (the list's own timers too); `list_paints`
// counts the list's paints per search, which should be one.
void BM_DietPage_EnterToWindowPainted(benchmark::State& state)
{
    CDietPage* page = App().view->DietPage();
    auto* search = Find<QLineEdit>(page, "searchEdit");
    auto* list = Find<QAbstractItemView>(page, "foodList");
    const CPaintCounter paints(list->viewport());
    int timedPaints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        search->setText(QString());
        PressEnter(search);
        QCoreApplication::processEvents();
        search->setText(QString::fromLatin1(kTexts[state.range(0)]));
        const int before = paints.count;
        state.ResumeTiming();
        PressEnter(search);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        state.PauseTiming();
        timedPaints += paints.count - before;
        state.ResumeTiming();
    }
    state.counters["list_paints"] = benchmark::Counter(timedPaints, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string("\"") + kTexts[state.range(0)] + "\"");
}
BENCHMARK(BM_DietPage_EnterToWindowPainted)->Arg(0)->Unit(benchmark::kMillisecond);

// A fresh program each time: the Health page built, shown and painted (into
// a picture) on the first press of its button, before the program was idle
// long enough to build it.
void BM_FirstSwitchToHealthPage(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<CQBDesktopApp>(BenchFolders());
        app->InitInstance();
        state.ResumeTiming();
        app->view->ShowPage(PageId::Health);
        benchmark::DoNotOptimize(app->view->CurrentPage()->grab());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSwitchToHealthPage)->Unit(benchmark::kMillisecond);

// The same food each time: its entry grows, the meal keeps one row per food.
void BM_DietPage_AddToMealRedrawn(benchmark::State& state)
{
    CDietPage* page = App().view->DietPage();
    auto* search = Find<QLineEdit>(page, "searchEdit");
    search->setText(QStringLiteral("butter, salted"));
    PressEnter(search);
    auto* add = Find<QPushButton>(page, "addButton");
    auto* meal = Find<QAbstractItemView>(page, "mealList");
    auto* displays = page->findChild<CMacroDisplays*>();
    for (auto _ : state) {
        add->click();
        meal->viewport()->repaint();
        displays->repaint();
    }
    state.counters["entries"] = static_cast<double>(page->Model().WorkingMeal().entries.size());
}
BENCHMARK(BM_DietPage_AddToMealRedrawn)->Unit(benchmark::kMillisecond);

}  // namespace
