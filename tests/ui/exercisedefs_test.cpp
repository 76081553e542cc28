// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise definition dialogs as a person uses them: names typed and
// chosen, boxes ticked, deletions confirmed, and the field chooser.
#include <limits>

#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>

#include "app/page.h"
#include "controls/numberedit.h"
#include "health/defineexercisesdlg.h"
#include "health/definefieldsdlg.h"
#include "health/defineroutinesdlg.h"
#include "health/definitionparts.h"
#include "health/exercisefielddlg.h"
#include "health/musclechartdlg.h"
#include "pagetestsupport.h"

using pagetest::CPageFixture;
using shelltest::Child;

namespace {
// Drives the exercise definition dialogs, the field chooser and the muscle chart against a small
// in-memory store, then checks both what the widgets show and what the store holds. Before each
// test the page fixture starts afresh and the store is filled with the same fields, exercises,
// routine and workout. Message boxes are answered through MessageSeam, so an answer has to be set
// before the click or accept() that raises the question. Widgets are found by object name, and
// rows and combo entries often by index, which ties the tests to the order of the sample data.
enum : int32_t { kReps = 1, kWeight = 2, kDuration = 3, kNotes = 4, kBench = 1, kPlank = 2, kDiary = 3, kUpper = 1 };

// Fills the store with records that the tests address by position as well as by id. Ids are
// separate per kind, which is why kReps, kBench and kUpper can all be 1.
void Define(CDataStore& store)
{
    // The fields stand in name order, and tests count on it: in the exercise dialog's tree row 1
    // is Notes, row 2 Reps and row 3 Weight, and Duration is the field shown first.
    store.fields = {{kDuration, "Duration", kFieldTime},
                    {kNotes, "Notes", kFieldText},
                    {kReps, "Reps", kFieldNumber},
                    {kWeight, "Weight", kFieldNumber}};
    // Bench lists Weight before Reps, the reverse of the field list, so a test can tell which
    // order a dialog follows. Diary has just a text field and Plank a single field, for the cases
    // where nothing can be graphed or nothing would be left.
    store.exercises = {
        {kBench, "Bench Press", {kWeight, kNotes, kReps}}, {kDiary, "Diary", {kNotes}}, {kPlank, "Plank", {kDuration}}};
    store.routines = {{kUpper, 0, "Upper", {kBench, kPlank}}};
    // Each counter is one above the highest id used, so a record made by a dialog cannot collide
    // with a sample one.
    store.nextFieldId = 5;
    store.nextExerciseId = 4;
    store.nextRoutineId = 2;
    CWorkout w;
    w.routine = kUpper;
    w.time = LocalDateTime(2024, 5, 1, 18, 0, 0);
    // Notes is recorded as an empty text while Weight and Reps have values. Dropping Notes from
    // Bench therefore loses nothing, and dropping either of the others does.
    w.sets = {{kBench, 0, w.time, {{kWeight, "100"}, {kNotes, ""}, {kReps, "10"}}},
              {kPlank, 0, w.time, {{kDuration, "00:01:00"}}}};
    store.DayOf(w.time).workouts.push_back(w);
}

// Shows a heap-allocated dialog that deletes itself once closed, and returns it with its own type.
// Qt defers that deletion to the event loop, so result() can still be read right after the click
// that closes the dialog, but not after control has gone back to the loop.
template <typename Dialog>
Dialog* Shown(Dialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}
}  // namespace

class ExerciseDefsTest : public QObject {
    Q_OBJECT

private:
    CPageFixture fixture_;

private slots:
    void initTestCase() { fixture_.IsolateSettings(); }
    // Runs before every test. Start has to come first, since Define writes into the store of the
    // application it sets up; cleanup then stops it, so changes made by one test do not reach the
    // next.
    void init()
    {
        fixture_.Start(PageId::Health);
        Define(fixture_.App().store);
    }
    void cleanup() { fixture_.Stop(); }

    void exerciseFieldsOffersTheFieldsToGraph()
    {
        // Never shown: accept() is called directly, so the dialog can live on the stack and be
        // read afterwards.
        CExerciseFieldDlg dialog(fixture_.App().store, kBench);
        auto* field = Child<QComboBox>(&dialog, "fieldChoice");
        QCOMPARE(field->count(), 2);  // no text field
        // Reps comes first although Bench lists Weight first, so index 1 below is Weight.
        QCOMPARE(field->currentText(), QStringLiteral("Reps"));
        QCOMPARE(field->accessibleName(), QStringLiteral("Field"));
        auto* setNumber = Child<CNumberEdit>(&dialog, "setNumber");
        QCOMPARE(setNumber->text(), QStringLiteral("1"));
        field->setCurrentIndex(1);
        setNumber->setText(QStringLiteral("2"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.FieldId(), kWeight);
        QCOMPARE(dialog.SetNumber(), 2);

        // A set number that is no whole number asks for one; the dialog stays.
        CExerciseFieldDlg again(fixture_.App().store, kBench);
        Child<CNumberEdit>(&again, "setNumber")->setText(QStringLiteral("1.5"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        again.accept();
        // Rejected is also the result a QDialog starts with, so this shows that accept() stopped
        // before closing.
        QCOMPARE(again.result(), int(QDialog::Rejected));
        QCOMPARE(MessageSeam::shownTexts(), QStringList{shelltest::Text(str::kEnterAWholeNumber)});

        // Diary records nothing but text, which leaves no field to choose; accepting then gives -1
        // rather than a field id.
        CExerciseFieldDlg diary(fixture_.App().store, kDiary);
        diary.accept();
        QCOMPARE(diary.FieldId(), -1);
    }

    void defineFieldsMakesRetypesAndDeletes()
    {
        CDataStore& store = fixture_.App().store;
        auto* dialog = Shown(new CDefineFieldsDlg(fixture_.App()));
        QCOMPARE(pagetest::Unnamed(dialog), QStringList());
        QCOMPARE(pagetest::SharedMnemonics(dialog), QStringList());
        auto* name = Child<QComboBox>(dialog, "fieldName");
        QCOMPARE(name->count(), 4);
        QCOMPARE(name->currentText(), QStringLiteral("Duration"));
        QVERIFY(name->lineEdit()->isReadOnly());
        auto* type = Child<QComboBox>(dialog, "fieldType");
        QCOMPARE(type->currentText(), QStringLiteral("Time"));

        Child<QPushButton>(dialog, "newButton")->click();
        QVERIFY(!name->lineEdit()->isReadOnly());
        // The leading space and small letter are deliberate: the name is stored trimmed and
        // capitalised, " pace" becoming "Pace".
        QTest::keyClicks(name->lineEdit(), " pace");
        type->setCurrentIndex(2);
        // New pressed while a new field is being entered stores that field first, which is how
        // Pace gets into the store without Done.
        Child<QPushButton>(dialog, "newButton")->click();
        // A reference into the vector, good only until the fields change again, so it is checked
        // before the deletion below. The new field is appended, not filed by name.
        const CExerciseField& pace = store.fields.back();
        QCOMPARE(pace.name, std::string("Pace"));
        QCOMPARE(pace.type, int32_t(kFieldTime));

        // Deleting Duration names what goes; "No" keeps everything.
        name->setCurrentIndex(name->findText(QStringLiteral("Duration")));
        MessageSeam::setNextConfirmation(false);
        Child<QPushButton>(dialog, "deleteButton")->click();
        QVERIFY(MessageSeam::shownTexts().last().contains(QStringLiteral("\"Plank\" records no other field")));
        QVERIFY(store.FindField(kDuration));
        MessageSeam::setNextConfirmation(true);
        Child<QPushButton>(dialog, "deleteButton")->click();
        QVERIFY(!store.FindField(kDuration));
        QVERIFY(!store.FindExercise(kPlank));
        // Deleting Duration leaves Plank without a field, so Plank goes and its recorded set with
        // it; of the two sets the Bench one remains.
        QCOMPARE(store.days[0].workouts[0].sets.size(), size_t{1});
        Child<QPushButton>(dialog, "doneButton")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void renameRefusesANameInUse()
    {
        auto* dialog = Shown(new CDefineFieldsDlg(fixture_.App()));
        // The rename applies to the field shown, Duration. The click returns with the rename
        // dialog still open, so it has to be looked up among the visible windows.
        Child<QPushButton>(dialog, "renameButton")->click();
        auto* rename = shelltest::VisibleWindow<CRenameDlg>();
        QVERIFY(rename);
        QCOMPARE(pagetest::Unnamed(rename), QStringList());
        // Differs from the stored "Reps" in case alone, which still counts as the same name.
        Child<QLineEdit>(rename, "newName")->setText(QStringLiteral("reps"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        rename->accept();
        QCOMPARE(MessageSeam::shownTexts(),
                 QStringList{QStringLiteral("The name \"Reps\" is already in use. Choose another name.")});
        QCOMPARE(fixture_.App().store.FindField(kDuration)->name, std::string("Duration"));
        // The dialog stays, with the name typed selected to be changed.
        QVERIFY(rename->isVisible());
        QCOMPARE(Child<QLineEdit>(rename, "newName")->selectedText(), QStringLiteral("reps"));

        Child<QLineEdit>(rename, "newName")->setText(QStringLiteral("Hold"));
        rename->accept();
        QCOMPARE(fixture_.App().store.FindField(kDuration)->name, std::string("Hold"));
        QCOMPARE(Child<QComboBox>(dialog, "fieldName")->currentText(), QStringLiteral("Hold"));
    }

    // "New" and a name in use, in each dialog: told as a rename is, the name
    // kept selected in new mode, the stored record untouched.
    void newWithANameInUseIsRefusedInEveryDialog()
    {
        CDataStore& store = fixture_.App().store;
        // A full copy, not a reference, so that the comparisons at the end can reveal a change
        // made by any of the three dialogs.
        const CDataStore before = store;
        const struct {
            // A function rather than a dialog, so that each one is created when its turn comes and
            // the three types fit one table.
            std::function<QDialog*()> open;
            const char* nameBox;
            const char* typed;
            const char* leave;  // the button that stores
        } cases[] = {
            {[this] { return Shown(new CDefineFieldsDlg(fixture_.App())); }, "fieldName", "weight", "doneButton"},
            {[this] { return Shown(new CDefineExercisesDlg(fixture_.App())); }, "exerciseName", "Plank", "newButton"},
            {[this] { return Shown(new CDefineRoutinesDlg(fixture_.App())); }, "routineName", "upper", "okButton"},
        };
        for (const auto& c : cases) {
            QDialog* dialog = c.open();
            Child<QPushButton>(dialog, "newButton")->click();
            auto* name = Child<QComboBox>(dialog, c.nameBox);
            QTest::keyClicks(name->lineEdit(), QString::fromLatin1(c.typed));
            // Looked up with findChild because a dialog without this tree must give null here, not
            // a failure. The tick gives the new exercise a field, leaving its name as the thing to
            // refuse.
            if (auto* fields = dialog->findChild<QTreeWidget*>(QStringLiteral("exerciseFields")))
                fields->topLevelItem(3)->setCheckState(0, Qt::Checked);  // Weight only
            // Clears the texts of the previous case, so the count of 1 below is for this dialog
            // alone.
            MessageSeam::reset();
            MessageSeam::setNextAnswer(QMessageBox::Ok);
            Child<QPushButton>(dialog, c.leave)->click();
            QCOMPARE(MessageSeam::shownTexts().size(), 1);
            QVERIFY2(
                MessageSeam::shownTexts().front().endsWith(QStringLiteral("is already in use. Choose another name.")),
                qPrintable(MessageSeam::shownTexts().front()));
            QVERIFY(dialog->isVisible());
            QVERIFY(!name->lineEdit()->isReadOnly());
            QCOMPARE(name->lineEdit()->selectedText(), QString::fromLatin1(c.typed));
            dialog->reject();
        }
        QCOMPARE(store.fields, before.fields);
        QCOMPARE(store.exercises, before.exercises);
        QCOMPARE(store.routines, before.routines);
        QCOMPARE(store.days, before.days);
    }

    // With no routine yet, the focus starts on New, not in the read-only name.
    void defineRoutinesWithoutRoutinesStartsOnNew()
    {
        // Has to happen before the dialog is made, so that it opens on an empty list.
        fixture_.App().store.routines.clear();
        auto* dialog = Shown(new CDefineRoutinesDlg(fixture_.App()));
        dialog->activateWindow();
        // Qt reports no focus widget while none of the application's windows is active, so the
        // check below has to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(dialog, "newButton"));
        dialog->reject();
    }

    void defineExercisesAsksBeforeDroppingRecordedValues()
    {
        CDataStore& store = fixture_.App().store;
        auto* dialog = Shown(new CDefineExercisesDlg(fixture_.App()));
        QCOMPARE(pagetest::Unnamed(dialog), QStringList());
        QCOMPARE(pagetest::SharedMnemonics(dialog), QStringList());
        auto* fields = Child<QTreeWidget>(dialog, "exerciseFields");
        // The tree lists every field of the store, not just the three Bench has; those are the
        // ticked ones.
        QCOMPARE(fields->topLevelItemCount(), 4);
        QTreeWidgetItem* weight = fields->topLevelItem(3);
        QCOMPARE(weight->text(0), QStringLiteral("Weight"));
        QCOMPARE(weight->checkState(0), Qt::Checked);

        // Weight holds a value: "No" keeps it ticked.
        MessageSeam::setNextConfirmation(false);
        // Changing the state in code reaches the dialog as a person's click would, so the question
        // is asked and answered within this call, and the tick is back by the time it returns.
        weight->setCheckState(0, Qt::Unchecked);
        QCOMPARE(MessageSeam::shownTexts().size(), 1);
        QCOMPARE(weight->checkState(0), Qt::Checked);
        // Notes holds none: nothing is asked.
        fields->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(MessageSeam::shownTexts().size(), 1);

        // Every box cleared: the exercise stays as it was, and Done says why.
        MessageSeam::setNextConfirmation(true);
        // A second answer is queued because Weight and Reps both hold values, 100 and 10, and each
        // asks when its box is cleared.
        MessageSeam::setNextConfirmation(true);
        weight->setCheckState(0, Qt::Unchecked);
        fields->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Child<QPushButton>(dialog, "doneButton")->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(MessageSeam::shownTexts().last().contains(QStringLiteral("press Delete")));
        // Even Notes, unticked without a question, is still there: cleared boxes stay in the
        // dialog until the exercise is stored.
        QCOMPARE(store.FindExercise(kBench)->fields, (std::vector<int32_t>{kWeight, kNotes, kReps}));
        QCOMPARE(weight->checkState(0), Qt::Unchecked);  // as the person left it
        fields->topLevelItem(2)->setCheckState(0, Qt::Checked);
        Child<QPushButton>(dialog, "doneButton")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The boxes as finally left are stored together: Weight and Notes go, Reps stays.
        QCOMPARE(store.FindExercise(kBench)->fields, std::vector<int32_t>{kReps});
    }

    void defineRoutinesOrdersExercisesAndRefusesAbsurdCalories()
    {
        CDataStore& store = fixture_.App().store;
        auto* dialog = Shown(new CDefineRoutinesDlg(fixture_.App()));
        QCOMPARE(pagetest::Unnamed(dialog), QStringList());
        QCOMPARE(pagetest::SharedMnemonics(dialog), QStringList());
        auto* defined = Child<QListView>(dialog, "definedExercises");
        auto* contents = Child<QListView>(dialog, "routineContents");
        QCOMPARE(contents->model()->rowCount(), 2);
        // Nothing is selected among the defined exercises yet, so there is nothing to add.
        QVERIFY(!Child<QPushButton>(dialog, "addButton")->isEnabled());
        defined->setCurrentIndex(defined->model()->index(0, 0));  // Bench Press
        Child<QPushButton>(dialog, "addButton")->click();
        // A routine may hold an exercise twice. The addition goes to the end, giving Bench, Plank,
        // Bench.
        QCOMPARE(contents->model()->rowCount(), 3);
        contents->setCurrentIndex(contents->model()->index(2, 0));
        Child<QPushButton>(dialog, "upButton")->click();
        // Up swaps rows 2 and 1 and the selection moves with the exercise, so a further press
        // would carry the same one on. The order is now Bench, Bench, Plank.
        QCOMPARE(contents->currentIndex().row(), 1);

        auto* calories = Child<CNumberEdit>(dialog, "routineCalories");
        // Above the limit of 20000 and also too large for a 32-bit integer, so it must be caught
        // before it is narrowed to the stored type.
        calories->setText(QStringLiteral("5000000000"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Child<QPushButton>(dialog, "okButton")->click();
        QVERIFY(dialog->isVisible());
        // Said as what is wrong with it, a number that is too large.
        QCOMPARE(MessageSeam::shownTexts(),
                 QStringList{QString::fromStdString(StringResource(str::kTooManyCalories, {"20000"}))});
        calories->setText(QStringLiteral("350.7"));
        Child<QPushButton>(dialog, "okButton")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const CRoutine& upper = *store.FindRoutine(kUpper);
        // The fraction is cut off, not rounded: 350.7 gives 350, not 351.
        QCOMPARE(upper.calories, 350);
        QCOMPARE(upper.exercises, (std::vector<int32_t>{kBench, kBench, kPlank}));
    }

    void aRoutineWithNoIdLeftIsRefusedAndTheDialogStays()
    {
        CDataStore& store = fixture_.App().store;
        // With the counter at the largest int32_t, handing out an id would leave no valid value
        // for the next one, so the new routine has to be refused.
        store.nextRoutineId = std::numeric_limits<int32_t>::max();
        const size_t routines = store.routines.size();
        auto* dialog = Shown(new CDefineRoutinesDlg(fixture_.App()));
        Child<QPushButton>(dialog, "newButton")->click();
        QTest::keyClicks(Child<QComboBox>(dialog, "routineName")->lineEdit(), QStringLiteral("Legs"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Child<QPushButton>(dialog, "okButton")->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(MessageSeam::shownTexts(), QStringList{QString::fromStdString(
                                                StringResource(str::kNoIdLeft, {StringResource(str::kKindRoutine)}))});
        QCOMPARE(store.routines.size(), routines);
        // The counter must neither wrap round nor move when a routine is refused.
        QCOMPARE(store.nextRoutineId, std::numeric_limits<int32_t>::max());
        dialog->reject();
    }

    void muscleChartShowsTheEleventhGroupOnlyFromTheBack()
    {
        auto* dialog = Shown(new CMuscleChartDlg);
        QCOMPARE(pagetest::Unnamed(dialog), QStringList());
        QCOMPARE(pagetest::SharedMnemonics(dialog), QStringList());
        auto* eleventh = Child<QPushButton>(dialog, "muscleButton11");
        // The button exists in both views and is merely hidden from the front. A child of a dialog
        // not yet shown is never visible, so this check has meaning because Shown was called
        // first.
        QVERIFY(!eleventh->isVisible());
        QCOMPARE(Child<QPushButton>(dialog, "muscleButton1")->text(), QStringLiteral("1: Front Deltoids"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        Child<QPushButton>(dialog, "muscleButton4")->click();
        QCOMPARE(MessageSeam::shownTexts(), QStringList{shelltest::Text(906)});

        Child<QPushButton>(dialog, "rotateButton")->click();
        QVERIFY(dialog->BackView());
        // Rotating changes visibility at once, so no waiting is needed here.
        QVERIFY(eleventh->isVisible());
        QCOMPARE(eleventh->text(), QStringLiteral("11: Calves"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        eleventh->click();
        QCOMPARE(MessageSeam::shownTexts().last(), QStringLiteral("Standing Calf Raise, Seated Calf Raise"));
        Child<QPushButton>(dialog, "rotateButton")->click();
        QVERIFY(!eleventh->isVisible());
    }

    void muscleChartKeepsItsLayoutWhenRotated()
    {
        // The back's captions are narrower: the picture must not widen and
        // the buttons move when the model turns.
        auto* dialog = Shown(new CMuscleChartDlg);
        auto* body = Child<QWidget>(dialog, "bodyModel");
        auto* first = Child<QPushButton>(dialog, "muscleButton1");
        const QRect bodyFront = body->geometry();
        // Mapped to the dialog because a widget's own x is relative to its parent, and would not
        // show that parent moving.
        const int buttonsFront = first->mapTo(dialog, QPoint()).x();
        Child<QPushButton>(dialog, "rotateButton")->click();
        QVERIFY(dialog->BackView());
        QTRY_VERIFY(Child<QPushButton>(dialog, "muscleButton11")->isVisible());
        // Layouts are redone through posted events. Without handling them, the old geometry would
        // be compared with itself and a shift would go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(body->geometry(), bodyFront);
        QCOMPARE(first->mapTo(dialog, QPoint()).x(), buttonsFront);
        for (int i = 1; i <= 11; ++i) {
            auto* button = Child<QPushButton>(dialog, QStringLiteral("muscleButton%1").arg(i).toLatin1().constData());
            // A button narrower than its size hint would cut its caption. All 11 are checked from
            // the back, where the last one takes part in the layout too.
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
    }
};

// Supplies main() with a QApplication and runs the private slots in the order declared. The moc
// output is included after it because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(ExerciseDefsTest)
#include "exercisedefs_test.moc"
