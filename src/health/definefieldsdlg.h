// SPDX-License-Identifier: GPL-3.0-or-later
// The Define Fields dialog: names the fields exercises record and gives each
// its type (Number, Text or Time).
#pragma once

#include "controls/dialogbase.h"
#include "health/exercisedefs.h"

class CQBDesktopApp;
class QComboBox;
class QPushButton;

class CDefineFieldsDlg : public CDialogBase {
    Q_OBJECT
public:
    explicit CDefineFieldsDlg(CQBDesktopApp& app, QWidget* parent = nullptr);

    const CDefineFieldsModel& Model() const { return model_; }

private:
    void ReadControls();
    void ShowForm();

    void OnSelected(int index);
    void OnNew();
    void OnDelete();
    void OnRename();
    void OnDone();

    CQBDesktopApp& app_;
    CDefineFieldsModel model_;
    // The name as typed or shown: the drop-down's own text already shows the
    // chosen item when its choice is reported.
    QString shownName_;
    QComboBox* name_ = nullptr;
    QComboBox* type_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* done_ = nullptr;
};
