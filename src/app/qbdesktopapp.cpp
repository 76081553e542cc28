// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qbdesktopapp.h"

#include <clocale>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "app/aboutdlg.h"
#include "app/appdirs.h"
#include "app/deleteconfirmdlg.h"
#include "app/exportdlg.h"
#include "app/import.h"
#include "app/initialsetupdlg.h"
#include "app/leftform.h"
#include "app/logindlg.h"
#include "app/mainframe.h"
#include "app/optionsdlg.h"
#include "app/page.h"
#include "app/qbdesktopview.h"
#include "app/shellimages.h"
#include "app/terminate.h"
#include "app/tipdlg.h"
#if FENNICK_UPDATE_CHECK
#include "app/updatecheck.h"
#endif
#include "app/weblinks.h"
#include "controls/dialogbase.h"
#include "controls/look.h"
#include "controls/messages.h"
#include "controls/numberedit.h"
#include "data/datafolders.h"
#include "data/fileio.h"
#include "data/strings.h"
#include "diet/foodfinderdlg.h"
#include "goals/dietgoalsdlg.h"
#include "health/doroutinedlg.h"
#include "health/fitnesspage.h"
#include "health/workoutdraft.h"

namespace {
constexpr int kAutoSaveMilliseconds = 30 * 1000;

// What a lost display connection saves: the platform then ends the program
// through exit(), past every destructor of main's, with the widgets still
// there to give up what they hold.
CQBDesktopApp* g_appToSaveAtExit = nullptr;

void SaveStoreAtExit()
{
    CQBDesktopApp* app = std::exchange(g_appToSaveAtExit, nullptr);
    if (!app)
        return;
    // What the window shows is what is saved, typing since the last store too.
    app->CommitPagesQuietly();
    // A workout being recorded is not in the store yet: its draft keeps it.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* doRoutine = qobject_cast<CDoRoutineDlg*>(window))
            doRoutine->KeepDraftNow();
    CDataStore& store = app->store;
    store.SaveShared(false);
    store.SaveUser(false);
    for (const std::string& notice : store.TakeNotices())
        std::fprintf(stderr, "fennick: %s\n", notice.c_str());
}

// Calls `then` once the window is exposed: placed by the window manager and
// on the screen.
void WhenExposed(QWidget* window, std::function<void()> then)
{
    class CExposeFilter : public QObject {
    public:
        CExposeFilter(QWindow* window, std::function<void()> then) : QObject(window), then_(std::move(then))
        {
            window->installEventFilter(this);
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
                watched->removeEventFilter(this);
                deleteLater();
                QMetaObject::invokeMethod(watched, then_, Qt::QueuedConnection);
            }
            return false;
        }

    private:
        std::function<void()> then_;
    };
    QWindow* handle = window->windowHandle();
    if (!handle || handle->isExposed())
        QMetaObject::invokeMethod(window, std::move(then), Qt::QueuedConnection);
    else
        new CExposeFilter(handle, std::move(then));
}

// Opens a dialog without blocking and deletes it once it is closed.
template <typename Dialog>
Dialog* OpenDialog(Dialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
}  // namespace

CQBDesktopApp::CQBDesktopApp(const CDataFolders& folders, CFoodDatabasePreload* foodPreload, CFolderLock* lock,
                             QObject* parent)
    : QObject(parent),
      folders_(folders),
      settings_(QStringLiteral("ORV Fennick"), QStringLiteral("Fennick"))
{
    // Qt takes the C library's locale from the desktop, but the numbers the
    // core writes and reads (number fields, grid cells, serving texts) are the
    // program's own: a decimal comma would not read back.
    std::setlocale(LC_NUMERIC, "C");
    // Before the load, whose notices are the first boxes shown.
    InstallTerminateHandler();
    OnTerminateSignal([this] { Terminate(); });
    SetStoreFolders(store, folders_);
    store.machineStateDir = LocalPath(StateFolder());
    if (lock)
        UseFolderLock(store, *lock);
    store.LoadAll(foodPreload);
    ShowNotices();
    store.LoadUser(store.currentUser);
    ShowNotices();

    static const bool saveAtExitRegistered = std::atexit(SaveStoreAtExit) == 0;
    if (saveAtExitRegistered)
        g_appToSaveAtExit = this;
}

CQBDesktopApp::~CQBDesktopApp()
{
    OnTerminateSignal(nullptr);
    ExitInstance();
    // The frame goes before the store it shows. What its pages do as they are
    // hidden on the way (the status bar cleared) reaches a window no longer
    // there: the services see none.
    mainFrame = nullptr;
    leftForm = nullptr;
    view = nullptr;
    frame_.reset();
}

bool CQBDesktopApp::InitInstance()
{
    if (terminating_)
        return false;
    ApplyUserLook();

    frame_ = std::make_unique<CMainFrame>(*this);
    mainFrame = frame_.get();
    leftForm = mainFrame->LeftForm();
    view = mainFrame->View();
    connect(mainFrame, &CMainFrame::exportRequested, this, &CQBDesktopApp::OnExport);
    connect(mainFrame, &CMainFrame::importRequested, this, &CQBDesktopApp::OnImport);
    connect(mainFrame, &CMainFrame::usersRequested, this, &CQBDesktopApp::OnUsers);
    connect(mainFrame, &CMainFrame::optionsRequested, this, &CQBDesktopApp::OnOptions);
    connect(mainFrame, &CMainFrame::foodFinderRequested, this, &CQBDesktopApp::OnFoodFinder);
#if FENNICK_UPDATE_CHECK
    connect(mainFrame, &CMainFrame::checkForUpdatesRequested, this, &CQBDesktopApp::OnCheckForUpdates);
#endif
    connect(mainFrame, &CMainFrame::manualRequested, this, &CQBDesktopApp::OnOnlineManual);
    connect(mainFrame, &CMainFrame::tipsRequested, this, &CQBDesktopApp::OnShowTips);
    connect(mainFrame, &CMainFrame::aboutRequested, this, &CQBDesktopApp::OnAbout);
    connect(mainFrame, &CMainFrame::goalsRequested, this, &CQBDesktopApp::OnDietGoals);

    view->InitialUpdate();
    UpdateTitle();
    mainFrame->show();

    store.BuildNutrientList();

    autoSaveTimer_ = new QTimer(this);
    autoSaveTimer_->setObjectName(QStringLiteral("autoSaveTimer"));
    autoSaveTimer_->setInterval(kAutoSaveMilliseconds);
    connect(autoSaveTimer_, &QTimer::timeout, this, &CQBDesktopApp::AutoSave);
    autoSaveTimer_->start();

    // Once the window manager has placed the window, so that the dialogs
    // open centred on it rather than where it was before. The first paint
    // goes out to the screen before them, and the pages it does not show
    // are built after them.
    WhenExposed(mainFrame, [this] {
        QGuiApplication::sync();
        // Drawn in six sizes, it waits for the first paint: the window
        // manager shows it a moment later, before any dialog opens.
        QApplication::setWindowIcon(ProgramIcon());
        // A workout left unfinished comes before the tip of the day.
        OfferWorkoutDraft([this] { ShowTipAtStartup(); });
        view->BuildWhenIdle();
    });
    return true;
}

void CQBDesktopApp::Terminate()
{
    terminating_ = true;
    for (int i = 0; i < 32; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    if (mainFrame)
        mainFrame->close();
}

void CQBDesktopApp::OfferWorkoutDraft(std::function<void()> then)
{
    std::optional<CDraftOffer> offer;
    if (!terminating_ && view)
        offer = PendingWorkoutDraft(store);
    ShowNotices();
    if (!offer) {
        if (then)
            then();
        return;
    }
    const QString question = QString::fromStdString(offer->question);
    const auto answer = AskYesNoOrLater(QString::fromStdString(StringResource(str::kProductName)), question, mainFrame);
    // Only "No" drops it: Escape, the title bar's close and "Ask Again Later"
    // give Cancel, and a question closed unanswered (a logout closes it)
    // leaves the draft for the next start too.
    if (answer == QMessageBox::No && !terminating_)
        DeclineWorkoutDraft(store, *offer);
    if (answer != QMessageBox::Yes || terminating_) {
        if (then)
            then();
        return;
    }
    AdoptWorkoutDraft(store, *offer);
    view->ShowPage(PageId::Fitness);
    QDialog* dialog = view->FitnessPage()->RestoreWorkout(offer->draft);
    if (then)
        connect(dialog, &QDialog::finished, this, [then] { then(); });
}

void CQBDesktopApp::ShowTipAtStartup()
{
    if (terminating_) {
        emit startupFinished();
        return;
    }
    auto* tip = new CTipDlg(TipsFilePath(), settings_, mainFrame);
    if (!tip->ShowAtStartup()) {
        delete tip;
        ShowInitialSetupIfNeeded();
        return;
    }
    connect(tip, &QDialog::finished, this, &CQBDesktopApp::ShowInitialSetupIfNeeded);
    OpenDialog(tip);
}

void CQBDesktopApp::ShowInitialSetupIfNeeded()
{
    if (terminating_ || store.userNames.size() >= 2) {
        emit startupFinished();
        return;
    }
    auto* setup = new CInitialSetupDlg(*this, mainFrame);
    // The Diet Goals dialog follows a new user once it exists.
    connect(setup, &CInitialSetupDlg::dietGoalsRequested, this, &CQBDesktopApp::OnDietGoals);
    connect(setup, &QDialog::finished, this, &CQBDesktopApp::startupFinished);
    OpenDialog(setup);
}

void CQBDesktopApp::ExitInstance()
{
    if (exited_)
        return;
    exited_ = true;
    if (g_appToSaveAtExit == this)
        g_appToSaveAtExit = nullptr;
    if (autoSaveTimer_)
        autoSaveTimer_->stop();
    if (quitWithoutSaving_ || store.readOnly)
        return;  // asked for when the save at closing failed, or at the start
    // Ended without its window being closed (a quit request): the pages'
    // edits are still to be written.
    if (mainFrame && mainFrame->isVisible())
        CommitPagesQuietly();
    QWidget* owner = nullptr;  // the window is gone by now
    const bool shared = store.SaveShared(true) == 1;
    ShowNotices(owner);
    const bool user = store.SaveUser(true) == 1 || store.userNames.empty();
    ShowNotices(owner);
    if (shared && user)
        DropDraftsAwaitingSave();
    if (terminating_ && !(shared && user))
        for (const std::string& line : KeepEmergencyCopies(!shared, !user))
            std::fprintf(stderr, "fennick: %s\n", line.c_str());
}

void CQBDesktopApp::ShowMergeOutcome()
{
    if (store.mergedStatus.empty())
        return;
    // The store holds the merge now: the pages show it, not what they held.
    SetStatusText(QString::fromStdString(std::exchange(store.mergedStatus, {})));
    if (!QApplication::activeModalWidget())
        RefreshAllPages();
}

std::vector<std::string> CQBDesktopApp::KeepEmergencyCopies(bool shared, bool user)
{
    const std::string folder = LocalPath(EmergencyFolder());
    if (user && openWorkout_) {
        const std::vector<CDayRecord> days = DaysWithDraft(store, *openWorkout_);
        return store.WriteEmergencyCopies(folder, shared, user, &days);
    }
    return store.WriteEmergencyCopies(folder, shared, user);
}

void CQBDesktopApp::KeepDraftUntilSaved(const std::string& draftPath)
{
    if (!draftPath.empty())
        draftsAwaitingSave_.push_back(draftPath);
}

void CQBDesktopApp::DropDraftsAwaitingSave()
{
    for (const std::string& path : std::exchange(draftsAwaitingSave_, {})) {
        std::string error;
        if (KindOfFile(path, false) == FileKind::Regular)
            RemoveFile(path, error);
    }
}

bool CQBDesktopApp::MayRecordWorkout(QWidget* owner)
{
    if (draftsAwaitingSave_.empty())
        return true;
    if (store.SaveChanges()) {
        ShowNotices(owner);
        DropDraftsAwaitingSave();
        return true;
    }
    ShowNotices(owner);
    ShowMessageText(QString::fromStdString(StringResource(str::kWorkoutAwaitsSave)), owner);
    return false;
}

bool CQBDesktopApp::SaveBeforeClosing()
{
    CommitPagesQuietly();
    // No save of the timer's in between, while the question is open.
    if (autoSaveTimer_)
        autoSaveTimer_->stop();
    if (store.readOnly)
        return true;  // chosen at the start: nothing is saved
    for (;;) {
        const bool shared = store.SaveShared(false) == 1;
        bool writeFailed = !shared && store.lastFailureWasWrite;
        const bool user = store.SaveUser(false) == 1;
        writeFailed = writeFailed || (!user && store.lastFailureWasWrite);
        if (shared && user) {
            ShowNotices();
            DropDraftsAwaitingSave();
            return true;
        }
        QStringList problems;
        for (const std::string& notice : store.TakeNotices())
            problems << QString::fromStdString(notice);
        if (terminating_) {
            // Nobody is there to answer, and the session ends the program
            // soon: what the store holds goes where the next start can be
            // pointed to.
            for (const QString& problem : problems)
                std::fprintf(stderr, "fennick: %s\n", qPrintable(problem));
            for (const std::string& line : KeepEmergencyCopies(!shared, !user))
                std::fprintf(stderr, "fennick: %s\n", line.c_str());
            quitWithoutSaving_ = true;
            return true;
        }
        // "Free some space" only where space or permissions can be the cause.
        const QString text =
            QString::fromStdString(StringResource(writeFailed ? str::kSaveFailedAtExit : str::kSaveFailedNoSpaceHint))
                .arg(problems.join(QStringLiteral("\n")));
        switch (AskAfterFailedSave(text, mainFrame)) {
        case QMessageBox::Retry: continue;
        case QMessageBox::Discard: {
            // Not saved into the folder, but not lost either: what would
            // have been saved goes where the person is told.
            QStringList copies;
            for (const std::string& line : KeepEmergencyCopies(!shared, !user))
                copies << QString::fromStdString(line);
            ShowMessageText(QString::fromStdString(StringResource(str::kQuitWithoutSavingCopies))
                                .arg(copies.join(QStringLiteral("\n"))),
                            mainFrame);
            quitWithoutSaving_ = true;
            return true;
        }
        default:
            if (autoSaveTimer_)
                autoSaveTimer_->start();
            return false;
        }
    }
}

void CQBDesktopApp::AutoSave()
{
    if (exited_ || store.readOnly)
        return;
    // A dialog may hold a page's edits in the making; they are stored when it
    // closes.
    if (!QApplication::activeModalWidget())
        CommitPagesQuietly();
    const bool saved = store.SaveChanges();
    if (saved)
        DropDraftsAwaitingSave();
    ShowMergeOutcome();
    // A failure is told once, not every half minute, until a save works again.
    if (!saved && autoSaveFailureShown_) {
        store.TakeNotices();
        return;
    }
    autoSaveFailureShown_ = !saved;
    if (!store.notices.empty()) {
        autoSaveTimer_->stop();  // no second box behind the first
        ShowNotices();
        if (!exited_)
            autoSaveTimer_->start();
    }
}

std::unique_ptr<CFolderLock> LockDataFolder(const QString& dataDir, QWidget* owner)
{
    auto lock = std::make_unique<CFolderLock>(LocalPath(dataDir));
    if (lock->GetState() == CFolderLock::State::HeldElsewhere) {
        ShowMessageText(
            QString::fromStdString(StringResource(str::kAlreadyOpen)).arg(QDir::toNativeSeparators(dataDir)), owner);
        return nullptr;
    }
    if (!lock->Held()) {
        // Unlocked, two copies would undo each other's saves: only reading is safe.
        const QString text = QString::fromStdString(
            StringResource(str::kFolderNotLockable, {LocalPath(QDir::toNativeSeparators(dataDir)), lock->Detail()}));
        if (AskReadOnlyOrQuit(text, owner) != QMessageBox::Open)
            return nullptr;
    }
    return lock;
}

void UseFolderLock(CDataStore& store, CFolderLock& lock)
{
    store.folderLock = lock.Held() ? &lock : nullptr;
    store.readOnly = !lock.Held();
}

int CQBDesktopApp::ShowMessage(int stringId, QWidget* owner)
{
    return ::ShowMessage(stringId, owner ? owner : mainFrame);
}

bool CQBDesktopApp::ConfirmDelete(int stringId, bool forced)
{
    return ConfirmDeleteText(QString::fromStdString(StringResource(stringId)), forced);
}

bool CQBDesktopApp::ConfirmDeleteText(const QString& question, bool forced)
{
    if (store.profile.confirmDeletes == 0 && !forced)
        return true;
    const bool offerDisable = !forced;
    bool yes = false;
    bool disableChecked = false;
    if (MessageSeam::Answer answer; MessageSeam::takeConfirmation(question, offerDisable, answer)) {
        yes = answer.button == QMessageBox::Yes;
        disableChecked = answer.disableChecked;
    } else if (MessageSeam::reportUnanswered(question)) {
        return false;
    } else {
        QWidget* owner = QApplication::activeModalWidget();
        CDeleteConfirmDlg dialog(question, offerDisable, owner ? owner : mainFrame);
        yes = dialog.exec() == QDialog::Accepted;
        disableChecked = dialog.DisableChecked();
    }
    if (!yes)
        return false;
    // A hidden check box says nothing about the setting, so a forced
    // question leaves it alone.
    if (offerDisable)
        store.profile.confirmDeletes = disableChecked ? 0 : 1;
    return true;
}

void CQBDesktopApp::SetStatusText(const QString& text)
{
    if (mainFrame)
        mainFrame->SetStatusText(text);
}

void CQBDesktopApp::RefreshAllPages()
{
    store.ValidateAll();
    if (view)
        view->RefreshPages();
}

void CQBDesktopApp::CommitPagesQuietly()
{
    // Stores the person did not ask for (closing, an automatic save): a box
    // that is not a number keeps its stored value without a request.
    const CQuietNumberRequests quiet;
    CommitPages();
}

void CQBDesktopApp::CommitPages()
{
    if (view)
        view->StorePages();
}

void CQBDesktopApp::UpdateTitle()
{
    if (!mainFrame)
        return;
    const QString product = QString::fromStdString(StringResource(str::kProductName));
    const auto& names = store.userNames;
    QString title = product;
    if (store.currentUser < names.size())
        title = QString::fromStdString(names[store.currentUser]) + QStringLiteral(" - ") + product;
    // Said where it is seen all along: nothing typed is kept.
    if (store.readOnly)
        title += QStringLiteral(" ") + QString::fromStdString(StringResource(str::kReadOnlyTitle));
    mainFrame->setWindowTitle(title);
}

void CQBDesktopApp::ShowNotices(QWidget* owner)
{
    if (!owner)
        owner = mainFrame;
    for (const std::string& notice : store.TakeNotices()) {
        // Ending on a signal, no box waits for an answer; the text still goes out.
        if (terminating_)
            qWarning("%s", notice.c_str());
        else
            ShowMessageText(QString::fromStdString(notice), owner);
    }
}

void CQBDesktopApp::ApplyUserLook()
{
    ApplyLook(store.profile.listTextColour, store.profile.listBackColour);
}

QString CQBDesktopApp::StateFolder()
{
    return QFile::decodeName(QByteArray::fromStdString(MachineStateFolder()));
}

QString CQBDesktopApp::EmergencyFolder()
{
    return StateFolder() + QStringLiteral("/emergency");
}

QString CQBDesktopApp::TipsFilePath() const
{
    return folders_.Locate(QStringLiteral("tips.txt"));
}

QString CQBDesktopApp::ProgramFolder() const
{
    return QCoreApplication::applicationDirPath();
}

bool CQBDesktopApp::DialogOpen() const
{
    return mainFrame && HoldsModalChild(mainFrame);
}

void CQBDesktopApp::OnExport()
{
    if (DialogOpen())
        return;
    // What the pages hold belongs in the export too.
    CommitPages();
    OpenDialog(new CExportDlg(*this, mainFrame));
}

void CQBDesktopApp::OnImport()
{
    if (store.readOnly) {
        ShowMessage(str::kImportReadOnly, mainFrame);
        return;
    }
    CommitPages();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getOpenFileName(
        mainFrame, tr("Import"), QDir(documents).exists() ? documents : QDir::homePath(), tr("JSON file (*.json)"));
    if (!path.isEmpty())
        ImportFile(path);
}

void CQBDesktopApp::ImportFile(const QString& path)
{
    if (store.readOnly || store.currentUser >= store.userNames.size()) {
        ShowMessage(str::kImportReadOnly, mainFrame);
        return;
    }
    CommitPages();
    // Read whole, never waited on: a FIFO or a device is refused.
    std::string document, error;
    if (ReadFileBytes(LocalPath(path), document, error) != ReadStatus::Ok) {
        ShowMessageText(QString::fromStdString(StringResource(str::kImportRefused, {path.toStdString(), error})),
                        mainFrame);
        return;
    }
    const CImportOutcome outcome = ImportJson(store, document, false);
    if (!outcome.imported) {
        ShowMessageText(
            QString::fromStdString(StringResource(str::kImportRefused, {path.toStdString(), outcome.message})),
            mainFrame);
        return;
    }
    RefreshAllPages();
    AutoSave();
    std::string text = StringResource(
        str::kImported, {outcome.message, store.userNames[store.currentUser], std::to_string(outcome.newDays),
                         std::to_string(outcome.mergedDays), std::to_string(outcome.unchangedDays)});
    if (!outcome.kept.empty()) {
        std::string list;
        for (const std::string& k : outcome.kept)
            list += (list.empty() ? "" : ", ") + k;
        text += "\n\n" + StringResource(str::kImportKept, {std::to_string(outcome.kept.size()), list});
    }
    ShowMessageText(QString::fromStdString(text), mainFrame);
}

void CQBDesktopApp::OnUsers()
{
    if (DialogOpen())
        return;
    CommitPages();
    auto* login = new CLoginDlg(*this, mainFrame);
    connect(login, &QDialog::finished, this, &CQBDesktopApp::UpdateTitle);
    // The user now active may have left a workout unfinished.
    connect(login, &QDialog::finished, this, [this] { OfferWorkoutDraft(); });
    OpenDialog(login);
}

void CQBDesktopApp::OnOptions()
{
    if (DialogOpen())
        return;
    CommitPages();
    auto* options = new COptionsDlg(store.profile, settings_, mainFrame);
    connect(options, &QDialog::accepted, this, &CQBDesktopApp::RefreshAllPages);
    OpenDialog(options);
}

void CQBDesktopApp::OnDietGoals()
{
    if (DialogOpen())
        return;
    // The Diet page shows the goals; what it holds is stored before they change.
    CommitPages();
    auto* goals = new CDietGoalsDlg(store, settings_, mainFrame);
    connect(goals, &QDialog::accepted, this, &CQBDesktopApp::RefreshAllPages);
    connect(goals, &CDietGoalsDlg::planOrBodyGoalsAccepted, this, &CQBDesktopApp::RefreshAllPages);
    OpenDialog(goals);
}

void CQBDesktopApp::OnFoodFinder()
{
    if (DialogOpen())
        return;
    OpenDialog(new CFoodFinderDlg(store, mainFrame));
}

#if FENNICK_UPDATE_CHECK
void CQBDesktopApp::OnCheckForUpdates()
{
    CUpdateCheck check(settings_, ProgramFolder(), mainFrame);
    // Closed once the check has returned, the ordinary way with every save.
    connect(&check, &CUpdateCheck::closeRequested, mainFrame,
            [frame = mainFrame] { QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection); });
    check.Run();
}
#endif

void CQBDesktopApp::OnOnlineManual()
{
    OpenWebPage(ManualUrl(settings_), mainFrame);
}

void CQBDesktopApp::OnShowTips()
{
    OpenDialog(new CTipDlg(TipsFilePath(), settings_, mainFrame));
}

void CQBDesktopApp::OnAbout()
{
    OpenDialog(new CAboutDlg(QDir::toNativeSeparators(folders_.dataDir), mainFrame));
}
