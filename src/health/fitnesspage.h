// SPDX-License-Identifier: GPL-3.0-or-later
// The Fitness page: the workouts of the active user, day by day, and the way
// to record them and to define what they are made of.
#pragma once

#include "app/page.h"
#include "health/fitness.h"

class QDialog;
class QMenu;
class QPushButton;
class CDayTree;
struct CWorkoutDraft;

class CFitnessPage : public CPage {
    Q_OBJECT
public:
    explicit CFitnessPage(CQBDesktopApp& app, QWidget* parent = nullptr);

    // The page lists the days as at this time (0: the clock's, as always
    // outside the benchmarks).
    void ListAsOf(Time now) { listAsOf_ = now; }
    const CFitnessModel& Model() const { return model_; }
    // Opens Do Routine on the workout an unfinished session kept; "OK" files
    // it as a workout recorded now would be. The dialog is returned open.
    QDialog* RestoreWorkout(const CWorkoutDraft& draft);

protected:
    void LoadPage() override;

private:
    void Rebuild();
    void UpdateSelection();
    void OnDoRoutine();
    void OnRoutineChosen(int32_t routineId);
    void OnEdit();
    void OnDelete();
    void OnColumns();
    void OnDateClicked();
    // A definition dialog: whether it ends with "Done" or is closed, what it
    // stored stays, the consistency pass runs and every page shows it.
    void OpenDefinitions(QDialog* dialog, bool columnsAfterDone = false);
    // Shows the workout's row once the dialog that recorded it closes.
    void ShowFiled(QDialog* dialog);

    CFitnessModel model_;
    CDayTree* tree_ = nullptr;
    Time listAsOf_ = 0;
    QPushButton* doRoutine_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* columns_ = nullptr;
    QPushButton* defineFields_ = nullptr;
    QPushButton* defineExercises_ = nullptr;
    QPushButton* defineRoutines_ = nullptr;
    QMenu* routineMenu_ = nullptr;
};
