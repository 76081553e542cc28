// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/measurementsdlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/numberedit.h"
#include "controls/numbertext.h"

// Builds a grid of number boxes from the table of measurement rows, with the matching goals beside
// them to read, and fills it from the model. Each box is kept under its measurement's position, so
// reading back does not depend on the layout. OK reads all boxes into a copy and passes it to the
// model only when every one is a number; the caller then takes the result from Measurements.
// Cancel leaves the model as it was built.
CMeasurementsDlg::CMeasurementsDlg(const CHealthEntry& entry, const CUserProfile& profile, QWidget* parent)
    : CDialogBase(parent),
      model_(entry, profile)
{
    setObjectName(QStringLiteral("measurementsDialog"));
    setWindowTitle(tr("Measurements"));

    auto* unit = new QLabel(
        profile.useMetric ? tr("All measurements in centimetres.") : tr("All measurements in inches."), this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 12;
    const auto heading = [&](int row, int column, const QString& text) {
        auto* label = new QLabel(text, this);
        grid->addWidget(label, row, column, Qt::AlignHCenter | Qt::AlignBottom);
    };
    const auto box = [&](int position, const QString& name) {
        auto* edit = new CNumberEdit(this);
        edit->setObjectName(QStringLiteral("measurement%1").arg(position));
        edit->setAccessibleName(name);
        edit->setFixedWidth(width);
        edit->SetNumber(model_.Value(position));
        MoveFocusOnEnter(edit);
        boxes_[position] = edit;
        return edit;
    };

    QList<QWidget*> order;
    int row = 0;
    for (int r = 0; r < kBodyGoalCount; ++r) {
        const CMeasurementRow& m = kMeasurementRows[r];
        // A negative right position marks a row with a single measurement.
        const bool pair = m.right >= 0;
        // Headings come before the first row and again where single rows give way to pairs, so the
        // grid row runs ahead of r. If r = 3 were the first pair, rows 0 to 2 would sit in grid
        // rows 1 to 3, the new headings in 4 and the pair in 5.
        if (r == 0 || (pair && kMeasurementRows[r - 1].right < 0)) {
            heading(row, 1, pair ? tr("Left:") : tr("Current:"));
            heading(row, 2, tr("Goal:"));
            if (pair)
                heading(row, 3, tr("Right:"));
            ++row;
        }
        const QString name = AccessibleText(QString::fromLatin1(m.label));
        auto* label = new QLabel(QString::fromLatin1(m.label), this);
        CNumberEdit* first = box(m.left, pair ? tr("Left %1").arg(name.toLower()) : name);
        // A shortcut in the label leads to the first box; the right one of a pair has no label of
        // its own.
        label->setBuddy(first);
        grid->addWidget(label, row, 0);
        grid->addWidget(first, row, 1);
        order << first;

        // The goal is shown to compare with, never edited here; 0 is no goal.
        auto* goal = new QLineEdit(this);
        goal->setObjectName(QStringLiteral("goal%1").arg(m.goal));
        goal->setAccessibleName(tr("%1 goal").arg(name));
        goal->setReadOnly(true);
        // Tab skips the goals, but a click still lets the person select and copy one.
        goal->setFocusPolicy(Qt::ClickFocus);
        // The window's colour as background shows that the field takes no input.
        QPalette look = goal->palette();
        look.setColor(QPalette::Base, look.color(QPalette::Window));
        goal->setPalette(look);
        goal->setFixedWidth(width);
        const float target = model_.Goal(m.goal);
        goal->setText(target != 0 ? QString::fromStdString(FormatNumber(target)) : QString());
        grid->addWidget(goal, row, 2);
        if (pair) {
            CNumberEdit* second = box(m.right, tr("Right %1").arg(name.toLower()));
            grid->addWidget(second, row, 3);
            order << second;
        }
        ++row;
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMeasurementsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMeasurementsDlg::reject);
    order << buttons->button(QDialogButtonBox::Ok) << buttons->button(QDialogButtonBox::Cancel);
    // Tab runs left box, right box, then the next row, and ends at OK and Cancel.
    SetTabOrder(order);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(unit);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    boxes_[0]->setFocus();
}

void CMeasurementsDlg::accept()
{
    // A box that is no number is asked for again, with the dialog still open.
    CMeasurements read = model_.Values();
    for (int i = 0; i < kMeasurementCount; ++i)
        if (!ReadNumberOrAsk(boxes_[i], read[i]))
            return;
    for (int i = 0; i < kMeasurementCount; ++i)
        model_.SetValue(i, read[i]);
    // Closed only after the values are in the model, so an accepted dialog has them ready.
    CDialogBase::accept();
}
