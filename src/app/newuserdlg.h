// SPDX-License-Identifier: GPL-3.0-or-later
// New User: asks for the name of a new user and refuses names that are
// taken or cannot be a file name.
#pragma once

#include <string>

#include "controls/dialogbase.h"

class CDataStore;
class QLineEdit;

class CNewUserDlg : public CDialogBase {
    Q_OBJECT
public:
    CNewUserDlg(const CDataStore& store, QWidget* parent = nullptr);

    // The accepted name, as it is stored.
    const std::string& UserName() const { return name_; }

public slots:
    void accept() override;

private:
    const CDataStore& store_;
    QLineEdit* nameEdit_ = nullptr;
    std::string name_;
};
