// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <optional>

#include "app/leftform.h"
#include "app/qbdesktopapp.h"
#include "app/qbdesktopview.h"
#include "app/shellimages.h"
#include "controls/dialogbase.h"
#include "controls/imagebutton.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

enum LockKey { CapsLock, NumLock, ScrollLock };

// The state of a lock key when the platform tells it; Qt itself does not.
std::optional<bool> LockKeyState(LockKey key)
{
#ifdef Q_OS_WIN
    static const int kVirtualKeys[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
    return (GetKeyState(kVirtualKeys[key]) & 1) != 0;
#else
    Q_UNUSED(key);
    return std::nullopt;
#endif
}

constexpr const char* kLockTexts[] = {"CAP", "NUM", "SCRL"};
constexpr const char* kLockNames[] = {"capsLockPane", "numLockPane", "scrollLockPane"};
constexpr int kTopBarImage = 30;

}  // namespace

CMainFrame::CMainFrame(CQBDesktopApp& app, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      app_(app)
{
    setObjectName(QStringLiteral("mainFrame"));
    // Behind a dialog nothing of the window may be pressed, not even by an
    // accessibility client.
    HoldButtonsWhileBlocked(this);
    CreateMenus();
    CreateTopBar();
    CreateStatusBar();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setChildrenCollapsible(false);
    leftForm_ = new CLeftForm(splitter);
    view_ = new CQBDesktopView(app, splitter);
    splitter->addWidget(leftForm_);
    splitter->addWidget(view_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The navigation pane keeps its width: its bar cannot be dragged.
    leftForm_->setFixedWidth(leftForm_->sizeHint().width());
    splitter->setHandleWidth(1);
    splitter->handle(1)->setEnabled(false);
    splitter->handle(1)->setCursor(Qt::ArrowCursor);
    splitter->setSizes({leftForm_->sizeHint().width(), kWidth});
    setCentralWidget(splitter);

    connect(leftForm_, &CLeftForm::pageChosen, this, [this](PageId page) {
        // A page shown stores the one it hides: never behind a dialog that
        // holds the profile or a workout.
        if (HoldsModalChild(this)) {
            leftForm_->SetPressed(view_->CurrentPageId());
            return;
        }
        view_->ShowPage(page);
    });
    connect(view_, &CQBDesktopView::pageShown, this, [this](PageId page) {
        leftForm_->SetPressed(page);
        SetStatusText(QString());
    });

    // Both the smallest and the largest size: the window cannot be resized.
    setFixedSize(kWidth, kHeight);
}

void CMainFrame::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* exportAction = file->addAction(tr("&Export..."), this, &CMainFrame::exportRequested);
    exportAction->setObjectName(QStringLiteral("exportAction"));
    QAction* importAction = file->addAction(tr("&Import..."), this, &CMainFrame::importRequested);
    importAction->setObjectName(QStringLiteral("importAction"));
    file->addSeparator();
    QAction* exit = file->addAction(tr("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("exitAction"));

    QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
    QAction* statusBarAction = viewMenu->addAction(tr("&Status Bar"));
    statusBarAction->setObjectName(QStringLiteral("statusBarAction"));
    statusBarAction->setCheckable(true);
    statusBarAction->setChecked(true);
    connect(statusBarAction, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
#if FENNICK_UPDATE_CHECK
    QAction* updates = help->addAction(tr("&Check for Updates..."), this, &CMainFrame::checkForUpdatesRequested);
    updates->setObjectName(QStringLiteral("checkForUpdatesAction"));
#endif
    QAction* manual = help->addAction(tr("&Online User Manual"), this, &CMainFrame::manualRequested);
    manual->setObjectName(QStringLiteral("manualAction"));
    manual->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::SHIFT | Qt::Key_F1)});
    manual->setShortcutContext(Qt::ApplicationShortcut);
    QAction* tips = help->addAction(tr("Show &Tips"), this, &CMainFrame::tipsRequested);
    tips->setObjectName(QStringLiteral("showTipsAction"));
    help->addSeparator();
    QAction* about = help->addAction(tr("&About Fennick..."), this, &CMainFrame::aboutRequested);
    about->setObjectName(QStringLiteral("aboutAction"));
}

void CMainFrame::CreateTopBar()
{
    struct TopButton {
        ShellImage image;
        const char* objectName;
        const char* tooltip;
        void (CMainFrame::*command)();
    };
    const TopButton buttons[] = {
        {ShellImage::Users, "usersButton", "Edit and select users", &CMainFrame::usersRequested},
        {ShellImage::Options, "optionsButton", "Select user preferences", &CMainFrame::optionsRequested},
        {ShellImage::Goals, "goalsButton", "Set your nutritional goals, diet, and measurement goals",
         &CMainFrame::goalsRequested},
        {ShellImage::FoodFinder, "foodFinderButton", "Find foods that fit within your nutritional specifications",
         &CMainFrame::foodFinderRequested},
    };
    QToolBar* bar = addToolBar(tr("Top Bar"));
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    for (const TopButton& b : buttons) {
        auto* button = new CImageButton(ShellPixmap(b.image, kTopBarImage, devicePixelRatioF()), QString(), bar);
        button->setObjectName(QString::fromLatin1(b.objectName));
        button->setToolTip(QString::fromLatin1(b.tooltip));
        button->setFixedSize(kTopBarImage + 12, kTopBarImage + 10);
        connect(button, &QAbstractButton::clicked, this, b.command);
        bar->addWidget(button);
    }
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    messagePane_ = new QLabel(bar);
    messagePane_->setObjectName(QStringLiteral("messagePane"));
    bar->addWidget(messagePane_, 1);
    const QFontMetrics fm(font());
    bool anyKnown = false;
    for (int i = 0; i < 3; ++i) {
        lockPanes_[i] = new QLabel(bar);
        lockPanes_[i]->setObjectName(QString::fromLatin1(kLockNames[i]));
        lockPanes_[i]->setAlignment(Qt::AlignCenter);
        lockPanes_[i]->setMinimumWidth(fm.horizontalAdvance(QString::fromLatin1(kLockTexts[i])) + 10);
        lockPanes_[i]->setFrameShape(QFrame::Panel);
        lockPanes_[i]->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(lockPanes_[i]);
        anyKnown = anyKnown || LockKeyState(static_cast<LockKey>(i)).has_value();
    }
    // Where the platform tells the lock states, follow them; elsewhere the
    // panes stay empty rather than guess.
    if (anyKnown) {
        lockTimer_ = new QTimer(this);
        connect(lockTimer_, &QTimer::timeout, this, &CMainFrame::UpdateLockPanes);
        lockTimer_->start(250);
        UpdateLockPanes();
    }
}

void CMainFrame::UpdateLockPanes()
{
    for (int i = 0; i < 3; ++i) {
        const std::optional<bool> on = LockKeyState(static_cast<LockKey>(i));
        lockPanes_[i]->setText(on.value_or(false) ? QString::fromLatin1(kLockTexts[i]) : QString());
    }
}

QMenu* CMainFrame::createPopupMenu()
{
    // The top bar can be neither hidden nor moved: no menu to offer.
    return nullptr;
}

void CMainFrame::SetStatusText(const QString& text)
{
    messagePane_->setText(text);
}

QString CMainFrame::StatusText() const
{
    return messagePane_->text();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A dialog still open holds edits of its own, and closing would destroy it under its feet: it is closed first.
    if (HoldsModalChild(this) && !app_.Terminating()) {
        event->ignore();
        return;
    }
    // The pages store their edits, then the files are saved. A failed save may keep the window open, so nothing typed
    // is lost.
    if (!app_.SaveBeforeClosing()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A window manager may still offer to maximise; undo it.
    if (event->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const Qt::WindowStates normal = windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
        QTimer::singleShot(0, this, [this, normal] { setWindowState(normal); });
    }
}
