// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/definitionparts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/combo.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/messages.h"
#include "data/strings.h"
#include "data/usernames.h"

// Gives the definition dialogs an editable name drop-down, a small rename dialog and the messages
// for refused names. The rename dialog knows nothing of the model: its owner passes in a function
// that tries the name, and accept calls it before closing. A taken name keeps the dialog open;
// other results close it, so the owner must ask Renamed() rather than trust the dialog's result
// code.
QComboBox* DefinitionNameBox(QWidget* parent, const char* objectName)
{
    auto* name = new QComboBox(parent);
    name->setObjectName(QString::fromLatin1(objectName));
    name->setEditable(true);
    // Otherwise Enter would add the typed text as an item the model knows nothing about.
    name->setInsertPolicy(QComboBox::NoInsert);
    name->setCompleter(nullptr);  // a new name is typed as it is
    name->setMinimumWidth(200);
    BoundPopup(name);
    MoveFocusOnEnter(name);
    return name;
}

CRenameDlg::CRenameDlg(const QString& currentName, Rename rename, QWidget* parent)
    : CDialogBase(parent),
      rename_(std::move(rename))
{
    setObjectName(QStringLiteral("renameDialog"));
    setWindowTitle(tr("Rename"));
    name_ = new QLineEdit(currentName, this);
    name_->setObjectName(QStringLiteral("newName"));
    name_->setMinimumWidth(220);
    name_->selectAll();
    auto* label = new QLabel(tr("&New name:"), this);
    LabelControl(label, name_);
    auto* form = new QFormLayout;
    form->addRow(label, name_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CRenameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRenameDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CRenameDlg::NewName() const
{
    return name_->text();
}

void CRenameDlg::accept()
{
    const QString typed = name_->text();
    // With no rename function the result is Nothing, so OK closes the dialog and Renamed() stays
    // false.
    result_ = rename_ ? rename_(typed.toStdString()) : RenameResult::Nothing;
    if (result_ == RenameResult::Taken) {
        ReportRename(result_, typed, this);
        name_->setFocus(Qt::OtherFocusReason);
        name_->selectAll();
        return;
    }
    CDialogBase::accept();
}

void ReportRefusal(const std::string& refusal, QComboBox* name, QWidget* owner)
{
    ShowMessageText(QString::fromStdString(refusal), owner);
    name->setFocus(Qt::OtherFocusReason);
    // Needs an editable combo box, as lineEdit() is null on any other.
    name->lineEdit()->selectAll();
}

bool ReportRename(RenameResult result, const QString& typed, QWidget* owner)
{
    if (result == RenameResult::Taken) {
        // The message quotes the name trimmed and capitalised rather than exactly as typed.
        const std::string name = CapitalizeFirst(TrimmedName(typed.toStdString()));
        ShowMessageText(QString::fromStdString(StringResource(str::kNameInUse, {name})), owner);
    }
    // Results other than Taken give no message; the caller learns of them through false.
    return result == RenameResult::Renamed;
}
