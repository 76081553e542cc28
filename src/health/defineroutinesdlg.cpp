// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/defineroutinesdlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "app/qbdesktopapp.h"
#include "controls/combo.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/look.h"
#include "controls/messages.h"
#include "controls/numberedit.h"
#include "controls/rowsmodel.h"
#include "data/strings.h"
#include "health/defineactivitydlg.h"
#include "health/definitionparts.h"
#include "health/doroutine.h"
#include "health/musclechartdlg.h"

namespace {
// Edits routines: a name, a calorie figure and an ordered list of exercises picked from the
// defined ones. The model holds the routine; ReadControls carries the name and calories into its
// form, while adding, removing and moving exercises call the model directly and rebuild the
// contents through FillContents. ShowRoutine redraws the name, calories and contents from the
// model, so text not yet read by ReadControls is lost when it runs. Button states are derived
// afresh in UpdateButtons, which FillContents calls last.
QListView* ChoiceList(QWidget* parent, CRowsModel* rows, const char* name)
{
    auto* list = new QListView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setModel(rows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setMinimumSize(170, 160);
    ApplyListColours(list);
    return list;
}

// Turns choices into single-column rows whose key is either the choice's id or its index. Two
// choices with id 7 would get the keys 0 and 1 by position, but 7 and 7 by id, so a list where an
// exercise may repeat needs positions.
CListRows RowsOf(const CChoices& choices, bool keyedByPosition)
{
    CListRows rows;
    for (size_t i = 0; i < choices.size(); ++i)
        rows.push_back({keyedByPosition ? static_cast<int64_t>(i) : choices[i].id, {choices[i].text}});
    return rows;
}
}  // namespace

CDefineRoutinesDlg::CDefineRoutinesDlg(CQBDesktopApp& app, QWidget* parent)
    : CDialogBase(parent),
      app_(app),
      model_(app.store)
{
    setObjectName(QStringLiteral("defineRoutinesDialog"));
    setWindowTitle(tr("Define Routines"));

    name_ = DefinitionNameBox(this, "routineName");
    calories_ = new CNumberEdit(this);
    calories_->setObjectName(QStringLiteral("routineCalories"));
    calories_->setMaximumWidth(80);
    MoveFocusOnEnter(calories_);
    estimate_ = NamedButton(this, tr("Es&timate..."), QStringLiteral("estimateButton"), true);
    new_ = NamedButton(this, tr("&New"), QStringLiteral("newButton"), true);
    delete_ = NamedButton(this, tr("De&lete"), QStringLiteral("deleteButton"), true);
    rename_ = NamedButton(this, tr("R&ename..."), QStringLiteral("renameButton"), true);

    definedRows_ = new CRowsModel(this);
    defined_ = ChoiceList(this, definedRows_, "definedExercises");
    contentRows_ = new CRowsModel(this);
    contents_ = ChoiceList(this, contentRows_, "routineContents");
    add_ = NamedButton(this, tr("&Add >>"), QStringLiteral("addButton"), true);
    remove_ = NamedButton(this, tr("<< &Remove"), QStringLiteral("removeButton"), true);
    up_ = NamedButton(this, tr("&Up"), QStringLiteral("upButton"), true);
    down_ = NamedButton(this, tr("&Down"), QStringLiteral("downButton"), true);
    muscleChart_ = NamedButton(this, tr("Muscle C&hart..."), QStringLiteral("muscleChartButton"), true);
    ok_ = NamedButton(this, tr("OK"), QStringLiteral("okButton"), true);
    ok_->setDefault(true);

    const auto label = [this](const QString& text, QWidget* control) {
        auto* l = new QLabel(text, this);
        LabelControl(l, control);
        return l;
    };

    auto* routine = new QGroupBox(tr("Routine"), this);
    auto* routineLayout = new QGridLayout(routine);
    routineLayout->addWidget(label(tr("Na&me:"), name_), 0, 0);
    routineLayout->addWidget(name_, 0, 1, 1, 2);
    routineLayout->addWidget(new_, 0, 3);
    routineLayout->addWidget(delete_, 0, 4);
    routineLayout->addWidget(label(tr("Calor&ies:"), calories_), 1, 0);
    routineLayout->addWidget(calories_, 1, 1);
    routineLayout->addWidget(estimate_, 1, 2, Qt::AlignLeft);
    routineLayout->addWidget(rename_, 1, 3, 1, 2);
    routineLayout->setColumnStretch(2, 1);

    auto* exercises = new QGroupBox(tr("Exercise Routine"), this);
    auto* exercisesLayout = new QGridLayout(exercises);
    exercisesLayout->addWidget(label(tr("Defined E&xercises:"), defined_), 0, 0);
    exercisesLayout->addWidget(defined_, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addSpacing(12);
    middle->addWidget(up_);
    middle->addWidget(down_);
    middle->addStretch(1);
    exercisesLayout->addLayout(middle, 1, 1);
    exercisesLayout->addWidget(label(tr("Routine &Contents:"), contents_), 0, 2);
    exercisesLayout->addWidget(contents_, 1, 2);
    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(muscleChart_);
    chartRow->addStretch(1);
    exercisesLayout->addLayout(chartRow, 2, 0, 1, 3);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(routine);
    layout->addWidget(exercises, 1);
    layout->addLayout(bottom);
    SetTabOrder({name_, new_, delete_, calories_, estimate_, rename_, defined_, add_, remove_, up_, down_, contents_,
                 muscleChart_, ok_});

    // This signal also fires when code changes the index, which is why each refill of name_ sits
    // under a QSignalBlocker.
    connect(name_, &QComboBox::currentIndexChanged, this, &CDefineRoutinesDlg::OnSelected);
    connect(name_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { shownName_ = text; });
    connect(new_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnNew);
    connect(delete_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnDelete);
    connect(rename_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnRename);
    connect(estimate_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnEstimate);
    connect(muscleChart_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnMuscleChart);
    connect(add_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnRemove);
    connect(up_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnUp);
    connect(down_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnDown);
    connect(ok_, &QPushButton::clicked, this, &CDefineRoutinesDlg::OnOk);
    // Qt creates the selection model in setModel, so this must come after ChoiceList has set the
    // rows. Setting another model on the list later would drop these connections.
    connect(defined_->selectionModel(), &QItemSelectionModel::currentChanged, this, &CDefineRoutinesDlg::UpdateButtons);
    connect(contents_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CDefineRoutinesDlg::UpdateButtons);
    // A double-click adds or removes, as the buttons do.
    connect(defined_, &QListView::doubleClicked, this, &CDefineRoutinesDlg::OnAdd);
    // Passes no row on: OnRemove works from the list's selection, not from the index that was
    // clicked.
    connect(contents_, &QListView::doubleClicked, this, &CDefineRoutinesDlg::OnRemove);

    model_.Open();
    // Keyed by exercise id, because OnAdd hands the key to the model as the exercise to add.
    definedRows_->SetRows(RowsOf(model_.Defined(), false));
    ShowRoutine();
    // With no routine to choose, the read-only name has nothing to offer.
    if (model_.Items().empty())
        new_->setFocus();
}

bool CDefineRoutinesDlg::ReadControls()
{
    CRoutineForm form = model_.Form();
    form.name = shownName_.toStdString();
    // Starts from the form's figure, so a failed read leaves the earlier calories in place.
    double calories = form.calories;
    bool read = ReadNumberOrAsk(calories_, calories);
    // ReadNumberOrAsk deals with text that is no number, so a message is needed here just for a
    // number outside the range.
    if (read && !CaloriesInRange(calories)) {
        ShowMessageText(QString::fromStdString(CaloriesProblem(calories)), this);
        calories_->setFocus(Qt::OtherFocusReason);
        calories_->selectAll();
        read = false;
    }
    if (read)
        form.calories = calories;
    // Stored on both outcomes, so the name reaches the model even when the calories are refused.
    // OnEstimate and OnOk stop on false; choosing, New and Delete go on with the calories the form
    // had before.
    model_.SetForm(form);
    return read;
}

void CDefineRoutinesDlg::ShowRoutine()
{
    const CRoutineForm& form = model_.Form();
    {
        // Keeps the refill from calling OnSelected, which would read the controls and switch
        // routine in the middle of a redraw.
        const QSignalBlocker blocker(name_);
        FillCombo(name_, model_.Items(), model_.Selected());
        shownName_ = QString::fromStdString(form.name);
        name_->setEditText(shownName_);
    }
    name_->lineEdit()->setReadOnly(!model_.NameEditable());
    // The form holds a double but whole calories are shown: 250.9 appears as 250.
    calories_->SetNumber(std::trunc(form.calories), 10);
    // No row is asked for, since a position in the routine shown before means nothing in this one.
    FillContents(-1);
}

// Replaces all content rows, then selects the given row; a negative value selects none. The caller
// must pass a position that is valid in the model's new contents, not the old ones.
void CDefineRoutinesDlg::FillContents(int selected)
{
    contentRows_->SetRows(RowsOf(model_.Contents(), true));
    if (selected >= 0)
        contents_->setCurrentIndex(contentRows_->index(selected, 0));
    // Has to come last, as it reads the new row count and selection. Calling it directly also
    // covers the case where no row is selected and no selection signal arrives.
    UpdateButtons();
}

// The list allows one selected row at most, and rows are built in the order of the contents, so
// the row number is the position the model expects. Returns -1 when nothing is selected.
int CDefineRoutinesDlg::SelectedContent() const
{
    const QModelIndexList rows = contents_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Works out the button states from the model and both selections. It keeps no state of its own, so
// it can be called after any change.
void CDefineRoutinesDlg::UpdateButtons()
{
    const bool contents = model_.ContentsEnabled();
    contents_->setEnabled(contents);
    delete_->setEnabled(model_.DeleteEnabled());
    rename_->setEnabled(model_.Selected() != -1 && !model_.NewMode());
    add_->setEnabled(contents && defined_->selectionModel()->hasSelection());
    const int selected = SelectedContent();
    const int count = contentRows_->rowCount();
    remove_->setEnabled(contents && selected >= 0);
    up_->setEnabled(contents && selected > 0);
    // The last row cannot go down: with three rows, row 1 passes as 2 < 3, while row 2 fails as 3
    // < 3. Row 0 is stopped from going up by the test above.
    down_->setEnabled(contents && selected >= 0 && selected + 1 < count);
}

void CDefineRoutinesDlg::OnSelected(int index)
{
    if (index < 0)
        return;
    // The result is ignored on purpose here: a bad calorie figure has been reported, and the
    // switch still goes ahead with the form's earlier value.
    ReadControls();
    const bool shown = model_.Select(name_->itemData(index).toInt());
    if (!shown) {
        // The contents and calories typed for the new routine stay.
        const QSignalBlocker blocker(name_);
        // The drop-down has already moved to the item picked, so it is set back to the model's
        // selection. Refilling replaces the edit text, so the typed name is put back after it.
        FillCombo(name_, model_.Items(), model_.Selected());
        name_->setEditText(shownName_);
        ReportRefusal(model_.Refusal(), name_, this);
        return;
    }
    ShowRoutine();
}

void CDefineRoutinesDlg::OnNew()
{
    ReadControls();
    if (!model_.New()) {
        // No redraw is needed on a refusal: pressing New did not move the drop-down, and the
        // controls still show what was typed.
        ReportRefusal(model_.Refusal(), name_, this);
        return;
    }
    ShowRoutine();
    name_->setFocus();
}

void CDefineRoutinesDlg::OnDelete()
{
    ReadControls();
    const std::string question = model_.DeleteQuestion();
    // An empty question skips the confirmation. Declining leaves the routine as it was, though the
    // controls have already been read into the form.
    if (!question.empty() && !app_.ConfirmDeleteText(QString::fromStdString(question), false))
        return;
    model_.Delete();
    // Reloaded before ShowRoutine, whose last step sets the Add button from this list's selection.
    definedRows_->SetRows(RowsOf(model_.Defined(), false));
    ShowRoutine();
}

void CDefineRoutinesDlg::OnRename()
{
    // The controls are not read first, so calories typed but not yet stored stay in their box. The
    // model does the renaming from inside the child dialog, when its OK is pressed.
    auto* dialog = new CRenameDlg(
        shownName_, [this](const std::string& typed) { return model_.Rename(typed); }, this);
    OpenChild(dialog, [this, dialog](int) {
        if (dialog->Renamed()) {
            const QSignalBlocker blocker(name_);
            // Just the drop-down is refreshed; ShowRoutine would overwrite the unread calories
            // with the form's figure.
            FillCombo(name_, model_.Items(), model_.Selected());
            shownName_ = QString::fromStdString(model_.Form().name);
            name_->setEditText(shownName_);
        }
    });
}

void CDefineRoutinesDlg::OnEstimate()
{
    // The estimate dialog starts from the figure in the box, so that figure must be readable and
    // in range first.
    if (!ReadControls())
        return;
    auto* dialog =
        new CDefineActivityDlg(app_.store.profile, static_cast<int32_t>(std::trunc(model_.Form().calories)), this);
    OpenChild(dialog, [this, dialog](int result) {
        // The estimate goes into the box, not the model; the next ReadControls stores it.
        // Cancelling leaves the box alone.
        if (result == QDialog::Accepted)
            calories_->SetNumber(dialog->Calories(), 10);
    });
}

void CDefineRoutinesDlg::OnMuscleChart()
{
    OpenChild(new CMuscleChartDlg(this));
}

void CDefineRoutinesDlg::OnAdd()
{
    const QModelIndexList rows = defined_->selectionModel()->selectedRows();
    // A double-click on the defined list comes here without passing through the Add button, so its
    // disabled state gives no protection and the model is asked again.
    if (rows.isEmpty() || !model_.ContentsEnabled())
        return;
    model_.Add(static_cast<int32_t>(definedRows_->Key(rows.first().row())));
    FillContents(-1);
}

void CDefineRoutinesDlg::OnRemove()
{
    if (SelectedContent() < 0)
        return;
    // The model answers with the row to select after the removal. That row refers to the shortened
    // list, so it is used after the rows are rebuilt.
    FillContents(model_.Remove(SelectedContent()));
}

void CDefineRoutinesDlg::OnUp()
{
    if (SelectedContent() < 0)
        return;
    // Selects the row the model returns, not the old one, which may now hold the neighbouring
    // exercise.
    FillContents(model_.Up(SelectedContent()));
}

void CDefineRoutinesDlg::OnDown()
{
    if (SelectedContent() < 0)
        return;
    FillContents(model_.Down(SelectedContent()));
}

// Closes the dialog after two checks in turn: the calories must read as a number in range, then
// the model must accept the routines. Either failure leaves the dialog open with the typed text
// untouched.
void CDefineRoutinesDlg::OnOk()
{
    if (!ReadControls())
        return;
    if (!model_.Ok()) {
        ReportRefusal(model_.Refusal(), name_, this);
        return;
    }
    accept();
}
