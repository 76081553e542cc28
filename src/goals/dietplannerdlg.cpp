// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/dietplannerdlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/datetimepickers.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/messages.h"
#include "controls/numberedit.h"
#include "data/strings.h"
#include "goals/bodygoals.h"
#include "goals/goalfields.h"

namespace {

// Lets the user edit the four values of a plan and see the daily change they ask for. The
// constructor fills the fields from the stored plan; from then on Calculate reads them through
// ReadFields, hands them to CalculatePlan and shows the two texts. The profile changes only in
// accept, by way of AcceptPlan, so leaving by Cancel keeps the old plan. plan_ holds the values of
// the last reading in which both weights were numbers and stands in for a weight that cannot be
// read.
QString Text(int id)
{
    return QString::fromStdString(StringResource(id));
}

}  // namespace

CDietPlannerDlg::CDietPlannerDlg(CUserProfile& profile, QWidget* parent)
    : CDialogBase(parent),
      profile_(profile),
      plan_(StoredPlan(profile))
{
    setObjectName(QStringLiteral("dietPlannerDialog"));
    setWindowTitle(tr("Diet Planner"));
    const CDateTextStyle style{profile.useMetric != 0, profile.showYear != 0};

    const auto datePicker = [&](const char* name, Time t) {
        auto* picker = new CDatePicker(true, this);
        picker->setObjectName(QString::fromLatin1(name));
        picker->SetStyle(style);
        picker->SetTime(t);
        picker->setMinimumWidth(LongDateWidth(picker) + 40);
        MoveFocusOnEnter(picker);
        return picker;
    };
    const auto weightBox = [&](const char* name, double value) {
        auto* box = new CNumberEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->SetNumber(value);
        box->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 12);
        MoveFocusOnEnter(box);
        return box;
    };
    startDate_ = datePicker("startDate", plan_.start);
    startWeight_ = weightBox("startWeight", plan_.startWeight);
    endDate_ = datePicker("endDate", plan_.end);
    endWeight_ = weightBox("endWeight", plan_.endWeight);

    const auto group = [&](const QString& title, const QString& dateLabel, CDatePicker* date,
                           const QString& weightLabel, CNumberEdit* weight) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        auto* first = new QLabel(dateLabel, box);
        LabelControl(first, date);
        auto* second = new QLabel(weightLabel, box);
        LabelControl(second, weight);
        grid->addWidget(first, 0, 0);
        grid->addWidget(date, 0, 1);
        grid->addWidget(second, 1, 0);
        grid->addWidget(weight, 1, 1, Qt::AlignLeft);
        grid->setColumnStretch(1, 1);
        return box;
    };
    auto* starting = group(tr("Starting the diet"), tr("&Start Date:"), startDate_, tr("Start &Weight:"), startWeight_);
    auto* ending = group(tr("Ending the diet"), tr("&End Date:"), endDate_, tr("End Wei&ght:"), endWeight_);

    auto* calculate = NamedButton(this, tr("&Calculate Diet"), QStringLiteral("calculateButton"), true);
    connect(calculate, &QPushButton::clicked, this, [this] { Calculate(false); });

    auto* information = new QGroupBox(tr("Diet Information"), this);
    // The prompt stays until a plan can be described for the first time.
    planText_ = new QLabel(Text(str::kPlanPrompt), information);
    planText_->setObjectName(QStringLiteral("planText"));
    difficultyText_ = new QLabel(information);
    difficultyText_->setObjectName(QStringLiteral("difficultyText"));
    for (QLabel* text : {planText_, difficultyText_}) {
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }
    // Room for the longest difficulty text, so the dialog does not jump.
    planText_->setMinimumHeight(fontMetrics().lineSpacing() * 2 + 4);
    difficultyText_->setMinimumHeight(fontMetrics().lineSpacing() * 4 + 4);
    auto* informationLayout = new QVBoxLayout(information);
    informationLayout->addWidget(planText_);
    informationLayout->addWidget(difficultyText_);

    auto* buttons = new QDialogButtonBox(this);
    auto* acceptButton = NamedButton(this, tr("&Accept Diet"), QStringLiteral("acceptButton"));
    auto* cancelButton = NamedButton(this, tr("Cancel"), QStringLiteral("cancelButton"));
    acceptButton->setDefault(true);
    // The roles decide which signal a button raises: AcceptRole gives accepted and RejectRole
    // gives rejected, which are joined to the dialog's slots below.
    buttons->addButton(acceptButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDietPlannerDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDietPlannerDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(starting);
    layout->addWidget(ending);
    layout->addWidget(calculate, 0, Qt::AlignHCenter);
    layout->addWidget(information);
    layout->addWidget(buttons);
    setMinimumWidth(440);
    SetTabOrder({startDate_, startWeight_, endDate_, endWeight_, calculate, acceptButton, cancelButton});

    // A stored plan is described at once; one that cannot be is not a
    // reason for a message before anything was asked.
    Calculate(true);
    startDate_->setFocus();
}

CDietPlan CDietPlannerDlg::ReadFields(bool quietly)
{
    // Starts from the last good values. With a new start weight of 180 and an end weight of "abc",
    // the result has 180 and the earlier end weight, while plan_ stays as it was.
    CDietPlan plan = plan_;
    plan.start = startDate_->Value(profile_.planStart);
    plan.end = endDate_->Value(profile_.planEnd);
    for (auto [box, value] : {std::pair{startWeight_, &plan.startWeight}, std::pair{endWeight_, &plan.endWeight}}) {
        // Quietly, a field is only parsed; otherwise ReadFieldOrAsk also shows the request and
        // moves the focus there.
        const std::optional<double> read = quietly ? ReadGoalNumber(box->text().toStdString()) : ReadFieldOrAsk(box);
        if (!read)
            return plan;  // the first field asked for is the one to mend
        *value = *read;
    }
    // Reached only when both weights were read, so plan_ never takes half a reading.
    plan_ = plan;
    return plan;
}

void CDietPlannerDlg::Calculate(bool quietly)
{
    const CDietPlan plan = ReadFields(quietly);
    const auto details = CalculatePlan(plan, profile_.useMetric != 0);
    // Without a plan the texts shown before stay in place, and the reason is given only when the
    // user asked for the calculation.
    if (!details) {
        if (!quietly)
            ShowMessage(PlanProblem(plan, profile_.useMetric != 0), this);
        return;
    }
    planText_->setText(QString::fromStdString(details->planText));
    difficultyText_->setText(QString::fromStdString(details->difficultyText));
}

void CDietPlannerDlg::accept()
{
    // Asked aloud first, because the quiet reading below would put the last good weight in place
    // of an unreadable one and store that. The first bad field stops the accept and keeps the
    // dialog open.
    for (CNumberEdit* box : {startWeight_, endWeight_})
        if (!ReadFieldOrAsk(box))
            return;
    const CDietPlan plan = ReadFields(true);
    // AcceptPlan has stored nothing when it fails, so the dialog stays open with the profile
    // unchanged.
    if (!AcceptPlan(profile_, plan)) {
        ShowMessage(PlanProblem(plan, profile_.useMetric != 0), this);
        return;
    }
    // Closes the dialog, so it comes after the profile holds the plan.
    CDialogBase::accept();
}
