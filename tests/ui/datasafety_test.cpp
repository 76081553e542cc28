// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps a person's data while the program runs and ends: the lock on the
// data folder, the automatic save, the save when the display goes and the
// question when a save at closing fails.
#include <QtTest>

#include <QPushButton>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "app/logindlg.h"
#include "app/mainframe.h"
#include "app/page.h"
#include "app/qbdesktopview.h"
#include "data/archive.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/platform.h"
#include "shelltestsupport.h"

using namespace shelltest;

namespace {
// Checks that what a person typed reaches the disk, or an emergency copy, whichever way the
// program ends. Each test gets a fresh data folder with two users, runs a real CQBDesktopApp on
// it, and then reads the files back rather than trusting the program's memory. Failures come from
// PlatformFaults or from folders and links put in a file's place, and the answers to message boxes
// are queued in MessageSeam in the order the boxes appear. The blocks round an app matter: its
// destructor is part of closing, so files are checked after the block. Faults, queued answers and
// environment variables belong to the whole process and must be put back.
constexpr Time kMay1 = 1714539600;  // 2024-05-01 01:00 in New York

// A day with one journal text. The date is fixed, so two records made here are the same day; tests
// that need several days go through DayOf with other dates.
CDayRecord DayWith(const std::string& journal)
{
    CDayRecord day;
    day.date = kMay1;
    day.journal[0] = journal;
    return day;
}

// Taken before and after an action, two equal stamps show that the file was not written again.
CFileStamp StampOf(const QString& path)
{
    CFileStamp stamp;
    StampOfFile(QFile::encodeName(path).toStdString(), stamp);
    return stamp;
}
}  // namespace

class DataSafetyTest : public QObject {
    Q_OBJECT

private:
    CTestFolders folders_;

    QString Data() const { return folders_.Data(); }
    QString File(const char* name) const { return folders_.File(name); }

private slots:
    // Runs once, before the first init, so that no app is built while the settings are still the
    // person's own.
    void initTestCase() { folders_.IsolateSettings(); }

    void init()
    {
        folders_.Fresh();
        // Without a third argument Ann is the active user, so the days put into the store belong
        // in Ann.db; a 1 there makes it Bob.
        WriteUsers(Data(), {"Ann", "Bob"});
    }

    void cleanup()
    {
        MessageSeam::reset();
        // Qt Test calls cleanup after a failed test too, so a forced write or lock error cannot
        // spill over into the next one.
        PlatformFaults() = {};
    }

    void aSecondCopyOnTheFolderSaysSoAndEnds()
    {
        // The lock lasts as long as this object. It has to stay in scope while the second attempt
        // is made, or the folder would be free again.
        const std::unique_ptr<CFolderLock> first = LockDataFolder(Data());
        QVERIFY(first && first->Held());
        AnswerMessages(QMessageBox::Ok, 1);
        // A null result means the program must not start on this folder; the one message has to
        // name the folder as the person knows it.
        QVERIFY(!LockDataFolder(Data()));
        QCOMPARE(MessageSeam::shownTexts().size(), 1);
        QVERIFY2(ShownMessages().contains(QStringLiteral("already open")), qPrintable(ShownMessages()));
        QVERIFY2(ShownMessages().contains(QDir::toNativeSeparators(Data())), qPrintable(ShownMessages()));

        // Another folder is free.
        QTemporaryDir other;
        QVERIFY(LockDataFolder(other.path()));
    }

    void changesAreSavedWhileTheProgramRunsAndOnlyChanges()
    {
        CQBDesktopApp app(FoldersFor(Data()));
        QVERIFY(app.InitInstance());
        auto* timer = app.findChild<QTimer*>(QStringLiteral("autoSaveTimer"));
        QVERIFY(timer && timer->isActive());
        // The interval is in milliseconds: at most a minute of work is at risk between two
        // automatic saves.
        QVERIFY(timer->interval() <= 60 * 1000);

        // An edit the Diet page holds reaches the file with the store's own changes.
        connect(app.view->Page(PageId::Diet), &CPage::wasStored, &app,
                [&app] { app.store.days = {DayWith("typed a minute ago")}; });
        app.store.nextRoutineId = 9;
        app.AutoSave();
        CDataStore saved = ReadBack(Data());
        QCOMPARE(saved.nextRoutineId, 9);
        QCOMPARE(saved.days.size(), size_t(1));
        QCOMPARE(saved.days[0].journal[0], std::string("typed a minute ago"));

        // Both stamps date from after the first save. The second save finds the same content and
        // must leave both files alone, even though the lambda may fill in the days anew.
        const CFileStamp shared = StampOf(File("qbd.db")), ann = StampOf(File("Ann.db"));
        app.AutoSave();
        QVERIFY(StampOf(File("qbd.db")) == shared);
        QVERIFY(StampOf(File("Ann.db")) == ann);
        QCOMPARE(MessageSeam::shownTexts(), QStringList());
    }

    // Another computer's version of the user's file, put in place by a sync
    // tool while the program runs, is merged at the next save.
    void aFileChangedElsewhereIsMergedAtTheNextSave()
    {
        QTemporaryDir state;
        // Points the state folder at a temporary one for this test. It is set back at the end,
        // because that folder is deleted when the function returns.
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        WriteBytes(File("Ann.db"), EncodeUserFile(CUserProfile{}, {DayWith("first")}));
        // Plays the other computer: it reads the file as it is on the disk, changes one day's
        // journal[1] and puts the whole file back in one step. The day is counted from kMay1 in
        // steps of 86400 seconds, so 1 means 2 May.
        const auto elsewhere = [this](const std::string& journal, int day) {
            CDataStore disk = ReadBack(Data());
            disk.DayOf(kMay1 + day * 86400).journal[1] = journal;
            std::string error;
            QVERIFY(WriteFileAtomically(File("Ann.db").toStdString(), EncodeUserFile(disk.profile, disk.days), error));
        };
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.InitInstance());
            elsewhere("on the laptop", 1);
            // Here and elsewhere different days are changed: the file had 1 May, the laptop adds 2
            // May and the desktop 3 May. The save has to end with three days and needs no
            // question.
            app.store.DayOf(kMay1 + 2 * 86400).journal[1] = "on the desktop";
            app.AutoSave();
            QCOMPARE(MessageSeam::shownTexts(), QStringList());
            QCOMPARE(app.mainFrame->StatusText(), QStringLiteral("Merged the changes made elsewhere to 1 day"));
            QCOMPARE(ReadBack(Data()).days.size(), size_t(3));

            // Both changed the same text: both are kept, and the box says what was.
            elsewhere("laptop's words", 2);
            app.store.DayOf(kMay1 + 2 * 86400).journal[1] = "desktop's words";
            AnswerMessages(QMessageBox::Ok, 1);
            app.AutoSave();
            QCOMPARE(MessageSeam::shownTexts().size(), 1);
            QVERIFY2(ShownMessages().contains(QStringLiteral("Journal: Professional: here desktop's words, there "
                                                             "laptop's words; kept both")),
                     qPrintable(ShownMessages()));
            const std::string text = ReadBack(Data()).FindDay(kMay1 + 2 * 86400)->journal[1];
            // The words typed here come first and the other side's follow somewhere after them.
            QVERIFY2(text.find("desktop's words") == 0 && text.find("laptop's words") != std::string::npos,
                     text.c_str());
            // Beside the merged text, exactly one conflict file of Ann's is kept in the data
            // folder.
            QCOMPARE(QDir(Data()).entryList({QStringLiteral("Ann (conflict *).db")}).size(), 1);
        }
        qputenv("XDG_STATE_HOME", QFile::encodeName(folders_.StateHome()));
    }

    // Runs the app in a child process, since the process really has to end; the parent waits for
    // it and reads what it left on the disk.
    void aLostDisplaySavesWhatTheStoreHolds()
    {
        // The display's end comes as exit() from inside the event loop.
        const pid_t child = ::fork();
        if (child == 0) {
            CQBDesktopApp app(FoldersFor(Data()));
            app.InitInstance();
            app.store.days = {DayWith("before the display went")};
            // Fires once the event loop runs. std::exit does not destroy objects on the stack, so
            // the app's destructor is not run and the save has to come from something that exit
            // itself calls.
            QTimer::singleShot(0, [] { std::exit(1); });
            // Should the loop return, the _exit after it stops the child at once; otherwise it
            // would carry on as a second copy of the test run.
            QCoreApplication::exec();
            ::_exit(2);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        const CDataStore saved = ReadBack(Data());
        QCOMPARE(saved.days.size(), size_t(1));
        QCOMPARE(saved.days[0].journal[0], std::string("before the display went"));
    }

    // As in the test before, but the store holds nothing until the page stores. Writing out only
    // the store at exit would lose this text.
    void aLostDisplaySavesWhatThePagesHold()
    {
        const pid_t child = ::fork();
        if (child == 0) {
            CQBDesktopApp app(FoldersFor(Data()));
            app.InitInstance();
            // Typed since the pages last stored: only their store writes it.
            connect(app.view->Page(PageId::Diet), &CPage::wasStored, &app,
                    [&app] { app.store.days = {DayWith("typed just before")}; });
            QTimer::singleShot(0, [] { std::exit(1); });
            QCoreApplication::exec();
            ::_exit(2);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        const CDataStore saved = ReadBack(Data());
        QCOMPARE(saved.days.size(), size_t(1));
        QCOMPARE(saved.days[0].journal[0], std::string("typed just before"));
    }

    void aFolderThatCannotBeLockedOpensReadOnlyOrNotAtAll()
    {
        // ENOLCK is what the system reports when it has no lock to give, as some network file
        // systems do. This differs from a folder that another copy holds.
        PlatformFaults().lockError = [] { return ENOLCK; };
        MessageSeam::setNextAnswer(QMessageBox::Close);
        QVERIFY(!LockDataFolder(Data()));
        QVERIFY2(ShownMessages().contains(QStringLiteral("cannot lock")), qPrintable(ShownMessages()));

        MessageSeam::setNextAnswer(QMessageBox::Open);
        const std::unique_ptr<CFolderLock> lock = LockDataFolder(Data());
        // Choosing to open gives an object that is there but holds no lock. Callers must tell the
        // two apart, since a null one means not to start at all.
        QVERIFY(lock && !lock->Held());
        const CFileStamp ann = StampOf(File("Ann.db"));
        {
            CQBDesktopApp app(FoldersFor(Data()));
            // Has to come before InitInstance, so that the store already knows at loading that it
            // may not write.
            UseFolderLock(app.store, *lock);
            QVERIFY(app.InitInstance());
            QVERIFY2(app.mainFrame->windowTitle().endsWith(QStringLiteral("(read-only)")),
                     qPrintable(app.mainFrame->windowTitle()));
            // Changes the store in memory only. Neither the automatic save nor the closing may
            // write it, and closing asks nothing: the two messages counted below are both from the
            // lock.
            app.store.days = {DayWith("only read")};
            app.AutoSave();
            app.mainFrame->close();
            QVERIFY(!app.mainFrame->isVisible());
        }
        QVERIFY(StampOf(File("Ann.db")) == ann);
        QCOMPARE(MessageSeam::shownTexts().size(), 2);

        // A folder in the lock file's place is no lock either.
        PlatformFaults() = {};
        // The faults are cleared first, so this refusal comes from the folder that now stands
        // where the lock file belongs.
        QFile::remove(File(".fennick.lock"));
        QVERIFY(QDir(Data()).mkdir(".fennick.lock"));
        MessageSeam::setNextAnswer(QMessageBox::Close);
        QVERIFY(!LockDataFolder(Data()));
        QVERIFY2(ShownMessages().contains(QStringLiteral("is a folder")), qPrintable(ShownMessages()));
    }

    void readOnlyTheStartAndUsersDeleteChangeNothingInTheFolder()
    {
        // Bob is made the active user, and his file is one that cannot be read, so the start has a
        // reason to move it aside and must still leave it.
        WriteUsers(Data(), {"Ann", "Bob"}, 1);
        WriteBytes(File("Bob.db"), "not a user file");
        // A save of a process that is gone, half written.
        const pid_t gone = ::fork();
        if (gone == 0)
            ::_exit(0);
        ::waitpid(gone, nullptr, 0);
        WriteBytes(QDir(Data()).filePath(QStringLiteral(".fennick-%1-1.tmp").arg(gone)), "half a file");
        // Names with sizes, hidden files and folders included, so a file added, removed, renamed
        // or changed in length shows up. The lock file is left out.
        const auto listing = [this] {
            QStringList files;
            for (const QFileInfo& info :
                 QDir(Data()).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
                if (info.fileName() != QStringLiteral(".fennick.lock"))
                    files << info.fileName() + QStringLiteral(" ") + QString::number(info.size());
            return files;
        };

        PlatformFaults().lockError = [] { return ENOLCK; };
        MessageSeam::setNextAnswer(QMessageBox::Open);
        const std::unique_ptr<CFolderLock> lock = LockDataFolder(Data());
        QVERIFY(lock && !lock->Held());
        // Taken once the lock question is answered and before the app exists, so any difference
        // later is the app's doing.
        const QStringList before = listing();
        MessageSeam::setNextAnswer(QMessageBox::Ok);  // Bob's file, left as it is
        {
            // Here the lock goes in through the constructor, so the app knows from its very
            // beginning that it may only read.
            CQBDesktopApp app(FoldersFor(Data()), nullptr, lock.get());
            QVERIFY(app.InitInstance());
            QCOMPARE(listing(), before);
            QVERIFY2(ShownMessages().contains(QStringLiteral("could not be moved aside")), qPrintable(ShownMessages()));

            // Users > Delete of the active user is refused, and says why.
            app.OnUsers();
            auto* login = VisibleWindow<CLoginDlg>();
            QVERIFY(login);
            // The person confirms the deletion and is refused only then; the second answer closes
            // the message that says so. The list of users must still hold both names.
            MessageSeam::setNextConfirmation(true);
            MessageSeam::setNextAnswer(QMessageBox::Ok);
            Child<QPushButton>(login, "deleteUserButton")->click();
            QVERIFY2(MessageSeam::shownTexts().last().contains(QStringLiteral("Bob was not deleted")),
                     qPrintable(ShownMessages()));
            QCOMPARE(app.store.userNames, (std::vector<std::string>{"Ann", "Bob"}));
            // Nor is a new user taken, who could never be saved.
            MessageSeam::setNextAnswer(QMessageBox::Ok);
            Child<QPushButton>(login, "newUserButton")->click();
            QVERIFY2(MessageSeam::shownTexts().last().startsWith(QStringLiteral("No user can be added now")),
                     qPrintable(ShownMessages()));
            login->reject();
            app.mainFrame->close();
        }
        QCOMPARE(listing(), before);
    }

    void aFailedSaveAtTheSessionsEndKeepsAnEmergencyCopyAndEnds()
    {
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.InitInstance());
            app.store.days = {DayWith("typed before the logout")};
            // Only paths ending in Ann.db fail, with the error for a full disk; 0 means no error.
            // The emergency copy starts with "Ann (emergency" and does not end that way, so it can
            // still be written.
            PlatformFaults().writeError = [](const std::string& path) { return path.ends_with("Ann.db") ? ENOSPC : 0; };
            ::raise(SIGTERM);
            // The signal is acted on from the event loop, which this check keeps running until the
            // window has gone.
            QTRY_VERIFY(!app.mainFrame->isVisible());
        }
        // Set back only after the block, because the app may still look up the state folder while
        // it is being destroyed.
        qputenv("XDG_STATE_HOME", QFile::encodeName(folders_.StateHome()));
        QCOMPARE(MessageSeam::shownTexts(), QStringList());  // nobody asked
        const QString folder = state.path() + QStringLiteral("/ORV Fennick/Fennick/emergency");
        const QStringList copies =
            FilesIn(folder).filter(QRegularExpression(QStringLiteral("^Ann \\(emergency .*\\.db$")));
        // One copy, not two: closing the window and destroying the app must not each leave their
        // own.
        QCOMPARE(copies.size(), 1);
        std::vector<CDayRecord> days;
        ReadUserFileDays(QDir(folder).filePath(copies[0]), days);
        QCOMPARE(days.size(), size_t(1));
        QCOMPARE(days[0].journal[0], std::string("typed before the logout"));
        QVERIFY(FilesIn(folder).filter(QStringLiteral("qbd (emergency ")).isEmpty());  // it was saved

        // A signal before the window exists ends in the save at the end, the same way.
        PlatformFaults() = {};
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        {
            CQBDesktopApp app(FoldersFor(Data()));
            ::raise(SIGTERM);
            // The app exists but has no window yet. The signal is only noted, and InitInstance
            // then refuses to start.
            QTRY_VERIFY(app.Terminating());
            QVERIFY(!app.InitInstance());
            app.store.days = {DayWith("typed before the window")};
            // Set inside the block, so the fault is in force when the destructor makes the last
            // save. That save fails and leaves an emergency copy.
            PlatformFaults().writeError = [](const std::string& path) { return path.ends_with("Ann.db") ? ENOSPC : 0; };
        }
        qputenv("XDG_STATE_HOME", QFile::encodeName(folders_.StateHome()));
        // The state folder is the same as before, so the copy of the first part and the new one
        // make two.
        QCOMPARE(FilesIn(folder).filter(QRegularExpression(QStringLiteral("^Ann \\(emergency .*\\.db$"))).size(), 2);
    }

    void aSaveRefusedForALinkToNothingNamesThatCause()
    {
        QFile::remove(File("Ann.db"));
        // The link points into a folder that does not exist, so Ann.db is there by name but can be
        // neither read nor written through.
        QVERIFY(QFile::link(QDir(Data()).filePath("gone/Ann.db"), File("Ann.db")));
        MessageSeam::setNextAnswer(QMessageBox::Ok);  // the link, told at the start
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.InitInstance());
            // Answers are used up in order: this one is for the question at closing, after the
            // message at the start has taken the first.
            MessageSeam::setNextAnswer(QMessageBox::Discard);
            MessageSeam::setNextAnswer(QMessageBox::Ok);  // where the emergency copy went
            app.mainFrame->close();
            QVERIFY(!app.mainFrame->isVisible());
        }
        QCOMPARE(MessageSeam::shownTexts().size(), 3);
        // The second of the three texts is the question at closing. It has to give the real cause,
        // and advice about disk space would send the person the wrong way.
        const QString asked = MessageSeam::shownTexts()[1];
        QVERIFY2(asked.contains(QStringLiteral("could not be read when it was loaded")), qPrintable(asked));
        QVERIFY2(!asked.contains(QStringLiteral("Free some space")), qPrintable(asked));
    }

    void aFailedSaveAtClosingAsksWhatToDo()
    {
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.InitInstance());
            app.store.days = {DayWith("not lost")};
            // A folder where Ann's file belongs: her file cannot be written.
            QVERIFY(QDir(Data()).mkdir("Ann.db"));

            // Retry saves again, which fails again and asks again; Cancel then ends the closing.
            // This makes two questions, and the window stays open.
            MessageSeam::setNextAnswer(QMessageBox::Retry);
            MessageSeam::setNextAnswer(QMessageBox::Cancel);
            app.mainFrame->close();
            QVERIFY(app.mainFrame->isVisible());  // back to the program
            QCOMPARE(MessageSeam::shownTexts().size(), 2);
            QVERIFY2(ShownMessages().contains(QStringLiteral("Ann.db")), qPrintable(ShownMessages()));

            // Space is freed; closing again saves.
            QVERIFY(QDir(Data()).rmdir("Ann.db"));
            app.mainFrame->close();
            QVERIFY(!app.mainFrame->isVisible());
        }
        QCOMPARE(ReadBack(Data()).days.size(), size_t(1));
        QCOMPARE(MessageSeam::shownTexts().size(), 2);

        // Quitting without saving writes nothing, then or at the end.
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.InitInstance());
            app.store.days.clear();
            // Her saved file is moved out of the way so that a folder can take its name and the
            // save fails once more.
            QVERIFY(QFile::rename(File("Ann.db"), File("kept")));
            QVERIFY(QDir(Data()).mkdir("Ann.db"));
            MessageSeam::setNextAnswer(QMessageBox::Discard);
            MessageSeam::setNextAnswer(QMessageBox::Ok);  // where the emergency copy went
            app.mainFrame->close();
            QVERIFY(!app.mainFrame->isVisible());
            // Removed before the app is destroyed, so a late save could succeed now. That no
            // Ann.db exists after the block shows that Discard also holds for the save at the end.
            QVERIFY(QDir(Data()).rmdir("Ann.db"));
        }
        QVERIFY(!QFile::exists(File("Ann.db")));
        // The question, then where the emergency copy went.
        QCOMPARE(MessageSeam::shownTexts().size(), 4);
    }

    void quitWithoutSavingKeepsAnEmergencyCopyAndSaysWhere()
    {
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.InitInstance());
            app.store.days = {DayWith("typed since the last save")};
            // The shared file can still be written; only Ann's own fails, so an emergency copy is
            // due for her file alone.
            PlatformFaults().writeError = [](const std::string& path) {
                return path.ends_with("/Ann.db") ? ENOSPC : 0;
            };
            MessageSeam::setNextAnswer(QMessageBox::Discard);
            MessageSeam::setNextAnswer(QMessageBox::Ok);
            app.mainFrame->close();
            QVERIFY(!app.mainFrame->isVisible());
        }
        // Asked for while the variable still points to the temporary folder; after the next
        // statement the answer would be another place.
        const QString folder = CQBDesktopApp::EmergencyFolder();
        qputenv("XDG_STATE_HOME", QFile::encodeName(folders_.StateHome()));
        QCOMPARE(MessageSeam::shownTexts().size(), 2);
        const QString told = MessageSeam::shownTexts().last();
        const QStringList copies =
            FilesIn(folder).filter(QRegularExpression(QStringLiteral("^Ann \\(emergency .*\\.db$")));
        QCOMPARE(copies.size(), 1);
        // The message must give the full path of the copy and name the file that was not saved, or
        // the person could not find the work again.
        QVERIFY2(told.contains(QDir(folder).filePath(copies[0])), qPrintable(told));
        QVERIFY2(told.contains(File("Ann.db")), qPrintable(told));
        std::vector<CDayRecord> days;
        // Reading the copy back as a user file shows that it is whole and can be used, not merely
        // that it exists.
        ReadUserFileDays(QDir(folder).filePath(copies[0]), days);
        QCOMPARE(days.size(), size_t(1));
        QCOMPARE(days[0].journal[0], std::string("typed since the last save"));
        QVERIFY(FilesIn(folder).filter(QStringLiteral("qbd (emergency ")).isEmpty());  // it was saved
    }
};

QTEST_MAIN(DataSafetyTest)
#include "datasafety_test.moc"
