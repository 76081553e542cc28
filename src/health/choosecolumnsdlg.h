// SPDX-License-Identifier: GPL-3.0-or-later
// The Choose Columns dialog: up to ten columns of nutrients (the history
// list) or of exercise fields (the Fitness page).
#pragma once

#include <array>

#include "controls/dialogbase.h"
#include "health/daylists.h"

class QComboBox;

class CChooseColumnsDlg : public CDialogBase {
    Q_OBJECT
public:
    CChooseColumnsDlg(const CDataStore& store, CColumnChooser::Kind kind,
                      const std::array<int32_t, kLayoutColumns>& columns, QWidget* parent = nullptr);

    // After "OK": the columns, -1 from the first drop-down that held none.
    std::array<int32_t, kLayoutColumns> Columns() const { return chooser_.Result(); }

private:
    void UpdateEnabling();

    CColumnChooser chooser_;
    std::array<QComboBox*, kLayoutColumns> boxes_{};
};
