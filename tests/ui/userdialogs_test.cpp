// SPDX-License-Identifier: GPL-3.0-or-later
// User Login, New User, Delete Confirmation and Initial Setup, driven through
// the application as a person would.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accessibilitysupport.h"
#include "app/deleteconfirmdlg.h"
#include "app/initialsetupdlg.h"
#include "app/logindlg.h"
#include "app/mainframe.h"
#include "app/newuserdlg.h"
#include "app/page.h"
#include "app/qbdesktopview.h"
#include "data/strings.h"
#include "goals/dietgoalsdlg.h"
#include "shelltestsupport.h"

using namespace shelltest;

namespace {

// Presses and releases inside the call, so whatever the button triggers has run by the time this
// returns. A failed check in here marks the test as failed but returns only from this function;
// the caller carries on.
void Click(QWidget* parent, const char* name)
{
    // The search goes through children at every depth and gives null when no button has that
    // object name, so the names used in the tests must match those set in the dialogs.
    auto* button = parent->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// Qt Test runs the private slots as tests: initTestCase() once, then init() before and cleanup()
// after each test and each data row. A slot ending in _data is not a test itself but supplies the
// rows for the slot of the same name.
class UserDialogsTest : public QObject {
    Q_OBJECT

private:
    // Declared ahead of app_, so it is destroyed after it and the folders outlast the application
    // using them.
    CTestFolders folders_;
    // Null until a test calls Start(), and null again after cleanup(). The helpers below
    // dereference it unchecked, so Start() has to come first.
    std::unique_ptr<CQBDesktopApp> app_;

    QString Data() const { return folders_.Data(); }

    // Starts the program on users written beforehand; no tip is shown.
    void Start(const std::vector<std::string>& users, int active = 0)
    {
        // An empty list writes nothing, which leaves the folder as on a first run. Otherwise
        // active is an index into users, so {"Ann", "Bob"} with 1 starts as Bob.
        if (!users.empty())
            WriteUsers(Data(), users, active);
        app_ = std::make_unique<CQBDesktopApp>(FoldersFor(Data()));
        QVERIFY(app_->InitInstance());
    }

    // Goes through the main window's button as a person would. The dialog is found as a child of
    // the main frame, and the result is null if none was opened.
    CLoginDlg* OpenLogin()
    {
        Click(app_->mainFrame, "usersButton");
        return app_->mainFrame->findChild<CLoginDlg*>();
    }

    // A name not in the list makes findText() return -1, which clears the selection instead of
    // failing here.
    static void SelectUser(CLoginDlg* login, const QString& name)
    {
        auto* combo = login->findChild<QComboBox*>(QStringLiteral("userCombo"));
        combo->setCurrentIndex(combo->findText(name));
    }

    // Keeps the order of the list, so comparing the result checks the order as well as the names.
    static QStringList ListedUsers(CLoginDlg* login)
    {
        auto* combo = login->findChild<QComboBox*>(QStringLiteral("userCombo"));
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }

    // Types a name into the New User dialog that is open and presses OK.
    static void EnterNewUser(QWidget* owner, const QString& typed)
    {
        // The owner is the window that opened the dialog, either User Login or Initial Setup. Only
        // one New User dialog may be under it, as the first one found is used.
        auto* dialog = owner->findChild<CNewUserDlg*>();
        QVERIFY(dialog && dialog->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(typed);
        Click(dialog, "okButton");
    }

    // Returns a copy, so a result already taken does not change when the store does.
    std::vector<std::string> UserNames() const { return app_->store.userNames; }

private slots:
    void initTestCase() { folders_.IsolateSettings(); }

    void init()
    {
        folders_.Fresh();
        AnswerMessages();
    }

    void cleanup()
    {
        // The application goes before the messages are cleared, so anything recorded while it
        // shuts down does not reach the next test.
        app_.reset();
        MessageSeam::reset();
    }

    void newUserNamesFromLogin()
    {
        Start({"Example User", "Bob"});
        CLoginDlg* login = OpenLogin();
        QVERIFY(login && login->isVisible());
        QVERIFY2(accessibility::HiddenTexts(login).isEmpty(), qPrintable(accessibility::HiddenTexts(login).join(", ")));

        Click(login, "newUserButton");
        QVERIFY2(accessibility::HiddenTexts(login->findChild<CNewUserDlg*>()).isEmpty(),
                 qPrintable(accessibility::HiddenTexts(login->findChild<CNewUserDlg*>()).join(", ")));
        // The first letter is made a capital: "ann" is listed as "Ann" below.
        EnterNewUser(login, "ann");
        // The closed dialog may be deleted only when the event loop runs, so its going is waited
        // for and not checked once.
        QTRY_VERIFY(!login->findChild<CNewUserDlg*>());
        QCOMPARE(ListedUsers(login), (QStringList{"Example User", "Bob", "Ann"}));
        QCOMPARE(app_->store.currentUser, 0);  // created, not made active

        struct Refused {
            const char* typed;
            int message;
        };
        // "ann" is refused because it becomes "Ann", which was created just above. The other three
        // names fail for their own form, whoever exists already.
        for (const Refused r : {Refused{"ann", str::kUserNameTaken}, Refused{"a/b", str::kUserNameNotAFileName},
                                Refused{"", str::kUserNameEmpty}, Refused{"Foods", str::kUserNameReserved}}) {
            // Clears the texts of the round before, so that exactly one message is expected in
            // each round.
            MessageSeam::reset();
            AnswerMessages();
            Click(login, "newUserButton");
            EnterNewUser(login, QString::fromLatin1(r.typed));
            QCOMPARE(MessageSeam::shownTexts(), QStringList{Text(r.message)});
            auto* still = login->findChild<CNewUserDlg*>();
            QVERIFY2(still && still->isVisible(), r.typed);
            // A refusal leaves the dialog open for another try. It has to be closed here, or the
            // next round would find this one instead of its own.
            still->reject();
            QTRY_VERIFY(!login->findChild<CNewUserDlg*>());
        }

        Click(login, "newUserButton");
        // Names are compared with regard to case: "ANN" differs from "Ann" and is accepted, and
        // its capitals are kept.
        EnterNewUser(login, "ANN");
        QTRY_COMPARE(ListedUsers(login), (QStringList{"Example User", "Bob", "Ann", "ANN"}));
    }

    void loginOnTheActiveUserWritesNothing()
    {
        Start({"Ann", "Bob"}, 1);
        // Taken after the start, so files written while starting do not count as a change.
        const QStringList before = FilesIn(Data());
        // Attached after the start as well, so only a reset caused by the login is counted.
        QSignalSpy resets(app_->view->Page(PageId::Health), &CPage::wasReset);

        CLoginDlg* login = OpenLogin();
        SelectUser(login, "Bob");
        Click(login, "loginButton");
        QTRY_VERIFY(!app_->mainFrame->findChild<CLoginDlg*>());
        QCOMPARE(FilesIn(Data()), before);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(app_->mainFrame->windowTitle(), QStringLiteral("Bob - Fennick"));
    }

    void loginSwitchesUsersAndRetitles()
    {
        Start({"Ann", "Bob"}, 0);
        QSignalSpy resets(app_->view->Page(PageId::Health), &CPage::wasReset);
        QSignalSpy dietStores(app_->view->Page(PageId::Diet), &CPage::wasStored);

        // Pressing the users button already makes the shown page store its edits, before any user
        // is chosen. Those edits therefore go to Ann and not to the user switched to.
        CLoginDlg* login = OpenLogin();
        QCOMPARE(dietStores.count(), 1);  // the page shown stored its edits first
        SelectUser(login, "Bob");
        Click(login, "loginButton");
        QTRY_VERIFY(!app_->mainFrame->findChild<CLoginDlg*>());
        QCOMPARE(app_->store.currentUser, 1);
        // The pages are reset once for the switch, in contrast to a login on the user who is
        // already active.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(app_->mainFrame->windowTitle(), QStringLiteral("Bob - Fennick"));
        QVERIFY(FilesIn(Data()).contains("Ann.db"));
    }

    void loginWithoutSelectionOnlyCloses()
    {
        Start({"Ann", "Bob"}, 1);
        const QStringList before = FilesIn(Data());
        CLoginDlg* login = OpenLogin();
        // Index -1 is how a combo box says that nothing is selected. Login then has no user to
        // switch to and leaves Bob, index 1, active.
        login->findChild<QComboBox*>(QStringLiteral("userCombo"))->setCurrentIndex(-1);
        Click(login, "loginButton");
        QTRY_VERIFY(!app_->mainFrame->findChild<CLoginDlg*>());
        QCOMPARE(app_->store.currentUser, 1);
        QCOMPARE(FilesIn(Data()), before);
    }

    void deletingAnotherUserMakesUserZeroActive()
    {
        Start({"Ann", "Bob", "Cy"}, 1);
        // Cy's Variables choice of Diet Goals goes with Cy.
        const std::string dir = app_->store.dataDir;
        // Two users get different values so that the checks below can tell them apart: after the
        // deletion Cy's reads 0, as nothing is kept, while Bob's is still 4.
        CDietGoalsDlg::KeepVariables(app_->Settings(), dir, "Cy", 3);
        CDietGoalsDlg::KeepVariables(app_->Settings(), dir, "Bob", 4);
        CLoginDlg* login = OpenLogin();
        SelectUser(login, "Cy");
        MessageSeam::reset();
        // The answer has to be set before the click, because the question is asked and answered
        // within it.
        MessageSeam::setNextConfirmation(true);
        Click(login, "deleteUserButton");
        // The question names who goes, beside the general question.
        QCOMPARE(MessageSeam::shownTexts(), QStringList{Text(str::kConfirmDeleteUser) +
                                                        "\n\n\"Cy\" and every day recorded for them will be deleted."});
        QCOMPARE(UserNames(), (std::vector<std::string>{"Ann", "Bob"}));
        // Bob was active at index 1 and still exists, yet the deletion of Cy at index 2 makes Ann
        // at index 0 active.
        QCOMPARE(app_->store.currentUser, 0);
        QCOMPARE(CDietGoalsDlg::KeptVariables(app_->Settings(), dir, "Cy"), 0);
        QCOMPARE(CDietGoalsDlg::KeptVariables(app_->Settings(), dir, "Bob"), 4);
        QCOMPARE(ListedUsers(login), (QStringList{"Ann", "Bob"}));
        // Nothing is highlighted: with confirmations off, a second press
        // deletes nobody.
        QCOMPARE(login->SelectedUser(), -1);
        // With confirmations off a deletion counts as confirmed without a question, so the empty
        // selection is all that keeps Ann and Bob here.
        app_->store.profile.confirmDeletes = 0;
        Click(login, "deleteUserButton");
        QCOMPARE(UserNames(), (std::vector<std::string>{"Ann", "Bob"}));
        login->reject();
        // The title is checked after the login dialog has closed, and is waited for because it may
        // be set from the event loop.
        QTRY_COMPARE(app_->mainFrame->windowTitle(), QStringLiteral("Ann - Fennick"));
    }

    void deletingTheOnlyUserLeavesTheExampleUser()
    {
        Start({"Ann"});
        // Counted beforehand because the check below is about the growth: the example user brings
        // 32 exercises, added to those already there.
        const size_t exercises = app_->store.exercises.size();
        CLoginDlg* login = OpenLogin();
        MessageSeam::setNextConfirmation(true);
        // No user is selected first: the dialog opens with one chosen, here Ann.
        Click(login, "deleteUserButton");
        QCOMPARE(UserNames(), (std::vector<std::string>{"Example User"}));
        QCOMPARE(app_->store.exercises.size(), exercises + 32);
        QCOMPARE(ListedUsers(login), QStringList{"Example User"});
    }

    void answeringNoKeepsTheUser()
    {
        Start({"Ann", "Bob"});
        CLoginDlg* login = OpenLogin();
        SelectUser(login, "Bob");
        // The second argument ticks the box that turns confirmations off. Together with "No" the
        // tick has no effect, so confirmDeletes stays 1.
        MessageSeam::setNextConfirmation(false, true);
        Click(login, "deleteUserButton");
        QCOMPARE(UserNames(), (std::vector<std::string>{"Ann", "Bob"}));
        QCOMPARE(app_->store.profile.confirmDeletes, 1);
    }

    void confirmDelete_data()
    {
        // The first two columns are the inputs, the next two the answer given, and the last four
        // what is expected. Each row must supply its values in this order and with these types,
        // and confirmDelete() fetches them by these names.
        QTest::addColumn<int>("confirmDeletes");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("checkDisable");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("checkBoxShown");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("confirmDeletesAfter");

        // The rows follow one rule. The question is asked if confirmations are on or it is forced;
        // the check box is shown only if it is asked and not forced. The result is "yes" or not
        // asked at all, and the setting drops to 0 only on "yes" with the box ticked.
        QTest::newRow("on, yes") << 1 << false << true << false << true << true << true << 1;
        QTest::newRow("on, yes, disable") << 1 << false << true << true << true << true << true << 0;
        QTest::newRow("on, no, disable") << 1 << false << false << true << true << true << false << 1;
        QTest::newRow("on, forced, yes") << 1 << true << true << false << true << false << true << 1;
        // Without a question the result is true, so callers go on to delete. The "yes" in this row
        // is never used.
        QTest::newRow("off, not asked") << 0 << false << true << false << false << false << true << 0;
        // Forcing asks even though the setting is 0, and leaves the setting at 0 afterwards.
        QTest::newRow("off, forced, yes") << 0 << true << true << false << true << false << true << 0;
        QTest::newRow("off, forced, no") << 0 << true << false << false << true << false << false << 0;
    }

    void confirmDelete()
    {
        QFETCH(int, confirmDeletes);
        QFETCH(bool, forced);
        QFETCH(bool, yes);
        QFETCH(bool, checkDisable);
        QFETCH(bool, asked);
        QFETCH(bool, checkBoxShown);
        QFETCH(bool, result);
        QFETCH(int, confirmDeletesAfter);

        Start({"Ann", "Bob"});
        // Set on the running application, after the start, so the value is not replaced by what
        // loading brings.
        app_->store.profile.confirmDeletes = confirmDeletes;
        MessageSeam::reset();
        MessageSeam::setNextConfirmation(yes, checkDisable);
        QCOMPARE(app_->ConfirmDelete(str::kConfirmDeleteMeal, forced), result);
        // Holds one entry per question asked, saying whether the check box was offered. An empty
        // list therefore means that no question came up.
        const QList<bool> offered = MessageSeam::offeredDisable();
        QCOMPARE(!offered.isEmpty(), asked);
        // Without a question there is neither an offer nor a text to compare.
        if (asked) {
            QCOMPARE(offered, QList<bool>{checkBoxShown});
            QCOMPARE(MessageSeam::shownTexts(), QStringList{Text(str::kConfirmDeleteMeal)});
        }
        QCOMPARE(app_->store.profile.confirmDeletes, confirmDeletesAfter);
    }

    void deleteConfirmationDialogOffersTheCheckBoxOnlyWhenAsked()
    {
        for (bool offer : {true, false}) {
            CDeleteConfirmDlg dialog(Text(str::kConfirmDeleteMeal), offer);
            // The question is read as it stands.
            QVERIFY2(accessibility::HiddenTexts(&dialog).isEmpty(),
                     qPrintable(accessibility::HiddenTexts(&dialog).join(", ")));
            auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("disableConfirmations"));
            // The dialog is never shown, so isVisible() would be false either way. isVisibleTo()
            // tells whether the box would appear if the dialog did.
            QCOMPARE(box->isVisibleTo(&dialog), offer);
            QVERIFY(!box->isChecked());
            // The box is ticked even when it is hidden. DisableChecked() must report the tick only
            // when the box was offered, so a hidden box cannot switch confirmations off.
            box->setChecked(true);
            QCOMPARE(dialog.DisableChecked(), offer);
            QSignalSpy accepted(&dialog, &QDialog::accepted);
            Click(&dialog, "yesButton");
            QCOMPARE(accepted.count(), 1);
        }
    }

    void twoOrMoreUsersNeverShowInitialSetup()
    {
        Start({"Ann", "Bob"});
        // Attaching after InitInstance() is early enough, because the signal is sent later, from
        // the event loop that QTRY_COMPARE runs.
        QSignalSpy finished(app_.get(), &CQBDesktopApp::startupFinished);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!VisibleWindow<CInitialSetupDlg>());
    }

    void initialSetupCreatesTheActiveUser()
    {
        Start({});  // no qbd.db: the example user alone
        QSignalSpy finished(app_.get(), &CQBDesktopApp::startupFinished);
        // The setup window also appears only once the event loop runs, so it is waited for before
        // its pointer is taken.
        QTRY_VERIFY(VisibleWindow<CInitialSetupDlg>());
        auto* setup = VisibleWindow<CInitialSetupDlg>();
        QVERIFY2(accessibility::HiddenTexts(setup).isEmpty(), qPrintable(accessibility::HiddenTexts(setup).join(", ")));
        QSignalSpy goals(setup, &CInitialSetupDlg::dietGoalsRequested);

        // A cancelled New User leaves the setup open.
        Click(setup, "nextButton");
        setup->findChild<CNewUserDlg*>()->reject();
        QTRY_VERIFY(!setup->findChild<CNewUserDlg*>());
        QVERIFY(setup->isVisible());

        Click(setup, "nextButton");
        EnterNewUser(setup, "ann");
        // The setup is waited on to hide, not to be deleted, as the pointer is still used for the
        // check.
        QTRY_VERIFY(!setup->isVisible());
        QCOMPARE(UserNames(), (std::vector<std::string>{"Example User", "Ann"}));
        // Unlike a user created from User Login, this one becomes active at once: the example user
        // stays at index 0 and Ann is index 1.
        QCOMPARE(app_->store.currentUser, 1);
        QCOMPARE(app_->mainFrame->windowTitle(), QStringLiteral("Ann - Fennick"));
        QCOMPARE(goals.count(), 1);
        // Startup counts as finished after the setup is done, and only once, even though New User
        // was opened twice.
        QCOMPARE(finished.count(), 1);
        // The new user's goals are set next.
        auto* dietGoals = VisibleWindow<CDietGoalsDlg>();
        QVERIFY(dietGoals);
        QCOMPARE(Child<QLabel>(dietGoals, "personalInfoLabel")->text(), QStringLiteral("Personal information for Ann"));
        dietGoals->reject();
        // A save point: both files are on disk at once.
        QVERIFY(FilesIn(Data()).contains("qbd.db"));
        QVERIFY(FilesIn(Data()).contains("Example User.db"));
    }

    void skippingInitialSetupKeepsTheExampleUser()
    {
        Start({});
        QTRY_VERIFY(VisibleWindow<CInitialSetupDlg>());
        auto* setup = VisibleWindow<CInitialSetupDlg>();
        Click(setup, "skipButton");
        QTRY_VERIFY(!VisibleWindow<CInitialSetupDlg>());
        QCOMPARE(UserNames(), (std::vector<std::string>{"Example User"}));
        QCOMPARE(app_->mainFrame->windowTitle(), QStringLiteral("Example User - Fennick"));
        // Skipping saves no user list, so the folder still lacks the file whose absence led to the
        // setup.
        QVERIFY(!FilesIn(Data()).contains("qbd.db"));
    }
};

QTEST_MAIN(UserDialogsTest)
#include "userdialogs_test.moc"
