// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/definefieldsdlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/combo.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "data/strings.h"
#include "health/definitionparts.h"

// Lets the user add, choose, retype, rename and delete fields, with the model holding the working
// state and the widgets mirroring it. The handlers for choosing, New and Delete share one order:
// ReadControls copies the widgets into the model's form, the model acts, then ShowForm redraws
// from the model. Without the first step typed text is lost; without the last the drop-down and
// buttons go stale. A refusal from the model is reported at the name box, and Done closes the
// dialog once the model accepts.
CDefineFieldsDlg::CDefineFieldsDlg(CQBDesktopApp& app, QWidget* parent)
    : CDialogBase(parent),
      app_(app),
      model_(app.store)
{
    setObjectName(QStringLiteral("defineFieldsDialog"));
    setWindowTitle(tr("Define Fields"));

    name_ = DefinitionNameBox(this, "fieldName");
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("fieldType"));
    CChoices types;
    // The type constants serve both as item ids and as offsets into the string table, so the type
    // strings must stay in the same order as the constants.
    for (int type = kFieldNumber; type <= kFieldTime; ++type)
        types.push_back({type, StringResource(str::kFirstFieldType + type)});
    FillCombo(type_, types, kFieldNumber);
    MoveFocusOnEnter(type_);
    new_ = NamedButton(this, tr("&New"), QStringLiteral("newButton"), true);
    delete_ = NamedButton(this, tr("De&lete"), QStringLiteral("deleteButton"), true);
    rename_ = NamedButton(this, tr("&Rename..."), QStringLiteral("renameButton"), true);
    done_ = NamedButton(this, tr("Done"), QStringLiteral("doneButton"), true);
    done_->setDefault(true);

    auto* grid = new QGridLayout;
    auto* nameLabel = new QLabel(tr("N&ame:"), this);
    LabelControl(nameLabel, name_);
    auto* typeLabel = new QLabel(tr("&Type:"), this);
    LabelControl(typeLabel, type_);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(type_, 1, 1, Qt::AlignLeft);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(new_);
    buttons->addWidget(delete_);
    buttons->addWidget(rename_);
    buttons->addStretch(1);
    buttons->addWidget(done_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetTabOrder({name_, type_, new_, delete_, rename_, done_});

    connect(name_, &QComboBox::currentIndexChanged, this, &CDefineFieldsDlg::OnSelected);
    // textEdited fires for the user's typing and not for setEditText, so ShowForm has to set
    // shownName_ itself.
    connect(name_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { shownName_ = text; });
    connect(new_, &QPushButton::clicked, this, &CDefineFieldsDlg::OnNew);
    connect(delete_, &QPushButton::clicked, this, &CDefineFieldsDlg::OnDelete);
    connect(rename_, &QPushButton::clicked, this, &CDefineFieldsDlg::OnRename);
    connect(done_, &QPushButton::clicked, this, &CDefineFieldsDlg::OnDone);

    model_.Open();
    ShowForm();
}

void CDefineFieldsDlg::ReadControls()
{
    CFieldForm form = model_.Form();
    // The box cannot be read here: after a choice it already displays the new item, and the field
    // being left would take that item's name.
    form.name = shownName_.toStdString();
    form.type = SelectedId(type_, form.type);
    model_.SetForm(form);
}

void CDefineFieldsDlg::ShowForm()
{
    const CFieldForm& form = model_.Form();
    {
        // Refilling moves the current index, which would call OnSelected and read half-updated
        // controls back into the model.
        const QSignalBlocker blocker(name_);
        FillCombo(name_, model_.Items(), model_.Selected());
        shownName_ = QString::fromStdString(form.name);
        // Comes after the fill, because choosing an item replaces the edit text.
        name_->setEditText(shownName_);
    }
    name_->lineEdit()->setReadOnly(!model_.NameEditable());
    SelectId(type_, form.type);
    type_->setEnabled(model_.TypeEnabled());
    delete_->setEnabled(model_.DeleteEnabled());
    rename_->setEnabled(model_.Selected() != -1 && !model_.NewMode());
}

void CDefineFieldsDlg::OnSelected(int index)
{
    // Qt reports -1 when nothing is current; its item data would convert to 0 and pass for an id.
    if (index < 0)
        return;
    ReadControls();
    const bool shown = model_.Select(name_->itemData(index).toInt());
    // Runs on a refusal too, so that the drop-down goes back to what the model still has selected
    // before the message appears.
    ShowForm();
    if (!shown)
        ReportRefusal(model_.Refusal(), name_, this);
}

void CDefineFieldsDlg::OnNew()
{
    ReadControls();
    const bool made = model_.New();
    ShowForm();
    if (!made) {
        ReportRefusal(model_.Refusal(), name_, this);
        return;
    }
    name_->setFocus();
}

void CDefineFieldsDlg::OnDelete()
{
    ReadControls();
    const std::string question = model_.DeleteQuestion();
    // An empty question means there is nothing to confirm, and the deletion goes ahead.
    if (!question.empty() && !app_.ConfirmDeleteText(QString::fromStdString(question), false))
        return;
    model_.Delete();
    ShowForm();
}

void CDefineFieldsDlg::OnRename()
{
    ReadControls();
    auto* dialog = new CRenameDlg(
        shownName_, [this](const std::string& typed) { return model_.Rename(typed); }, this);
    OpenChild(dialog, [this, dialog](int) {
        if (dialog->Renamed())
            ShowForm();
    });
}

void CDefineFieldsDlg::OnDone()
{
    ReadControls();
    // A refused Done does not redraw, so the typed name is still there to correct.
    if (!model_.Done()) {
        ReportRefusal(model_.Refusal(), name_, this);
        return;
    }
    accept();
}
