// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and exit of the application, and where it keeps its files.
#include <QtTest>

#include <clocale>
#include <csignal>
#include <cstdio>

#include "app/initialsetupdlg.h"
#include "app/mainframe.h"
#include "app/page.h"
#include "app/qbdesktopview.h"
#include "app/shellimages.h"
#include "app/terminate.h"
#include "app/tipdlg.h"
#include "controls/numberedit.h"
#include "shelltestsupport.h"

using namespace shelltest;

namespace {
constexpr Time kMay1 = 1714539600;  // 2024-05-01 01:00 in New York
}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private:
    CTestFolders folders_;

    QString Data() const { return folders_.Data(); }

private slots:
    void initTestCase() { folders_.IsolateSettings(); }

    void init()
    {
        folders_.Fresh(true, true);
        AnswerMessages();
    }

    void cleanup() { MessageSeam::reset(); }

    void numbersKeepTheirPointOnADecimalCommaDesktop()
    {
        // A desktop whose locale writes 1,5: built for the test from the
        // system's locale sources.
        QTemporaryDir locales;
        const QString german = locales.filePath(QStringLiteral("de_DE.UTF-8"));
        QProcess::execute(QStringLiteral("localedef"), {"-i", "de_DE", "-f", "UTF-8", german});
        if (!QFileInfo::exists(german))
            QSKIP("no locale sources to build a decimal-comma locale from");
        qputenv("LOCPATH", QFile::encodeName(locales.path()));
        QVERIFY(std::setlocale(LC_ALL, "de_DE.UTF-8"));
        char text[16];
        std::snprintf(text, sizeof text, "%g", 1.5);
        QCOMPARE(QString::fromLatin1(text), QStringLiteral("1,5"));

        {
            CQBDesktopApp app(FoldersFor(Data()));
            CNumberEdit edit;
            edit.SetNumber(188.4);
            QCOMPARE(edit.text(), QStringLiteral("188.4"));
            double read = 0;
            QVERIFY(edit.ReadNumber(read));
            QCOMPARE(read, 188.4);
        }
        std::setlocale(LC_ALL, "C");
        qunsetenv("LOCPATH");
    }

    void loadsBeforeAnyWindowThenTipThenInitialSetup()
    {
        // A fresh folder: the example user alone, tips enabled.
        QFile tips(QDir(Data()).filePath("tips.txt"));
        QVERIFY(tips.open(QIODevice::WriteOnly));
        tips.write("Eat your greens.\n");
        tips.close();

        CQBDesktopApp app(FoldersFor(Data()));
        QCOMPARE(app.store.userNames, (std::vector<std::string>{"Example User"}));
        QVERIFY(!app.mainFrame);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());

        QSignalSpy finished(&app, &CQBDesktopApp::startupFinished);
        QVERIFY(app.InitInstance());
        QVERIFY(app.mainFrame->isVisible());
        QVERIFY(!app.store.nutrientList.empty());  // the derived nutrients at least
        QCOMPARE(app.view->CurrentPageId(), PageId::Diet);

        // The dialogs wait for the window to be on the screen.
        QTRY_VERIFY(VisibleWindow<CTipDlg>());
        auto* tip = VisibleWindow<CTipDlg>();
        QVERIFY(!VisibleWindow<CInitialSetupDlg>());
        tip->accept();
        QTRY_VERIFY(VisibleWindow<CInitialSetupDlg>());
        QCOMPARE(finished.count(), 0);
        VisibleWindow<CInitialSetupDlg>()->reject();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(app.view->CurrentPageId(), PageId::Diet);
    }

    void startUpDialogsOpenCentredOnTheWindowWhereItIsShown()
    {
        WriteBytes(QDir(Data()).filePath("tips.txt"), "Eat your greens.\n");
        CQBDesktopApp app(FoldersFor(Data()));
        QVERIFY(app.InitInstance());
        // The window manager places the window once it is asked to show it.
        app.mainFrame->move(app.mainFrame->pos() + QPoint(137, 91));
        const QPoint centre = app.mainFrame->geometry().center();
        const auto near = [&centre](QWidget* dialog) {
            return (dialog->geometry().center() - centre).manhattanLength() <= 40;
        };
        QTRY_VERIFY(VisibleWindow<CTipDlg>());
        QVERIFY(near(VisibleWindow<CTipDlg>()));
        VisibleWindow<CTipDlg>()->accept();
        QTRY_VERIFY(VisibleWindow<CInitialSetupDlg>());
        QVERIFY(near(VisibleWindow<CInitialSetupDlg>()));
        VisibleWindow<CInitialSetupDlg>()->reject();
    }

    void tipsTurnedOffShowNoTip()
    {
        SetSetting(QStringLiteral("Tip/StartUp"), 1);
        WriteUsers(Data(), {"Ann", "Bob"});
        CQBDesktopApp app(FoldersFor(Data()));
        QSignalSpy finished(&app, &CQBDesktopApp::startupFinished);
        QVERIFY(app.InitInstance());
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!VisibleWindow<CTipDlg>());
        QVERIFY(!VisibleWindow<CInitialSetupDlg>());
    }

    void terminationSignalClosesTheWindowLikeTheUser()
    {
        SetSetting(QStringLiteral("Tip/StartUp"), 1);
        WriteUsers(Data(), {"Ann", "Bob"});
        CQBDesktopApp app(FoldersFor(Data()));
        QVERIFY(app.InitInstance());
        QSignalSpy stored(app.view->Page(PageId::Diet), &CPage::wasStored);
        ::raise(SIGTERM);
        QTRY_VERIFY(!app.mainFrame->isVisible());
        QCOMPARE(stored.count(), 1);
    }

    void terminationSignalDuringTheLoadEndsTheProgramTheOrdinaryWay()
    {
        // Ann's file cannot be read: its notice is the first box shown,
        // before any window, and the signal comes while it is open.
        SetSetting(QStringLiteral("Tip/StartUp"), 1);
        WriteUsers(Data(), {"Ann", "Bob"});
        WriteBytes(QDir(Data()).filePath("Ann.db"), "\x83\x00\x00");
        MessageSeam::reset();  // the box is really shown
        const auto failUnanswered = MessageSeam::setUnansweredHandler(nullptr);
        InstallTerminateHandler();
        ::raise(SIGTERM);
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.Terminating());
            QVERIFY(!app.InitInstance());
            QVERIFY(!app.mainFrame);
            QVERIFY(!QApplication::activeModalWidget());
            app.store.nextRoutineId = 9;
        }
        MessageSeam::setUnansweredHandler(failUnanswered);
        // Saved at the end as at every exit; the unreadable file is kept aside.
        QCOMPARE(ReadBack(Data()).nextRoutineId, 9);
        QVERIFY(FilesIn(Data()).contains("Ann.db"));
        QCOMPARE(FilesIn(Data()).filter("Ann.db.unreadable-").size(), 1);
    }

    void exitCommitsThePagesThenSavesBothFiles()
    {
        SetSetting(QStringLiteral("Tip/StartUp"), 1);
        WriteUsers(Data(), {"Ann", "Bob"}, 1);
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.InitInstance());
            app.store.nextRoutineId = 7;
            // The Diet page holds an edit that only its store writes.
            connect(app.view->Page(PageId::Diet), &CPage::wasStored, &app, [&app] {
                CDayRecord day;
                day.date = kMay1;
                day.journal[0] = "kept at exit";
                app.store.days.push_back(day);
            });
            app.mainFrame->close();
            QVERIFY(!app.mainFrame->isVisible());
            // Written as the window closes, so that a failed save can keep it open.
            QVERIFY(FilesIn(Data()).contains("Bob.db"));
        }
        const CDataStore saved = ReadBack(Data());
        QCOMPARE(saved.nextRoutineId, 7);
        QCOMPARE(saved.currentUser, 1);
        QCOMPARE(saved.days.size(), size_t(1));
        QCOMPARE(saved.days[0].journal[0], std::string("kept at exit"));
        QCOMPARE(MessageSeam::shownTexts(), QStringList());
    }

    void corruptSharedFileIsReportedByName()
    {
        SetSetting(QStringLiteral("Tip/StartUp"), 1);
        WriteBytes(QDir(Data()).filePath("qbd.db"), "\x83\x00\x00");
        CQBDesktopApp app(FoldersFor(Data()));
        QCOMPARE(MessageSeam::shownTexts().size(), 1);
        QVERIFY2(ShownMessages().contains(QStringLiteral("qbd.db")), qPrintable(ShownMessages()));
        // The program goes on with the example user.
        QCOMPARE(app.store.userNames, (std::vector<std::string>{"Example User"}));
        QVERIFY(app.InitInstance());
        QVERIFY(app.mainFrame->isVisible());
    }

    void failedSaveAtExitIsReportedByName()
    {
        SetSetting(QStringLiteral("Tip/StartUp"), 1);
        WriteUsers(Data(), {"Ann", "Bob"});
        {
            CQBDesktopApp app(FoldersFor(Data()));
            QVERIFY(app.InitInstance());
            // A folder where Ann's file belongs: her file cannot be written.
            QVERIFY(QDir(Data()).mkdir("Ann.db"));
        }
        QCOMPARE(MessageSeam::shownTexts().size(), 1);
        QVERIFY2(ShownMessages().contains(QStringLiteral("Ann.db")), qPrintable(ShownMessages()));
    }

    void dataFolderChoices()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir r(root.path());
        for (const char* sub : {"prefix/bin", "prefix/share/fennick", "home", "portable", "chosen"})
            QVERIFY(r.mkpath(QString::fromLatin1(sub)));
        const QString installed = r.filePath("prefix/share/fennick");
        WriteFoodDatabase(installed);
        WriteBytes(QDir(installed).filePath("tips.txt"), "A tip\n");
        WriteBytes(QDir(installed).filePath("Example User.db"), "example");
        WriteFoodDatabase(r.filePath("portable"));
        // The per-user folder comes from the environment, not Qt's test folder.
        QStandardPaths::setTestModeEnabled(false);
        qputenv("XDG_DATA_HOME", QFile::encodeName(r.filePath("home")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(r.filePath("nowhere")));

        // A portable installation keeps everything beside the program.
        CDataFolders portable = ResolveDataFolders(r.filePath("portable"), QString());
        QCOMPARE(portable.dataDir, r.filePath("portable"));
        QCOMPARE(portable.Locate("foods.db"), r.filePath("portable/foods.db"));

        // An installed program reads its shipped data and writes per user;
        // the example user's file is copied on the first start only.
        CDataFolders perUser = ResolveDataFolders(r.filePath("prefix/bin"), QString());
        QVERIFY2(perUser.dataDir.startsWith(r.filePath("home")), qPrintable(perUser.dataDir));
        QVERIFY(QFileInfo(perUser.dataDir).isDir());
        QCOMPARE(perUser.Locate("foods.db"), QDir(installed).filePath("foods.db"));
        QCOMPARE(perUser.Locate("tips.txt"), QDir(installed).filePath("tips.txt"));
        QFile copied(QDir(perUser.dataDir).filePath("Example User.db"));
        QVERIFY(copied.open(QIODevice::ReadWrite));
        QCOMPARE(copied.readAll(), QByteArray("example"));
        copied.resize(0);
        copied.write("my own");
        copied.close();
        ResolveDataFolders(r.filePath("prefix/bin"), QString());
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("my own"));  // never overwritten
        copied.close();
        // Once a qbd.db exists nothing more is copied, even a deleted example.
        WriteBytes(QDir(perUser.dataDir).filePath("qbd.db"), "users");
        QVERIFY(copied.remove());
        ResolveDataFolders(r.filePath("prefix/bin"), QString());
        QVERIFY(!copied.exists());

        // --data-dir wins over both, and is created when missing.
        CDataFolders chosen = ResolveDataFolders(r.filePath("portable"), r.filePath("chosen/deeper"));
        QCOMPARE(chosen.dataDir, r.filePath("chosen/deeper"));
        QVERIFY(QFileInfo(chosen.dataDir).isDir());
        QCOMPARE(chosen.Locate("foods.db"), r.filePath("portable/foods.db"));
        QVERIFY(FilesIn(chosen.dataDir).isEmpty());

        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
        QStandardPaths::setTestModeEnabled(true);
    }

    void windowIconComesFromTheThemeWhenOneIsInstalled()
    {
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        QTemporaryDir themes;
        QVERIFY(themes.isValid());
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
        // No theme holds it: the drawn icon, in every size.
        QVERIFY(ProgramIcon().name().isEmpty());
        QVERIFY(!ProgramIcon().availableSizes().isEmpty());

        const QDir hicolor(QDir(themes.path()).filePath("hicolor"));
        QVERIFY(hicolor.mkpath("16x16/apps"));
        WriteBytes(hicolor.filePath("index.theme"),
                   "[Icon Theme]\nName=hicolor\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\n");
        QVERIFY(QFile::copy(QStringLiteral(FENNICK_SHIPPED_DATA "/icons/hicolor/16x16/apps/" FENNICK_APP_ID ".png"),
                            hicolor.filePath("16x16/apps/" FENNICK_APP_ID ".png")));
        // Qt reads a theme once: a new name makes it look again.
        QIcon::setThemeName(QStringLiteral("hicolor"));
        QCOMPARE(ProgramIcon().name(), QStringLiteral(FENNICK_APP_ID));

        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    }

    void freshChosenFolderGetsTheShippedExample()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir r(root.path());
        for (const char* sub : {"build/bin", "build/share/fennick", "chosen", "used"})
            QVERIFY(r.mkpath(QString::fromLatin1(sub)));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(r.filePath("nowhere")));
        // A build: bin/ holds a person's files, the pristine example lies beside it.
        const QString bin = r.filePath("build/bin");
        WriteFoodDatabase(bin);
        WriteBytes(QDir(bin).filePath("qbd.db"), "a person's users");
        WriteBytes(QDir(bin).filePath("Example User.db"), "a person's example");
        WriteBytes(r.filePath("build/share/fennick/qbd.db"), "shipped users");
        WriteBytes(r.filePath("build/share/fennick/Example User.db"), "shipped example");
        // A fresh folder holds only what the program reads.
        WriteFoodDatabase(r.filePath("chosen"));
        WriteBytes(r.filePath("chosen/tips.txt"), "A tip\n");
        WriteBytes(r.filePath("used/qbd.db"), "own users");

        const CDataFolders chosen = ResolveDataFolders(bin, r.filePath("chosen"));
        QCOMPARE(chosen.Locate("foods.db"), r.filePath("chosen/foods.db"));
        for (const auto& [name, bytes] :
             {std::pair{"qbd.db", "shipped users"}, {"Example User.db", "shipped example"}}) {
            QFile copy(QDir(chosen.dataDir).filePath(QString::fromLatin1(name)));
            QVERIFY2(copy.open(QIODevice::ReadOnly), name);
            QCOMPARE(copy.readAll(), QByteArray(bytes));
        }
        // A folder in use gets nothing.
        ResolveDataFolders(bin, r.filePath("used"));
        QCOMPARE(FilesIn(r.filePath("used")), QStringList{QStringLiteral("qbd.db")});
        qunsetenv("XDG_DATA_DIRS");
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
