// SPDX-License-Identifier: GPL-3.0-or-later
// The Do Routine dialog: records a workout set by set, or edits a stored
// one, with the values last recorded beside each field.
#pragma once

#include "controls/dialogbase.h"
#include "health/doroutine.h"
#include "health/workoutdraft.h"

class CQBDesktopApp;
class CDatePicker;
class CEditGrid;
class CNumberEdit;
class CRowsModel;
class CTimePicker;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QListView;

class CDoRoutineDlg : public CDialogBase {
    Q_OBJECT
public:
    // A new workout of the routine, dated now.
    CDoRoutineDlg(CQBDesktopApp& app, int32_t routineId, QWidget* parent = nullptr);
    // The stored workout at this place, showing the set at `setPosition`.
    // "OK" puts the edited copy back (under another day when its date
    // changed); "Cancel" leaves the workout as it was.
    CDoRoutineDlg(CQBDesktopApp& app, const CWorkoutPlace& place, int setPosition = 0, QWidget* parent = nullptr);
    // The workout an unfinished session kept in its draft.
    CDoRoutineDlg(CQBDesktopApp& app, const CWorkoutDraft& draft, QWidget* parent = nullptr);

    const CDoRoutineModel& Model() const { return model_; }
    // After "OK": where the workout is stored now.
    const CWorkoutPlace& Filed() const { return model_.Filed(); }

    // Files the workout under its day, runs the workout pass and saves; a
    // failed save is shown, and the store keeps the workout.
    void accept() override;
    // "Cancel": the workout's draft goes, unless the session is ending (a
    // logout closes every dialog), when it is kept for the next start.
    void reject() override;
    // The workout as the dialog shows it into its draft now, asking nothing
    // (the display is going).
    void KeepDraftNow() { OnDraftTimer(); }

private:
    void Build();
    // The grid's values into the shown set, then the boxes into the form;
    // false when a box is no whole number (it asked for one).
    bool StoreEdits();
    bool ReadBoxes();
    void ShowBoxes();
    void FillList();
    void ShowSet();
    void UpdateButtons();
    // The workout's draft on disk, at every set change and every half minute.
    void KeepDraft();
    void OnDraftTimer();

    void OnSetSelected();
    void OnUp();
    void OnDown();
    void OnAdd();
    void OnExerciseChosen(int32_t exerciseId);
    void OnAnotherSet();
    void OnRemove();
    void OnUseLastValues();
    void OnEstimate();
    void OnPreviousNotes();
    void OnEnterAfterLastValue();

    CQBDesktopApp& app_;
    CDoRoutineModel model_;
    // Set while the list is refilled, so its selection changes are not the
    // person's.
    bool filling_ = false;
    // Set while the edits are stored for no request of the person's: a
    // value its field cannot hold is then not told.
    bool quietValues_ = false;

    CDatePicker* date_ = nullptr;
    CTimePicker* time_ = nullptr;
    CNumberEdit* calories_ = nullptr;
    QPushButton* estimate_ = nullptr;
    QListView* setsList_ = nullptr;
    CRowsModel* setRows_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* anotherSet_ = nullptr;
    QPushButton* remove_ = nullptr;
    QLabel* caption_ = nullptr;
    CEditGrid* grid_ = nullptr;
    QPushButton* useLast_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* previousNotes_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QMenu* addMenu_ = nullptr;
    CWorkoutDraftKeeper draft_;
    QTimer* draftTimer_ = nullptr;
};
