// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/dietgoalsdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/editgrid.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/messages.h"
#include "controls/numberedit.h"
#include "controls/rowslist.h"
#include "data/datastore.h"
#include "data/strings.h"
#include "goals/bodygoalsdlg.h"
#include "goals/dietplannerdlg.h"

namespace {

// Builds the Diet Goals dialog and passes data between its widgets and the functions that read,
// estimate and store a diet goals form. The constructor fills the widgets from OpenDietGoals;
// Form() gathers them again for OnEstimate and accept(), and Show() leads the user to the field a
// problem names. The exact goal values behind the grid texts stay in shown_, which has to change
// together with the grid. The Variables choice is also kept in the settings, under a key made from
// the data folder and the user name. The planner and body goals dialogs work on the profile
// directly, apart from OK or Cancel here.
QString Text(int id)
{
    return QString::fromStdString(StringResource(id));
}

QString VariablesKey(const std::string& dataDir, const std::string& userName)
{
    // Users of one name in two data folders are two people. A folder or a
    // user name may hold what the settings file treats as a group or escape.
    const QDir folder(QString::fromStdString(dataDir));
    // The canonical path resolves links, so one folder reached by two routes gives one key. It is
    // empty for a folder that does not exist, and then the absolute path has to do.
    QString path = folder.canonicalPath();
    if (path.isEmpty())
        path = folder.absolutePath();
    // Percent encoding turns a slash into %2F, so /data/a and the user Ann give
    // DietGoals/Variables/%2Fdata%2Fa/Ann, with the only separators being the ones written here.
    // The encoded text is plain ASCII, so reading it as Latin-1 loses nothing.
    return QStringLiteral("DietGoals/Variables/") + QString::fromLatin1(QUrl::toPercentEncoding(path)) +
           QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(userName)));
}

// The entries are consecutive string resources starting at firstText, so an entry's index is the
// very number the form and the profile hold. Reordering the strings would change the meaning of
// stored data.
QComboBox* ListBox(QWidget* parent, const char* name, int firstText, int count, int selected)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < count; ++i)
        combo->addItem(Text(firstText + i));
    combo->setCurrentIndex(selected);
    MoveFocusOnEnter(combo);
    return combo;
}

// The text is put in as the form gives it; it is checked only when Form() has collected it and the
// estimate or OK reads it.
CNumberEdit* NumberBox(QWidget* parent, const char* name, const std::string& text, int width)
{
    auto* box = new CNumberEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setText(QString::fromStdString(text));
    box->setFixedWidth(width);
    MoveFocusOnEnter(box);
    return box;
}

}  // namespace

int CDietGoalsDlg::KeptVariables(QSettings& settings, const std::string& dataDir, const std::string& userName)
{
    // A missing entry or one that is no number reads as 0, and so does a number outside the list.
    // Whether the choice suits the gender is left to OpenDietGoals.
    const int kept = settings.value(VariablesKey(dataDir, userName), 0).toInt();
    return kept >= 0 && kept < kPregnancyStateCount ? kept : 0;
}

void CDietGoalsDlg::KeepVariables(QSettings& settings, const std::string& dataDir, const std::string& userName,
                                  int variables)
{
    // A choice of 0 is written as well, replacing an earlier one.
    settings.setValue(VariablesKey(dataDir, userName), variables);
}

void CDietGoalsDlg::ForgetKeptVariables(QSettings& settings, const std::string& dataDir, const std::string& userName)
{
    // Removes this user's entry only; KeptVariables gives 0 afterwards.
    settings.remove(VariablesKey(dataDir, userName));
}

// Widgets are created and filled first, then connected, and ApplyControlRules runs once at the
// end. The unit in metric_ is taken here for the labels, while the estimate and the storing read
// it from the profile, so the profile's unit must not change while the dialog is open.
CDietGoalsDlg::CDietGoalsDlg(CDataStore& store, QSettings& settings, QWidget* parent)
    : CDialogBase(parent),
      store_(store),
      settings_(settings),
      metric_(store.profile.useMetric != 0)
{
    setObjectName(QStringLiteral("dietGoalsDialog"));
    setWindowTitle(tr("Diet Goals"));
    // Without a valid current user the name stays empty, and the heading and the settings key are
    // made with that.
    if (store.currentUser < store.userNames.size())
        userName_ = store.userNames[store.currentUser];
    // The profile's choice holds within a run; the settings keep it between runs.
    const int kept = store.profile.pregnancyState != 0 ? store.profile.pregnancyState
                                                       : KeptVariables(settings, store.dataDir, userName_);
    // The form may hold another choice than the kept one: OpenDietGoals resets it to 0 when the
    // profile's gender is male.
    const CDietGoalsForm form = OpenDietGoals(store, kept);

    auto* heading = new QLabel(QString::fromStdString(StringResource(str::kPersonalInfoFor, {userName_})), this);
    heading->setObjectName(QStringLiteral("personalInfoLabel"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    // Step 1.
    auto* personal = new QGroupBox(tr("Step 1: Personal Info"), this);
    // Measured in the dialog's font, so the boxes fit a number such as 12345.6 at whatever font
    // size is in use.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000.0")) + 12;
    age_ = NumberBox(personal, "ageBox", form.age, numberWidth);
    gender_ = ListBox(personal, "genderList", str::kFirstGender, kGenderCount, form.gender);
    weight_ = NumberBox(personal, "weightBox", form.weight, numberWidth);
    height_ = NumberBox(personal, "heightBox", form.height, numberWidth / 2 + 12);
    inches_ = NumberBox(personal, "inchesBox", form.inches, numberWidth / 2 + 12);
    variables_ = ListBox(personal, "variablesList", str::kFirstPregnancyState, kPregnancyStateCount, form.variables);
    activity_ = ListBox(personal, "activityList", str::kFirstActivityLevel, kActivityLevelCount, form.activityLevel);
    weightUnit_ = new QLabel(personal);
    heightUnit_ = new QLabel(personal);
    inchesUnit_ = new QLabel(tr("in."), personal);
    auto* heightRow = new QHBoxLayout;
    heightRow->addWidget(height_);
    heightRow->addWidget(heightUnit_);
    heightRow->addWidget(inches_);
    heightRow->addWidget(inchesUnit_);
    heightRow->addStretch(1);
    auto* weightRow = new QHBoxLayout;
    weightRow->addWidget(weight_);
    weightRow->addWidget(weightUnit_);
    weightRow->addStretch(1);
    auto* personalGrid = new QGridLayout(personal);
    personalGrid->addWidget(NewLabel(personal, tr("&Age:"), age_), 0, 0);
    personalGrid->addWidget(age_, 0, 1, Qt::AlignLeft);
    personalGrid->addWidget(NewLabel(personal, tr("&Gender:"), gender_), 1, 0);
    personalGrid->addWidget(gender_, 1, 1);
    personalGrid->addWidget(NewLabel(personal, tr("&Weight:"), weight_), 2, 0);
    personalGrid->addLayout(weightRow, 2, 1);
    personalGrid->addWidget(NewLabel(personal, tr("&Height:"), height_), 3, 0);
    personalGrid->addLayout(heightRow, 3, 1);
    // The inches box has no label of its own in the grid, only the unit beside it, so screen
    // readers need a name for it.
    inches_->setAccessibleName(tr("Inches"));
    personalGrid->addWidget(NewLabel(personal, tr("&Variables:"), variables_), 4, 0);
    personalGrid->addWidget(variables_, 4, 1);
    personalGrid->addWidget(NewLabel(personal, tr("Ac&tivity Level:"), activity_), 5, 0);
    personalGrid->addWidget(activity_, 5, 1);
    personalGrid->setColumnStretch(1, 1);

    // Step 2.
    auto* weightGoal = new QGroupBox(tr("Step 2: Weight loss/gain goals"), this);
    // Both radio buttons have the same parent, which makes Qt treat them as exclusive: checking
    // one unchecks the other.
    maintain_ = NamedRadio(weightGoal, tr("I wish to &maintain my weight"), QStringLiteral("maintainRadio"));
    change_ = NamedRadio(weightGoal, tr("I wish to &change my weight"), QStringLiteral("changeRadio"));
    (form.changeWeight ? change_ : maintain_)->setChecked(true);
    setProgram_ = NamedButton(weightGoal, tr("Set &Program..."), QStringLiteral("setProgramButton"), true);
    auto* weightGoalLayout = new QGridLayout(weightGoal);
    weightGoalLayout->addWidget(maintain_, 0, 0, 1, 2);
    weightGoalLayout->addWidget(change_, 1, 0);
    weightGoalLayout->addWidget(setProgram_, 1, 1, Qt::AlignRight);

    // Steps 3 and 4.
    const auto step = [this](const QString& title, QPushButton* button) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QHBoxLayout(box);
        layout->addStretch(1);
        layout->addWidget(button);
        return box;
    };
    auto* estimate = NamedButton(this, tr("&Estimate >>"), QStringLiteral("estimateButton"), true);
    auto* setBodyGoals = NamedButton(this, tr("&Set >>"), QStringLiteral("setBodyGoalsButton"), true);
    auto* estimateStep = step(tr("Step 3: Estimate Nutritional Goals (optional)"), estimate);
    auto* bodyStep = step(tr("Step 4: Body Size Goals (optional)"), setBodyGoals);

    // The goal grid.
    grid_ = new CEditGrid(this);
    grid_->setObjectName(QStringLiteral("goalGrid"));
    grid_->setAccessibleName(tr("Goals"));
    grid_->SetHeaders({tr("Field"), tr("Value")});
    QList<CEditGridRow> rows;
    // Row i stands for listed nutrient i, and Form() reads the rows back in this order. Sorting or
    // filtering the grid would therefore store goals under other nutrients.
    for (size_t i = 0; i < form.goals.size() && i < store.nutrientList.size(); ++i)
        rows.append({QString::fromStdString(store.ListedNutrient(static_cast<int>(i)).name), CellKind::Number,
                     QString::fromStdString(form.goals[i]), QString()});
    grid_->SetRows(rows);
    grid_->setMinimumWidth(300);
    // Kept beside the grid because a cell holds only the rounded text. Form() hands it back so
    // that unedited rows keep their exact value.
    shown_ = form.shown;
    goalsKnown_ = form.goalsKnown;
    // Without the food database the rows would put goals under other names.
    auto* goalsNote = new QLabel(Text(str::kGoalsNeedFoods), this);
    goalsNote->setObjectName(QStringLiteral("goalsNote"));
    goalsNote->setWordWrap(true);
    goalsNote->setVisible(!goalsKnown_);
    grid_->setEnabled(goalsKnown_);
    // With no rows to fill the estimate has nothing to show; OK stays available and still stores
    // the personal data.
    estimate->setEnabled(goalsKnown_);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(goalsNote);
    gridColumn->addWidget(grid_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDietGoalsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDietGoalsDlg::reject);

    auto* steps = new QVBoxLayout;
    steps->addWidget(personal);
    steps->addWidget(weightGoal);
    steps->addWidget(estimateStep);
    steps->addWidget(bodyStep);
    steps->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(steps);
    columns->addLayout(gridColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);
    resize(700, 500);

    SetTabOrder({age_, gender_, weight_, height_, inches_, variables_, activity_, maintain_, change_, setProgram_,
                 estimate, setBodyGoals, grid_, buttons->button(QDialogButtonBox::Ok),
                 buttons->button(QDialogButtonBox::Cancel)});

    // Connected only now, since the slot touches widgets from both steps and needs all of them to
    // exist.
    connect(gender_, &QComboBox::currentIndexChanged, this, &CDietGoalsDlg::ApplyControlRules);
    // One of the two radio buttons is enough: a change of choice toggles both.
    connect(maintain_, &QRadioButton::toggled, this, &CDietGoalsDlg::ApplyControlRules);
    connect(setProgram_, &QPushButton::clicked, this, &CDietGoalsDlg::OnSetProgram);
    connect(estimate, &QPushButton::clicked, this, &CDietGoalsDlg::OnEstimate);
    connect(setBodyGoals, &QPushButton::clicked, this, &CDietGoalsDlg::OnSetBodyGoals);
    // Nothing has triggered the slot so far, and the unit labels are still empty until it runs.
    ApplyControlRules();
    age_->setFocus();
}

void CDietGoalsDlg::showEvent(QShowEvent* event)
{
    CDialogBase::showEvent(event);
    // The grid's columns are sized after the base class has handled the event, here when the
    // dialog appears and in resizeEvent on each change of size.
    SizeNameValueColumns(grid_);
}

void CDietGoalsDlg::resizeEvent(QResizeEvent* event)
{
    CDialogBase::resizeEvent(event);
    SizeNameValueColumns(grid_);
}

// Brings the dependent widgets in line with the current choices. It can be called at any time and
// as often as needed, because it works from the widgets' present state and not from what changed.
void CDietGoalsDlg::ApplyControlRules()
{
    const bool female = gender_->currentIndex() == kFemale;
    // Disabling the list would not be enough, as Form() reads its index even then. Switching to
    // male and back to female therefore leaves the choice at 0.
    if (!female)
        variables_->setCurrentIndex(0);
    variables_->setEnabled(female);
    // The hidden inches text is still collected by Form(), but ReadPersonalInfo skips it in
    // metric.
    inches_->setVisible(!metric_);
    inchesUnit_->setVisible(!metric_);
    heightUnit_->setText(metric_ ? tr("cm") : tr("ft"));
    weightUnit_->setText(metric_ ? tr("kg") : tr("lbs"));
    height_->setAccessibleName(metric_ ? tr("Height in centimetres") : tr("Height in feet"));
    // The planner can be opened only while a weight change is chosen.
    setProgram_->setEnabled(change_->isChecked());
}

// Copies the widgets without checking anything. The list indexes go over unchanged, and shown_ and
// goalsKnown_ are added because the widgets cannot supply them.
CDietGoalsForm CDietGoalsDlg::Form()
{
    CDietGoalsForm form;
    form.age = age_->text().toStdString();
    form.weight = weight_->text().toStdString();
    form.height = height_->text().toStdString();
    form.inches = inches_->text().toStdString();
    form.gender = gender_->currentIndex();
    form.activityLevel = activity_->currentIndex();
    form.variables = variables_->currentIndex();
    form.changeWeight = change_->isChecked();
    form.shown = shown_;
    form.goalsKnown = goalsKnown_;
    const QStringList values = grid_->Values();
    form.goals.reserve(values.size());
    for (const QString& value : values)
        form.goals.push_back(value.toStdString());
    return form;
}

void CDietGoalsDlg::Show(const CDietGoalsProblem& problem)
{
    ShowMessage(problem.message, this);
    using Field = CDietGoalsProblem::Field;
    if (problem.field == Field::Goal) {
        // Column 1 is the value column. The row is meaningful only for a goal problem; for the
        // other fields it is -1, which is why this branch returns before the boxes are considered.
        grid_->setCurrentIndex(grid_->model()->index(problem.row, 1));
        grid_->EditValue(problem.row);
        return;
    }
    // Height is the fallback, so a new field added to the problem type would lead to the height
    // box until it gets a case here.
    CNumberEdit* box = problem.field == Field::Age      ? age_
                       : problem.field == Field::Weight ? weight_
                       : problem.field == Field::Inches ? inches_
                                                        : height_;
    box->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, typing replaces the refused entry.
    box->selectAll();
}

void CDietGoalsDlg::OnEstimate()
{
    // The estimate works on a copy, so when it reports a problem the grid and shown_ stay as they
    // are.
    CDietGoalsForm form = Form();
    if (const auto problem = EstimateGoals(store_, form)) {
        Show(*problem);
        return;
    }
    for (int row = 0; row < static_cast<int>(form.goals.size()); ++row)
        grid_->SetValue(row, QString::fromStdString(form.goals[row]));
    // Has to follow the new texts. With the old list, a fat goal of 66.67 shown as 66.7 would no
    // longer match its shown entry and its exact value would be lost on OK.
    shown_ = form.shown;
}

void CDietGoalsDlg::OnSetProgram()
{
    // An accepted plan is in force at once, whatever this dialog ends with.
    OpenChild(new CDietPlannerDlg(store_.profile, this), [this](int result) {
        const bool accepted = result == QDialog::Accepted;
        if (accepted)
            change_->setChecked(true);
        // Called explicitly because checking a button that is already checked sends no signal.
        ApplyControlRules();
        // Comes last, so whoever listens finds the dialog already updated. The goal rows are not
        // touched: a new plan reaches the energy row only with the next estimate.
        if (accepted)
            emit planOrBodyGoalsAccepted();
    });
}

// Unlike the planner, this leaves the widgets alone, since none of them shows a body goal.
void CDietGoalsDlg::OnSetBodyGoals()
{
    OpenChild(new CBodyGoalsDlg(store_.profile, this), [this](int result) {
        if (result == QDialog::Accepted)
            emit planOrBodyGoalsAccepted();
    });
}

// The order matters: finish the cell being edited, collect the form, store it, keep the Variables
// choice, then close.
void CDietGoalsDlg::accept()
{
    // The planner or Set Body Goals still open: nothing is stored behind it.
    if (HoldsModalChild(this))
        return;
    // Form() reads the grid's values, so an entry still open in a cell has to be committed before
    // it.
    grid_->CommitEdits();
    const CDietGoalsForm form = Form();
    // On a problem the profile is unchanged and the dialog stays open at the field in question.
    if (const auto problem = StoreDietGoals(store_, form)) {
        Show(*problem);
        return;
    }
    // Taken from the profile after storing, where the gender rule has been applied, and not from
    // the list. Writing a 0 matters too: the constructor turns to the settings whenever the
    // profile holds 0, and an old entry would bring back a choice the user has cleared.
    KeepVariables(settings_, store_.dataDir, userName_, store_.profile.pregnancyState);
    CDialogBase::accept();
}
