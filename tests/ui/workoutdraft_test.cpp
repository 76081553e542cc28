// SPDX-License-Identifier: GPL-3.0-or-later
// A workout in progress outlives the program: Do Routine keeps its draft
// while it is open, and the next start offers it back.
#include <QtTest>

#include <QComboBox>
#include <QListView>
#include <QPushButton>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/logindlg.h"
#include "app/mainframe.h"
#include "app/pageid.h"
#include "app/qbdesktopview.h"
#include "controls/editgrid.h"
#include "data/archive.h"
#include "data/dbfiles.h"
#include "data/platform.h"
#include "health/doroutinedlg.h"
#include "health/workoutdraft.h"
#include "shelltestsupport.h"

using namespace shelltest;

namespace {
// Fields, exercises and routines are numbered separately, which is why 1 stands for Reps, Bench
// Press and Upper alike. The plain enum lets the names be used directly as int32_t ids.
enum : int32_t { kReps = 1, kWeight = 2, kDuration = 3, kBench = 1, kPlank = 2, kUpper = 1 };

// Ann and Bob; Upper is Bench Press (reps, weight) then Plank (duration).
void WriteDefinitions(const QString& folder)
{
    CDataStore store;
    store.dataDir = QFile::encodeName(folder).toStdString();
    store.userNames = {"Ann", "Bob"};
    // The entries stand in order of name, not of id; the exercises refer to fields by id, so Bench
    // Press lists Reps (1) and Weight (2) although Duration (3) comes first here.
    store.fields = {
        {kDuration, "Duration", kFieldTime}, {kReps, "Reps", kFieldNumber}, {kWeight, "Weight", kFieldNumber}};
    store.exercises = {{kBench, "Bench Press", {kReps, kWeight}}, {kPlank, "Plank", {kDuration}}};
    store.routines = {{kUpper, 0, "Upper", {kBench, kPlank}}};
    // Each next id is one above the highest in use: fields go up to 3, exercises to 2 and routines
    // to 1. A lower value would give a new entry an id already taken.
    store.nextFieldId = 4;
    store.nextExerciseId = 3;
    store.nextRoutineId = 2;
    // SaveShared() returns 1 on success. A failure here returns only from this helper, though the
    // test is still marked as failed.
    QVERIFY(store.SaveShared(false) == 1);
}
}  // namespace

// There is no application member, because the tests end and restart the program within one test. A
// scope around a CQBDesktopApp is one run, and what the next run knows it has read from disk.
class WorkoutDraftTest : public QObject {
    Q_OBJECT

private:
    CTestFolders folders_;

    // Where this machine keeps a user's draft for the data folder.
    QString DraftOf(const std::string& user) const
    {
        // The path comes from the program's own WorkoutDraftPath(), given a store with just the
        // two folders filled in. The tests thus look wherever the program writes, and only the
        // user's name varies.
        CDataStore store;
        store.dataDir = LocalPath(folders_.Data());
        store.machineStateDir = LocalPath(CQBDesktopApp::StateFolder());
        return QString::fromStdString(WorkoutDraftPath(store, user));
    }
    // Ann is user 0 and active at the start, so the workouts recorded in these tests are hers.
    QString Draft() const { return DraftOf("Ann"); }

    // Do Routine recording Upper, the first set's values typed and the
    // next set shown.
    static CDoRoutineDlg* RecordFirstSet(CQBDesktopApp& app)
    {
        // The main frame is the parent and owns the dialog, so callers must neither delete it nor
        // use it after the frame is gone.
        auto* dialog = new CDoRoutineDlg(app, kUpper, app.mainFrame);
        // Has to be set before show(), as a change of modality does not reach a window already
        // visible. show() returns at once, unlike exec(), so the test can go on typing.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        auto* grid = Child<CEditGrid>(dialog, "setGrid");
        // The grid's rows follow the exercise's fields: for Bench Press row 0 is Reps and row 1 is
        // Weight.
        grid->SetValue(0, QStringLiteral("12"));
        grid->SetValue(1, QStringLiteral("102.5"));
        auto* list = Child<QListView>(dialog, "setList");
        // Moving to row 1, the Plank set, takes the typed values into the workout and writes the
        // draft. The tests rely on the file being there as soon as this function returns.
        list->setCurrentIndex(list->model()->index(1, 0));
        return dialog;
    }

private slots:
    void initTestCase() { folders_.IsolateSettings(); }

    void init()
    {
        folders_.Fresh();
        WriteDefinitions(folders_.Data());
    }

    void cleanup()
    {
        MessageSeam::reset();
        // The fault hook is shared by the whole process; left in place it would make the next
        // test's saves fail.
        PlatformFaults() = {};
    }

    static void FailSavingAnn()
    {
        // Returns 0, no error, for every other path. The shared file, the draft and an emergency
        // copy such as "Ann (emergency ...).db" can still be written, because only a name that is
        // exactly Ann.db matches.
        PlatformFaults().writeError = [](const std::string& path) { return path.ends_with("/Ann.db") ? ENOSPC : 0; };
    }

    void aWorkoutLeftOpenIsOfferedBackAtTheNextStart()
    {
        {
            CQBDesktopApp app(folders_.Folders());
            QVERIFY(app.InitInstance());
            CDoRoutineDlg* dialog = RecordFirstSet(app);
            QVERIFY(QFile::exists(Draft()));
            // Besides the write at each change of set, a timer writes the draft, at most 30
            // seconds apart, so typing within a long set is covered too.
            auto* timer = dialog->findChild<QTimer*>(QStringLiteral("draftTimer"));
            QVERIFY(timer && timer->isActive() && timer->interval() <= 30 * 1000);
            // No OK: the program goes with the dialog open, as in a crash.
        }
        // Taking the application down with the dialog open does not remove the draft.
        QVERIFY(QFile::exists(Draft()));

        // Set before the start, because the question comes up while the program starts and nobody
        // is there to answer it later.
        MessageSeam::setNextAnswer(QMessageBox::Yes);
        CQBDesktopApp app(folders_.Folders());
        QSignalSpy finished(&app, &CQBDesktopApp::startupFinished);
        QVERIFY(app.InitInstance());
        QTRY_VERIFY(VisibleWindow<CDoRoutineDlg>());
        QVERIFY2(ShownMessages().startsWith(QStringLiteral("A workout of Upper recorded until ")),
                 qPrintable(ShownMessages()));
        QVERIFY(ShownMessages().endsWith(QStringLiteral(" was not finished: restore it?")));
        QCOMPARE(app.view->CurrentPageId(), PageId::Fitness);
        auto* dialog = VisibleWindow<CDoRoutineDlg>();
        // Plank has one field and Bench Press two, so a single value shows that the second set is
        // the current one.
        QCOMPARE(Child<CEditGrid>(dialog, "setGrid")->Values().size(), 1);  // Plank shown, as it was
        // Set 0 is Bench Press and value 1 its weight, the 102.5 typed in the run before.
        QCOMPARE(dialog->Model().Working().sets.at(0).values.at(1).text, std::string("102.5"));
        // Startup stays unfinished while the restored workout is open, and finishes after OK has
        // closed it.
        QCOMPARE(finished.count(), 0);

        // OK files it, and the draft goes.
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!QFile::exists(Draft()));
        const CDataStore saved = ReadBack(folders_.Data());
        QCOMPARE(saved.days.size(), size_t(1));
        QCOMPARE(saved.days[0].workouts.size(), size_t(1));
        QCOMPARE(saved.days[0].workouts[0].sets[0].values[0].text, std::string("12"));
        // The question about restoring is the only message: the save at OK succeeded without one.
        QCOMPARE(MessageSeam::shownTexts().size(), 1);
    }

    void noDropsTheDraftAndOneUnreadableIsMovedAsideAndTold()
    {
        {
            CQBDesktopApp app(folders_.Folders());
            QVERIFY(app.InitInstance());
            RecordFirstSet(app);
        }
        // A question closed unanswered (as a logout closes it), Escape, the
        // title bar's close and "Ask Again Later" keep the draft; "No" drops it.
        for (const QMessageBox::StandardButton later : {QMessageBox::NoButton, QMessageBox::Cancel}) {
            // Every round is a new start on the same draft, which must survive each time for the
            // next round, and the "No" below, to have something to ask about.
            MessageSeam::setNextAnswer(later);
            CQBDesktopApp app(folders_.Folders());
            QSignalSpy finished(&app, &CQBDesktopApp::startupFinished);
            QVERIFY(app.InitInstance());
            QTRY_COMPARE(finished.count(), 1);
            QVERIFY(!VisibleWindow<CDoRoutineDlg>());
            QVERIFY(QFile::exists(Draft()));
        }
        {
            // Looks at the box itself, since the rounds above only supply its answer. It has no
            // parent, so the unique_ptr has to delete it.
            const std::unique_ptr<QMessageBox> box(NewYesNoOrLaterBox(QString(), QStringLiteral("restore?"), nullptr));
            QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
            QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Ask Again Later"));
            for (const bool escape : {true, false}) {
                box->open();
                QVERIFY(QTest::qWaitForWindowExposed(box.get()));
                // The cast makes both branches void, as the conditional operator needs here
                // because close() returns a bool.
                escape ? QTest::keyClick(box.get(), Qt::Key_Escape) : void(box->close());
                QVERIFY(!box->isVisible());
                // Closing by key or by title bar counts as pressing the escape button, so both
                // ways end as "Ask Again Later" and not as "No".
                QCOMPARE(box->clickedButton(), box->button(QMessageBox::Cancel));
            }
        }
        MessageSeam::setNextAnswer(QMessageBox::No);
        {
            CQBDesktopApp app(folders_.Folders());
            QSignalSpy finished(&app, &CQBDesktopApp::startupFinished);
            QVERIFY(app.InitInstance());
            QTRY_COMPARE(finished.count(), 1);
            QVERIFY(!VisibleWindow<CDoRoutineDlg>());
        }
        QVERIFY(!QFile::exists(Draft()));

        // The last "No" removed the draft, so this puts an unreadable one in the same place.
        WriteBytes(Draft(), "not a draft");
        MessageSeam::reset();
        AnswerMessages(QMessageBox::Ok, 1);
        {
            CQBDesktopApp app(folders_.Folders());
            QSignalSpy finished(&app, &CQBDesktopApp::startupFinished);
            QVERIFY(app.InitInstance());
            QTRY_COMPARE(finished.count(), 1);
        }
        QCOMPARE(MessageSeam::shownTexts().size(), 1);
        QVERIFY2(ShownMessages().startsWith(QStringLiteral("An unfinished workout could not be restored")),
                 qPrintable(ShownMessages()));
        QVERIFY(!QFile::exists(Draft()));
        // The file is renamed within its folder, not deleted: its content stays on disk, while the
        // next start finds no draft under the usual name.
        QCOMPARE(QFileInfo(Draft())
                     .dir()
                     .entryList({QStringLiteral("Ann.workout-draft.unreadable-*")}, QDir::Files | QDir::Hidden)
                     .size(),
                 1);
    }

    void aSwitchToAUserWithADraftOffersItAndDeletingAUserDropsTheirs()
    {
        {
            CQBDesktopApp app(folders_.Folders());
            QVERIFY(app.InitInstance());
            RecordFirstSet(app);
        }
        // Bob starts; Ann's draft waits until she is the active user.
        CDataStore bob;
        bob.dataDir = QFile::encodeName(folders_.Data()).toStdString();
        // Everything is loaded before the one change, because SaveShared() writes the whole shared
        // file and a bare store would lose the users and definitions.
        bob.LoadAll();
        bob.currentUser = 1;
        QVERIFY(bob.SaveShared(false) == 1);

        CQBDesktopApp app(folders_.Folders());
        QSignalSpy finished(&app, &CQBDesktopApp::startupFinished);
        QVERIFY(app.InitInstance());
        QTRY_COMPARE(finished.count(), 1);
        // Ann's draft exists, but a start as Bob says nothing about it.
        QCOMPARE(MessageSeam::shownTexts(), QStringList());

        // Set before the login, since the offer follows from the switch to Ann.
        MessageSeam::setNextAnswer(QMessageBox::Yes);
        app.OnUsers();
        auto* login = VisibleWindow<CLoginDlg>();
        QVERIFY(login);
        auto* users = Child<QComboBox>(login, "userCombo");
        users->setCurrentIndex(users->findText(QStringLiteral("Ann")));
        QTest::mouseClick(Child<QPushButton>(login, "loginButton"), Qt::LeftButton);
        QTRY_VERIFY(VisibleWindow<CDoRoutineDlg>());
        QVERIFY2(ShownMessages().startsWith(QStringLiteral("A workout of Upper")), qPrintable(ShownMessages()));
        // A restored workout was never filed: Cancel asks before it goes.
        MessageSeam::setNextAnswer(QMessageBox::Yes);
        VisibleWindow<CDoRoutineDlg>()->reject();
        QVERIFY(!VisibleWindow<CDoRoutineDlg>());

        // Bob's draft goes with Bob.
        WriteBytes(DraftOf("Bob"), "Bob's");
        // This answers the question about deleting the user, which has its own setting apart from
        // the answers to other messages.
        MessageSeam::setNextConfirmation(true);
        app.OnUsers();
        login = VisibleWindow<CLoginDlg>();
        users = Child<QComboBox>(login, "userCombo");
        users->setCurrentIndex(users->findText(QStringLiteral("Bob")));
        QTest::mouseClick(Child<QPushButton>(login, "deleteUserButton"), Qt::LeftButton);
        QCOMPARE(app.store.userNames, std::vector<std::string>{"Ann"});
        QVERIFY(!QFile::exists(DraftOf("Bob")));
        login->reject();
    }

    void aLostDisplayKeepsTheLatestTypingInTheDraft()
    {
        // The display's end comes as exit() from inside the event loop.
        const pid_t child = ::fork();
        // The child runs a program of its own, so exit() ends that one and not the test. Both
        // share the folders on disk, which is how the parent sees what was left behind.
        if (child == 0) {
            CQBDesktopApp app(folders_.Folders());
            app.InitInstance();
            CDoRoutineDlg* dialog = RecordFirstSet(app);
            // The grid shows Plank by now, so row 0 is the duration. The value is typed after the
            // change of set and is not in the draft written then.
            Child<CEditGrid>(dialog, "setGrid")->SetValue(0, QStringLiteral("00:02:00"));
            // Fires once exec() runs. std::exit() calls exit handlers but does not destroy local
            // objects, so the draft cannot count on the destructors of app or the dialog.
            QTimer::singleShot(0, [] { std::exit(1); });
            QCoreApplication::exec();
            ::_exit(2);
        }
        int status = 0;
        // Waits for the child to end before the draft is read, or the file might not be written
        // yet.
        QCOMPARE(::waitpid(child, &status, 0), child);
        CWorkoutDraft draft;
        std::string problem;
        QCOMPARE(ReadWorkoutDraft(QFile::encodeName(Draft()).toStdString(), draft, problem), DraftRead::Read);
        QCOMPARE(draft.workout.sets.at(1).values.at(0).text, std::string("00:02:00"));
    }

    void aWorkoutWhoseSaveAtOkFailedSurvivesAKill()
    {
        const pid_t child = ::fork();
        if (child == 0) {
            CQBDesktopApp app(folders_.Folders());
            app.InitInstance();
            CDoRoutineDlg* dialog = RecordFirstSet(app);
            // Called after the recording, and only in the child: the parent's copy of the hook is
            // untouched.
            FailSavingAnn();
            MessageSeam::setNextAnswer(QMessageBox::Ok);  // "Could not save ..."
            QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
            // A failed check in the child would not reach the parent's result, so it is reported
            // as exit code 4. Expected is a single message about the full disk, with the dialog
            // closed even though the save failed.
            if (MessageSeam::shownTexts().size() != 1 || !ShownMessages().contains(QStringLiteral("No space left")) ||
                dialog->isVisible())
                ::_exit(4);
            ::raise(SIGKILL);
            ::_exit(3);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // SIGKILL cannot be handled, so nothing is written at the end and what survives was on
        // disk before. An ordinary exit, with code 3 or 4, fails here.
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, qPrintable(QString::number(status)));
        QVERIFY(QFile::exists(Draft()));
        // No day reached Ann's file, so the draft is the only record of the workout.
        QCOMPARE(ReadBack(folders_.Data()).days.size(), size_t(0));

        MessageSeam::setNextAnswer(QMessageBox::Yes);
        CQBDesktopApp app(folders_.Folders());
        QVERIFY(app.InitInstance());
        QTRY_VERIFY(VisibleWindow<CDoRoutineDlg>());
        auto* dialog = VisibleWindow<CDoRoutineDlg>();
        QCOMPARE(dialog->Model().Working().sets.at(0).values.at(1).text, std::string("102.5"));
        // The fault was set in the child's memory only, so here the save works, the day is filed
        // and the draft is removed.
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QVERIFY(!QFile::exists(Draft()));
        const CDataStore saved = ReadBack(folders_.Data());
        QCOMPARE(saved.days.size(), size_t(1));
        QCOMPARE(saved.days[0].workouts.at(0).sets.at(0).values.at(1).text, std::string("102.5"));
    }

    void aDraftWaitingForASaveGoesOnceASaveWorks()
    {
        CQBDesktopApp app(folders_.Folders());
        QVERIFY(app.InitInstance());
        CDoRoutineDlg* dialog = RecordFirstSet(app);
        FailSavingAnn();
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        // OK alone does not remove the draft. It stays until the workout is saved, as it would
        // otherwise exist only in memory.
        QVERIFY(QFile::exists(Draft()));

        // Another workout's draft would take its place: not while the save fails.
        MessageSeam::setNextAnswer(QMessageBox::Ok);  // the save tried again
        MessageSeam::setNextAnswer(QMessageBox::Ok);  // why Do Routine does not open
        // The save is tried again first and fails again, so recording is refused. A user has one
        // draft file, and a new workout would overwrite the one still waiting.
        QVERIFY(!app.MayRecordWorkout(app.mainFrame));
        QVERIFY2(MessageSeam::shownTexts().last().startsWith(QStringLiteral("The workout recorded last is not saved")),
                 qPrintable(ShownMessages()));
        QVERIFY(QFile::exists(Draft()));

        PlatformFaults() = {};
        // With the fault gone the next automatic save files the workout. That removes the draft,
        // and recording is allowed again.
        app.AutoSave();
        QVERIFY(!QFile::exists(Draft()));
        QVERIFY(app.MayRecordWorkout(app.mainFrame));
        QCOMPARE(ReadBack(folders_.Data()).days.size(), size_t(1));
        // The three are the failed save at OK, the failed second try and the refusal; the
        // automatic save that worked added none.
        QCOMPARE(MessageSeam::shownTexts().size(), 3);
    }

    void theEmergencyCopyOfALogoutHoldsTheWorkoutOpen()
    {
        {
            CQBDesktopApp app(folders_.Folders());
            QVERIFY(app.InitInstance());
            RecordFirstSet(app);
            FailSavingAnn();
            ::raise(SIGTERM);
            // The signal is acted on from the event loop, which this wait runs, and the hidden
            // main window shows that the program has closed.
            QTRY_VERIFY(!app.mainFrame->isVisible());
        }
        // No answer was set and none was needed: a logout shows no message even when Ann's file
        // cannot be written.
        QCOMPARE(MessageSeam::shownTexts(), QStringList());
        const QDir folder(CQBDesktopApp::EmergencyFolder());
        // The copy's name does not end in "/Ann.db", so the fault set above leaves it writable.
        const QStringList copies = folder.entryList({QStringLiteral("Ann (emergency *).db")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        std::vector<CDayRecord> days;
        ReadUserFileDays(folder.filePath(copies[0]), days);
        QCOMPARE(days.size(), size_t(1));
        QCOMPARE(days[0].workouts.size(), size_t(1));
        // The workout was still open and never confirmed with OK, yet the copy has its first set,
        // weight included.
        QCOMPARE(days[0].workouts[0].sets.at(0).values.at(1).text, std::string("102.5"));
        // Beside it, which data folder's file it is.
        QFile note(folder.filePath(QString(copies[0]).replace(QStringLiteral(".db"), QStringLiteral(".txt"))));
        QVERIFY(note.open(QIODevice::ReadOnly));
        // The note has the same name with .txt in place of .db, and contains the full path of the
        // file that could not be saved.
        QVERIFY2(note.readAll().contains(QFile::encodeName(folders_.File("Ann.db"))), qPrintable(note.fileName()));
        // The draft keeps it too.
        QVERIFY(QFile::exists(Draft()));
    }

    void cancelRemovesTheDraftButALogoutKeepsItWithTheLatestTyping()
    {
        {
            CQBDesktopApp app(folders_.Folders());
            QVERIFY(app.InitInstance());
            CDoRoutineDlg* dialog = RecordFirstSet(app);
            QVERIFY(QFile::exists(Draft()));
            // Sets were typed: Cancel, Escape and the window's close ask, and
            // until "Yes" the dialog and its draft stay.
            const QList<std::function<void()>> ways = {
                [dialog] { QTest::mouseClick(Child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton); },
                [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); },
                [dialog] { dialog->close(); },
            };
            // One dialog serves all three ways, so each must leave it open for the next one to be
            // tried.
            for (const auto& cancel : ways) {
                MessageSeam::setNextAnswer(QMessageBox::No);
                cancel();
                QVERIFY(dialog->isVisible());
                QVERIFY(QFile::exists(Draft()));
            }
            // Three equal texts, one for each way: all of them lead to the same question, asked
            // once.
            QCOMPARE(MessageSeam::shownTexts(),
                     QStringList(3, QStringLiteral("Discard this workout of Upper and everything typed in it?")));
            MessageSeam::reset();
            MessageSeam::setNextAnswer(QMessageBox::Yes);
            QTest::mouseClick(Child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
            QVERIFY(!QFile::exists(Draft()));
            // Drops the text of the last question, so that the empty list expected at the end
            // speaks for the logout alone.
            MessageSeam::reset();
        }
        {
            // Starts without an offer, as the cancelled workout left no draft.
            CQBDesktopApp app(folders_.Folders());
            QVERIFY(app.InitInstance());
            CDoRoutineDlg* dialog = RecordFirstSet(app);
            // Typed after the last set change, then the session ends.
            Child<CEditGrid>(dialog, "setGrid")->SetValue(0, QStringLiteral("00:01:30"));
            ::raise(SIGTERM);
            QTRY_VERIFY(!app.mainFrame->isVisible());
        }
        // Unlike Cancel, a logout does not ask whether to discard the workout.
        QCOMPARE(MessageSeam::shownTexts(), QStringList());
        CWorkoutDraft draft;
        std::string problem;
        QCOMPARE(ReadWorkoutDraft(QFile::encodeName(Draft()).toStdString(), draft, problem), DraftRead::Read);
        // Set 1 is Plank and value 0 its duration. It was typed after the last change of set, so
        // the draft must have been written again as the program closed.
        QCOMPARE(draft.workout.sets.at(1).values.at(0).text, std::string("00:01:30"));
    }
};

QTEST_MAIN(WorkoutDraftTest)
#include "workoutdraft_test.moc"
