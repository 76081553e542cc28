// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/logindlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/newuserdlg.h"
#include "app/qbdesktopapp.h"
#include "app/users.h"
#include "controls/combo.h"
#include "controls/messages.h"
#include "data/strings.h"
#include "goals/dietgoalsdlg.h"
#include "health/workoutdraft.h"

// Lists the store's users in a combo box and logs in, adds or deletes from it. Each entry carries
// its index in userNames, which SelectedUser reads back for the login and the deletion. Those
// indexes hold only while the names stay as they are, so the list is filled anew after a user is
// added or deleted. A login closes the dialog whatever its result, while the other two leave it
// open.
CLoginDlg::CLoginDlg(CQBDesktopApp& app, QWidget* parent) : CDialogBase(parent), app_(app)
{
    setObjectName(QStringLiteral("loginDialog"));
    setWindowTitle(tr("User Login"));

    auto* label = new QLabel(tr("&User:"), this);
    users_ = new QComboBox(this);
    users_->setObjectName(QStringLiteral("userCombo"));
    users_->setMinimumWidth(220);
    BoundPopup(users_);
    label->setBuddy(users_);
    auto* login = new QPushButton(tr("&Login"), this);
    login->setObjectName(QStringLiteral("loginButton"));
    login->setDefault(true);
    auto* newUser = new QPushButton(tr("&New User..."), this);
    newUser->setObjectName(QStringLiteral("newUserButton"));
    auto* deleteUser = new QPushButton(tr("&Delete Selected User"), this);
    deleteUser->setObjectName(QStringLiteral("deleteUserButton"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    connect(login, &QPushButton::clicked, this, &CLoginDlg::OnLogin);
    connect(newUser, &QPushButton::clicked, this, &CLoginDlg::OnNewUser);
    connect(deleteUser, &QPushButton::clicked, this, &CLoginDlg::OnDeleteUser);
    connect(cancel, &QPushButton::clicked, this, &CLoginDlg::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(users_, 0, 1);
    layout->addWidget(login, 0, 2);
    layout->addWidget(newUser, 1, 2);
    layout->addWidget(deleteUser, 2, 2);
    layout->addWidget(cancel, 3, 2);
    layout->setRowStretch(4, 1);

    FillUsers();
}

void CLoginDlg::FillUsers(bool selectActive)
{
    users_->clear();
    const auto& names = app_.store.userNames;
    for (size_t i = 0; i < names.size(); ++i)
        users_->addItem(QString::fromStdString(names[i]), static_cast<int>(i));
    // findData gives -1 when no entry carries the active user's index, which leaves the box
    // without a selection, just as selectActive = false does.
    users_->setCurrentIndex(selectActive ? users_->findData(static_cast<int>(app_.store.currentUser)) : -1);
}

int CLoginDlg::SelectedUser() const
{
    // With nothing selected currentData() is invalid and toInt() would give 0, the index of the
    // first user, hence the separate -1.
    return users_->currentIndex() < 0 ? -1 : users_->currentData().toInt();
}

void CLoginDlg::OnLogin()
{
    // An empty selection is not caught here: SwitchUser gets the -1, and its result alone decides
    // whether the look and the pages are refreshed.
    const SwitchResult result = SwitchUser(app_.store, SelectedUser());
    app_.ShowNotices(this);
    if (result == SwitchResult::Switched) {
        app_.ApplyUserLook();
        app_.RefreshAllPages();
    }
    accept();
}

void CLoginDlg::OnNewUser()
{
    // A name only in memory would be lost: the folder takes no new user now.
    if (std::string why; !app_.store.FolderMayChange(why)) {
        ShowMessageText(QString::fromStdString(StringResource(str::kUserNotAddedFolderKept, {why})), this);
        return;
    }
    auto* dialog = new CNewUserDlg(app_.store, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // FillUsers selects whoever is active, which need not be the user just added.
        AddUserName(app_.store, dialog->UserName());
        FillUsers();
    });
    dialog->open();
}

void CLoginDlg::OnDeleteUser()
{
    const int selected = SelectedUser();
    if (selected < 0)
        return;
    // The general question, then who goes: the list may show another name by now.
    const std::string name = app_.store.userNames[static_cast<size_t>(selected)];
    const QString question = QString::fromStdString(StringResource(str::kConfirmDeleteUser) + "\n\n" +
                                                    StringResource(str::kConfirmDeleteUserNamed, {name}));
    if (!app_.ConfirmDeleteText(question, false))
        return;
    const bool deleted = app_.store.DeleteUser(selected);
    // Shown before the result is looked at, so notices appear after a failed deletion too.
    app_.ShowNotices(this);
    if (!deleted)
        return;
    // Both clean-ups go by the name copied before the deletion, as the index may belong to another
    // user by now. They run only after a successful deletion, so a user who stays keeps the
    // workout draft and the kept variables.
    CDietGoalsDlg::ForgetKeptVariables(app_.Settings(), app_.store.dataDir, name);
    RemoveWorkoutDraftOf(app_.store, name);
    // Done whoever was deleted, without asking whether it was the active user.
    app_.ApplyUserLook();
    app_.RefreshAllPages();
    // Nothing stays highlighted, so a second press deletes nobody else.
    FillUsers(false);
}
