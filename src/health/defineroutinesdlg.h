// SPDX-License-Identifier: GPL-3.0-or-later
// The Define Routines dialog: names routines, orders their exercises and
// gives each its calories.
#pragma once

#include "controls/dialogbase.h"
#include "health/exercisedefs.h"

class CQBDesktopApp;
class CNumberEdit;
class CRowsModel;
class QComboBox;
class QListView;
class QPushButton;

class CDefineRoutinesDlg : public CDialogBase {
    Q_OBJECT
public:
    explicit CDefineRoutinesDlg(CQBDesktopApp& app, QWidget* parent = nullptr);

    const CDefineRoutinesModel& Model() const { return model_; }

private:
    // The name and calories into the model's form; false when "Calories:"
    // is no whole number of calories (it asked for a number, and the value
    // shown before stays).
    bool ReadControls();
    void ShowRoutine();
    void FillContents(int selected);
    void UpdateButtons();
    int SelectedContent() const;

    void OnSelected(int index);
    void OnNew();
    void OnDelete();
    void OnRename();
    void OnEstimate();
    void OnMuscleChart();
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnOk();

    CQBDesktopApp& app_;
    CDefineRoutinesModel model_;
    QString shownName_;
    QComboBox* name_ = nullptr;
    CNumberEdit* calories_ = nullptr;
    QPushButton* estimate_ = nullptr;
    QListView* defined_ = nullptr;
    CRowsModel* definedRows_ = nullptr;
    QListView* contents_ = nullptr;
    CRowsModel* contentRows_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* muscleChart_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* ok_ = nullptr;
};
