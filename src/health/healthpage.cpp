// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/healthpage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/datetimepickers.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/numberedit.h"
#include "controls/rowslist.h"
#include "controls/rowsmodel.h"
#include "data/strings.h"
#include "health/entrylist.h"
#include "health/measurementsdlg.h"
#include "health/usevariabledlg.h"
#include "health/variabledefdlg.h"

namespace {

// Builds the health page's widgets and moves values between them and the model, which holds the
// working entry. Commands that store or calculate from the boxes first call ReadControls, then the
// model's operation, and then refill what that operation may have changed. LoadPage has to run
// before the date, list and measurement handlers do anything, because they return at once while
// the model has no working entry. The dialogs open without blocking, so their results come back
// through signals into the model, not as return values.
constexpr int kStringColumn = 2;  // of the variables list

// The variables list shows every cell centred.
class CCentredDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call fills the option from the model's data, the alignment included, so the
    // centring has to come after it or it would be overwritten.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
    }
};

CNumberEdit* NumberBox(QWidget* parent, const char* name, int width)
{
    auto* box = new CNumberEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(width);
    MoveFocusOnEnter(box);
    return box;
}

// Enter presses the page's buttons once the focus is there.
QPushButton* Button(QWidget* parent, const QString& caption, const char* name)
{
    return NamedButton(parent, caption, QString::fromLatin1(name), true);
}

}  // namespace

CHealthPage::CHealthPage(CQBDesktopApp& app, QWidget* parent)
    : CPage(app, QStringLiteral("Health"), parent),
      model_(app.store)
{
    setObjectName(QStringLiteral("healthPage"));

    date_ = PageDatePicker(this, QStringLiteral("healthDate"));

    // The boxes exist only after BuildFields, and the list with its buttons only after
    // BuildVariables. Both must run before the tab order, the focus proxy and the connections
    // below use those pointers.
    auto* fields = new QWidget(this);
    BuildFields(fields);

    measurements_ = Button(this, tr("&Measurements..."), "measurementsButton");
    previousValues_ = Button(this, tr(" << &Previous Values"), "previousValuesButton");
    deleteEntry_ = Button(this, tr("De&lete Entry"), "deleteEntryButton");

    previous_ = new CEntryList(this);
    auto* previousLabel = NewLabel(this, tr("Previous Entries"), previous_);

    auto* group = new QGroupBox(tr("Supplements/Medications/User Variables"), this);
    group->setObjectName(QStringLiteral("variablesGroup"));
    BuildVariables(group);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(measurements_);
    buttons->addWidget(previousValues_);
    buttons->addWidget(deleteEntry_);
    buttons->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(date_, 0, Qt::AlignLeft);
    left->addWidget(fields);
    left->addLayout(buttons);
    left->addWidget(group, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(previousLabel);
    right->addWidget(previous_, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    PageLayout()->addLayout(columns, 1);

    const auto& b = boxes_;
    SetTabOrder({date_,
                 height_,
                 inches_,
                 b[kBmiValue],
                 calc_,
                 b[kBodyFatValue],
                 b[kWeightValue],
                 b[kSleepValue],
                 wakeTime_,
                 b[kPulseValue],
                 b[kSystolicValue],
                 b[kDiastolicValue],
                 b[kVo2MaxValue],
                 b[kTemperatureValue],
                 mood_,
                 measurements_,
                 previousValues_,
                 deleteEntry_,
                 previous_,
                 variables_,
                 addVariable_,
                 removeVariable_,
                 defineVariable_});
    // The page is opened to type the day's weight.
    setFocusProxy(b[kWeightValue]);

    connect(date_, &QDateEdit::dateChanged, this, &CHealthPage::OnDateChanged);
    connect(previous_, &CEntryList::entryChosen, this, [this](qint64 dayKey) { OnPreviousEntrySelected(dayKey); });
    connect(calc_, &QPushButton::clicked, this, &CHealthPage::OnCalc);
    connect(measurements_, &QPushButton::clicked, this, &CHealthPage::OnMeasurements);
    connect(previousValues_, &QPushButton::clicked, this, &CHealthPage::OnPreviousValues);
    connect(deleteEntry_, &QPushButton::clicked, this, &CHealthPage::OnDeleteEntry);
    connect(addVariable_, &QPushButton::clicked, this, &CHealthPage::OnAddVariable);
    connect(removeVariable_, &QPushButton::clicked, this, &CHealthPage::OnRemoveVariable);
    connect(defineVariable_, &QPushButton::clicked, this, &CHealthPage::OnDefineVariable);
    // This listens to the selection model the view has now. Giving the view another model later
    // would create a new selection model, and the Remove button would stop following the
    // selection.
    connect(variables_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CHealthPage::UpdateRemoveButton);
}

void CHealthPage::BuildFields(QWidget* box)
{
    // Room for five digits in the page's font plus 8 pixels, shared by the number boxes so that
    // they line up.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8;
    height_ = NumberBox(box, "height", width);
    heightUnit_ = new QLabel(box);
    heightUnit_->setObjectName(QStringLiteral("heightUnit"));
    inches_ = NumberBox(box, "heightInches", width);
    inches_->setAccessibleName(tr("Height inches"));
    inchesUnit_ = new QLabel(tr("in"), box);
    // The slots of the height and the wake time stay null, since those two have controls of their
    // own. That is why ReadControls and ShowFields test each slot before using it.
    for (int i = 0; i < kFirstMeasurementValue; ++i)
        if (IsPlainPageValue(i))
            boxes_[i] = NumberBox(box, kHealthValues[i].key, width);
    const auto& b = boxes_;
    b[kSystolicValue]->setAccessibleName(tr("Systolic blood pressure"));
    b[kDiastolicValue]->setAccessibleName(tr("Diastolic blood pressure"));
    calc_ = Button(box, tr("Calc"), "calcButton");
    weightUnit_ = new QLabel(box);
    weightUnit_->setObjectName(QStringLiteral("weightUnit"));
    wakeTime_ = new CTimePicker(box);
    wakeTime_->setObjectName(QStringLiteral("wakeTime"));
    MoveFocusOnEnter(wakeTime_);
    mood_ = new QComboBox(box);
    mood_->setObjectName(QStringLiteral("mood"));
    mood_->setEditable(true);
    // Typed text must not become a new item: the item index is used as the mood's number, so the
    // list has to stay exactly the five names in the order of kMoodNames.
    mood_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* name : kMoodNames)
        mood_->addItem(QString::fromLatin1(name));
    MoveFocusOnEnter(mood_);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    // A label in `column`, its control in the next `span` columns.
    const auto row = [&](int r, int column, const QString& label, QWidget* control, int span = 1) {
        grid->addWidget(NewLabel(box, label, control), r, column);
        grid->addWidget(control, r, column + 1, 1, span, Qt::AlignLeft);
    };
    row(0, 0, tr("Height:"), height_);
    grid->addWidget(heightUnit_, 0, 2);
    grid->addWidget(inches_, 0, 3);
    grid->addWidget(inchesUnit_, 0, 4);
    row(1, 0, tr("BMI:"), b[kBmiValue]);
    grid->addWidget(calc_, 1, 2, 1, 3, Qt::AlignLeft);
    row(2, 0, tr("Body Fat %:"), b[kBodyFatValue]);
    row(3, 0, tr("Weight:"), b[kWeightValue]);
    grid->addWidget(weightUnit_, 3, 2);
    row(4, 0, tr("Sleep (hrs):"), b[kSleepValue]);
    row(5, 0, tr("Woke up:"), wakeTime_, 4);
    grid->setColumnMinimumWidth(5, 10);
    row(0, 6, tr("Pulse:"), b[kPulseValue]);
    auto* pressure = new QLabel(tr("Blood Pres."), box);
    pressure->setBuddy(b[kSystolicValue]);
    grid->addWidget(pressure, 1, 6);
    grid->addWidget(b[kSystolicValue], 1, 7);
    grid->addWidget(new QLabel(QStringLiteral("/"), box), 1, 8);
    grid->addWidget(b[kDiastolicValue], 1, 9);
    row(2, 6, tr("VO2 Max:"), b[kVo2MaxValue]);
    row(3, 6, tr("Temperature:"), b[kTemperatureValue]);
    row(4, 6, tr("Mood:"), mood_, 3);
    grid->setColumnStretch(10, 1);
}

void CHealthPage::BuildVariables(QWidget* group)
{
    variableRows_ = new CRowsModel(this);
    // The order must match the cells of CHealthModel::VariableRows and kStringColumn: Name is 0,
    // Number 1, String 2 and Time 3.
    variableRows_->SetHeaders({tr("Name"), tr("Number"), tr("String"), tr("Time")});
    variables_ = NewRowsList(variableRows_, QStringLiteral("variablesList"), tr("User variables"), group);
    variables_->setItemDelegate(new CCentredDelegate(variables_));
    variables_->header()->setDefaultAlignment(Qt::AlignCenter);
    // Columns fit their texts (FitVariableColumns); a cut text shows whole
    // in a tooltip.
    variables_->header()->setStretchLastSection(false);
    // Interactive sections accept widths set by code, which FitVariableColumns needs. A width the
    // person drags lasts until the next fit, on a refill or a resize of the page.
    variables_->header()->setSectionResizeMode(QHeaderView::Interactive);
    ShowElidedCellsAsTooltips(variables_);

    addVariable_ = Button(group, tr("&Add"), "addVariableButton");
    removeVariable_ = Button(group, tr("&Remove"), "removeVariableButton");
    defineVariable_ = Button(group, tr("&Define Variable..."), "defineVariableButton");
    // The menu stays empty here; OnAddVariable fills it at each press, so new definitions show up
    // without further work.
    variableMenu_ = new QMenu(this);
    variableMenu_->setObjectName(QStringLiteral("variableMenu"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addVariable_);
    buttons->addWidget(removeVariable_);
    buttons->addWidget(defineVariable_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(variables_, 1);
    layout->addLayout(buttons);
}

// ---- the page's state on the screen

void CHealthPage::LoadPage()
{
    // Reset comes first because it takes the unit mode from the profile, and the unit labels and
    // the visibility of the inches box below depend on Metric().
    model_.Reset();
    const CDateTextStyle style = DateTextStyle(App().store.profile);
    date_->SetStyle(style);
    wakeTime_->SetStyle(style);
    const bool metric = model_.Metric();
    heightUnit_->setText(metric ? tr("cm") : tr("ft"));
    height_->setAccessibleName(metric ? tr("Height") : tr("Height feet"));
    inches_->setVisible(!metric);
    inchesUnit_->setVisible(!metric);
    weightUnit_->setText(metric ? tr("kg") : tr("lb"));
    ShowAll();
}

void CHealthPage::StorePage()
{
    // Before the first load the boxes hold nothing from an entry, so reading and storing them
    // would write values nobody entered.
    if (!model_.Working())
        return;
    ReadControls();
    model_.Store();
}

void CHealthPage::ReadControls()
{
    // Starting from the model's current form gives each box that cannot be read a value to fall
    // back on. In metric mode it also carries `inches` through unchanged, as its hidden box is not
    // read.
    CHealthForm f = model_.Form();
    ReadNumberOrAsk(height_, f.height);
    if (!model_.Metric())
        ReadNumberOrAsk(inches_, f.inches);
    for (int i = 0; i < kFirstMeasurementValue; ++i)
        if (boxes_[i])
            ReadNumberOrAsk(boxes_[i], f.values[i]);
    f.wakeTime = wakeTime_->Value(f.wakeTime);
    // A typed word that names no mood becomes kNoMood here, so the next ShowFields empties the box
    // instead of showing that word again.
    f.mood = MoodFromText(mood_->currentText().toStdString());
    model_.SetForm(f);
}

void CHealthPage::ShowFields()
{
    const CHealthForm& f = model_.Form();
    height_->SetNumber(f.height);
    inches_->SetNumber(f.inches);
    for (int i = 0; i < kFirstMeasurementValue; ++i)
        if (boxes_[i])
            boxes_[i]->SetNumber(f.values[i]);
    wakeTime_->SetTime(f.wakeTime);
    // Moods 0 to 4 are item indexes. Anything else, such as kNoMood (255), leaves no item selected
    // and the edit line blank, which keeps an unknown mood from showing as one of the five.
    if (f.mood >= 0 && f.mood < kMoodCount) {
        mood_->setCurrentIndex(f.mood);
    } else {
        mood_->setCurrentIndex(-1);
        mood_->clearEditText();
    }
}

void CHealthPage::ShowAll()
{
    // The date comes from the model, so a day chosen in the list of previous entries also moves
    // the picker.
    date_->SetTime(model_.PageDate());
    ShowFields();
    FillPreviousEntries();
    FillVariables();
}

void CHealthPage::FillPreviousEntries()
{
    const CDateTextStyle style = DateTextStyle(App().store.profile);
    CListRows rows = model_.PreviousEntries(style);
    // The selected row is looked up before the rows are moved into the list, and with the same
    // style, because the match compares the formatted long dates.
    const int selected = model_.SelectedEntry(rows, style);
    previous_->SetRows(std::move(rows), selected);
}

// Also sets the Previous Values button, so callers that change the date or the entry get all the
// buttons that depend on it from this one call.
void CHealthPage::FillVariables()
{
    variableRows_->SetRows(model_.VariableRows(DateTextStyle(App().store.profile)));
    FitVariableColumns();
    addVariable_->setEnabled(model_.CanAddVariable());
    previousValues_->setEnabled(model_.CanUsePreviousValues());
    // Qt clears a selection without sending selectionChanged when a model is reset, so the button
    // is set directly here and not left to the signal.
    UpdateRemoveButton();
}

void CHealthPage::FitVariableColumns()
{
    FitColumnsToContent(variables_, kStringColumn);
}

void CHealthPage::resizeEvent(QResizeEvent* event)
{
    CPage::resizeEvent(event);
    FitVariableColumns();
}

void CHealthPage::UpdateRemoveButton()
{
    removeVariable_->setEnabled(variables_->selectionModel()->hasSelection());
}

// ---- commands

void CHealthPage::OnDateChanged()
{
    if (!model_.Working())
        return;
    // The picker already shows the new date, but the model still has the old one. The boxes must
    // be read before ChangeDate, which stores them under the old date; reading them afterwards
    // would put the old day's values into the new day.
    ReadControls();
    model_.ChangeDate(date_->Value(model_.PageDate()));
    ShowAll();
}

void CHealthPage::OnPreviousEntrySelected(qint64 dayKey)
{
    if (!model_.Working())
        return;
    // As with a date change, what was typed belongs to the day being left, so it is read before
    // SelectEntry stores that day and loads the other.
    ReadControls();
    model_.SelectEntry(static_cast<Time>(dayKey));
    ShowAll();
}

void CHealthPage::OnCalc()
{
    ReadControls();
    const CHealthModel::CBmiCalc bmi = model_.CalcBmi();
    // The three results differ in what they touch: a shown index fills the BMI box and clears the
    // status text, one out of reach only sets the status text, and a missing height leaves both as
    // they were.
    switch (bmi.result) {
    case CHealthModel::CBmiCalc::Result::Shown:
        boxes_[kBmiValue]->setText(QString::fromStdString(bmi.text));
        App().SetStatusText(QString());
        break;
    case CHealthModel::CBmiCalc::Result::OutOfReach:
        App().SetStatusText(QString::fromStdString(StringResource(str::kNoBodyMassIndex)));
        break;
    case CHealthModel::CBmiCalc::Result::NoHeight: break;
    }
}

void CHealthPage::OnPreviousValues()
{
    ReadControls();
    // Only the working entry changes, not the store or the date, so the fields and variables are
    // refilled but the list of previous entries is not. When there is no earlier entry the page
    // stays as it is.
    if (model_.PreviousValues()) {
        ShowFields();
        FillVariables();
    }
}

void CHealthPage::OnDeleteEntry()
{
    // The boxes are deliberately not read here, since their contents are to be discarded. Without
    // a working entry the question is not even asked.
    if (!model_.Working() || !App().ConfirmDelete(str::kConfirmDeleteHealthEntry, false))
        return;
    model_.DeleteEntry();
    ShowAll();
}

void CHealthPage::OnMeasurements()
{
    if (!model_.Working())
        return;
    auto* dialog = new CMeasurementsDlg(*model_.Working(), App().store.profile, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Cancel leaves the working entry alone. Nothing is redrawn after OK because the page has no
    // boxes for the measurements.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { model_.SetMeasurements(dialog->Measurements()); });
    dialog->open();
}

void CHealthPage::OnAddVariable()
{
    // Clearing deletes the actions of the previous press together with their connections;
    // otherwise the choices would pile up.
    variableMenu_->clear();
    for (const CChoice& choice : model_.VariableChoices()) {
        QAction* action = variableMenu_->addAction(CaptionText(choice.text));
        // The id is copied because `choice` refers into a temporary list that is gone by the time
        // the person picks an action.
        const int32_t id = choice.id;
        connect(action, &QAction::triggered, this, [this, id] { OnVariableChosen(id); });
    }
    // The point (0, height) is the button's lower left corner, turned into screen coordinates: for
    // a button 24 pixels high the menu opens 24 pixels below its top. popup returns at once, and
    // the choice arrives later in OnVariableChosen.
    variableMenu_->popup(addVariable_->mapToGlobal(QPoint(0, addVariable_->height())));
}

void CHealthPage::OnVariableChosen(int32_t variableId)
{
    switch (model_.AddVariable(variableId)) {
    case CHealthModel::AddResult::Added: FillVariables(); break;
    case CHealthModel::AddResult::Nothing: break;
    case CHealthModel::AddResult::Ask: {
        const CVariableDef* def = App().store.FindVariableDef(variableId);
        auto* dialog = new CUseVariableDlg(*def, DateTextStyle(App().store.profile), model_.PageDate(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The value is added only on OK. The dialog can still be read here, because deletion on
        // close is deferred to the event loop.
        connect(dialog, &QDialog::accepted, this, [this, dialog] {
            model_.AppendValue(dialog->Value());
            FillVariables();
        });
        dialog->open();
        break;
    }
    }
}

void CHealthPage::OnRemoveVariable()
{
    const QModelIndexList rows = variables_->selectionModel()->selectedRows();
    if (rows.isEmpty() || !App().ConfirmDelete(str::kConfirmRemoveVariableValue, false))
        return;
    // The row number is not the position in the entry, since values without a definition get no
    // row. If value 0 has none, the first row carries key 1, and removing by row would take out
    // the wrong value.
    model_.RemoveValue(variableRows_->Key(rows.first().row()));
    FillVariables();
}

void CHealthPage::OnDefineVariable()
{
    App().CommitPages();
    auto* dialog = new CVariableDefDlg(App(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // `finished` comes after both OK and Cancel, so the list and the Add button are refreshed
    // however the dialog is closed.
    connect(dialog, &QDialog::finished, this, [this] { FillVariables(); });
    dialog->open();
}
