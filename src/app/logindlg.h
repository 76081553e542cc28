// SPDX-License-Identifier: GPL-3.0-or-later
// User Login: choose the active user, create users and delete them.
#pragma once

#include "controls/dialogbase.h"

class QComboBox;
class CQBDesktopApp;

class CLoginDlg : public CDialogBase {
    Q_OBJECT
public:
    CLoginDlg(CQBDesktopApp& app, QWidget* parent = nullptr);

    // The user index of the selected item, or -1.
    int SelectedUser() const;

private:
    // Lists the users; the active one is selected unless selectActive is false.
    void FillUsers(bool selectActive = true);
    void OnLogin();
    void OnNewUser();
    void OnDeleteUser();

    CQBDesktopApp& app_;
    QComboBox* users_ = nullptr;
};
