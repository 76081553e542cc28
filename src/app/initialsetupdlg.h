// SPDX-License-Identifier: GPL-3.0-or-later
// Initial Setup: offered while fewer than two users exist, it creates the
// first real user or lets the example user look around.
#pragma once

#include "controls/dialogbase.h"

class CQBDesktopApp;

class CInitialSetupDlg : public CDialogBase {
    Q_OBJECT
public:
    CInitialSetupDlg(CQBDesktopApp& app, QWidget* parent = nullptr);

signals:
    // A new user was made active: the goals are set next.
    void dietGoalsRequested();

private:
    void OnNext();

    CQBDesktopApp& app_;
};
