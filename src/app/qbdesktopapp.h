// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: holds the data store, runs start-up and exit, and
// offers the services every page and dialog uses.
#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/appdirs.h"
#include "data/datastore.h"
#include "health/daylists.h"
#include "health/workoutdraft.h"

class QTimer;
class QWidget;
class CMainFrame;
class CLeftForm;
class CQBDesktopView;
class CTipDlg;

class CQBDesktopApp : public QObject {
    Q_OBJECT
public:
    // Loads foods.db, qbd.db and the active user's file from the folders;
    // no window exists yet. From here on a termination signal ends the
    // program the ordinary way. foodPreload, when given, is foods.db read
    // ahead; it is used only when it was read from the file the folders name.
    // lock, when given, is the data folder's, known before the load: a
    // folder not held is never changed, not even by the load's clean-up.
    explicit CQBDesktopApp(const CDataFolders& folders, CFoodDatabasePreload* foodPreload = nullptr,
                           CFolderLock* lock = nullptr, QObject* parent = nullptr);
    // Saves as at every exit (unless ExitInstance already did).
    ~CQBDesktopApp() override;

    CQBDesktopApp(const CQBDesktopApp&) = delete;
    CQBDesktopApp& operator=(const CQBDesktopApp&) = delete;

    // Start-up: the look, the main window with its pages (the Diet page
    // shown), the nutrient list, then, once the window is on the screen, the
    // tip of the day when it is enabled and Initial Setup when there are
    // fewer than two users. False, showing nothing, when a termination
    // signal came during the load.
    bool InitInstance();
    // Writes qbd.db and the active user's file and frees what they held.
    void ExitInstance();
    // The pages store their edits and the files are saved before the window
    // closes. When a save fails, asks whether to try
    // again, quit without saving or go back; false when the window is to stay.
    bool SaveBeforeClosing();
    // Runs every half minute: the pages store their edits (unless a dialog is
    // open) and the files whose bytes differ from the store are written.
    void AutoSave();

    CQBDesktopView* view = nullptr;
    CLeftForm* leftForm = nullptr;
    CMainFrame* mainFrame = nullptr;
    CDataStore store;
    // The direction of the last "Date" sort, which the history list and the
    // Fitness page share.
    CDaySort daySort;

    // ---- services for pages and dialogs
    // A string-table message in a box captioned "Fennick".
    int ShowMessage(int stringId, QWidget* owner = nullptr);
    // Asks before a deletion, unless the user turned confirmations off and
    // forced is false. True for yes.
    bool ConfirmDelete(int stringId, bool forced);
    // The same for a question of our own that names what goes.
    bool ConfirmDeleteText(const QString& question, bool forced);
    void SetStatusText(const QString& text);
    // The full consistency pass, then every page that reloads on a refresh
    // reloads.
    void RefreshAllPages();
    // Every page writes the edits it holds into the store; called too before
    // a dialog that can end in RefreshAllPages opens, so a refresh drops
    // nothing typed.
    void CommitPages();
    // The same where nobody asked for it (closing, an automatic save): a box
    // that is not a number keeps its value and asks nothing.
    void CommitPagesQuietly();
    // "<user name> - Fennick".
    void UpdateTitle();
    // Shows what the store has to tell (unreadable files moved aside, failed
    // saves), one box each.
    void ShowNotices(QWidget* owner = nullptr);
    // Keeps the program's look in step with the active user's colours.
    void ApplyUserLook();

    // Offers back the active user's workout that Do Routine was recording
    // when the program last ended without OK or Cancel: "Yes" opens it on
    // the Fitness page, "No" drops it. `then` runs once that is settled (the
    // restored workout's dialog closed).
    void OfferWorkoutDraft(std::function<void()> then = {});

    // A draft of a workout whose save at "OK" failed: the workout is in the
    // store, and the draft stays on disk until a save holds it.
    void KeepDraftUntilSaved(const std::string& draftPath);
    // Before Do Routine opens: while a draft waits for a save, a save is
    // tried; when it fails again, says why and gives false, so that a new
    // session's draft does not replace the waiting one.
    bool MayRecordWorkout(QWidget* owner);
    // The workout open in Do Routine as a termination signal closed it: the
    // emergency copy of the user's file holds it.
    void HoldOpenWorkout(const CWorkoutDraft& draft) { openWorkout_ = draft; }

    // A termination signal came: nothing more is shown, and the program ends.
    bool Terminating() const { return terminating_; }
    // True while a dialog is open: the commands that change the user, the
    // folder or the store are then refused, whoever asks for them (a
    // screen reader's "Press" passes by the dialog's block).
    bool DialogOpen() const;

    QSettings& Settings() { return settings_; }
    const CDataFolders& Folders() const { return folders_; }
    QString TipsFilePath() const;
    // This account's state folder for the program, on this machine only.
    static QString StateFolder();
    // Where a save that fails as the session ends puts what the store holds:
    // "emergency" in the state folder.
    static QString EmergencyFolder();
    // Where the program itself is installed (the updater lives beside it).
    QString ProgramFolder() const;

    // ---- commands of the top bar and the menus
    void OnExport();
    // Asks for a JSON export and imports it into the active user.
    void OnImport();
    // Merges the export in the file at path into the active user's days and
    // says what came in, or why nothing did.
    void ImportFile(const QString& path);
    void OnUsers();
    void OnOptions();
    void OnDietGoals();
    void OnFoodFinder();
#if FENNICK_UPDATE_CHECK
    void OnCheckForUpdates();
#endif
    void OnOnlineManual();
    void OnShowTips();
    void OnAbout();

signals:
    // The steps of start-up are done (the dialogs it showed are closed).
    void startupFinished();

private:
    void ShowTipAtStartup();
    // After a termination signal or at "Quit Without Saving", the files
    // whose save failed go to the emergency folder; the lines say where.
    std::vector<std::string> KeepEmergencyCopies(bool shared, bool user);
    // A save held everything: the drafts that waited for one go.
    void DropDraftsAwaitingSave();
    // After a save that merged a file changed elsewhere: says so in the
    // status line and shows the merge on the pages (the conflicts, if any,
    // are among the notices).
    void ShowMergeOutcome();
    void ShowInitialSetupIfNeeded();
    // Closes the open dialogs and boxes, then the window, as the user would.
    void Terminate();

    CDataFolders folders_;
    QSettings settings_;
    std::unique_ptr<CMainFrame> frame_;
    QTimer* autoSaveTimer_ = nullptr;
    bool exited_ = false;
    bool quitWithoutSaving_ = false;
    bool autoSaveFailureShown_ = false;
    bool terminating_ = false;
    std::vector<std::string> draftsAwaitingSave_;
    std::optional<CWorkoutDraft> openWorkout_;
};

class CFolderLock;
// Takes the data folder for this process. When another copy of the program
// holds it, says so and on which folder, and returns nothing: the caller
// ends. A folder that cannot be locked (a lock file that is no file, a file
// system without locks) is told, with the choice to open it read-only or to
// quit (nothing returned).
std::unique_ptr<CFolderLock> LockDataFolder(const QString& dataDir, QWidget* owner = nullptr);
// The store checks the lock before every save; without it, saves nothing.
void UseFolderLock(CDataStore& store, CFolderLock& lock);
