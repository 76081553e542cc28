// SPDX-License-Identifier: GPL-3.0-or-later
// Set Body Goals: the ten target body measurements of the active user.
#pragma once

#include <array>

#include "controls/dialogbase.h"
#include "data/records.h"

class CNumberEdit;

class CBodyGoalsDlg : public CDialogBase {
    Q_OBJECT
public:
    // Edits the body goals of this profile, which outlives the dialog.
    explicit CBodyGoalsDlg(CUserProfile& profile, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    CUserProfile& profile_;
    std::array<CNumberEdit*, kBodyGoalCount> boxes_{};
};
