// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/datetimepickers.h"

#include <QSignalBlocker>

#include "data/daykey.h"

namespace {
// The dates a 32-bit time value reaches, whole days only.
const QDate kFirstDate(1902, 1, 1);
const QDate kLastDate(2037, 12, 31);

QDate LocalDate(Time t)
{
    // tm_year counts from 1900 and tm_mon from 0, so March 2004 comes as 104 and 2.
    const std::tm tm = LocalTime(t);
    return QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// English names whatever the desktop's language, as every other date text.
QLocale ProgramLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
}  // namespace

CDatePicker::CDatePicker(bool longForm, QWidget* parent) : QDateEdit(parent), longForm_(longForm)
{
    setLocale(ProgramLocale());
    setCalendarPopup(true);
    setDateRange(kFirstDate, kLastDate);
    SetStyle(CDateTextStyle{});
}

void CDatePicker::SetStyle(const CDateTextStyle& style)
{
    // The long form is the same for either style; only the short one swaps day and month.
    if (longForm_)
        setDisplayFormat(QStringLiteral("dddd, MMMM dd, yyyy"));
    else
        setDisplayFormat(style.metric ? QStringLiteral("d/M/yyyy") : QStringLiteral("M/d/yyyy"));
}

void CDatePicker::SetTime(Time t)
{
    // Without the block, filling the picker would look to listeners like a date the person chose.
    const QSignalBlocker blocker(this);
    setDate(LocalDate(t));
}

Time CDatePicker::Value(Time clock) const
{
    // Only the date comes from the picker: showing March 2, 2004 with a clock of 13:45:10 on
    // another day, the result is March 2, 2004 at 13:45:10.
    const QDate d = date();
    const std::tm tm = LocalTime(clock);
    return LocalDateTime(d.year(), d.month(), d.day(), tm.tm_hour, tm.tm_min, tm.tm_sec);
}

CTimePicker::CTimePicker(QWidget* parent) : QTimeEdit(parent)
{
    setLocale(ProgramLocale());
    SetStyle(CDateTextStyle{});
}

void CTimePicker::SetStyle(const CDateTextStyle& style)
{
    setDisplayFormat(style.metric ? QStringLiteral("H:mm") : QStringLiteral("h:mm AP"));
}

void CTimePicker::SetTime(Time t)
{
    // Kept whole because the picker shows no seconds; Value() takes them from here.
    shown_ = t;
    const std::tm tm = LocalTime(t);
    const QSignalBlocker blocker(this);
    setTime(QTime(tm.tm_hour, tm.tm_min));
}

Time CTimePicker::Value(Time date) const
{
    const std::tm day = LocalTime(date);
    const std::tm was = LocalTime(shown_);
    const QTime t = time();
    // Set to 13:30:45 and left alone, this gives 13:30:45; changed to 13:31 it gives 13:31:00, and
    // put back to 13:30 it has its 45 seconds again.
    const int seconds = t.hour() == was.tm_hour && t.minute() == was.tm_min ? was.tm_sec : 0;
    return LocalDateTime(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, t.hour(), t.minute(), seconds);
}

int LongDateWidth(const QWidget* widget)
{
    return widget->fontMetrics().horizontalAdvance(QStringLiteral("Wednesday, September 30, 2026"));
}
