// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog that opened another stays alive and shut until that one closes:
// its close, its buttons (pressed as a screen reader presses them) and the
// main window's commands are refused meanwhile.
#include <QtTest>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include "app/logindlg.h"
#include "app/mainframe.h"
#include "app/page.h"
#include "goals/dietgoalsdlg.h"
#include "health/doroutinedlg.h"
#include "pagetestsupport.h"

using pagetest::CPageFixture;
using shelltest::Child;
using shelltest::VisibleWindow;

namespace {
// What a screen reader, voice control or automation does with a button.
void Press(QWidget* button)
{
    // QVERIFY in a helper leaves only this function, not the test that called it: a button without
    // an action interface fails the test, yet its next lines still run.
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(button);
    QVERIFY(control && control->actionInterface());
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A press is an animated click: it lands a moment later.
    QTest::qWait(250);
}

// Only visible windows count, so a dialog already closed but not yet deleted is not found. No
// match, or a match that is not a QDialog, gives nullptr; callers check for it themselves.
QDialog* TopWindowNamed(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

// One field, one exercise and one routine, each with id 1. The next ids start at 2, so a record
// made during a test cannot take an id in use.
void Define(CDataStore& store)
{
    store.fields = {{1, "Reps", kFieldNumber}};
    store.exercises = {{1, "Bench Press", {1}}};
    store.routines = {{1, 0, "Upper", {1}}};
    store.nextFieldId = 2;
    store.nextExerciseId = 2;
    store.nextRoutineId = 2;
}
}  // namespace

// Qt Test calls init and cleanup around each data row as well as each plain test, so every row
// gets a program of its own, on the Fitness page and with the small store from Define. Nothing a
// row leaves open or disabled reaches the next.
class NestedDialogsTest : public QObject {
    Q_OBJECT

private:
    CPageFixture fixture_;

private slots:
    void initTestCase() { fixture_.IsolateSettings(); }
    void init()
    {
        // Start comes first: it creates the program whose store the next line fills, and App()
        // dereferences a null pointer before that.
        fixture_.Start(PageId::Fitness);
        Define(fixture_.App().store);
    }
    void cleanup() { fixture_.Stop(); }

    // Each row names the parent dialog, the button in it that opens the child, the child expected,
    // and the parent button to try meanwhile. All are object names, so renaming a control in a
    // dialog breaks its row.
    void aDialogWithAChildOpenRefusesItsCloseAndItsButtons_data()
    {
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QString>("childButton");
        QTest::addColumn<QString>("childName");
        QTest::addColumn<QString>("parentButton");
        // Traced: OnDietGoals opens dietGoalsDialog, setProgramButton opens dietPlannerDialog over
        // it, and okButton of the first must then be disabled until the planner is gone.
        QTest::newRow("Diet Goals, planner") << "dietGoalsDialog"
                                             << "setProgramButton"
                                             << "dietPlannerDialog"
                                             << "okButton";
        QTest::newRow("Diet Goals, body goals") << "dietGoalsDialog"
                                                << "setBodyGoalsButton"
                                                << "bodyGoalsDialog"
                                                << "cancelButton";
        QTest::newRow("Do Routine, activity") << "doRoutineDialog"
                                              << "estimateButton"
                                              << "defineActivityDialog"
                                              << "cancelButton";
        QTest::newRow("Define Routines, activity") << "defineRoutinesDialog"
                                                   << "estimateButton"
                                                   << "defineActivityDialog"
                                                   << "okButton";
        // newButton is tried here instead of OK, Cancel or Done, so the hold is checked on more
        // than the buttons that end a dialog.
        QTest::newRow("Define Routines, muscle chart") << "defineRoutinesDialog"
                                                       << "muscleChartButton"
                                                       << "muscleChartDialog"
                                                       << "newButton";
        QTest::newRow("Define Fields, rename") << "defineFieldsDialog"
                                               << "renameButton"
                                               << "renameDialog"
                                               << "doneButton";
    }

    void aDialogWithAChildOpenRefusesItsCloseAndItsButtons()
    {
        QFETCH(QString, parentName);
        QFETCH(QString, childButton);
        QFETCH(QString, childName);
        QFETCH(QString, parentButton);
        CQBDesktopApp& app = fixture_.App();
        CPage* fitness = app.view->Page(PageId::Fitness);
        // Dialogs are opened without blocking, since the test must go on running while they are
        // up. The routine dialog is built by hand and needs WA_DeleteOnClose, or the wait for its
        // deletion at the end would time out.
        if (parentName == QLatin1String("dietGoalsDialog")) {
            app.OnDietGoals();
        } else if (parentName == QLatin1String("doRoutineDialog")) {
            auto* dialog = new CDoRoutineDlg(app, 1, app.mainFrame);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
        } else {
            // Both remaining parents open from the Fitness page. A new row with another parent
            // name would land here too, open Define Fields and fail at the check of parent below.
            const char* button =
                parentName == QLatin1String("defineRoutinesDialog") ? "defineRoutinesButton" : "defineFieldsButton";
            Child<QPushButton>(fitness, button)->click();
        }
        // QPointer turns null when the dialog is deleted, so the checks below can tell a dialog
        // that was destroyed from one that is only hidden.
        QPointer<QDialog> parent = TopWindowNamed(parentName.toLatin1().constData());
        QVERIFY(parent);
        QSignalSpy finished(parent.data(), &QDialog::finished);
        // Only the planner row selects changeRadio before its child button is clicked; the other
        // rows click theirs in the dialog's opening state.
        if (childName == QLatin1String("dietPlannerDialog"))
            Child<QRadioButton>(parent, "changeRadio")->click();
        Child<QPushButton>(parent, childButton.toLatin1().constData())->click();
        QPointer<QDialog> child = TopWindowNamed(childName.toLatin1().constData());
        QVERIFY(child);
        // A Qt parent deletes its children, so a parent that went away now would take the running
        // child with it.
        QCOMPARE(child->parentWidget(), parent.data());

        // The window manager's close and a press of the parent's buttons do
        // nothing while the child runs; the child is untouched.
        QVERIFY(!parent->close());
        // Esc reaches a dialog through reject() without a close event, so this path needs its own
        // refusal. It returns nothing; the visibility checks and the count of finished signals
        // show the result.
        parent->reject();
        auto* button = Child<QPushButton>(parent, parentButton.toLatin1().constData());
        // Modality holds back mouse and keyboard input, but an accessibility action calls the
        // button directly. The button itself therefore has to be disabled.
        QVERIFY(!button->isEnabled());
        Press(button);
        QVERIFY(parent && parent->isVisible());
        QVERIFY(child && child->isVisible());
        QCOMPARE(finished.count(), 0);
        // Neither are the main window's commands that change the user or the
        // store, nor its pages.
        Press(Child<QAbstractButton>(app.mainFrame, "usersButton"));
        app.OnUsers();
        app.OnOptions();
        QVERIFY(!VisibleWindow<CLoginDlg>());
        Press(Child<QAbstractButton>(app.mainFrame, "journalButton"));
        QCOMPARE(app.view->CurrentPageId(), PageId::Fitness);

        // A button the code disables meanwhile stays so; the others come back.
        auto* fitnessEdit = Child<QPushButton>(fitness, "doRoutineButton");
        auto* fitnessColumns = Child<QPushButton>(fitness, "columnsButton");
        QVERIFY(!fitnessColumns->isEnabled() && !fitnessEdit->isEnabled());
        // Both buttons are off already, so nothing changes yet. The difference shows after the
        // child closes: columnsButton comes back, doRoutineButton does not.
        fitnessEdit->setEnabled(false);

        // Once the child has gone, all of it works again.
        child->reject();
        // Deletion waits for the event loop, so QTRY_VERIFY keeps processing events until the
        // pointer is null.
        QTRY_VERIFY(!child);
        QVERIFY(button->isEnabled());
        QVERIFY(parent->close());
        QTRY_VERIFY(!parent);
        QVERIFY(Child<QAbstractButton>(app.mainFrame, "usersButton")->isEnabled());
        QVERIFY(fitnessColumns->isEnabled());
        QVERIFY(!fitnessEdit->isEnabled());
        fitnessEdit->setEnabled(true);
        // The refusals are silent: no message was shown on the way.
        QCOMPARE(MessageSeam::shownTexts(), QStringList());
    }

    // A message box counts as a child too: its owner is not closed under it.
    void aMessageBoxHoldsItsOwnerOpen()
    {
        CQBDesktopApp& app = fixture_.App();
        auto* dialog = new CDoRoutineDlg(app, 1, app.mainFrame);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        QPointer<QDialog> parent = dialog;
        auto* box =
            new QMessageBox(QMessageBox::Information, QString(), QStringLiteral("a box"), QMessageBox::Ok, dialog);
        box->open();
        QVERIFY(HoldsModalChild(dialog));
        // The main window counts as well, although the box is not its direct child: the dialog
        // lies between them.
        QVERIFY(HoldsModalChild(app.mainFrame));
        // Nor is the main window, which owns them both.
        QVERIFY(!app.mainFrame->close());
        QVERIFY(app.mainFrame->isVisible());
        QVERIFY(!dialog->close());
        QVERIFY(parent);
        box->accept();
        // accept() only hides the box, which stays a child of the dialog until the dialog is
        // deleted. A hidden box must therefore no longer count.
        QVERIFY(!HoldsModalChild(dialog));
        QVERIFY(dialog->close());
        QTRY_VERIFY(!parent);
        // With nothing open, the same command does show the login dialog, so its absence in the
        // test above comes from the hold.
        app.OnUsers();
        auto* login = VisibleWindow<CLoginDlg>();
        QVERIFY(login);
        login->reject();
    }
};

QTEST_MAIN(NestedDialogsTest)
#include "nesteddialogs_test.moc"
