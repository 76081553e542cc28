// SPDX-License-Identifier: GPL-3.0-or-later
// The Measurements dialog: the fourteen body measurements of a health entry,
// with the body goals beside them to read.
#pragma once

#include <array>

#include "controls/dialogbase.h"
#include "health/health.h"

class CNumberEdit;
class QLineEdit;

class CMeasurementsDlg : public CDialogBase {
    Q_OBJECT
public:
    CMeasurementsDlg(const CHealthEntry& entry, const CUserProfile& profile, QWidget* parent = nullptr);

    // The measurements as "OK" read them.
    const CMeasurementsModel& Measurements() const { return model_; }

public slots:
    void accept() override;

private:
    CMeasurementsModel model_;
    std::array<CNumberEdit*, kMeasurementCount> boxes_{};
};
