// SPDX-License-Identifier: GPL-3.0-or-later
// Food Details: everything known about one food, with the quality of its
// protein. Changes no data.
#pragma once

#include <cstdint>

#include "controls/dialogbase.h"

class CDataStore;
class QLabel;
class QTreeView;

class CFoodDetailsDlg : public CDialogBase {
    Q_OBJECT
public:
    CFoodDetailsDlg(const CDataStore& store, int32_t foodId, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTreeView* nutrients_ = nullptr;
    QWidget* chart_ = nullptr;  // the protein chart, or the line saying why there is none
};
