// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/doroutinedlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/datetimepickers.h"
#include "controls/editgrid.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "controls/look.h"
#include "controls/messages.h"
#include "controls/numberedit.h"
#include "controls/rowsmodel.h"
#include "health/defineactivitydlg.h"
#include "health/entrylist.h"

namespace {

// Drives the window for recording one workout: the sets of its exercises in a list, the values of
// one set in a grid, and boxes for date, time, calories and notes. The model holds the workout;
// the widgets hold only what was typed since the last store. Commands therefore move the typed
// text into the model first, then change the model, then refill list and grid from it. That order
// matters because the grid's values go to whichever set is current in the model. Refilling the
// grid also writes a draft, as does a timer, and the draft is dropped once the workout is saved or
// cancelled.
CellKind KindOf(int32_t fieldType)
{
    switch (fieldType) {
    case kFieldNumber: return CellKind::Number;
    case kFieldTime: return CellKind::Time;
    // Text fields and any type not listed above are edited as plain text.
    default: return CellKind::Text;
    }
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name)
{
    return NamedButton(parent, caption, QString::fromLatin1(name), true);
}

}  // namespace

// The model keeps a reference to the store inside `app`, so `app` has to outlive the dialog. The
// workout's time is taken here, when the dialog opens, not at OK.
CDoRoutineDlg::CDoRoutineDlg(CQBDesktopApp& app, int32_t routineId, QWidget* parent)
    : CDialogBase(parent),
      app_(app),
      model_(app.store, routineId, CurrentTime())
{
    Build();
}

// The window is built even when the place names no workout; accept() then closes through reject()
// and files nothing.
CDoRoutineDlg::CDoRoutineDlg(CQBDesktopApp& app, const CWorkoutPlace& place, int setPosition, QWidget* parent)
    : CDialogBase(parent),
      app_(app),
      model_(app.store, place, setPosition)
{
    Build();
}

CDoRoutineDlg::CDoRoutineDlg(CQBDesktopApp& app, const CWorkoutDraft& draft, QWidget* parent)
    : CDialogBase(parent),
      app_(app),
      model_(app.store, draft)
{
    Build();
}

// Shared by the constructors and run once the model exists, since the title, the draft and the
// first fill are read from it.
void CDoRoutineDlg::Build()
{
    setObjectName(QStringLiteral("doRoutineDialog"));
    setWindowTitle(tr("Do Routine - %1").arg(QString::fromStdString(model_.RoutineName())));
    const CDateTextStyle style = DateTextStyle(app_.store.profile);

    date_ = PageDatePicker(this, QStringLiteral("workoutDate"));
    date_->SetStyle(style);
    time_ = new CTimePicker(this);
    time_->setObjectName(QStringLiteral("workoutTime"));
    time_->setAccessibleName(tr("Time"));
    time_->SetStyle(style);
    MoveFocusOnEnter(time_);
    calories_ = new CNumberEdit(this);
    calories_->setObjectName(QStringLiteral("calories"));
    calories_->setMaximumWidth(70);
    MoveFocusOnEnter(calories_);
    estimate_ = Button(this, tr("<- &Estimate"), "estimateButton");

    setRows_ = new CRowsModel(this);
    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("setList"));
    list->setModel(setRows_);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    ::ApplyListColours(list);
    auto* listLabel = NewLabel(this, tr("E&xercises in order of completion:"), list);
    up_ = Button(this, tr("&Up"), "upButton");
    down_ = Button(this, tr("&Down"), "downButton");
    add_ = Button(this, tr("&Add"), "addButton");
    remove_ = Button(this, tr("&Remove"), "removeButton");
    anotherSet_ = Button(this, tr("Another &Set"), "anotherSetButton");
    for (QPushButton* repeated : {up_, down_, add_, remove_, anotherSet_})
        ClickAtOnceOnShortcut(repeated);
    addMenu_ = new QMenu(this);
    addMenu_->setObjectName(QStringLiteral("addMenu"));

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("setCaption"));
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    grid_ = new CEditGrid(this);
    grid_->setObjectName(QStringLiteral("setGrid"));
    grid_->setAccessibleName(tr("Set values"));
    grid_->SetHeaders({tr("Field"), tr("Value"), tr("<- Last")});
    grid_->SetFilledThirdColour(QColor(192, 255, 192));
    const int dpi = logicalDpiX();
    // Widths are given for 96 dpi and scaled: at 144 dpi the first column is 100 * 144 / 96 = 150
    // pixels, the second 120.
    grid_->setColumnWidth(0, 100 * dpi / 96);
    grid_->setColumnWidth(1, 80 * dpi / 96);
    grid_->setMinimumWidth(300 * dpi / 96);
    useLast_ = Button(this, tr("Use &Last Values"), "useLastValuesButton");

    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("notes"));
    // Tab leaves the notes for the next control instead of typing a tab character.
    notes_->setTabChangesFocus(true);
    // Room for four lines plus 12 pixels for frame and margins: with a line spacing of 16 that is
    // 76 pixels.
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 4 + 12);
    auto* notesLabel = NewLabel(this, tr("Routine &Notes:"), notes_);
    previousNotes_ = Button(this, tr("<- &Previous Notes"), "previousNotesButton");
    ok_ = Button(this, tr("OK"), "okButton");
    ok_->setDefault(true);
    cancel_ = Button(this, tr("Cancel"), "cancelButton");

    // Date, time and calories along the top.
    auto* top = new QHBoxLayout;
    top->addWidget(date_);
    top->addWidget(time_);
    top->addSpacing(12);
    top->addWidget(NewLabel(this, tr("&Calories:"), calories_));
    top->addWidget(calories_);
    top->addWidget(estimate_);
    top->addStretch(1);

    auto* setButtons = new QGridLayout;
    setButtons->addWidget(up_, 0, 0);
    setButtons->addWidget(down_, 0, 1);
    setButtons->addWidget(add_, 1, 0);
    setButtons->addWidget(remove_, 1, 1);
    setButtons->addWidget(anotherSet_, 2, 0, 1, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(list, 1);
    left->addLayout(setButtons);

    auto* right = new QVBoxLayout;
    right->addWidget(caption_);
    right->addWidget(grid_, 1);
    auto* gridButtons = new QHBoxLayout;
    gridButtons->addStretch(1);
    gridButtons->addWidget(useLast_);
    right->addLayout(gridButtons);

    auto* middle = new QHBoxLayout;
    // Spare width is shared 2 to 3 between the list side and the grid side.
    middle->addLayout(left, 2);
    middle->addLayout(right, 3);

    auto* notesRow = new QHBoxLayout;
    notesRow->addWidget(notes_, 1);
    auto* notesButtons = new QVBoxLayout;
    notesButtons->addWidget(previousNotes_);
    notesButtons->addStretch(1);
    notesRow->addLayout(notesButtons);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(notesLabel);
    layout->addLayout(notesRow);
    layout->addLayout(bottom);
    resize(640 * dpi / 96, 460 * dpi / 96);

    SetTabOrder({date_, time_, calories_, estimate_, list, up_, down_, add_, remove_, anotherSet_, grid_, useLast_,
                 notes_, previousNotes_, ok_, cancel_});

    setsList_ = list;
    // The view gets its selection model in setModel, so this connection has to come after it.
    // Later fills go through the same row model, which keeps the connection alive.
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CDoRoutineDlg::OnSetSelected);
    connect(up_, &QPushButton::clicked, this, &CDoRoutineDlg::OnUp);
    connect(down_, &QPushButton::clicked, this, &CDoRoutineDlg::OnDown);
    connect(add_, &QPushButton::clicked, this, &CDoRoutineDlg::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &CDoRoutineDlg::OnRemove);
    connect(anotherSet_, &QPushButton::clicked, this, &CDoRoutineDlg::OnAnotherSet);
    connect(useLast_, &QPushButton::clicked, this, &CDoRoutineDlg::OnUseLastValues);
    connect(estimate_, &QPushButton::clicked, this, &CDoRoutineDlg::OnEstimate);
    connect(previousNotes_, &QPushButton::clicked, this, &CDoRoutineDlg::OnPreviousNotes);
    connect(grid_, &CEditGrid::enterAfterLastRow, this, &CDoRoutineDlg::OnEnterAfterLastValue);
    connect(ok_, &QPushButton::clicked, this, &CDoRoutineDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDoRoutineDlg::reject);

    // Needed before ShowSet below, which ends by keeping a draft.
    draft_ = CWorkoutDraftKeeper(ActiveWorkoutDraftPath(app_.store), model_.Draft(CurrentTime()));
    draftTimer_ = new QTimer(this);
    draftTimer_->setObjectName(QStringLiteral("draftTimer"));
    // In milliseconds, so 30 seconds: values typed into one set for a long time reach the draft
    // without a change of set.
    draftTimer_->setInterval(30 * 1000);
    connect(draftTimer_, &QTimer::timeout, this, &CDoRoutineDlg::OnDraftTimer);
    draftTimer_->start();

    ShowBoxes();
    FillList();
    ShowSet();
    // Between sets the person types values: the first one is ready.
    if (grid_->RowCount() > 0)
        grid_->EditValue(0);
    else
        list->setFocus();
}

// ---- the dialog's state on the screen

bool CDoRoutineDlg::ReadBoxes()
{
    CWorkoutForm form = model_.Form();
    // The form's time goes through the date picker and the result through the time picker, so one
    // value carries both boxes.
    form.time = time_->Value(date_->Value(form.time));
    form.notes = notes_->toPlainText().toStdString();
    const bool read = ReadCaloriesOrAsk(calories_, form.calories);
    model_.SetForm(form);
    return read;
}

// Moves the grid and the boxes into the model. Values are stored before they are checked, so a bad
// one stays as typed. False means a box could not be read or a value was reported; only accept()
// stops on that, the other commands carry on.
bool CDoRoutineDlg::StoreEdits()
{
    std::vector<std::string> values;
    for (const QString& v : grid_->Values())
        values.push_back(v.toStdString());
    model_.SetValues(values);
    const bool read = ReadBoxes();
    // Checks the shown set only. With quietValues_ set the problem is neither shown nor counted,
    // and the result speaks for the boxes alone.
    if (const auto problem = model_.ValueProblem(model_.Current()); problem && !quietValues_) {
        ShowMessageText(QString::fromStdString(problem->message), this);
        return false;
    }
    return read;
}

void CDoRoutineDlg::ShowBoxes()
{
    const CWorkoutForm& form = model_.Form();
    date_->SetTime(form.time);
    time_->SetTime(form.time);
    calories_->SetNumber(form.calories, 10);
    notes_->setPlainText(QString::fromStdString(form.notes));
}

// Refills the list and selects the model's current set. Callers follow it with ShowSet, because
// the grid still holds the earlier set's values.
void CDoRoutineDlg::FillList()
{
    // Filling moves the selection, which would call OnSetSelected. After a step from set 0 to set
    // 1, that would store set 0's values, still in the grid, into set 1.
    filling_ = true;
    setRows_->SetRows(model_.SetRows());
    const int current = model_.Current();
    if (current >= 0)
        setsList_->setCurrentIndex(setRows_->index(current, 0));
    else
        setsList_->selectionModel()->clear();
    filling_ = false;
}

void CDoRoutineDlg::ShowSet()
{
    QList<CEditGridRow> rows;
    for (const CSetGridRow& r : model_.GridRows())
        rows.append({QString::fromStdString(r.name), KindOf(r.type), QString::fromStdString(r.value),
                     QString::fromStdString(r.last)});
    grid_->SetRows(rows);
    caption_->setText(QString::fromStdString(model_.Caption()));
    UpdateButtons();
    KeepDraft();
}

// Add is not touched here: it works with no set shown, while these need one.
void CDoRoutineDlg::UpdateButtons()
{
    remove_->setEnabled(model_.CanRemove());
    up_->setEnabled(model_.CanMoveUp());
    down_->setEnabled(model_.CanMoveDown());
    anotherSet_->setEnabled(model_.CanAddAnotherSet());
    useLast_->setEnabled(model_.Current() >= 0);
}

// ---- commands

void CDoRoutineDlg::OnSetSelected()
{
    if (filling_)
        return;
    // The model's current set is still the one being left, so the grid's values go to it before
    // SelectSet changes that.
    StoreEdits();
    model_.SelectSet(setsList_->currentIndex().isValid() ? setsList_->currentIndex().row() : -1);
    ShowSet();
}

void CDoRoutineDlg::OnUp()
{
    StoreEdits();
    model_.MoveUp();
    FillList();
    ShowSet();
}

void CDoRoutineDlg::OnDown()
{
    StoreEdits();
    model_.MoveDown();
    FillList();
    ShowSet();
}

void CDoRoutineDlg::OnAdd()
{
    // Clearing deletes the menu's earlier actions and their connections with them, so a choice
    // adds one set however often the menu was opened.
    addMenu_->clear();
    for (const auto& [id, name] : model_.AddChoices()) {
        QAction* action = addMenu_->addAction(CaptionText(name));
        // Captured by value, as the action fires after the loop and its list of choices are gone.
        const int32_t exerciseId = id;
        connect(action, &QAction::triggered, this, [this, exerciseId] { OnExerciseChosen(exerciseId); });
    }
    // Returns at once; the choice arrives later in OnExerciseChosen.
    addMenu_->popup(add_->mapToGlobal(QPoint(0, add_->height())));
}

void CDoRoutineDlg::OnExerciseChosen(int32_t exerciseId)
{
    // Must precede Add: with no set shown, Add makes the new set current, and the grid's contents
    // would then go to it.
    StoreEdits();
    if (!model_.Add(exerciseId))
        ShowMessageText(QString::fromStdString(CDoRoutineModel::TooManySetsText()), this);
    FillList();
    ShowSet();
}

void CDoRoutineDlg::OnAnotherSet()
{
    StoreEdits();
    if (!model_.AnotherSet())
        ShowMessageText(QString::fromStdString(CDoRoutineModel::TooManySetsText()), this);
    FillList();
    ShowSet();
    // The new set is current now; after a refusal it is still the old one, whose first value opens
    // again.
    grid_->EditValue(0);
}

void CDoRoutineDlg::OnRemove()
{
    // The removed set's values go with it; the boxes are still read.
    ReadBoxes();
    model_.Remove();
    FillList();
    ShowSet();
}

void CDoRoutineDlg::OnUseLastValues()
{
    // Typed values must be in the model first, or they would count as empty. With 50 typed in the
    // first row and the second empty with a last value of 8, the 50 stays and the second becomes
    // 8.
    StoreEdits();
    model_.UseLastValues();
    ShowSet();
    // Back to the values, to change what differs this time.
    grid_->EditValue(0);
}

void CDoRoutineDlg::OnEstimate()
{
    // Starts from the stored calories, then takes what the box holds now, so the estimate dialog
    // opens with the typed number.
    int32_t calories = model_.Form().calories;
    if (!ReadCaloriesOrAsk(calories_, calories))
        return;
    auto* dialog = new CDefineActivityDlg(app_.store.profile, calories, this);
    // Only the calories box changes: what the other boxes hold stays.
    OpenChild(dialog, [this, dialog](int result) {
        if (result == QDialog::Accepted)
            calories_->SetNumber(dialog->Calories(), 10);
    });
}

void CDoRoutineDlg::OnPreviousNotes()
{
    // Changes only the box; the model gets the text the next time the boxes are read.
    notes_->setPlainText(QString::fromStdString(model_.PreviousNotes()));
}

void CDoRoutineDlg::OnEnterAfterLastValue()
{
    // With three sets, Enter after set 1 gives 2 and shows the last set; after set 2 it gives 3
    // and goes to the notes. With no set shown, -1 + 1 = 0 goes to the notes too.
    const int next = model_.Current() + 1;
    if (next <= 0 || next >= static_cast<int>(model_.Working().sets.size())) {
        notes_->setFocus(Qt::TabFocusReason);
        return;
    }
    StoreEdits();
    model_.SelectSet(next);
    FillList();
    ShowSet();
    grid_->EditValue(0);
}

void CDoRoutineDlg::accept()
{
    // Define Activity still open: nothing is filed or dropped behind it.
    if (HoldsModalChild(this))
        return;
    // A place that named no workout leaves nothing to put back.
    if (!model_.Valid()) {
        reject();
        return;
    }
    // A box that is no number asks here; a value its field cannot hold, in
    // this set or another, is shown below with its set.
    quietValues_ = true;
    const bool read = StoreEdits();
    quietValues_ = false;
    if (!read)
        return;
    // Looks through all sets, so a bad value in a set not shown brings that set up with the cell
    // open.
    if (const auto problem = model_.ValueProblem()) {
        model_.SelectSet(problem->set);
        FillList();
        ShowSet();
        ShowMessageText(QString::fromStdString(problem->message), this);
        grid_->EditValue(problem->row);
        return;
    }
    // What is filed is on disk as a draft until a save holds it.
    KeepDraft();
    // Either way the dialog closes, since the store has the workout. After a failed save the draft
    // is handed to the application instead of being discarded, so it outlives this dialog.
    if (model_.Ok()) {
        draft_.Discard();
        // A save that dropped sets says that.
        if (!app_.store.notices.empty())
            app_.ShowNotices(this);
    } else {
        app_.ShowNotices(this);
        app_.KeepDraftUntilSaved(draft_.Release());
    }
    CDialogBase::accept();
}

void CDoRoutineDlg::reject()
{
    if (HoldsModalChild(this))
        return;
    // While the application is ending nothing is asked: the edits are stored, the draft stays on
    // disk and the dialog closes.
    if (app_.Terminating()) {
        OnDraftTimer();
        // The emergency copy of the user's file holds it too, should the
        // save at the end fail.
        if (model_.Valid())
            app_.HoldOpenWorkout(model_.Draft(CurrentTime()));
        CDialogBase::reject();
        return;
    }
    // Cancel, Escape and the window's close: a workout being typed is not
    // thrown away by one key. Until the person says so, its draft stays.
    {
        // Quiet only within this block, so the question below is asked as usual.
        const CQuietNumberRequests quiet;
        quietValues_ = true;
        StoreEdits();
        quietValues_ = false;
    }
    if (const std::string question = model_.DiscardQuestion(); !question.empty()) {
        // Written before asking, so the latest edits are on disk while the question is open. Any
        // answer but Yes returns to the dialog with the draft in place.
        KeepDraft();
        if (AskYesNo(windowTitle(), QString::fromStdString(question), this) != QMessageBox::Yes)
            return;
    }
    draft_.Discard();
    CDialogBase::reject();
}

// ---- the draft

void CDoRoutineDlg::KeepDraft()
{
    std::string error;
    if (!draft_.Keep(model_.Draft(CurrentTime()), error) && !app_.Terminating())
        ShowMessageText(QString::fromStdString(error), this);
}

void CDoRoutineDlg::OnDraftTimer()
{
    // Nobody asked for this store: a box that is no number asks nothing.
    const CQuietNumberRequests quiet;
    quietValues_ = true;
    // The grid is not refilled afterwards, so the timer does not rebuild it under someone typing.
    StoreEdits();
    quietValues_ = false;
    KeepDraft();
}
