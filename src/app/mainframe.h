// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: menu bar, top bar, navigation pane beside the page host,
// and the status bar. Its size is fixed.
#pragma once

#include <QMainWindow>

#include "app/pageid.h"

class QAction;
class QLabel;
class QTimer;
class CLeftForm;
class CQBDesktopView;
class CImageButton;
class CQBDesktopApp;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 745;
    static constexpr int kHeight = 550;

    explicit CMainFrame(CQBDesktopApp& app, QWidget* parent = nullptr);

    CLeftForm* LeftForm() const { return leftForm_; }
    CQBDesktopView* View() const { return view_; }

    QMenu* createPopupMenu() override;

    // The first pane of the status bar.
    void SetStatusText(const QString& text);
    QString StatusText() const;

signals:
    // The commands of the top bar and the menus; the application acts on them.
    void exportRequested();
    void importRequested();
    void usersRequested();
    void optionsRequested();
    void goalsRequested();
    void foodFinderRequested();
    void checkForUpdatesRequested();
    void manualRequested();
    void tipsRequested();
    void aboutRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateMenus();
    void CreateTopBar();
    void CreateStatusBar();
    void UpdateLockPanes();

    CQBDesktopApp& app_;
    CLeftForm* leftForm_ = nullptr;
    CQBDesktopView* view_ = nullptr;
    QLabel* messagePane_ = nullptr;
    QLabel* lockPanes_[3] = {};
    QTimer* lockTimer_ = nullptr;
};
