// SPDX-License-Identifier: GPL-3.0-or-later
// Do Routine as a person uses it between sets: the keyboard only, the values
// last recorded one key away, and Cancel leaving the workout as it was.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/page.h"
#include "controls/editgrid.h"
#include "controls/numberedit.h"
#include "health/defineactivitydlg.h"
#include "health/doroutinedlg.h"
#include "pagetestsupport.h"

using pagetest::CPageFixture;
using shelltest::Child;

namespace {
enum : int32_t { kReps = 1, kWeight = 2, kDuration = 3, kBench = 1, kPlank = 2, kUpper = 1 };

Time May1(int hour)
{
    return LocalDateTime(2024, 5, 1, hour, 0, 0);
}

// Bench (reps, weight) and Plank (duration); Upper is Bench then Plank.
// On May 1 Ann did two bench sets and a plank.
void Define(CDataStore& store)
{
    store.fields = {
        {kDuration, "Duration", kFieldTime}, {kReps, "Reps", kFieldNumber}, {kWeight, "Weight", kFieldNumber}};
    store.exercises = {{kBench, "Bench Press", {kReps, kWeight}}, {kPlank, "Plank", {kDuration}}};
    store.routines = {{kUpper, 0, "Upper", {kBench, kPlank}}};
    store.nextFieldId = 4;
    store.nextExerciseId = 3;
    store.nextRoutineId = 2;
    CWorkout w;
    w.routine = kUpper;
    w.time = May1(18);
    w.notes = "easy";
    w.sets = {{kBench, 0, w.time, {{kReps, "10"}, {kWeight, "100"}}},
              {kBench, 0, w.time, {{kReps, "8"}, {kWeight, "100"}}},
              {kPlank, 0, w.time, {{kDuration, "00:01:00"}}}};
    w.RenumberSets();
    store.DayOf(w.time).workouts.push_back(w);
}

QWidget* Focused()
{
    return QApplication::focusWidget();
}

// Keys go where the focus is, as a person's do.
void Keys(const char* text)
{
    QTest::keyClicks(Focused(), QString::fromLatin1(text));
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(Focused(), key, modifiers);
}
}  // namespace

class DoRoutineTest : public QObject {
    Q_OBJECT

private:
    CPageFixture fixture_;

    // The dialog shown, with the grid's first value being edited.
    CDoRoutineDlg* Open(CDoRoutineDlg* dialog)
    {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            return nullptr;
        return dialog;
    }

    // The editor of the grid's current cell, once it is open.
    static bool Editing(CDoRoutineDlg* dialog, int row)
    {
        auto* grid = dialog->findChild<CEditGrid*>(QStringLiteral("setGrid"));
        return grid->currentIndex().row() == row && Focused() && Focused() == grid->indexWidget(grid->currentIndex());
    }

private slots:
    void initTestCase() { fixture_.IsolateSettings(); }
    void init()
    {
        fixture_.Start(PageId::Health);
        Define(fixture_.App().store);
    }
    void cleanup() { fixture_.Stop(); }

    void recordsAWorkoutWithTheKeyboardAndSavesIt()
    {
        CDoRoutineDlg* dialog = Open(new CDoRoutineDlg(fixture_.App(), kUpper));
        QVERIFY(dialog);
        auto* caption = Child<QLabel>(dialog, "setCaption");
        QCOMPARE(caption->text(), QStringLiteral("Bench Press, Set 1"));
        auto* grid = Child<CEditGrid>(dialog, "setGrid");
        QCOMPARE(grid->Third(0), QStringLiteral("10"));
        QVERIFY(Editing(dialog, 0));
        QCOMPARE(pagetest::Unnamed(dialog).join(", "), QString());
        QCOMPARE(pagetest::SharedMnemonics(dialog), QStringList());
        QCOMPARE(Child<QListView>(dialog, "setList")
                     ->model()
                     ->data(Child<QListView>(dialog, "setList")->model()->index(0, 0))
                     .toString(),
                 QStringLiteral("Bench Press, set 1"));

        // Set 1 typed; Another Set gives set 2 of the same exercise.
        Keys("12");
        Key(Qt::Key_Return);
        QTRY_VERIFY(Editing(dialog, 1));
        Keys("105");
        Key(Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(caption->text(), QStringLiteral("Bench Press, Set 2"));
        QCOMPARE(grid->Third(0), QStringLiteral("8"));
        // Use Last Values copies "<- Last" into the empty values.
        QTRY_VERIFY(Editing(dialog, 0));
        Key(Qt::Key_L, Qt::AltModifier);
        QTRY_COMPARE(grid->Value(0), QStringLiteral("8"));
        QCOMPARE(grid->Value(1), QStringLiteral("100"));
        QTRY_VERIFY(Editing(dialog, 0));

        // Enter through the values goes on to the next set.
        Key(Qt::Key_Return);
        QTRY_VERIFY(Editing(dialog, 1));
        Key(Qt::Key_Return);
        QTRY_COMPARE(caption->text(), QStringLiteral("Plank, Set 1"));
        QTRY_VERIFY(Editing(dialog, 0));
        Keys("0:01:30");
        Key(Qt::Key_Return);
        auto* notes = Child<QPlainTextEdit>(dialog, "notes");
        QTRY_COMPARE(Focused(), notes);
        Keys("good");
        Key(Qt::Key_Tab);  // to <- Previous Notes
        Key(Qt::Key_Tab);  // to OK
        QCOMPARE(Focused(), Child<QPushButton>(dialog, "okButton"));
        QSignalSpy accepted(dialog, &QDialog::accepted);
        Key(Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        QVERIFY(MessageSeam::shownTexts().isEmpty());

        const CWorkoutPlace filed = dialog->Filed();
        const CDayRecord* day = fixture_.App().store.FindDay(filed.dayKey);
        QVERIFY(day);
        QCOMPARE(DayKey(day->date), DayKey(CurrentTime()));
        const CWorkout& stored = day->workouts.at(static_cast<size_t>(filed.position));
        QCOMPARE(stored.notes, std::string("good"));
        const std::vector<CExerciseSet>& sets = stored.sets;
        QCOMPARE(sets.size(), size_t{3});
        QCOMPARE(sets[0].values, (std::vector<CFieldValue>{{kReps, "12"}, {kWeight, "105"}}));
        QCOMPARE(sets[1].values, (std::vector<CFieldValue>{{kReps, "8"}, {kWeight, "100"}}));
        QCOMPARE(sets[1].setNumber, 1);
        QCOMPARE(sets[2].values, (std::vector<CFieldValue>{{kDuration, "00:01:30"}}));

        // The user's file already holds it.
        const CDataStore onDisk = shelltest::ReadBack(QString::fromStdString(fixture_.App().store.dataDir));
        const CDayRecord* saved = onDisk.FindDay(filed.dayKey);
        QVERIFY(saved);
        QCOMPARE(saved->workouts.at(static_cast<size_t>(filed.position)), stored);
    }

    // "1:30" in a Time cell is an hour and a half; what a field cannot hold
    // is told, kept as typed and never filed.
    void aValueItsFieldCannotHoldIsRefusedAndKept()
    {
        CDoRoutineDlg* dialog = Open(new CDoRoutineDlg(fixture_.App(), kUpper));
        QVERIFY(dialog);
        auto* grid = Child<CEditGrid>(dialog, "setGrid");
        auto* list = Child<QListView>(dialog, "setList");
        QSignalSpy accepted(dialog, &QDialog::accepted);
        const QString duration = QStringLiteral("\"99:99:99\" is no time for Duration.");
        const QString number = QStringLiteral("\"\"?\" is no number for Weight.");
        const struct {
            int set;
            int row;
            const char* typed;
            QString told;  // empty: stored
            const char* stored;
        } cases[] = {
            {1, 0, "1:30", {}, "01:30:00"},
            {1, 0, "99:99:99", duration, "99:99:99"},
            {0, 1, "\"?", number, "\"?"},
        };
        for (const auto& c : cases) {
            list->setCurrentIndex(list->model()->index(c.set, 0));
            grid->SetValue(c.row, QString::fromLatin1(c.typed));
            MessageSeam::reset();
            if (c.told.isEmpty()) {
                // Another set shown stores it, as it is stored.
                list->setCurrentIndex(list->model()->index(0, 0));
                QCOMPARE(MessageSeam::shownTexts(), QStringList());
                QCOMPARE(dialog->Model().Working().sets[1].ValueOf(kDuration), std::string(c.stored));
                continue;
            }
            MessageSeam::setNextAnswer(QMessageBox::Ok);
            Child<QPushButton>(dialog, "okButton")->click();
            QCOMPARE(accepted.count(), 0);
            QCOMPARE(MessageSeam::shownTexts().size(), 1);
            QVERIFY2(MessageSeam::shownTexts().front().startsWith(c.told),
                     qPrintable(MessageSeam::shownTexts().front()));
            // The set of the value is shown, its cell being edited, the text as typed.
            QCOMPARE(dialog->Model().Current(), c.set);
            QTRY_VERIFY(Editing(dialog, c.row));
            QCOMPARE(grid->Value(c.row), QString::fromLatin1(c.stored));
            grid->SetValue(c.row, QString());
        }
        QVERIFY(fixture_.App().store.days.size() == 1);
        MessageSeam::reset();
        delete dialog;  // what it holds is not this test's
    }

    // Each press adds a set, however quickly the next follows.
    void everyPressOfAnotherSetAddsASet()
    {
        CDoRoutineDlg* dialog = Open(new CDoRoutineDlg(fixture_.App(), kUpper));
        QVERIFY(dialog);
        auto* anotherSet = Child<QPushButton>(dialog, "anotherSetButton");
        const size_t before = dialog->Model().Working().sets.size();
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(anotherSet, Qt::LeftButton, {}, QPoint(), 10);
        QCOMPARE(dialog->Model().Working().sets.size(), before + 4);
        // Two presses inside the double-click time, as the window system
        // reports them: the second comes as a double click.
        const QPoint at = anotherSet->mapTo(dialog, anotherSet->rect().center());
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, at, 20);
        QCOMPARE(dialog->Model().Working().sets.size(), before + 6);
        // So does its Alt letter, pressed twice at once.
        QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
        QTest::qWait(200);
        QCOMPARE(dialog->Model().Working().sets.size(), before + 8);
        MessageSeam::setNextAnswer(QMessageBox::Yes);
        dialog->reject();
    }

    void aValueStillBeingTypedCountsOnOk()
    {
        CDoRoutineDlg* dialog = Open(new CDoRoutineDlg(fixture_.App(), kUpper));
        QVERIFY(dialog);
        QVERIFY(Editing(dialog, 0));
        Keys("15");
        Child<QPushButton>(dialog, "okButton")->click();
        const CDayRecord* day = fixture_.App().store.FindDay(dialog->Filed().dayKey);
        QVERIFY(day);
        QCOMPARE(day->workouts.back().sets[0].ValueOf(kReps), std::string("15"));
        QCOMPARE(day->workouts.back().sets[1].ValueOf(kDuration), std::string());  // never typed
    }

    void editingThenCancelLeavesTheDayAsItWas()
    {
        CDataStore& store = fixture_.App().store;
        const CDayRecord before = *store.FindDay(May1(12));
        CDoRoutineDlg* dialog = Open(new CDoRoutineDlg(fixture_.App(), CWorkoutPlace{DayKey(May1(12)), 0}, 1));
        QVERIFY(dialog);
        auto* caption = Child<QLabel>(dialog, "setCaption");
        QCOMPARE(caption->text(), QStringLiteral("Bench Press, Set 2"));
        auto* grid = Child<CEditGrid>(dialog, "setGrid");
        QCOMPARE(grid->Value(0), QStringLiteral("8"));
        QCOMPARE(grid->Third(0), QStringLiteral("8"));  // its own value is the last one

        Keys("9");
        Child<QPushButton>(dialog, "upButton")->click();
        QCOMPARE(caption->text(), QStringLiteral("Bench Press, Set 1"));
        Child<QPushButton>(dialog, "anotherSetButton")->click();
        Child<QPushButton>(dialog, "removeButton")->click();
        // "<- Estimate" changes the calories only: the notes typed stay.
        Child<QPlainTextEdit>(dialog, "notes")->setPlainText(QStringLiteral("typed"));
        Child<QPushButton>(dialog, "estimateButton")->click();
        auto* activity = shelltest::VisibleWindow<CDefineActivityDlg>();
        QVERIFY(activity);
        Child<QLineEdit>(activity, "caloriesUsed")->setText(QStringLiteral("123"));
        activity->accept();
        QCOMPARE(Child<CNumberEdit>(dialog, "calories")->text(), QStringLiteral("123"));
        QCOMPARE(Child<QPlainTextEdit>(dialog, "notes")->toPlainText(), QStringLiteral("typed"));

        // "<- Previous Notes" changes the notes only, not what was typed elsewhere.
        Child<CNumberEdit>(dialog, "calories")->setText(QStringLiteral("400"));
        Child<QPlainTextEdit>(dialog, "notes")->setPlainText(QStringLiteral("changed"));
        Child<QPushButton>(dialog, "previousNotesButton")->click();
        QCOMPARE(Child<QPlainTextEdit>(dialog, "notes")->toPlainText(), QStringLiteral("easy"));
        QCOMPARE(Child<CNumberEdit>(dialog, "calories")->text(), QStringLiteral("400"));
        QSignalSpy rejected(dialog, &QDialog::rejected);
        // Changes were made: Cancel asks, and "No" keeps the dialog open.
        MessageSeam::setNextAnswer(QMessageBox::No);
        Child<QPushButton>(dialog, "cancelButton")->click();
        QCOMPARE(rejected.count(), 0);
        QVERIFY(dialog->isVisible());
        QCOMPARE(MessageSeam::shownTexts(),
                 QStringList{QStringLiteral("Discard the changes to the workout of Upper on 5/1/2024 at 6:00 PM?")});
        MessageSeam::setNextAnswer(QMessageBox::Yes);
        Child<QPushButton>(dialog, "cancelButton")->click();
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(*store.FindDay(May1(12)), before);
    }

    void activityEstimateUsesTheRateForTheWeightInPounds()
    {
        CUserProfile profile;
        profile.weight = 68;  // kg, 149.9 lb
        profile.useMetric = 1;
        CDefineActivityDlg dialog(profile, 0);
        QCOMPARE(pagetest::Unnamed(&dialog), QStringList());
        QCOMPARE(pagetest::SharedMnemonics(&dialog), QStringList());
        QCOMPARE(Child<QLineEdit>(&dialog, "minutes")->text(), QStringLiteral("30"));
        auto* level = Child<QComboBox>(&dialog, "activityLevel");
        QCOMPARE(level->currentText(), QStringLiteral("Light"));
        level->setCurrentIndex(1);  // Moderate
        Child<QPushButton>(&dialog, "estimateButton")->click();
        QCOMPARE(Child<QLineEdit>(&dialog, "caloriesUsed")->text(), QStringLiteral("207"));
        dialog.accept();
        QCOMPARE(dialog.Calories(), 207);

        // A duration too long for the calories to be stored says so, in words
        // that fit a whole number typed; so do calories out of bounds.
        const struct {
            const char* box;
            const char* typed;
            bool estimate;  // else OK
            int told;
        } cases[] = {
            {"hours", "2147483647", true, str::kActivityTooLong},
            {"minutes", "99999", true, str::kActivityTooLong},
            {"caloriesUsed", "-5", false, str::kNegativeCount},
            {"caloriesUsed", "20001", false, str::kTooManyCalories},
        };
        for (const auto& c : cases) {
            MessageSeam::reset();
            Child<QLineEdit>(&dialog, c.box)->setText(QString::fromLatin1(c.typed));
            MessageSeam::setNextAnswer(QMessageBox::Ok);
            Child<QPushButton>(&dialog, c.estimate ? "estimateButton" : "okButton")->click();
            QCOMPARE(MessageSeam::shownTexts().size(), 1);
            QVERIFY2(MessageSeam::shownTexts().front().startsWith(shelltest::Text(c.told).left(20)),
                     qPrintable(MessageSeam::shownTexts().front()));
            QCOMPARE(dialog.Calories(), 207);
            Child<QLineEdit>(&dialog, c.box)->setText(QStringLiteral("1"));
        }

        // Enter in the last box presses OK, with the value typed there.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        auto* calories = Child<QLineEdit>(&dialog, "caloriesUsed");
        calories->setFocus();
        calories->setText(QStringLiteral("150"));
        QTest::keyClick(calories, Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(dialog.Calories(), 150);
    }

    void aWorkoutOfTheMostSetsTakesNoMoreAndSaysWhy()
    {
        CWorkoutDraft draft;
        draft.workout.routine = kUpper;
        draft.workout.time = May1(19);
        draft.workout.sets.assign(kMaxWorkoutSets, CExerciseSet{kPlank, 0, draft.workout.time, {{kDuration, ""}}});
        draft.currentSet = 3;
        CDoRoutineDlg* dialog = Open(new CDoRoutineDlg(fixture_.App(), draft));
        QVERIFY(dialog);
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Child<QPushButton>(dialog, "anotherSetButton")->click();
        QCOMPARE(
            MessageSeam::shownTexts(),
            QStringList{QStringLiteral("A workout holds at most 2000 sets. Record the next ones as another workout.")});
        QCOMPARE(dialog->Model().Working().sets.size(), kMaxWorkoutSets);
        QCOMPARE(dialog->Model().Current(), 3);
        // A workout taken back from a draft asks before it goes.
        MessageSeam::setNextAnswer(QMessageBox::Yes);
        dialog->reject();
    }
};

QTEST_MAIN(DoRoutineTest)
#include "doroutine_test.moc"
