// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/defineactivitydlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/combo.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/messages.h"
#include "controls/numberedit.h"
#include "data/records.h"
#include "data/strings.h"
#include "health/doroutine.h"

// Reads counts from number boxes and works out calories from a duration, a level and a weight. The
// readers build on each other: ReadCaloriesOrAsk calls ReadCountOrAsk, which calls
// ReadNumberOrAsk, and the two here write to `value` only when every test has passed. A refusal
// has already been shown when they return false, so a caller just returns. In the dialog an
// estimate goes only into the calories box, and accept reads that box, so typed and estimated
// numbers pass the same test.
bool ReadCountOrAsk(CNumberEdit* edit, int32_t& value)
{
    int read = value;
    if (!ReadNumberOrAsk(edit, read))
        return false;
    if (read < 0) {
        ShowMessage(str::kNegativeCount, edit->window());
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    value = read;
    return true;
}

bool ReadCaloriesOrAsk(CNumberEdit* edit, int32_t& value)
{
    // A local copy takes the count, so a number that passes the first test but fails the next does
    // not reach the caller.
    int32_t read = value;
    if (!ReadCountOrAsk(edit, read))
        return false;
    // An empty text means that the calories are acceptable; otherwise it is the message to show.
    if (const std::string problem = CaloriesProblem(read); !problem.empty()) {
        ShowMessageText(QString::fromStdString(problem), edit->window());
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    value = read;
    return true;
}

namespace {
// Enter moves on from a box, but for the last, where it presses OK.
CNumberEdit* CountBox(QWidget* parent, const char* name, int value, bool last = false)
{
    auto* box = new CNumberEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetNumber(value, 10);
    box->setMaximumWidth(80);
    if (!last)
        MoveFocusOnEnter(box);
    return box;
}
}  // namespace

CDefineActivityDlg::CDefineActivityDlg(const CUserProfile& profile, int32_t calories, QWidget* parent)
    : CDialogBase(parent),
      weight_(profile.weight),
      metric_(profile.useMetric != 0),
      calories_(calories)
{
    setObjectName(QStringLiteral("defineActivityDialog"));
    setWindowTitle(tr("Define Activity"));

    hours_ = CountBox(this, "hours", 0);
    minutes_ = CountBox(this, "minutes", 30);
    level_ = new QComboBox(this);
    level_->setObjectName(QStringLiteral("activityLevel"));
    CChoices levels;
    // A level's text is found by adding the level to kFirstIntensity, so those strings must stay
    // consecutive and in the order of the levels.
    for (int level = kFirstActivityLevel; level <= kLastActivityLevel; ++level)
        levels.push_back({level, StringResource(str::kFirstIntensity + level)});
    FillCombo(level_, levels, kFirstActivityLevel);
    MoveFocusOnEnter(level_);
    // Starts with the caller's number, so OK without an estimate gives the same number back if it
    // passes the test.
    caloriesBox_ = CountBox(this, "caloriesUsed", calories, true);
    estimate_ = NamedButton(this, tr("&Estimate"), QStringLiteral("estimateButton"), true);

    auto* duration = new QGroupBox(tr("Duration"), this);
    auto* durationLayout = new QGridLayout(duration);
    // Puts a label and its control side by side in row r. Column 2 stays free, which is where the
    // estimate button goes.
    const auto row = [this](QGridLayout* grid, int r, const QString& label, QWidget* control) {
        auto* l = new QLabel(label, this);
        LabelControl(l, control);
        grid->addWidget(l, r, 0);
        grid->addWidget(control, r, 1);
    };
    row(durationLayout, 0, tr("&Hours:"), hours_);
    row(durationLayout, 1, tr("&Minutes:"), minutes_);

    auto* fields = new QGridLayout;
    row(fields, 0, tr("Activity &Level:"), level_);
    row(fields, 1, tr("&Calories Used:"), caloriesBox_);
    fields->addWidget(estimate_, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    // Enter in the calories box presses this button, as that box is the one created without a move
    // of the focus.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDefineActivityDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDefineActivityDlg::reject);
    connect(estimate_, &QPushButton::clicked, this, &CDefineActivityDlg::OnEstimate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(duration);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetTabOrder({hours_, minutes_, level_, caloriesBox_, estimate_, buttons});
    hours_->setFocus();
}

void CDefineActivityDlg::OnEstimate()
{
    int32_t hours = 0;
    int32_t minutes = 0;
    // The second box is not read when the first is refused, so one click shows at most one
    // message. The calories box then keeps its number.
    if (!ReadCountOrAsk(hours_, hours) || !ReadCountOrAsk(minutes_, minutes))
        return;
    const std::optional<int32_t> calories =
        ActivityCalories(hours, minutes, SelectedId(level_, kFirstActivityLevel), weight_, metric_);
    if (!calories) {
        // More calories than a workout can hold: the duration is no real one.
        ShowMessage(str::kActivityTooLong, this);
        // The message is about both boxes together; the focus goes to the hours, selected so that
        // typing replaces them.
        hours_->setFocus(Qt::OtherFocusReason);
        hours_->selectAll();
        return;
    }
    // Only the box changes here. calories_ keeps its old value until OK, so Cancel after an
    // estimate changes nothing.
    caloriesBox_->SetNumber(*calories, 10);
}

void CDefineActivityDlg::accept()
{
    // A refused number leaves the dialog open with calories_ unchanged: typing -5 shows the
    // message, and Calories() still returns what it did before.
    if (!ReadCaloriesOrAsk(caloriesBox_, calories_))
        return;
    CDialogBase::accept();
}
