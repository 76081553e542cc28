// What keeps a person's data while the program runs and ends: the lock on the
// data folder, the automatic save, the save when the display goes and the
// question when a save at closing fails.
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "app/mainframe.h"
#include "app/page.h"
#include "app/qbdesktopview.h"
#include "data/fileio.h"
#include "shelltestsupport.h"

using namespace shelltest;

namespace {
constexpr Time kMay1 = 1714539600;  // 2024-05-01 01:00 in New York

CDayRecord DayWith(const std::string& journal)
{
    CDayRecord day;
    day.date = kMay1;
    day.journal[0] = journal;
    return day;
}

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
    void initTestCase() { folders_.IsolateSettings(); }

    void init()
    {
        folders_.Fresh();
        WriteUsers(Data(), {"Ann", "Bob"});
    }

    void cleanup() { MessageSeam::reset(); }

    void aSecondCopyOnTheFolderSaysSoAndEnds()
    {
        const std::unique_ptr<CFolderLock> first = LockDataFolder(Data());
        QVERIFY(first && first->Held());
        AnswerMessages(QMessageBox::Ok, 1);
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

        const CFileStamp shared = StampOf(File("qbd.db")), ann = StampOf(File("Ann.db"));
        app.AutoSave();
        QVERIFY(StampOf(File("qbd.db")) == shared);
        QVERIFY(StampOf(File("Ann.db")) == ann);
        QCOMPARE(MessageSeam::shownTexts(), QStringList());
    }

    void aLostDisplaySavesWhatTheStoreHolds()
    {
        // The display's end comes as exit() from inside the event loop.
        const pid_t child = ::fork();
        if (child == 0) {
            CQBDesktopApp app(FoldersFor(Data()));
            app.InitInstance();
            app.store.days = {DayWith("before the display went")};
            QTimer::singleShot(0, [] { std::exit(1); });
            QCoreApplication::exec();
            ::_exit(2);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        const CDataStore saved = ReadBack(Data());
        QCOMPARE(saved.days.size(), size_t(1));
        QCOMPARE(saved.days[0].journal[0], std::string("before the display went"));
    }

    void aFailedSaveAtClosingAsksWhatToDo()
    {
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.InitInstance());
            app.store.days = {DayWith("not lost")};
            // A folder where Ann's file belongs: her file cannot be written.
            QVERIFY(QDir(Data()).mkdir("Ann.db"));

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
            QVERIFY(QFile::rename(File("Ann.db"), File("kept")));
            QVERIFY(QDir(Data()).mkdir("Ann.db"));
            MessageSeam::setNextAnswer(QMessageBox::Discard);
            app.mainFrame->close();
            QVERIFY(!app.mainFrame->isVisible());
            QVERIFY(QDir(Data()).rmdir("Ann.db"));
        }
        QVERIFY(!QFile::exists(File("Ann.db")));
        QCOMPARE(MessageSeam::shownTexts().size(), 3);
    }
};

QTEST_MAIN(DataSafetyTest)
#include "datasafety_test.moc"
