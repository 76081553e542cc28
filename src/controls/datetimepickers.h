// SPDX-License-Identifier: GPL-3.0-or-later
// Date and time pickers that show the program's date and time text and read
// and write the program's time values.
#pragma once

#include <QDateEdit>
#include <QTimeEdit>

#include "data/datetext.h"

// A date with a calendar pop-up: "Tuesday, March 02, 2004" in the long form,
// else 3/2/2004 (2/3/2004 with metric dates).
class CDatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit CDatePicker(bool longForm, QWidget* parent = nullptr);

    // Follows the active user's "Use Metric" option.
    void SetStyle(const CDateTextStyle& style);
    // Shows t's local date; emits no signal.
    void SetTime(Time t);
    // The date shown, at the local time of day of `clock`.
    Time Value(Time clock) const;

private:
    bool longForm_;
};

// The width the longest long date takes in this widget's font.
int LongDateWidth(const QWidget* widget);

// A time of day: "1:30 PM", or "13:30" with metric times.
class CTimePicker : public QTimeEdit {
    Q_OBJECT
public:
    explicit CTimePicker(QWidget* parent = nullptr);

    void SetStyle(const CDateTextStyle& style);
    // Shows t's local time of day; emits no signal.
    void SetTime(Time t);
    // The time shown on the local date of `date`. The seconds of the time last
    // set stay while its hour and minute are shown unchanged.
    Time Value(Time date) const;

private:
    Time shown_ = 0;
};
