// Day keys and the date and time texts of every page. Local time comes from
// the C library, so the TZ environment decides the zone.
#pragma once

#include <string>

#include "data/records.h"

// t's local calendar date at 01:00:00; daylight saving decided for that date.
Time DayKey(Time t);
// d's local date at t's local hour, minute and second.
Time CombineDateTime(Time d, Time t);
// Whole days since the epoch in UTC, truncated toward zero.
int DayNumber(Time t);

struct CDateTextStyle {
    bool metric = false;    // day first and 24-hour clock
    bool showYear = false;  // short dates always carry the year
};
CDateTextStyle DateTextStyle(const CUserProfile& profile);

// "Tuesday, March 02, 2004" when longForm; else "2/3" (metric) or "3/2",
// with "/2004" appended when withYear or the style's showYear is set.
std::string FormatDate(const CDateTextStyle& style, Time t, bool withYear, bool longForm);
// "0:05", "13:45" (metric) or "12:05 AM", "1:30 PM".
std::string FormatTime(const CDateTextStyle& style, Time t);
