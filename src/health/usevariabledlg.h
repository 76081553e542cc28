// SPDX-License-Identifier: GPL-3.0-or-later
// The Use Variable dialog: the values of one recorded user variable, asked
// for where its definition says so.
#pragma once

#include "controls/dialogbase.h"
#include "data/datetext.h"
#include "data/records.h"

class CNumberEdit;
class CTimePicker;
class QLineEdit;

class CUseVariableDlg : public CDialogBase {
    Q_OBJECT
public:
    // `date` is the date the value is recorded on; its time of day is asked.
    CUseVariableDlg(const CVariableDef& def, const CDateTextStyle& style, Time date, QWidget* parent = nullptr);

    // The value as "OK" read it.
    const CVariableValue& Value() const { return value_; }

public slots:
    void accept() override;

private:
    CVariableDef def_;
    Time date_;
    CVariableValue value_;
    CNumberEdit* number_ = nullptr;
    QLineEdit* text_ = nullptr;
    CTimePicker* time_ = nullptr;
};
