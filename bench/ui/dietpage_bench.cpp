// The Diet page on the shipped foods.db, offscreen: from Enter in the search
// box to the food list filled and painted, and from "Add >>" to the meal list
// and the displays painted again.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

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
