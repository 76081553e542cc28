// SPDX-License-Identifier: GPL-3.0-or-later
// The Add/Define Variable dialog: names user variables and fixes, for each of
// their three values, whether it is asked every time or taken from here.
#pragma once

#include <string>

#include "controls/dialogbase.h"
#include "health/variables.h"

class CQBDesktopApp;
class CNumberEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CVariableDefDlg : public CDialogBase {
    Q_OBJECT
public:
    CVariableDefDlg(CQBDesktopApp& app, QWidget* parent = nullptr);

private:
    // The controls into the model's form; false when the number box is no
    // number (it keeps the number it had, after the request for one).
    bool ReadControls();
    // A name of blanks only is refused with a message.
    bool RefuseBlankName();
    void ShowForm();

    void OnSelected(int index);
    void OnChoice();
    void OnNew();
    void OnDelete();
    void OnDone();

    CQBDesktopApp& app_;
    CVariableDefModel model_;
    // The name as typed or shown: the drop-down's own text already shows the
    // chosen item when its choice is reported.
    QString shownName_;
    QComboBox* name_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* delete_ = nullptr;
    CNumberEdit* number_ = nullptr;
    QRadioButton* numberLock_ = nullptr;
    QRadioButton* numberEveryTime_ = nullptr;
    QLineEdit* text_ = nullptr;
    QRadioButton* textLock_ = nullptr;
    QRadioButton* textEveryTime_ = nullptr;
    QRadioButton* timeIgnore_ = nullptr;
    QRadioButton* timeEveryTime_ = nullptr;
    QPushButton* done_ = nullptr;
};
