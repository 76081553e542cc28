// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/newuserdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/users.h"
#include "controls/messages.h"

// Keeps a reference to the store, not a copy, so the store must outlive the dialog. The widgets
// are children of the dialog and are deleted with it.
CNewUserDlg::CNewUserDlg(const CDataStore& store, QWidget* parent) : CDialogBase(parent), store_(store)
{
    setObjectName(QStringLiteral("newUserDialog"));
    setWindowTitle(tr("New User"));
    auto* prompt = new QLabel(tr("Enter the name of the new user you wish to store a profile of:"), this);
    prompt->setWordWrap(true);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    prompt->setBuddy(nameEdit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewUserDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNewUserDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(nameEdit_);
    layout->addWidget(buttons);
    setMinimumWidth(340);
}

// Runs when OK is pressed. A refused name shows its reason and returns before the base class is
// reached, so the dialog stays open with the typed text there to correct.
void CNewUserDlg::accept()
{
    const NewUserName checked = CheckNewUserName(store_, nameEdit_->text().toStdString());
    if (checked.refusal != 0) {
        ShowMessageText(QString::fromStdString(checked.refusalText), this);
        nameEdit_->setFocus();
        return;
    }
    // Takes the name the check returned, not the raw text, and before the base accept, whose
    // signals may lead a listener to read UserName().
    name_ = checked.name;
    CDialogBase::accept();
}
