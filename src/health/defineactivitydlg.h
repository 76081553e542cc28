// SPDX-License-Identifier: GPL-3.0-or-later
// The Define Activity dialog: estimates the calories of an activity from its
// duration, its level and the user's weight.
#pragma once

#include <cstdint>

#include "controls/dialogbase.h"

struct CUserProfile;
class CNumberEdit;
class QComboBox;
class QPushButton;

// Reads a box that holds a count (a whole number, not negative); otherwise
// asks for a whole number (or says it cannot be negative), and `value` keeps
// what it held.
bool ReadCountOrAsk(CNumberEdit* edit, int32_t& value);
// The same for calories, which also go no higher than kMaxCalories.
bool ReadCaloriesOrAsk(CNumberEdit* edit, int32_t& value);

class CDefineActivityDlg : public CDialogBase {
    Q_OBJECT
public:
    CDefineActivityDlg(const CUserProfile& profile, int32_t calories, QWidget* parent = nullptr);

    // After "OK": "Calories Used:", estimated or typed.
    int32_t Calories() const { return calories_; }

    void accept() override;

private:
    void OnEstimate();

    double weight_;
    bool metric_;
    int32_t calories_;
    CNumberEdit* hours_ = nullptr;
    CNumberEdit* minutes_ = nullptr;
    QComboBox* level_ = nullptr;
    CNumberEdit* caloriesBox_ = nullptr;
    QPushButton* estimate_ = nullptr;
};
