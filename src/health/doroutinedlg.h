// The Do Routine dialog: records a workout set by set, or edits a stored
// one, with the values last recorded beside each field.
#pragma once

#include "controls/dialogbase.h"
#include "health/doroutine.h"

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
class QListView;
class QTimer;

class CDoRoutineDlg : public CDialogBase {
    Q_OBJECT
public:
    // A new workout of the routine, dated now.
    CDoRoutineDlg(CQBDesktopApp& app, int32_t routineId, QWidget* parent = nullptr);
    // The stored workout at this place, showing the set at `setPosition`.
    // "OK" puts the edited copy back (under another day when its date
    // changed); "Cancel" leaves the workout as it was.
    CDoRoutineDlg(CQBDesktopApp& app, const CWorkoutPlace& place, int setPosition = 0, QWidget* parent = nullptr);

    const CDoRoutineModel& Model() const { return model_; }
    // After "OK": where the workout is stored now.
    const CWorkoutPlace& Filed() const { return model_.Filed(); }

    // Files the workout under its day, runs the workout pass and saves; a
    // failed save is shown, and the store keeps the workout.
    void accept() override;
    // Cancel: the workout goes, and its draft with it (unless the program
    // is being ended, when the draft is what the next start offers back).
    void reject() override;
    // A new workout's draft is written at each set change and every half
    // minute, beside the user's file.
    void KeepDraft();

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
    QTimer* draftTimer_ = nullptr;
};
