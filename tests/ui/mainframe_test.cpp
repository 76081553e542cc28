// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its fixed size, the top bar, the navigation between the
// six pages, the status bar and the menus.
#include <QtTest>
#include <sys/stat.h>

#include <QAccessible>
#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <functional>

#include "accessibilitysupport.h"
#include "app/export.h"
#include "app/exportdlg.h"
#include "app/leftform.h"
#include "app/mainframe.h"
#include "app/optionsdlg.h"
#include "app/page.h"
#include "app/qbdesktopview.h"
#include "app/weblinks.h"
#include "controls/imagebutton.h"
#include "controls/staticlink.h"
#include "diet/dietpage.h"
#include "shelltestsupport.h"

using namespace shelltest;

// Catches the addresses the program hands to the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, given as a string to setUrlHandler(), so it must
    // remain a slot called "open".
    void open(const QUrl& url) { opened << url; }
};

// A page that records what the view asks of it.
class CStandInPage : public CPage {
public:
    explicit CStandInPage(CQBDesktopApp& app) : CPage(app, QStringLiteral("Stand-in")) {}
    // The calls are kept in order and with repeats, so a test can tell one store from two, or a
    // store from a reset.
    QStringList calls;

protected:
    void LoadPage() override { calls << QStringLiteral("reset"); }
    void StorePage() override { calls << QStringLiteral("store"); }
};

// Each test runs the whole program on fresh folders with the users Ann and Bob, Ann being the
// active one. Input goes in through buttons, menu actions and keys, or straight through the
// program object. Results are read from the widgets, from signal spies on the pages, from the
// recorded messages and from the files on disk. Tests about starting drop the program made by
// init() and start another.
class MainFrameTest : public QObject {
    Q_OBJECT

private:
    CTestFolders folders_;
    std::unique_ptr<CQBDesktopApp> app_;

    CMainFrame* Frame() const { return app_->mainFrame; }

    // Returns a list and not a single name, so that a comparison with one name also fails when no
    // button or a second one is checked.
    QStringList PressedButtons() const
    {
        QStringList pressed;
        for (auto* b : app_->leftForm->findChildren<CImageButton*>())
            if (b->isChecked())
                pressed << b->objectName();
        return pressed;
    }

    // isVisible() is true only when the parents are shown too, so this list is empty while the
    // window is hidden.
    QStringList VisiblePages() const
    {
        QStringList shown;
        for (auto* p : app_->view->findChildren<CPage*>())
            if (p->isVisible())
                shown << p->objectName();
        return shown;
    }

    // A failed check in here returns from Press() alone; the calling test goes on with its next
    // line.
    void Press(const char* button)
    {
        auto* b = app_->leftForm->findChild<CImageButton*>(QString::fromLatin1(button));
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    void initTestCase() { folders_.IsolateSettings(); }

    // The order matters: the folders and users must exist before InitInstance() reads them, and
    // the message answers must be ready before it can ask anything.
    void init()
    {
        folders_.Fresh();
        WriteUsers(folders_.Data(), {"Ann", "Bob"});
        AnswerMessages();
        app_ = std::make_unique<CQBDesktopApp>(folders_.Folders());
        QVERIFY(app_->InitInstance());
        QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    }

    void cleanup()
    {
        // The program closes first, while the message answers are still in place; only then is the
        // seam reset for the next test.
        app_.reset();
        MessageSeam::reset();
    }

    void windowSizeIsFixed()
    {
        QCOMPARE(Frame()->size(), QSize(745, 550));
        QVERIFY(!(Frame()->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Asked for more and then for less than 745 by 550, the window must stay as it is, so both
        // limits are tested.
        Frame()->resize(1000, 800);
        QCOMPARE(Frame()->size(), QSize(745, 550));
        Frame()->resize(300, 200);
        QCOMPARE(Frame()->size(), QSize(745, 550));
        Frame()->showMaximized();
        // The window system may answer a change of window state later, so the check is repeated
        // until it holds or times out.
        QTRY_VERIFY(!Frame()->isMaximized());
        QCOMPARE(Frame()->size(), QSize(745, 550));
    }

    void topBarTooltips()
    {
        const QList<QPair<const char*, const char*>> expected = {
            {"usersButton", "Edit and select users"},
            {"optionsButton", "Select user preferences"},
            {"goalsButton", "Set your nutritional goals, diet, and measurement goals"},
            {"foodFinderButton", "Find foods that fit within your nutritional specifications"},
        };
        for (const auto& [name, tip] : expected) {
            auto* b = Frame()->findChild<CImageButton*>(QString::fromLatin1(name));
            QVERIFY2(b, name);
            QCOMPARE(b->toolTip(), QString::fromLatin1(tip));
        }
    }

    void imageButtonsAreNamedForScreenReaders()
    {
        const auto buttons = Frame()->findChildren<CImageButton*>();
        // Four buttons in the top bar and six for the pages. A new image button changes this
        // count.
        QCOMPARE(buttons.size(), 10);
        for (CImageButton* b : buttons) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(b);
            QVERIFY(accessible);
            // A button with text is named by it; one that shows only a picture is named by its
            // tooltip. A button with neither fails in the next check.
            const QString expected = b->text().isEmpty() ? b->toolTip() : b->text();
            QVERIFY2(!expected.isEmpty(), qPrintable(b->objectName()));
            QCOMPARE(accessible->text(QAccessible::Name), expected);
        }
    }

    void topBarOffersNoMenu()
    {
        // QMainWindow's own version offers a menu for hiding tool bars and docks, so null is
        // wanted here. If a menu does come, its first entry is given in the failure message.
        QMenu* menu = Frame()->createPopupMenu();
        QVERIFY2(!menu, menu ? qPrintable(menu->actions().value(0)->text()) : "");
    }

    void navigationPaneKeepsItsWidth()
    {
        auto* splitter = Frame()->findChild<QSplitter*>("splitter");
        const int width = app_->leftForm->width();
        // Handle 1 lies between the first and the second pane; QSplitter keeps handle 0 hidden.
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(300, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(300, 0));
        QCOMPARE(app_->leftForm->width(), width);
        // The splitter's width is the pane, the handle and the view together, so the view must
        // fill exactly what the other two leave.
        QCOMPARE(app_->view->width(), splitter->width() - width - splitter->handleWidth());
    }

    // The Diet page is built and shown before the window; the others, and
    // the Diet page's search index, once the window is painted and the
    // program is idle. Until then the page rules pass over the pages not
    // built, which hold nothing.
    void theDietPageComesFirstAndTheOthersWhenIdle()
    {
        app_.reset();  // a start watched from its beginning
        app_ = std::make_unique<CQBDesktopApp>(folders_.Folders());
        QVERIFY(app_->InitInstance());
        CQBDesktopView* view = app_->view;
        // Nothing has run the event loop since InitInstance(), so the work left for idle time has
        // not begun and the Diet page stands alone.
        QCOMPARE(view->findChildren<CPage*>().size(), 1);
        QVERIFY(view->BuiltPage(PageId::Diet) && !view->BuiltPage(PageId::Health));
        QVERIFY(!view->DietPage()->Model().SearchPrepared());
        // Storing and refreshing go over the pages, and neither may build one: the count must
        // still be 1 afterwards.
        app_->CommitPages();
        app_->RefreshAllPages();
        QCOMPARE(view->findChildren<CPage*>().size(), 1);
        QCOMPARE(VisiblePages(), QStringList{"dietPage"});
        QCOMPARE(PressedButtons(), QStringList{"dietButton"});
        QCOMPARE(view->CurrentPageId(), PageId::Diet);
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("Ann - Fennick"));

        // Waiting for the window runs the event loop, which lets the remaining pages be built.
        QVERIFY(QTest::qWaitForWindowExposed(Frame()));
        QTRY_COMPARE(view->findChildren<CPage*>().size(), 6);
        // Checked without a further wait, so the search index must be ready by the time the sixth
        // page exists.
        QVERIFY(view->DietPage()->Model().SearchPrepared());
        QCOMPARE(VisiblePages(), QStringList{"dietPage"});
        // Every page covers the whole host, and each is built once.
        for (PageId id :
             {PageId::History, PageId::Health, PageId::Fitness, PageId::Diet, PageId::Journal, PageId::Graphs}) {
            QCOMPARE(view->BuiltPage(id)->geometry(), view->rect());
            // Page() must hand back the page already built. The count after the loop shows that
            // asking for all six added none.
            QCOMPARE(view->Page(id), view->BuiltPage(id));
        }
        QCOMPARE(view->findChildren<CPage*>().size(), 6);
    }

    // A start in which nothing changes writes nothing: the example user's
    // file lists its days oldest first, the lists newest first.
    void aStartThatChangesNothingWritesNothing()
    {
        // The running program is closed before its folders are replaced beneath it.
        app_.reset();
        folders_.Fresh();
        const QDir shipped(QStringLiteral(FENNICK_SHIPPED_DATA));
        for (const char* name : {"foods.db", "qbd.db", "Example User.db"}) {
            // QFile::copy() does not overwrite, so a file of that name has to go first.
            QFile::remove(folders_.File(name));
            QVERIFY(QFile::copy(shipped.filePath(QString::fromLatin1(name)), folders_.File(name)));
        }
        // Describes each file by its name, a hash of its bytes and its modification time in
        // milliseconds. A file rewritten with the same bytes still shows by its time, and a file
        // added or removed changes the list.
        const auto state = [this] {
            QStringList files;
            for (const QString& name : FilesIn(folders_.Data())) {
                QFile file(QDir(folders_.Data()).filePath(name));
                // The lock file is left out, as it is no part of the user's data; so is a file
                // that cannot be opened.
                if (name == QStringLiteral(".fennick.lock") || !file.open(QIODevice::ReadOnly))
                    continue;
                files << name + QString::number(qHash(file.readAll())) +
                             QFileInfo(file).lastModified().toString(Qt::ISODateWithMs);
            }
            return files;
        };
        // The two files are dated two days back, so that a write during the test gives a clearly
        // different time. setFileTime() needs the file open, hence the ReadWrite mode.
        for (const char* name : {"qbd.db", "Example User.db"}) {
            QFile file(folders_.File(name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        }
        // Taken after the times are set back, or the test's own change would count as a write.
        const QStringList before = state();
        AnswerMessages();
        app_ = std::make_unique<CQBDesktopApp>(folders_.Folders());
        QVERIFY(app_->InitInstance());
        QVERIFY(QTest::qWaitForWindowExposed(Frame()));
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("Example User - Fennick"));
        // Each switch stores the page being left. Going through all six, with Diet last, gives
        // every page a chance to write something it should not.
        for (PageId id :
             {PageId::History, PageId::Health, PageId::Fitness, PageId::Journal, PageId::Graphs, PageId::Diet})
            app_->view->ShowPage(id);
        // An automatic save and then the closing of the program are the last two occasions for
        // writing; the state is compared after both.
        app_->AutoSave();
        app_.reset();
        QCOMPARE(state(), before);
        QVERIFY(!QFileInfo::exists(folders_.File("backups")));
    }

    // A page first wanted before the program was idle is built at once.
    void aPageShownBeforeItIsBuiltIsBuiltThen()
    {
        app_.reset();
        app_ = std::make_unique<CQBDesktopApp>(folders_.Folders());
        QVERIFY(app_->InitInstance());
        // BuiltPage() only looks and does not build, so it can show that the page is still missing
        // just before the press.
        QVERIFY(!app_->view->BuiltPage(PageId::Journal));
        Press("journalButton");
        QVERIFY(app_->view->BuiltPage(PageId::Journal));
        QCOMPARE(VisiblePages(), QStringList{"journalPage"});
        QCOMPARE(PressedButtons(), QStringList{"journalButton"});
        QCOMPARE(app_->view->BuiltPage(PageId::Journal)->geometry(), app_->view->rect());
    }

    void switchingPages()
    {
        CPage* diet = app_->view->Page(PageId::Diet);
        CPage* fitness = app_->view->Page(PageId::Fitness);
        // The spies are made after the start, so their counts begin at zero and hold just the
        // switches below.
        QSignalSpy dietStored(diet, &CPage::wasStored);
        QSignalSpy fitnessStored(fitness, &CPage::wasStored);
        QSignalSpy fitnessReset(fitness, &CPage::wasReset);

        // The text is there to be seen cleared: a switch of page empties the status line.
        app_->SetStatusText(QStringLiteral("Saved meal"));
        Press("fitnessButton");
        QCOMPARE(VisiblePages(), QStringList{"fitnessPage"});
        QCOMPARE(PressedButtons(), QStringList{"fitnessButton"});
        QCOMPARE(dietStored.count(), 1);
        QCOMPARE(fitnessReset.count(), 1);
        QCOMPARE(Frame()->StatusText(), QString());

        // The shown page's button again: shown again, still pressed.
        app_->SetStatusText(QStringLiteral("Routine done"));
        Press("fitnessButton");
        QCOMPARE(VisiblePages(), QStringList{"fitnessPage"});
        QCOMPARE(PressedButtons(), QStringList{"fitnessButton"});
        // This is the first store of Fitness, since arriving there stored Diet. The second press
        // stores Fitness and loads it again, which makes one store and two resets.
        QCOMPARE(fitnessStored.count(), 1);
        QCOMPARE(fitnessReset.count(), 2);
        QCOMPARE(Frame()->StatusText(), QString());

        const QList<QPair<const char*, const char*>> buttons = {
            {"historyButton", "historyPage"}, {"healthButton", "healthPage"}, {"dietButton", "dietPage"},
            {"journalButton", "journalPage"}, {"graphsButton", "graphsPage"},
        };
        for (const auto& [button, page] : buttons) {
            Press(button);
            QCOMPARE(VisiblePages(), QStringList{QString::fromLatin1(page)});
            QCOMPARE(PressedButtons(), QStringList{QString::fromLatin1(button)});
        }
    }

    // A screen reader works a page button through its accessible action; it
    // switches the page as a click does, and only the shown page's button is
    // ever checked.
    void navigationButtonsWorkThroughTheAccessibleAction()
    {
        // Takes the button's first accessible action, whatever its name, and runs it without a
        // mouse or key event.
        const auto act = [this](const char* name) {
            auto* b = app_->leftForm->findChild<CImageButton*>(QString::fromLatin1(name));
            QVERIFY2(b, name);
            QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(b)->actionInterface();
            QVERIFY(action);
            const QStringList names = action->actionNames();
            QVERIFY2(!names.isEmpty(), name);
            action->doAction(names.first());
        };
        for (const auto& [button, page] : QList<QPair<const char*, const char*>>{
                 {"healthButton", "healthPage"},
                 {"journalButton", "journalPage"},
                 {"journalButton", "journalPage"},  // the shown page's own: shown again
                 {"dietButton", "dietPage"},
             }) {
            act(button);
            // The action may take effect only after a return to the event loop, so this check
            // waits, unlike those after a click or a key.
            QTRY_COMPARE(VisiblePages(), QStringList{QString::fromLatin1(page)});
            QCOMPARE(PressedButtons(), QStringList{QString::fromLatin1(button)});
            // PressedButtons() has read the widget's own state; this reads the state that a screen
            // reader is given.
            QVERIFY(QAccessible::queryAccessibleInterface(app_->leftForm->findChild<CImageButton*>(button))
                        ->state()
                        .checked);
        }
        // Space on a focused button does the same.
        auto* health = app_->leftForm->findChild<CImageButton*>(QStringLiteral("healthButton"));
        health->setFocus();
        // A key click is a press and a release, and a button acts on the release of Space.
        QTest::keyClick(health, Qt::Key_Space);
        QCOMPARE(VisiblePages(), QStringList{"healthPage"});
        QCOMPARE(PressedButtons(), QStringList{"healthButton"});
    }

    // Every page, and the frame around it, reads well to a screen reader: no
    // label's name hides the text it shows, and the status line is read as it
    // stands.
    void everyPageShowsItsTextsToScreenReaders()
    {
        // Gives the status line a text, so that there is something for its accessible name to
        // match.
        app_->SetStatusText(QStringLiteral("Routine done"));
        QCOMPARE(accessibility::NameOf(Frame()->findChild<QLabel*>("messagePane")), QStringLiteral("Routine done"));
        for (const PageId page :
             {PageId::History, PageId::Health, PageId::Fitness, PageId::Diet, PageId::Journal, PageId::Graphs}) {
            // Each page is shown in turn before the frame is searched. The hidden texts found are
            // joined into the failure message.
            app_->view->ShowPage(page);
            QVERIFY2(accessibility::HiddenTexts(Frame()).isEmpty(),
                     qPrintable(accessibility::HiddenTexts(Frame()).join(", ")));
        }
    }

    void everyPageIsStoredAndRefreshedByTheView()
    {
        // A page named nowhere but here: the view's rules reach it all the same.
        auto* page = new CStandInPage(*app_);
        app_->view->InstallPage(PageId::Graphs, page);
        // The dialogs below are left open when their command returns, so they are closed here.
        // Rejecting keeps the options from reloading the pages, which would add a "reset" to the
        // calls. The wait ends when no modal window is left for the next moment to trip over.
        auto closeDialog = [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            qobject_cast<QDialog*>(dialog)->reject();
            QTRY_VERIFY(!QApplication::activeModalWidget());
        };
        const QList<QPair<const char*, std::function<void()>>> moments = {
            {"an automatic save", [this] { app_->AutoSave(); }},
            {"the options",
             [this, closeDialog] {
                 app_->OnOptions();
                 closeDialog();
             }},
            {"a change of user",
             [this, closeDialog] {
                 app_->OnUsers();
                 closeDialog();
             }},
            {"closing", [this] { QVERIFY(app_->SaveBeforeClosing()); }},
        };
        for (const auto& [moment, act] : moments) {
            // Cleared before each moment, so the comparison demands exactly one store from it and
            // no reset.
            page->calls.clear();
            act();
            QVERIFY2(page->calls == QStringList{"store"}, moment);
        }
        page->calls.clear();
        app_->RefreshAllPages();
        QCOMPARE(page->calls, QStringList{"reset"});
    }

    void theGraphsPageKeepsItsCurvesOnARefresh()
    {
        QSignalSpy graphsReset(app_->view->Page(PageId::Graphs), &CPage::wasReset);
        QSignalSpy dietReset(app_->view->Page(PageId::Diet), &CPage::wasReset);
        // Both pages get the same refresh; the Diet count shows that it did run, so that a zero
        // for Graphs means something.
        app_->RefreshAllPages();
        QCOMPARE(graphsReset.count(), 0);
        QCOMPARE(dietReset.count(), 1);
    }

    void statusBarPanes()
    {
        app_->SetStatusText(QStringLiteral("Hello"));
        QCOMPARE(Frame()->findChild<QLabel*>("messagePane")->text(), QStringLiteral("Hello"));
        for (const char* pane : {"capsLockPane", "numLockPane", "scrollLockPane"})
            QVERIFY2(Frame()->findChild<QLabel*>(QString::fromLatin1(pane)), pane);
        auto* toggle = Frame()->findChild<QAction*>("statusBarAction");
        // Triggered twice, once to hide the bar and once to bring it back.
        toggle->trigger();
        QVERIFY(!Frame()->statusBar()->isVisible());
        toggle->trigger();
        QVERIFY(Frame()->statusBar()->isVisible());
    }

    void theUpdateCheckIsInTheHelpMenuOnlyWhenBuiltWithIt()
    {
        // Left out of distributions' packages, which update the program themselves.
        QCOMPARE(Frame()->findChild<QAction*>("checkForUpdatesAction") != nullptr, bool(FENNICK_UPDATE_CHECK));
        QVERIFY(Frame()->findChild<QAction*>("manualAction"));
    }

    void helpKeysOpenTheManual()
    {
        UrlCatcher catcher;
        // Both schemes are caught, so that no address reaches a real browser whichever one it
        // uses. The handlers hold for the whole process and are taken off again before the results
        // are checked.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        Frame()->activateWindow();
        // The keys are shortcuts, which need an active window.
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        QTest::keyClick(Frame(), Qt::Key_F1);
        QTest::keyClick(Frame(), Qt::Key_F1, Qt::ShiftModifier);
        Frame()->findChild<QAction*>("manualAction")->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        // One address each for F1, Shift+F1 and the menu action.
        QCOMPARE(catcher.opened.size(), 3);
        for (const QUrl& url : catcher.opened)
            QVERIFY2(url.path().endsWith(QStringLiteral("fennick/manual.htm")), qPrintable(url.toString()));
    }

    void withoutABrowserTheAddressIsShown()
    {
        // A handler that cannot be called is what a desktop without a browser gives.
        UrlCatcher catcher;
        for (const char* scheme : {"https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "noSuchSlot");
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        QTest::keyClick(Frame(), Qt::Key_F1);
        Frame()->findChild<QAction*>("manualAction")->trigger();
        for (const char* dialog : {"showTipsAction", "aboutAction"}) {
            // The dialog is modal but trigger() returns while it is open, so the link can be
            // reached through the active modal window.
            Frame()->findChild<QAction*>(QString::fromLatin1(dialog))->trigger();
            auto* link = QApplication::activeModalWidget()->findChild<CStaticLink*>("websiteLink");
            QVERIFY2(link, dialog);
            // Emits the link's signal directly with "#" as its target. The message must still name
            // the website, so the address does not come from the link.
            emit link->linkActivated(QStringLiteral("#"));
            QApplication::activeModalWidget()->close();
        }
        for (const char* scheme : {"https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

        const QStringList shown = MessageSeam::shownTexts();
        // Two messages from the manual, by F1 and by the menu, then one from each dialog. This
        // order is why entries 0 and 1 must end with the manual's address, and 2 and 3 with the
        // website's.
        QCOMPARE(shown.size(), 4);
        const QString manual = ManualUrl(app_->Settings()).toString();
        const QString site = WebsiteUrl(app_->Settings()).toString();
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY2(shown[i].startsWith("No web browser could be started."), qPrintable(shown[i]));
            QVERIFY2(shown[i].endsWith(i < 2 ? manual : site), qPrintable(shown[i]));
        }
    }

    void exportWritesTheActiveUsersJournal()
    {
        QTemporaryDir out;
        // The Journal page holds an edit that only its store writes.
        connect(app_->view->Page(PageId::Journal), &CPage::wasStored, app_.get(), [app = app_.get()] {
            // The page is stored again by later exports, so the day is added only while there is
            // none. The message can then count exactly 1 day.
            if (!app->store.days.empty())
                return;
            CDayRecord day;
            day.date = 1714539600;  // 2024-05-01 01:00 in New York
            day.journal[0] = "typed, not yet saved";
            app->store.days.push_back(day);
        });
        const auto exportTo = [this](const QString& filter, const QString& path) {
            // Reset empties the list of shown messages, so that the wait below for one message
            // sees this export's own. The answers are set again after it.
            MessageSeam::reset();
            AnswerMessages();
            Frame()->findChild<QAction*>("exportAction")->trigger();
            auto* dialog = VisibleWindow<CExportDlg>();
            QVERIFY(dialog);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            dialog->selectNameFilter(filter);
            emit dialog->filterSelected(filter);  // as choosing it in the list does
            dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog. The cast makes it
            // callable, and being virtual it still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();  // Save
            QTRY_COMPARE(MessageSeam::shownTexts().size(), 1);
        };

        exportTo(CExportDlg::JsonFilter(), out.filePath("ann"));
        // The path was given as "ann"; the JSON filter supplies the suffix, which makes it
        // "ann.json".
        QCOMPARE(ShownMessages(), "Exported 1 day of \"Ann\" to " + out.filePath("ann.json") + ".");
        QFile json(out.filePath("ann.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QByteArray text = json.readAll();
        QVERIFY(text.contains("\"user\": \"Ann\""));
        // The text was put in the store only by the page's store signal, so finding it proves that
        // the pages are stored before the export is written.
        QVERIFY(text.contains("typed, not yet saved"));

        exportTo(CExportDlg::CsvFilter(), out.filePath("ann-csv"));
        // A CSV export is a folder with files in it, so the path here gets no suffix.
        QVERIFY2(ShownMessages().contains("to the folder " + out.filePath("ann-csv")), qPrintable(ShownMessages()));
        QVERIFY(QFile::exists(out.filePath("ann-csv/journal.csv")));

        // The data folder's files are no place for an export.
        exportTo(CExportDlg::JsonFilter(), folders_.File("Carl.db"));
        QVERIFY2(ShownMessages().contains("is one of Fennick's data files"), qPrintable(ShownMessages()));
        // Carl is no user and has no file yet. The name alone must be refused, with nothing
        // created.
        QVERIFY(!QFile::exists(folders_.File("Carl.db")));

        // A FIFO nobody reads is refused at once, never waited on.
        const QString fifo = out.filePath("pipe.json");
        QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
        MessageSeam::reset();
        AnswerMessages();
        // Called without the dialog, so the check on the path has to be in Export() itself.
        // Opening a FIFO for writing normally blocks until someone reads it, which would hang the
        // program.
        CExportDlg::Export(*app_, ExportFormat::Json, fifo);
        QVERIFY2(ShownMessages().contains("is a FIFO or a device"), qPrintable(ShownMessages()));
        // No ordinary file may have taken the place of the FIFO.
        QVERIFY(!QFileInfo(fifo).isFile());
    }

    void importMergesAnExportIntoTheActiveUser()
    {
        QVERIFY(Frame()->findChild<QAction*>("importAction"));
        CDataStore& store = app_->store;
        const std::string user = store.userNames.at(store.currentUser);
        // 86400 seconds are one day, so may2 is the same hour on 2 May.
        const Time may1 = 1714539600, may2 = may1 + 86400;  // 01:00 in New York
        CDayRecord held;
        held.date = may1;
        held.journal[1] = "held here";
        store.days = {held};
        // The file holds that day with another text and a day more.
        std::vector<CDayRecord> days = store.days;
        // The held day has its text in journal[1] and the file's copy adds one in journal[2], so
        // the two can merge without a conflict.
        days[0].journal[2] = "from the laptop";
        CDayRecord added;
        added.date = may2;
        added.health.weight = 150;
        days.push_back(added);
        QTemporaryDir out;
        const QString file = out.filePath("journal.json");
        {
            // The block ends the life of this QFile, which flushes and closes it before the import
            // reads the path.
            QFile json(file);
            QVERIFY(json.open(QIODevice::WriteOnly));
            // The export is made from the changed copy in days; the store still holds one day with
            // one text.
            json.write(QByteArray::fromStdString(ExportJson({store, user, store.profile, days})));
        }
        MessageSeam::reset();
        AnswerMessages();
        app_->ImportFile(file);
        // 2 May is not in the store and counts as new; 1 May is in both and counts as merged.
        QVERIFY2(ShownMessages().contains("1 new, 1 merged"), qPrintable(ShownMessages()));
        QCOMPARE(store.days.size(), size_t(2));
        QCOMPARE(store.FindDay(may1)->journal[1], std::string("held here"));
        QCOMPARE(store.FindDay(may1)->journal[2], std::string("from the laptop"));
        QCOMPARE(store.FindDay(may2)->health.weight, 150.0f);

        // A file that is no export, or a FIFO, changes nothing.
        const QString fifo = out.filePath("pipe.json");
        QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
        const QString bad = out.filePath("bad.json");
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Well-formed JSON that names the program, but with an export version that the import
            // turns down.
            file.write("{\"program\": \"Fennick\", \"exportVersion\": 9}");
        }
        for (const QString& path : {bad, fifo}) {
            MessageSeam::reset();
            AnswerMessages();
            app_->ImportFile(path);
            QVERIFY2(ShownMessages().contains("was not imported, and nothing was changed"),
                     qPrintable(ShownMessages()));
        }
        QCOMPARE(store.days.size(), size_t(2));

        // Read-only, nothing comes in.
        store.days = {held};
        store.readOnly = true;
        MessageSeam::reset();
        AnswerMessages();
        app_->ImportFile(file);
        // Set back before the checks, so that a failed one does not leave the store read-only for
        // the closing of the program.
        store.readOnly = false;
        QVERIFY2(ShownMessages().contains("open read-only"), qPrintable(ShownMessages()));
        QCOMPARE(store.days.size(), size_t(1));
    }

    void optionsReloadThePagesOnlyOnOk()
    {
        // Health is not the page on show, so the counts prove that the options reach pages in the
        // background as well.
        QSignalSpy resets(app_->view->Page(PageId::Health), &CPage::wasReset);
        QSignalSpy stores(app_->view->Page(PageId::Health), &CPage::wasStored);
        Frame()->findChild<CImageButton*>("optionsButton")->click();
        auto* options = VisibleWindow<COptionsDlg>();
        QVERIFY(options);
        // What was typed is in the store before OK can reload the pages.
        QCOMPARE(stores.count(), 1);
        options->reject();
        // Lets anything queued by the closing of the dialog run, so that a reset arriving late
        // would still be counted.
        QCoreApplication::processEvents();
        QCOMPARE(resets.count(), 0);

        Frame()->findChild<CImageButton*>("optionsButton")->click();
        options = VisibleWindow<COptionsDlg>();
        QVERIFY(options);
        options->accept();
        QCoreApplication::processEvents();
        // The count runs over both visits: none from the cancelled one and one from OK.
        QCOMPARE(resets.count(), 1);
    }

    void exitFromTheMenuClosesTheWindow()
    {
        QSignalSpy stored(app_->view->Page(PageId::Journal), &CPage::wasStored);
        Frame()->findChild<QAction*>("exitAction")->trigger();
        QVERIFY(!Frame()->isVisible());
        // Exactly one store: leaving by the menu must save the pages, and must not do so twice.
        QCOMPARE(stored.count(), 1);
    }
};

QTEST_MAIN(MainFrameTest)
#include "mainframe_test.moc"
