// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/choosecolumnsdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/combo.h"
#include "controls/labels.h"

// Lays out the drop-downs over a CColumnChooser, which holds the choices and what each box has
// chosen. A change in a box is passed to the chooser, and UpdateEnabling then carries the
// chooser's answer back to the boxes. The result is read from the chooser and not from the
// widgets, so OK needs no step of its own.
CChooseColumnsDlg::CChooseColumnsDlg(const CDataStore& store, CColumnChooser::Kind kind,
                                     const std::array<int32_t, kLayoutColumns>& columns, QWidget* parent)
    : CDialogBase(parent),
      chooser_(store, kind, columns)
{
    setObjectName(QStringLiteral("chooseColumnsDialog"));
    setWindowTitle(tr("Choose Columns"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    for (int i = 0; i < kLayoutColumns; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("column%1").arg(i + 1));
        BoundPopup(box);
        FillCombo(box, chooser_.Choices(), chooser_.Chosen()[i]);
        box->setMinimumContentsLength(18);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // "Column &1:" to "Column 1&0:": each one a key away.
        const QString number = QString::number(i + 1);
        auto* label = new QLabel(tr("Column %1:").arg(number.left(number.size() - 1) + u'&' + number.right(1)), this);
        LabelControl(label, box);
        // The first five boxes go down the left pair of grid columns, the rest down the right: i =
        // 7 gives row 2, label in column 2, box in column 3.
        const int row = i % 5;
        const int column = i < 5 ? 0 : 2;
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
        boxes_[i] = box;
        // Connected after the box is filled, as UpdateEnabling touches each entry of boxes_ and
        // the later ones are still null while this loop runs.
        connect(box, &QComboBox::currentIndexChanged, this, [this, i] {
            chooser_.Choose(i, SelectedId(boxes_[i], CColumnChooser::kNothingChosen));
            UpdateEnabling();
        });
    }
    grid->setColumnMinimumWidth(2, 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChooseColumnsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CChooseColumnsDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    UpdateEnabling();
    boxes_[0]->setFocus();
}

void CChooseColumnsDlg::UpdateEnabling()
{
    // Asks for all boxes again, since one change can open or shut every box after it. A disabled
    // box keeps its choice and shows it again once enabled.
    for (int i = 0; i < kLayoutColumns; ++i)
        boxes_[i]->setEnabled(chooser_.Enabled(i));
}
