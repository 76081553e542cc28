// SPDX-License-Identifier: GPL-3.0-or-later
// The About dialog: the program's version, its web site and the data folder in use.
#pragma once

#include "controls/dialogbase.h"

class CAboutDlg : public CDialogBase {
    Q_OBJECT
public:
    CAboutDlg(const QString& dataFolder, QWidget* parent = nullptr);
};
