// SPDX-License-Identifier: GPL-3.0-or-later
// The Options dialog: the active user's general settings and whether the
// tips show at start-up.
#pragma once

#include "controls/dialogbase.h"

struct CUserProfile;
class QCheckBox;
class QComboBox;
class QSettings;

class COptionsDlg : public CDialogBase {
    Q_OBJECT
public:
    COptionsDlg(CUserProfile& profile, QSettings& settings, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    CUserProfile& profile_;
    QSettings& settings_;
    QCheckBox* confirmDeletes_ = nullptr;
    QCheckBox* useMetric_ = nullptr;
    QCheckBox* showTips_ = nullptr;
    QComboBox* daysToShow_ = nullptr;
};
