// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/defineexercisesdlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/combo.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/look.h"
#include "controls/messages.h"
#include "health/definitionparts.h"

// Shows one exercise of model_ at a time, with its name and a tick for each field, and leaves to
// the model what is permitted. OnSelected, OnNew, OnDelete and OnDone first hand over a typed name
// through ReadName, then ask the model. ShowExercise redraws everything from the model, and a
// refusal goes through SayItKeepsAField. Changing the widgets from code sends the same signals as
// a person does, so signal blockers and showing_ keep a redraw from coming back as input.
CDefineExercisesDlg::CDefineExercisesDlg(CQBDesktopApp& app, QWidget* parent)
    : CDialogBase(parent),
      app_(app),
      model_(app.store)
{
    setObjectName(QStringLiteral("defineExercisesDialog"));
    setWindowTitle(tr("Define Exercises"));

    name_ = DefinitionNameBox(this, "exerciseName");
    auto* nameLabel = new QLabel(tr("N&ame:"), this);
    LabelControl(nameLabel, name_);
    fields_ = new QTreeWidget(this);
    fields_->setObjectName(QStringLiteral("exerciseFields"));
    fields_->setHeaderLabels({tr("Fields in exercise")});
    fields_->setRootIsDecorated(false);
    fields_->setUniformRowHeights(true);
    fields_->header()->setStretchLastSection(true);
    fields_->setAccessibleName(AccessibleText(tr("Fields in exercise")));
    fields_->setMinimumSize(220, 200);
    ::ApplyListColours(fields_);
    new_ = NamedButton(this, tr("&New"), QStringLiteral("newButton"), true);
    delete_ = NamedButton(this, tr("De&lete"), QStringLiteral("deleteButton"), true);
    rename_ = NamedButton(this, tr("&Rename..."), QStringLiteral("renameButton"), true);
    done_ = NamedButton(this, tr("Done"), QStringLiteral("doneButton"), true);
    done_->setDefault(true);

    auto* left = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    left->addLayout(nameRow);
    left->addWidget(fields_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(new_);
    buttons->addWidget(delete_);
    buttons->addWidget(rename_);
    buttons->addStretch(1);
    buttons->addWidget(done_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    SetTabOrder({name_, fields_, new_, delete_, rename_, done_});

    connect(name_, &QComboBox::currentIndexChanged, this, &CDefineExercisesDlg::OnSelected);
    // textEdited is sent for typing but not for text set by code, so shownName_ changes here only
    // by the person's hand.
    connect(name_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { shownName_ = text; });
    connect(fields_, &QTreeWidget::itemChanged, this, &CDefineExercisesDlg::OnTicked);
    connect(new_, &QPushButton::clicked, this, &CDefineExercisesDlg::OnNew);
    connect(delete_, &QPushButton::clicked, this, &CDefineExercisesDlg::OnDelete);
    connect(rename_, &QPushButton::clicked, this, &CDefineExercisesDlg::OnRename);
    connect(done_, &QPushButton::clicked, this, &CDefineExercisesDlg::OnDone);

    // The model has to be opened before the first ShowExercise, which reads the items, name and
    // rows from it.
    model_.Open();
    ShowExercise();
}

// Takes shownName_ and not the text of the box: when OnSelected runs, the combo box has already
// replaced that text with the newly picked entry.
void CDefineExercisesDlg::ReadName()
{
    // Only a name typed after "New" is the person's; otherwise it is shown.
    if (model_.NameEditable())
        model_.SetName(shownName_.toStdString());
}

void CDefineExercisesDlg::ShowExercise()
{
    showing_ = true;
    {
        // Refilling the box changes its index, which would otherwise call OnSelected in the middle
        // of the redraw.
        const QSignalBlocker blocker(name_);
        FillCombo(name_, model_.Items(), model_.Selected());
        // Set by hand, since setEditText sends no textEdited. Left out, ReadName could give this
        // exercise the name of the one shown before.
        shownName_ = QString::fromStdString(model_.Name());
        name_->setEditText(shownName_);
    }
    name_->lineEdit()->setReadOnly(!model_.NameEditable());
    const std::vector<CFieldRow>& rows = model_.Rows();
    // The rows are rebuilt only when their number changes; otherwise just the ticks are set, which
    // keeps the current row and the scroll position.
    if (fields_->topLevelItemCount() != static_cast<int>(rows.size())) {
        fields_->clear();
        for (const CFieldRow& row : rows) {
            auto* item = new QTreeWidgetItem(fields_, {QString::fromStdString(row.name)});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    // Each changed tick sends itemChanged; OnTicked ignores it because showing_ is still set.
    for (int i = 0; i < fields_->topLevelItemCount(); ++i)
        fields_->topLevelItem(i)->setCheckState(0, rows[static_cast<size_t>(i)].ticked ? Qt::Checked : Qt::Unchecked);
    delete_->setEnabled(model_.DeleteEnabled());
    // While the name can be typed in the box itself, there is nothing for Rename to do.
    rename_->setEnabled(model_.Selected() != -1 && !model_.NameEditable());
    showing_ = false;
}

void CDefineExercisesDlg::SayItKeepsAField()
{
    // Redrawn before the message, because picking another entry has already moved the box while
    // the model stays on its exercise.
    ShowExercise();
    ReportRefusal(model_.Refusal(), name_, this);
}

void CDefineExercisesDlg::OnSelected(int index)
{
    // The index is -1 when the box has no current entry, and then there is no identifier to read.
    if (index < 0)
        return;
    ReadName();
    if (!model_.Select(name_->itemData(index).toInt()))
        SayItKeepsAField();
    else
        ShowExercise();
}

void CDefineExercisesDlg::OnTicked(QTreeWidgetItem* item)
{
    if (showing_)
        return;
    const int row = fields_->indexOfTopLevelItem(item);
    const bool ticked = item->checkState(0) == Qt::Checked;
    if (!ticked) {
        // The model gets the typed name before it words its question.
        ReadName();
        const std::string question = model_.UntickQuestion(row);
        // An empty question means that nothing needs confirming. Setting a tick never asks.
        if (!question.empty() && !app_.ConfirmDeleteText(QString::fromStdString(question), false)) {
            // Putting the tick back would call this method again. The model has not heard of the
            // change yet, so there is nothing to undo in it.
            const QSignalBlocker blocker(fields_);
            item->setCheckState(0, Qt::Checked);
            return;
        }
    }
    model_.SetTicked(row, ticked);
}

void CDefineExercisesDlg::OnNew()
{
    ReadName();
    // On a refusal the model keeps the present exercise, and the person can mend it before trying
    // again.
    if (!model_.New()) {
        SayItKeepsAField();
        return;
    }
    ShowExercise();
    // The new exercise still needs its name, so typing can start at once.
    name_->setFocus();
}

void CDefineExercisesDlg::OnDelete()
{
    ReadName();
    const std::string question = model_.DeleteQuestion();
    if (question.empty())
        return;  // no exercise has the name
    if (!app_.ConfirmDeleteText(QString::fromStdString(question), false))
        return;
    // Reached only after a yes. The redraw that follows shows whichever exercise the model has
    // selected then.
    model_.Delete();
    ShowExercise();
}

void CDefineExercisesDlg::OnRename()
{
    // ReadName is not needed here, as the button is disabled while a name can be typed. The dialog
    // passes the new name to the model through this callback.
    auto* dialog = new CRenameDlg(
        shownName_, [this](const std::string& typed) { return model_.Rename(typed); }, this);
    OpenChild(dialog, [this, dialog](int) {
        // The result code is ignored; Renamed() tells whether there is anything new to show.
        if (dialog->Renamed())
            ShowExercise();
    });
}

void CDefineExercisesDlg::OnDone()
{
    ReadName();
    // The dialog closes only when the model agrees; otherwise it stays open on the exercise that
    // was refused.
    if (!model_.Done()) {
        SayItKeepsAField();
        return;
    }
    accept();
}
