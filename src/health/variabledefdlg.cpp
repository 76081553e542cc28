// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/variabledefdlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/combo.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/messages.h"
#include "controls/numberedit.h"
#include "data/strings.h"
#include "health/definitionparts.h"

namespace {

// A group of one value: its box (if any) above the two choices of its mode.
QGroupBox* ValueGroup(QWidget* parent, const QString& title, QWidget* box, QRadioButton* fixed, QRadioButton* everyTime)
{
    // The button group makes the two choices exclusive as a pair, whatever parent they have, so a
    // choice for one value never unchecks that of another.
    auto* group = new QGroupBox(title, parent);
    auto* exclusive = new QButtonGroup(group);
    exclusive->addButton(fixed);
    exclusive->addButton(everyTime);
    auto* layout = new QVBoxLayout(group);
    if (box) {
        box->setParent(group);
        // The box has no label of its own; the group's title serves as its accessible name.
        box->setAccessibleName(AccessibleText(title));
        layout->addWidget(box);
    }
    fixed->setParent(group);
    everyTime->setParent(group);
    layout->addWidget(fixed);
    layout->addWidget(everyTime);
    layout->addStretch(1);
    return group;
}

}  // namespace

// Builds the controls, connects them, and only then opens the model and shows its form. With no
// definitions stored the model starts in new mode, and the name box takes the focus so that typing
// can begin at once.
CVariableDefDlg::CVariableDefDlg(CQBDesktopApp& app, QWidget* parent)
    : CDialogBase(parent),
      app_(app),
      model_(app.store)
{
    setObjectName(QStringLiteral("variableDefDialog"));
    setWindowTitle(tr("Add/Define Variable"));

    auto* nameLabel = new QLabel(tr("&Name:"), this);
    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("variableName"));
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->setCompleter(nullptr);  // a new name is typed as it is
    name_->setMinimumWidth(200);
    LabelControl(nameLabel, name_);
    MoveFocusOnEnter(name_);
    new_ = NamedButton(this, tr("New"), "newButton");
    delete_ = NamedButton(this, tr("Delete"), "deleteButton");

    number_ = new CNumberEdit(this);
    number_->setObjectName(QStringLiteral("variableNumber"));
    MoveFocusOnEnter(number_);
    numberLock_ = NamedRadio(this, tr("Lock Value"), "numberLock");
    numberEveryTime_ = NamedRadio(this, tr("Edit every time"), "numberEveryTime");
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("variableText"));
    MoveFocusOnEnter(text_);
    textLock_ = NamedRadio(this, tr("Lock Value"), "textLock");
    textEveryTime_ = NamedRadio(this, tr("Edit every time"), "textEveryTime");
    timeIgnore_ = NamedRadio(this, tr("Ignore"), "timeIgnore");
    timeEveryTime_ = NamedRadio(this, tr("Edit every time"), "timeEveryTime");
    done_ = NamedButton(this, tr("Done"), "doneButton");
    done_->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(nameLabel);
    top->addWidget(name_, 1);
    top->addWidget(new_);
    top->addWidget(delete_);
    auto* groups = new QHBoxLayout;
    groups->addWidget(ValueGroup(this, tr("Numeric Value (Graphable)"), number_, numberLock_, numberEveryTime_));
    groups->addWidget(ValueGroup(this, tr("String Value"), text_, textLock_, textEveryTime_));
    groups->addWidget(ValueGroup(this, tr("Time Value"), nullptr, timeIgnore_, timeEveryTime_));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(done_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetTabOrder({name_, new_, delete_, number_, numberLock_, numberEveryTime_, text_, textLock_, textEveryTime_,
                 timeIgnore_, timeEveryTime_, done_});

    connect(name_, &QComboBox::currentIndexChanged, this, &CVariableDefDlg::OnSelected);
    // textEdited reports typing only, not text set by the program, so choosing an item leaves
    // shownName_ at the name shown before the choice. ReadControls needs that earlier name.
    connect(name_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { shownName_ = text; });
    // clicked, unlike toggled, isn't emitted by setChecked, so ShowForm can set the buttons
    // without running OnChoice again.
    for (QRadioButton* choice : {numberLock_, numberEveryTime_, textLock_, textEveryTime_, timeIgnore_, timeEveryTime_})
        connect(choice, &QRadioButton::clicked, this, &CVariableDefDlg::OnChoice);
    connect(new_, &QPushButton::clicked, this, &CVariableDefDlg::OnNew);
    connect(delete_, &QPushButton::clicked, this, &CVariableDefDlg::OnDelete);
    connect(done_, &QPushButton::clicked, this, &CVariableDefDlg::OnDone);

    model_.Open();
    ShowForm();
    if (model_.NewMode())
        name_->setFocus();
}

bool CVariableDefDlg::ReadControls()
{
    // Starts from the model's form, so what isn't read here (the time, and the number of a
    // disabled box) keeps its value. The form is handed back even when the number can't be read;
    // the other controls are then still taken over.
    bool read = true;
    CVariableForm f = model_.Form();
    f.name = shownName_.toStdString();
    f.numberEveryTime = numberEveryTime_->isChecked();
    f.textEveryTime = textEveryTime_->isChecked();
    f.timeEveryTime = timeEveryTime_->isChecked();
    if (number_->isEnabled())
        read = ReadNumberOrAsk(number_, f.number);
    f.text = text_->text().toStdString();
    model_.SetForm(f);
    return read;
}

void CVariableDefDlg::ShowForm()
{
    const CVariableForm& f = model_.Form();
    {
        // Refilling the drop-down changes its current index. Unblocked, that would call
        // OnSelected, which would read half-updated controls and store them.
        const QSignalBlocker blocker(name_);
        FillCombo(name_, model_.Items(), model_.Selected());
        shownName_ = QString::fromStdString(f.name);
        // Set after the filling, because a name being typed for a new definition is in no item of
        // the list.
        name_->setEditText(shownName_);
    }
    // Only a new definition's name can be typed. Definitions are found by name when stored, so
    // typing over an existing one would create another instead of renaming it.
    name_->lineEdit()->setReadOnly(!model_.NewMode());
    (f.numberEveryTime ? numberEveryTime_ : numberLock_)->setChecked(true);
    (f.textEveryTime ? textEveryTime_ : textLock_)->setChecked(true);
    (f.timeEveryTime ? timeEveryTime_ : timeIgnore_)->setChecked(true);
    number_->SetNumber(f.number);
    number_->setEnabled(model_.NumberEnabled());
    text_->setText(QString::fromStdString(f.text));
    text_->setEnabled(model_.TextEnabled());
}

void CVariableDefDlg::OnSelected(int index)
{
    // An index of -1 means no item is current, so there is nothing to switch to.
    if (index < 0)
        return;
    // The result isn't checked here: after an unreadable number the form still has its earlier
    // one, and the switch goes on with that.
    ReadControls();
    const bool shown = model_.Select(name_->itemData(index).toInt());
    // Needed after a refusal too: the drop-down already shows the chosen item, and this puts back
    // the name and values still being edited.
    ShowForm();
    if (!shown)
        ReportRefusal(model_.Refusal(), name_, this);
}

void CVariableDefDlg::OnChoice()
{
    // The controls are read before the model clears what is asked every time. With 5 locked, a
    // click on "Edit every time" reads the 5, UpdateEnabling makes it 0, and ShowForm shows 0 in a
    // disabled box. Going back to "Lock Value" enables the box with 0, not 5.
    ReadControls();
    model_.UpdateEnabling();
    ShowForm();
}

bool CVariableDefDlg::RefuseBlankName()
{
    // A completely empty name passes: the model then stores nothing, and "Done" simply closes the
    // dialog.
    if (!model_.BlankName())
        return false;
    ShowMessage(str::kVariableNeedsName, this);
    name_->setFocus();
    name_->lineEdit()->selectAll();
    return true;
}

void CVariableDefDlg::OnNew()
{
    ReadControls();
    // Must come before New(), which would take a name of blanks for no name and drop the entered
    // values without a word.
    if (RefuseBlankName())
        return;
    if (!model_.New()) {
        ReportRefusal(model_.Refusal(), name_, this);
        return;
    }
    ShowForm();
    name_->setFocus();
}

void CVariableDefDlg::OnDelete()
{
    ReadControls();
    const std::string question = model_.DeleteQuestion();
    // The question is empty when no definition has the shown name, as with a new one not yet
    // stored; the person is then asked nothing.
    if (question.empty() || !app_.ConfirmDeleteText(QString::fromStdString(question), false))
        return;
    model_.Delete();
    ShowForm();
    // Deleting the last definition puts the model into new mode, so the name is the next thing to
    // type.
    if (model_.NewMode())
        name_->setFocus();
}

void CVariableDefDlg::OnDone()
{
    // The number is checked first, and a failure there skips the name check, so only one request
    // appears at a time.
    if (!ReadControls() || RefuseBlankName())
        return;
    // A refusal, for a name in use or an id that can't be had, leaves the dialog open with its
    // entries.
    if (!model_.Done()) {
        ReportRefusal(model_.Refusal(), name_, this);
        return;
    }
    accept();
}
