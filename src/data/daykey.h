// SPDX-License-Identifier: GPL-3.0-or-later
// Day keys: every record of a day is found by its local date at 01:00. Local
// time comes from the C library, so the TZ environment decides the zone.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "data/records.h"

// t's local calendar date at 01:00:00; daylight saving decided for that date.
Time DayKey(Time t);
// d's local date at t's local hour, minute and second.
Time CombineDateTime(Time d, Time t);
// Whole days since the epoch in UTC, truncated toward zero.
int DayNumber(Time t);
// Whole days from 1970-01-01 to t's local calendar date: two times share a
// number exactly when they fall on the same local date, and consecutive
// dates differ by one whatever the clocks do between them.
int LocalDayNumber(Time t);
// The time value whose local clock reads this date and time (month 1 to 12);
// in the hour that repeats when clocks go back, its first occurrence; a
// reading the clocks skip moves on by the length of the gap.
Time LocalDateTime(int year, int month, int day, int hour, int minute, int second);
// The local clock reading of t (all zero when the C library has none).
std::tm LocalTime(int64_t t);
// t's local calendar date as "2004-03-02".
std::string IsoDate(Time t);
