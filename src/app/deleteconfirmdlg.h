// SPDX-License-Identifier: GPL-3.0-or-later
// Delete Confirmation: asks Yes or No before something is deleted, and can
// turn the confirmations off.
#pragma once

#include "controls/dialogbase.h"

class QCheckBox;

class CDeleteConfirmDlg : public CDialogBase {
    Q_OBJECT
public:
    // The check box "Disable Delete Confirmations" is shown only when
    // offerDisable is set; it starts unchecked.
    CDeleteConfirmDlg(const QString& message, bool offerDisable, QWidget* parent = nullptr);

    bool DisableChecked() const;

private:
    QCheckBox* disable_ = nullptr;
    bool offerDisable_;
};
