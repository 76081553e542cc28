// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet Planner: a weight change from a start date to an end date, the
// daily calorie change it asks for, and "Accept Diet" to put it in force.
#pragma once

#include "controls/dialogbase.h"
#include "goals/dietplanner.h"

class CDatePicker;
class CNumberEdit;
class QLabel;

class CDietPlannerDlg : public CDialogBase {
    Q_OBJECT
public:
    // Edits the plan of this profile, which outlives the dialog.
    explicit CDietPlannerDlg(CUserProfile& profile, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    // "Calculate Diet"; at opening it says nothing when the stored plan
    // cannot be described.
    void Calculate(bool quietly);
    // The four fields; the weights keep the values last read when one is
    // not a number (then asked for unless quietly).
    CDietPlan ReadFields(bool quietly);

    CUserProfile& profile_;
    CDietPlan plan_;
    CDatePicker* startDate_;
    CDatePicker* endDate_;
    CNumberEdit* startWeight_;
    CNumberEdit* endWeight_;
    QLabel* planText_;
    QLabel* difficultyText_;
};
