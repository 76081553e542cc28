// SPDX-License-Identifier: GPL-3.0-or-later
// The Define Exercises dialog: names exercises and ticks the fields each
// records.
#pragma once

#include "controls/dialogbase.h"
#include "health/exercisedefs.h"

class CQBDesktopApp;
class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CDefineExercisesDlg : public CDialogBase {
    Q_OBJECT
public:
    explicit CDefineExercisesDlg(CQBDesktopApp& app, QWidget* parent = nullptr);

    const CDefineExercisesModel& Model() const { return model_; }

private:
    void ReadName();
    void ShowExercise();
    // A store the model refused: an exercise keeps a field.
    void SayItKeepsAField();

    void OnSelected(int index);
    void OnTicked(QTreeWidgetItem* item);
    void OnNew();
    void OnDelete();
    void OnRename();
    void OnDone();

    CQBDesktopApp& app_;
    CDefineExercisesModel model_;
    QString shownName_;
    bool showing_ = false;
    QComboBox* name_ = nullptr;
    QTreeWidget* fields_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* done_ = nullptr;
};
