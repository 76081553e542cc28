// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/bodygoalsdlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/numberedit.h"
#include "data/strings.h"
#include "goals/bodygoals.h"
#include "goals/goalfields.h"

// Shows the goals in two columns of number fields and writes them back on OK. The constructor
// fills the fields from BodyGoalTexts and keeps them in boxes_ in goal order; accept() gathers
// their texts in that order and hands them to StoreBodyGoals. The profile is held by reference and
// written only there, so Cancel leaves it as it was.
CBodyGoalsDlg::CBodyGoalsDlg(CUserProfile& profile, QWidget* parent) : CDialogBase(parent), profile_(profile)
{
    setObjectName(QStringLiteral("bodyGoalsDialog"));
    setWindowTitle(tr("Set Body Goals"));

    const auto text = [this](int id) {
        auto* label = new QLabel(QString::fromStdString(StringResource(id)), this);
        label->setWordWrap(true);
        return label;
    };

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(10);
    // Room for seven characters in the dialog's own font, plus 12 pixels for the frame and margins
    // of the box.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 12;
    const CBodyGoalTexts values = BodyGoalTexts(profile);
    // Grid columns 0 and 1 hold the left labels and boxes, 2 is the gap, 3 and 4 the right ones.
    // The headings land in columns 1 and 4, above the boxes.
    for (int column = 0; column < 2; ++column)
        grid->addWidget(new QLabel(tr("Goal (in. or cm):"), frame), 0, column * 3 + 1);
    // Filled in goal order, so Tab runs down the left column, then down the right one, then to OK
    // and Cancel, rather than across the rows.
    QList<QWidget*> order;
    for (int i = 0; i < kBodyGoalCount; ++i) {
        const bool right = i >= kBodyGoalsInLeftColumn;
        // Row 0 holds the headings. Goal 5 ends the left column in row 6, and goal 6 starts the
        // right one in row 1.
        const int row = 1 + (right ? i - kBodyGoalsInLeftColumn : i);
        auto* box = new CNumberEdit(frame);
        box->setObjectName(QStringLiteral("bodyGoal%1").arg(i));
        box->setFixedWidth(width);
        box->setText(QString::fromStdString(values[i]));
        MoveFocusOnEnter(box);
        auto* label = new QLabel(QString::fromLatin1(kBodyGoalLabels[i]), frame);
        LabelControl(label, box);
        grid->addWidget(label, row, right ? 3 : 0);
        grid->addWidget(box, row, right ? 4 : 1);
        boxes_[i] = box;
        order << box;
    }
    grid->setColumnMinimumWidth(2, 24);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CBodyGoalsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBodyGoalsDlg::reject);
    order << buttons->button(QDialogButtonBox::Ok) << buttons->button(QDialogButtonBox::Cancel);
    SetTabOrder(order);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text(str::kBodyGoalsIntro));
    layout->addWidget(text(str::kBodyGoalsOutro));
    layout->addWidget(frame);
    layout->addWidget(buttons);
    setFixedWidth(440);
    boxes_[0]->setFocus();
}

void CBodyGoalsDlg::accept()
{
    CBodyGoalTexts texts;
    for (int i = 0; i < kBodyGoalCount; ++i)
        texts[i] = boxes_[i]->text().toStdString();
    // The position returned is also the index in boxes_, so the question goes to the field at
    // fault. Returning without the base accept() keeps the dialog open with everything typed.
    if (const std::optional<int> bad = StoreBodyGoals(profile_, texts)) {
        AskAgain(boxes_[*bad], str::kEnterANumber);
        return;
    }
    CDialogBase::accept();
}
