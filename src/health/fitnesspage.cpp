// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/fitnesspage.h"

#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/qbdesktopapp.h"
#include "controls/keyboard.h"
#include "controls/labels.h"
#include "health/choosecolumnsdlg.h"
#include "health/daytree.h"
#include "health/defineexercisesdlg.h"
#include "health/definefieldsdlg.h"
#include "health/defineroutinesdlg.h"
#include "health/doroutinedlg.h"

// Lays out the workout tree with its buttons and turns clicks into model calls or dialogs. Rebuild
// refills the tree from the model, and each change made on this page is followed by it or by a
// refresh of all pages. The dialogs are opened without waiting, so a handler returns while its
// dialog is still up and the remaining work runs in a slot when the dialog ends. Handlers that
// open the recording or definition dialogs have the pages commit what they hold first, so that the
// dialog starts from current records.
CFitnessPage::CFitnessPage(CQBDesktopApp& app, QWidget* parent)
    : CPage(app, QStringLiteral("Fitness"), parent),
      model_(app.store, app.daySort)
{
    setObjectName(QStringLiteral("fitnessPage"));
    tree_ = new CDayTree(this, QStringLiteral("workoutList"), tr("Workouts"),
                         [this]() -> CColumnLayout& { return model_.Layout(); });
    // The tree is given a function to call, so a day's rows come from the store as it is when they
    // are asked for.
    tree_->SetChildren([this](const CTreeKey& key) { return model_.Children(key); });

    const auto button = [this](const QString& caption, const char* name) {
        return NamedButton(this, caption, QString::fromLatin1(name), true);
    };
    doRoutine_ = button(tr("Do &Routine..."), "doRoutineButton");
    edit_ = button(tr("&Edit..."), "editButton");
    delete_ = button(tr("&Delete"), "deleteButton");
    columns_ = button(tr("&Columns..."), "columnsButton");
    defineFields_ = button(tr("Define F&ields..."), "defineFieldsButton");
    defineExercises_ = button(tr("Define E&xercises..."), "defineExercisesButton");
    defineRoutines_ = button(tr("Define R&outines..."), "defineRoutinesButton");
    routineMenu_ = new QMenu(this);
    routineMenu_->setObjectName(QStringLiteral("routineMenu"));

    auto* buttons = new QGridLayout;
    buttons->addWidget(doRoutine_, 0, 0);
    buttons->addWidget(edit_, 0, 1);
    buttons->addWidget(delete_, 0, 2);
    buttons->addWidget(columns_, 0, 3);
    buttons->addWidget(defineFields_, 1, 0);
    buttons->addWidget(defineExercises_, 1, 1);
    buttons->addWidget(defineRoutines_, 1, 2);
    // The empty fifth column takes the spare width, which keeps the buttons together on the left.
    buttons->setColumnStretch(4, 1);
    PageLayout()->addWidget(tree_->View(), 1);
    PageLayout()->addLayout(buttons);
    SetTabOrder(
        {tree_->View(), doRoutine_, edit_, delete_, columns_, defineFields_, defineExercises_, defineRoutines_});
    // Focus given to the page goes on to the tree, so the arrow keys work there at once.
    setFocusProxy(tree_->View());

    connect(tree_, &CDayTree::currentChanged, this, &CFitnessPage::UpdateSelection);
    connect(tree_, &CDayTree::activated, this, &CFitnessPage::OnEdit);
    connect(tree_, &CDayTree::deletePressed, this, &CFitnessPage::OnDelete);
    connect(tree_, &CDayTree::dateClicked, this, &CFitnessPage::OnDateClicked);
    connect(doRoutine_, &QPushButton::clicked, this, &CFitnessPage::OnDoRoutine);
    connect(edit_, &QPushButton::clicked, this, &CFitnessPage::OnEdit);
    connect(delete_, &QPushButton::clicked, this, &CFitnessPage::OnDelete);
    connect(columns_, &QPushButton::clicked, this, &CFitnessPage::OnColumns);
    connect(defineFields_, &QPushButton::clicked, this,
            [this] { OpenDefinitions(new CDefineFieldsDlg(App(), this), true); });
    connect(defineExercises_, &QPushButton::clicked, this,
            [this] { OpenDefinitions(new CDefineExercisesDlg(App(), this)); });
    connect(defineRoutines_, &QPushButton::clicked, this,
            [this] { OpenDefinitions(new CDefineRoutinesDlg(App(), this)); });

    // Newest first from the start, for every page that lists days.
    SortDaysAsShown(app.store, app.daySort);
    UpdateSelection();
}

void CFitnessPage::LoadPage()
{
    Rebuild();
}

void CFitnessPage::Rebuild()
{
    CTreeRows rows = model_.Rows(listAsOf_ != 0 ? listAsOf_ : CurrentTime());
    tree_->Show(model_.Headers(), std::move(rows), App().daySort.ascending);
    // Refilling can change which row is current, so the buttons and the status text are brought in
    // line again.
    UpdateSelection();
}

void CFitnessPage::UpdateSelection()
{
    CTreeKey key;
    const bool chosen = tree_->Current(key);
    // A day row can be current without being editable; it gets a status text but leaves both
    // buttons off.
    const bool workout = chosen && model_.CanEdit(key);
    edit_->setEnabled(workout);
    delete_->setEnabled(workout);
    // Only a page on view writes the status text, so a rebuild of this page while it is hidden
    // does not replace what another page shows.
    if (isVisible())
        App().SetStatusText(chosen ? QString::fromStdString(model_.StatusText(key)) : QString());
}

void CFitnessPage::OnDoRoutine()
{
    // The menu is filled anew on each click, so it follows the routines as they are now.
    routineMenu_->clear();
    for (const CRoutine& routine : App().store.routines) {
        QAction* action = routineMenu_->addAction(CaptionText(routine.name));
        // The slot runs after this loop has ended, so it takes a copy of the id and holds no
        // reference into the routine list.
        const int32_t id = routine.id;
        connect(action, &QAction::triggered, this, [this, id] { OnRoutineChosen(id); });
    }
    // With no routines defined there is nothing to choose, and the click does nothing.
    if (routineMenu_->isEmpty())
        return;
    routineMenu_->popup(doRoutine_->mapToGlobal(QPoint(0, doRoutine_->height())));
}

void CFitnessPage::OnRoutineChosen(int32_t routineId)
{
    // The id dates from when the menu was filled, so the routine is looked up again before
    // anything is committed.
    if (!App().store.FindRoutine(routineId))
        return;
    // "OK" saves: what the other pages hold goes with it.
    App().CommitPages();
    if (!App().MayRecordWorkout(this))
        return;
    auto* dialog = new CDoRoutineDlg(App(), routineId, this);
    ShowFiled(dialog);
}

void CFitnessPage::OnEdit()
{
    CTreeKey key;
    if (!tree_->Current(key) || !model_.CanEdit(key))
        return;
    App().CommitPages();
    if (!App().MayRecordWorkout(this))
        return;
    // A set row passes its own position, so the third set gives 2; a workout row gives -1 here and
    // falls back to the first set.
    const int set = model_.SetOf(key);
    auto* dialog =
        new CDoRoutineDlg(App(), CWorkoutPlace{static_cast<Time>(key.top), key.first}, set >= 0 ? set : 0, this);
    ShowFiled(dialog);
}

QDialog* CFitnessPage::RestoreWorkout(const CWorkoutDraft& draft)
{
    App().CommitPages();
    auto* dialog = new CDoRoutineDlg(App(), draft, this);
    ShowFiled(dialog);
    return dialog;
}

void CFitnessPage::ShowFiled(QDialog* dialog)
{
    // The cast is not checked at run time: a caller must pass a CDoRoutineDlg, as the three
    // callers here do.
    auto* doRoutine = static_cast<CDoRoutineDlg*>(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Connected to accepted only, so a cancelled dialog leaves the tree and its selection alone.
    // Qt defers the deletion on close to the event loop, so the dialog can still be asked for its
    // result here.
    connect(dialog, &QDialog::accepted, this, [this, doRoutine] {
        const CWorkoutPlace filed = doRoutine->Filed();
        // The tree is refilled before the selection, because a workout just recorded has no row
        // until then.
        Rebuild();
        // A negative position means there is no row to select. The -1 in the key stands for no
        // set, so the workout's own row is chosen.
        if (filed.position >= 0)
            tree_->Select({filed.dayKey, filed.position, -1});
    });
    dialog->open();
}

void CFitnessPage::OnDelete()
{
    CTreeKey key;
    if (!tree_->Current(key) || !model_.CanEdit(key))
        return;
    // Only the key is held while the question is open; Delete looks the workout up again from it.
    if (!App().ConfirmDeleteText(QString::fromStdString(model_.DeleteQuestion(key)), false))
        return;
    model_.Delete(key);
    Rebuild();
}

void CFitnessPage::OnColumns()
{
    auto* dialog = new CChooseColumnsDlg(App().store, CColumnChooser::Kind::Fields,
                                         App().store.profile.fitnessColumns.columns, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The chosen columns reach the profile only on OK; any other way out leaves the layout as it
    // was.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        model_.SetColumns(dialog->Columns());
        Rebuild();
    });
    dialog->open();
}

void CFitnessPage::OnDateClicked()
{
    // The sort order belongs to the app and is shared with other lists of days, so the click
    // changes more than this page's own state.
    model_.SortByDate();
    Rebuild();
}

void CFitnessPage::OpenDefinitions(QDialog* dialog, bool columnsAfterDone)
{
    // A definition that goes takes records with it: what the pages hold is
    // stored first.
    App().CommitPages();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // This listens to finished and not accepted, because the refresh is needed however the dialog
    // ends.
    connect(dialog, &QDialog::finished, this, [this, columnsAfterDone](int result) {
        App().RefreshAllPages();
        // The refresh comes first, so the column chooser opens on the fields as they now stand.
        if (columnsAfterDone && result == QDialog::Accepted)
            OnColumns();
    });
    dialog->open();
}
