// The exercise definition dialogs as a person uses them: names typed and
// chosen, boxes ticked, deletions confirmed, and the field chooser.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/page.h"
#include "controls/numberedit.h"
#include "health/exercisefielddlg.h"
#include "pagetestsupport.h"

using pagetest::CPageFixture;
using shelltest::Child;

namespace {
enum : int32_t { kReps = 1, kWeight = 2, kDuration = 3, kNotes = 4, kBench = 1, kPlank = 2, kDiary = 3, kUpper = 1 };

void Define(CDataStore& store)
{
    store.fields = {{kDuration, "Duration", kFieldTime},
                    {kNotes, "Notes", kFieldText},
                    {kReps, "Reps", kFieldNumber},
                    {kWeight, "Weight", kFieldNumber}};
    store.exercises = {
        {kBench, "Bench Press", {kWeight, kNotes, kReps}}, {kDiary, "Diary", {kNotes}}, {kPlank, "Plank", {kDuration}}};
    store.routines = {{kUpper, 0, "Upper", {kBench, kPlank}}};
    store.nextFieldId = 5;
    store.nextExerciseId = 4;
    store.nextRoutineId = 2;
}
}  // namespace

class ExerciseDefsTest : public QObject {
    Q_OBJECT

private:
    CPageFixture fixture_;

private slots:
    void initTestCase() { fixture_.IsolateSettings(); }
    void init()
    {
        fixture_.Start(PageId::Health);
        Define(fixture_.App().store);
    }
    void cleanup() { fixture_.Stop(); }

    void exerciseFieldsOffersTheFieldsToGraph()
    {
        CExerciseFieldDlg dialog(fixture_.App().store, kBench);
        auto* field = Child<QComboBox>(&dialog, "fieldChoice");
        QCOMPARE(field->count(), 2);  // no text field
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
        QCOMPARE(again.result(), int(QDialog::Rejected));
        QCOMPARE(MessageSeam::shownTexts(), QStringList{shelltest::Text(str::kEnterAWholeNumber)});

        CExerciseFieldDlg diary(fixture_.App().store, kDiary);
        diary.accept();
        QCOMPARE(diary.FieldId(), -1);
    }
};

QTEST_MAIN(ExerciseDefsTest)
#include "exercisedefs_test.moc"
