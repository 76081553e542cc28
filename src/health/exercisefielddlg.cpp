// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/exercisefielddlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/combo.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/numberedit.h"
#include "health/exercisedefs.h"

// Builds a small dialog that offers an exercise's fields in a combo box beside a box for the set
// number, and hands the chosen pair back to its caller. The field model lives only while the
// constructor runs, so the choices are fixed from then on. OK leads to accept, which reads both
// controls into plain members; until that succeeds the members keep their starting values, so the
// getters mean something only after an accepted close.
CExerciseFieldDlg::CExerciseFieldDlg(const CDataStore& store, int32_t exerciseId, QWidget* parent) : CDialogBase(parent)
{
    setObjectName(QStringLiteral("exerciseFieldDialog"));
    setWindowTitle(tr("Exercise Fields"));
    const CExerciseFieldModel model(store, exerciseId);

    auto* line = new QLabel(tr("Choose the exercise field to graph:"), this);
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("fieldChoice"));
    field_->setMinimumWidth(180);
    FillCombo(field_, model.Choices(), model.FirstField());
    BoundPopup(field_);
    setNumberBox_ = new CNumberEdit(this);
    setNumberBox_->setObjectName(QStringLiteral("setNumber"));
    setNumberBox_->SetNumber(CExerciseFieldModel::kFirstSetNumber);
    setNumberBox_->setMaximumWidth(60);
    MoveFocusOnEnter(field_);

    auto* form = new QFormLayout;
    const auto row = [&](const QString& label, QWidget* control) {
        auto* l = new QLabel(label, this);
        LabelControl(l, control);
        form->addRow(l, control);
    };
    row(tr("&Field:"), field_);
    row(tr("&Set #:"), setNumberBox_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CExerciseFieldDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CExerciseFieldDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog takes its size from the layout and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    field_->setFocus();
}

void CExerciseFieldDlg::accept()
{
    // A set number that is no whole number asks for one, and the dialog stays.
    int setNumber = setNumber_;
    if (!ReadNumberOrAsk(setNumberBox_, setNumber))
        return;
    // Both results are written only once the number has been read, so a refused OK leaves the
    // earlier pair as it was.
    setNumber_ = setNumber;
    fieldId_ = SelectedId(field_);
    CDialogBase::accept();
}
