// SPDX-License-Identifier: GPL-3.0-or-later
// The history list and the Fitness page as a person uses them: the keys that
// act on a row, deletions answered through the queued answers, and a workout
// recorded through Do Routine seen on the page and in the file at once.
#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

#include "app/qbdesktopapp.h"
#include "controls/treerowsmodel.h"
#include "diet/fooddetailsdlg.h"
#include "health/choosecolumnsdlg.h"
#include "health/defineexercisesdlg.h"
#include "health/definefieldsdlg.h"
#include "health/doroutinedlg.h"
#include "health/fitnesspage.h"
#include "health/historypage.h"
#include "pagetestsupport.h"

using pagetest::CPageFixture;
using shelltest::Child;

namespace {

// The row whose first cell starts with `text`, looked for through the days
// and their children, opening them as needed.
QModelIndex Row(QTreeView* view, const QString& text, const QModelIndex& parent = QModelIndex())
{
    QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex at = model->index(r, 0, parent);
        if (model->data(at).toString().startsWith(text))
            return at;
        if (const QModelIndex found = Row(view, text, at); found.isValid())
            return found;
    }
    return {};
}

void Choose(QTreeView* view, const QModelIndex& index)
{
    view->expand(index.parent());
    view->setFocus();
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

class DayPagesTest : public QObject {
    Q_OBJECT

private:
    CPageFixture fixture_;

private slots:
    void initTestCase() { fixture_.IsolateSettings(); }
    void cleanup() { fixture_.Stop(); }

    void historyDeletesAnEntryOnlyAfterYes()
    {
        fixture_.Start(PageId::History);
        CDataStore& store = fixture_.App().store;
        CFood food;
        food.id = store.nextCustomFoodId++;
        food.name = "Porridge";
        food.grams = 250;
        store.customFoods.push_back(food);
        food.id = store.nextCustomFoodId++;
        food.name = "Toast";
        store.customFoods.push_back(food);
        CDayRecord& day = store.DayOf(CurrentTime());
        CMeal breakfast;
        breakfast.time = CurrentTime();
        breakfast.entries = {{store.customFoods[0].id, 1}};
        CMeal lunch = breakfast;
        lunch.kind = 2;
        lunch.entries = {{store.customFoods[1].id, 1}};
        day.meals = {breakfast, lunch};
        const Time key = day.date;
        auto* page = fixture_.App().view->HistoryPage();
        page->Reset();
        auto* list = Child<QTreeView>(page, "historyList");
        auto* remove = Child<QPushButton>(page, "deleteButton");
        QCOMPARE(list->accessibleName(), QStringLiteral("Meals"));
        QVERIFY(!remove->isEnabled());
        const QModelIndex porridge = Row(list, QStringLiteral("Porridge"));
        QVERIFY(porridge.isValid());
        Choose(list, porridge);
        QVERIFY(remove->isEnabled());

        // Enter on an entry shows its food's details.
        QTest::keyClick(list, Qt::Key_Return);
        auto* details = page->findChild<CFoodDetailsDlg*>();
        QVERIFY(details);
        QVERIFY(details->isVisible());
        details->reject();
        QTRY_VERIFY(!page->findChild<CFoodDetailsDlg*>());

        // "No" changes nothing; the Delete key asks as "Delete..." does.
        MessageSeam::setNextConfirmation(false);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(MessageSeam::shownTexts(),
                 QStringList{QString::fromStdString(StringResource(str::kConfirmDeleteFoodItem))});
        QCOMPARE(fixture_.DayOf(QDate::currentDate())->meals.size(), 2u);

        // "Yes": the entry goes, and its meal, left empty, with it; the day and
        // the lunch stay, and the list shows it at once.
        MessageSeam::setNextConfirmation(true);
        remove->click();
        const CDayRecord* kept = store.FindDay(key);
        QVERIFY(kept);
        QCOMPARE(kept->meals.size(), 1u);
        QCOMPARE(kept->meals[0].kind, 2);
        QVERIFY(!Row(list, QStringLiteral("Porridge")).isValid());
        QVERIFY(Row(list, QStringLiteral("Toast")).isValid());
        QVERIFY(list->isExpanded(list->model()->index(0, 0)));  // the day stays open
    }

    void bothPagesShareTheDateOrder()
    {
        fixture_.Start(PageId::History);
        CDataStore& store = fixture_.App().store;
        CFood food;
        food.id = store.nextCustomFoodId++;
        food.name = "Soup";
        store.customFoods.push_back(food);
        store.routines.push_back({store.nextRoutineId++, 100, "Walk", {}});
        const Time today = CurrentTime();
        for (Time t : {today - 2 * 86400, today}) {
            CDayRecord& day = store.DayOf(t);
            CMeal meal;
            meal.time = t;
            meal.entries = {{food.id, 1}};
            day.meals.push_back(meal);
            CWorkout walk;
            walk.routine = store.routines.back().id;
            walk.time = t;
            day.workouts.push_back(walk);
        }
        store.profile.historyColumns.columns[0] = nutrient::kEnergy;
        auto* history = fixture_.App().view->HistoryPage();
        history->Reset();
        auto* list = Child<QTreeView>(history, "historyList");
        QCOMPARE(list->model()->columnCount(), 2);
        CTreeKey first;
        QVERIFY(static_cast<CTreeRowsModel*>(list->model())->Key(list->model()->index(0, 0), first));
        QCOMPARE(first.top, static_cast<int64_t>(DayKey(today)));  // newest first at the start

        const auto click = [list](int section) {
            QHeaderView* header = list->header();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        };
        click(1);  // a nutrient's header sorts nothing
        QCOMPARE(store.days.front().date, DayKey(today));
        click(0);
        QCOMPARE(store.days.front().date, DayKey(today - 2 * 86400));
        QVERIFY(static_cast<CTreeRowsModel*>(list->model())->Key(list->model()->index(0, 0), first));
        QCOMPARE(first.top, static_cast<int64_t>(DayKey(today - 2 * 86400)));

        // The Fitness page lists in the same order and shows it.
        fixture_.App().view->ShowPage(PageId::Fitness);
        auto* workouts = Child<QTreeView>(fixture_.App().view->FitnessPage(), "workoutList");
        QVERIFY(workouts->model()
                    ->data(workouts->model()->index(0, 0))
                    .toString()
                    .startsWith(QString::fromStdString(
                        FormatDate(DateTextStyle(store.profile), today - 2 * 86400, true, false))));
        QCOMPARE(workouts->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    void definitionDialogsEndInThePassWhicheverWayTheyClose()
    {
        fixture_.Start(PageId::Fitness);
        CDataStore& store = fixture_.App().store;
        store.AddDefaultExercises();
        CWorkout orphan;  // its routine went while a dialog was open
        orphan.routine = 999;
        orphan.time = CurrentTime();
        store.DayOf(orphan.time).workouts.push_back(orphan);
        auto* page = fixture_.App().view->FitnessPage();
        page->Reset();
        auto* list = Child<QTreeView>(page, "workoutList");
        QCOMPARE(list->model()->rowCount(), 1);  // listed under a stand-in name

        // Closed without "Done": the pass runs all the same.
        Child<QPushButton>(page, "defineExercisesButton")->click();
        auto* exercises = page->findChild<CDefineExercisesDlg*>();
        QVERIFY(exercises);
        exercises->reject();
        QTRY_VERIFY(!page->findChild<CDefineExercisesDlg*>());
        QVERIFY(store.FindDay(CurrentTime())->workouts.empty());
        QCOMPARE(list->model()->rowCount(), 0);

        // Define Fields ends in the column chooser; its choice is shown.
        Child<QPushButton>(page, "defineFieldsButton")->click();
        auto* fields = page->findChild<CDefineFieldsDlg*>();
        QVERIFY(fields);
        fields->accept();
        QTRY_VERIFY(page->findChild<CChooseColumnsDlg*>());
        auto* chooser = page->findChild<CChooseColumnsDlg*>();
        auto* first = Child<QComboBox>(chooser, "column1");
        QCOMPARE(first->accessibleName(), QStringLiteral("Column 1"));
        QVERIFY(first->isEnabled());
        QVERIFY(!Child<QComboBox>(chooser, "column3")->isEnabled());
        first->setCurrentIndex(1);
        QVERIFY(Child<QComboBox>(chooser, "column2")->isEnabled());
        chooser->accept();
        QCOMPARE(store.profile.fitnessColumns.columns[0], first->itemData(1).toInt());
        QCOMPARE(list->model()->columnCount(), 2);
        QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), first->itemText(1));
    }

    void aWorkoutRecordedThroughDoRoutineIsShownAndSaved()
    {
        fixture_.Start(PageId::Fitness);
        CDataStore& store = fixture_.App().store;
        store.AddDefaultExercises();
        store.routines.push_back(
            {store.nextRoutineId++, 320, "Arms & Legs", {store.exercises[0].id, store.exercises[1].id}});
        const QString second = QString::fromStdString(store.exercises[1].name);
        store.profile.fitnessColumns.columns[0] = store.exercises[0].fields.at(0);
        auto* page = fixture_.App().view->FitnessPage();
        page->Reset();
        auto* list = Child<QTreeView>(page, "workoutList");
        QCOMPARE(list->accessibleName(), QStringLiteral("Workouts"));

        // The routines in a menu under the button, a user's "&" shown as typed.
        Child<QPushButton>(page, "doRoutineButton")->click();
        auto* menu = Child<QMenu>(page, "routineMenu");
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Arms && Legs"));
        menu->actions()[0]->trigger();
        menu->hide();
        auto* dialog = page->findChild<CDoRoutineDlg*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        dialog->accept();

        // On the page, selected, and in the user's file already.
        QTRY_VERIFY(!page->findChild<CDoRoutineDlg*>());
        const QModelIndex workout = Row(list, QStringLiteral("Arms & Legs @ "));
        QVERIFY(workout.isValid());
        QCOMPARE(list->currentIndex(), workout);
        QVERIFY(Row(list, second + " [set 1]").isValid());
        const CDataStore onDisk = shelltest::ReadBack(fixture_.App().Folders().dataDir);
        const CDayRecord* saved = onDisk.FindDay(CurrentTime());
        QVERIFY(saved);
        QCOMPARE(saved->workouts.size(), 1u);
        QCOMPARE(saved->workouts[0].sets.size(), 2u);
        QCOMPARE(saved->workouts[0].routine, store.routines.back().id);

        // A column the person sizes keeps its width in the profile.
        list->header()->resizeSection(1, 97);
        QCOMPARE(store.profile.fitnessColumns.widths[1], 97);
        page->Reset();
        QCOMPARE(list->columnWidth(1), 97);

        // Edit and Delete act on workouts and sets, not on days.
        auto* edit = Child<QPushButton>(page, "editButton");
        auto* remove = Child<QPushButton>(page, "deleteButton");
        QVERIFY(edit->isEnabled());
        // The rows were made again by the reset: the workout is looked up anew.
        Choose(list, Row(list, QStringLiteral("Arms & Legs @ ")).parent());
        QVERIFY(!edit->isEnabled());
        QVERIFY(!remove->isEnabled());

        // Enter on a set row edits the workout at that set; Cancel leaves it.
        Choose(list, Row(list, second));
        QTest::keyClick(list, Qt::Key_Return);
        auto* editing = page->findChild<CDoRoutineDlg*>();
        QVERIFY(editing);
        QVERIFY(Child<QLabel>(editing, "setCaption")->text().startsWith(second));
        editing->reject();
        QTRY_VERIFY(!page->findChild<CDoRoutineDlg*>());
        QCOMPARE(store.FindDay(CurrentTime())->workouts.size(), 1u);

        // Delete on a set row asks, naming the workout, and takes it whole.
        Choose(list, Row(list, second));
        QVERIFY(remove->isEnabled());
        MessageSeam::setNextConfirmation(true);
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(MessageSeam::shownTexts().value(0).contains(QStringLiteral("\"Arms & Legs\"")));
        QVERIFY(MessageSeam::shownTexts().value(0).contains(QStringLiteral("its 2 sets")));
        QVERIFY(store.FindDay(CurrentTime())->workouts.empty());
        QCOMPARE(list->model()->rowCount(), 0);
    }
};

QTEST_MAIN(DayPagesTest)
#include "daypages_test.moc"
