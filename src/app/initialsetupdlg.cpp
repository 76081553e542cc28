// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/initialsetupdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/newuserdlg.h"
#include "app/qbdesktopapp.h"
#include "app/users.h"
#include "controls/messages.h"
#include "data/strings.h"

// Shows a short text with two buttons and creates a user from there. OnNext opens the name dialog
// and returns at once, so the rest runs in the handler of that dialog's accepted signal. There the
// user is created and made active, the application's look, pages and title follow, and this dialog
// ends accepted, or rejected when the switch did not succeed.
CInitialSetupDlg::CInitialSetupDlg(CQBDesktopApp& app, QWidget* parent) : CDialogBase(parent), app_(app)
{
    setObjectName(QStringLiteral("initialSetupDialog"));
    setWindowTitle(tr("Initial Setup"));
    auto* text = new QLabel(QString::fromStdString(StringResource(str::kInitialSetupText)), this);
    text->setObjectName(QStringLiteral("setupText"));
    text->setWordWrap(true);
    auto* next = new QPushButton(tr("Next >>"), this);
    next->setObjectName(QStringLiteral("nextButton"));
    next->setDefault(true);
    auto* skip = new QPushButton(tr("Skip"), this);
    skip->setObjectName(QStringLiteral("skipButton"));
    connect(next, &QPushButton::clicked, this, &CInitialSetupDlg::OnNext);
    connect(skip, &QPushButton::clicked, this, &CInitialSetupDlg::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(next);
    buttons->addWidget(skip);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
    setMinimumWidth(400);
}

void CInitialSetupDlg::OnNext()
{
    // Asked before the name dialog opens, so nobody types a name the folder cannot take. The
    // reason goes into the message, and the setup stays open.
    if (std::string why; !app_.store.FolderMayChange(why)) {
        ShowMessageText(QString::fromStdString(StringResource(str::kUserNotAddedFolderKept, {why})), this);
        return;
    }
    auto* dialog = new CNewUserDlg(app_.store, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Cancelled, the setup stays open for another try or Skip.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // Delete-on-close defers the deletion to the event loop, so the name can still be read
        // here.
        const SwitchResult result = CreateActiveUser(app_.store, dialog->UserName());
        app_.ShowNotices(this);
        if (result == SwitchResult::Switched) {
            app_.ApplyUserLook();
            app_.RefreshAllPages();
            app_.UpdateTitle();
            accept();
            // Comes after accept(), so this dialog is already hidden when the goals are asked for.
            emit dietGoalsRequested();
        } else {
            // The user exists but could not be made active; it can be
            // chosen in User Login once the files can be written.
            reject();
        }
    });
    dialog->open();
}
