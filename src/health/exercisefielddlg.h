// SPDX-License-Identifier: GPL-3.0-or-later
// The Exercise Fields dialog: picks a Number or Time field of an exercise
// and the set number to graph.
#pragma once

#include <cstdint>

#include "controls/dialogbase.h"

class CDataStore;
class CNumberEdit;
class QComboBox;

class CExerciseFieldDlg : public CDialogBase {
    Q_OBJECT
public:
    CExerciseFieldDlg(const CDataStore& store, int32_t exerciseId, QWidget* parent = nullptr);

    // After "OK": the chosen field, -1 when the exercise has none to offer.
    int32_t FieldId() const { return fieldId_; }
    // After "OK": the set number as typed, 1 for the first set.
    int SetNumber() const { return setNumber_; }

    void accept() override;

private:
    QComboBox* field_ = nullptr;
    CNumberEdit* setNumberBox_ = nullptr;
    int32_t fieldId_ = -1;
    int setNumber_ = 1;
};
