// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/datetext.h"

#include <cstdio>
#include <ctime>

#include "data/daykey.h"

namespace {

// Our own English names: the Qt program sets the C locale from the
// environment, and the long date must not change language with it.
constexpr const char* kWeekdayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Indexed by tm_mon, which counts from 0, so March is entry 2 although the short date prints it as
// 3.
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

}  // namespace

CDateTextStyle DateTextStyle(const CUserProfile& profile)
{
    // The profile keeps both settings as integers, and any nonzero value counts as on. The style
    // is a snapshot, so a changed profile needs a new call.
    return CDateTextStyle{profile.useMetric != 0, profile.showYear != 0};
}

// longForm wins over the rest: it ignores both the style and withYear, and always prints the year.
std::string FormatDate(const CDateTextStyle& style, Time t, bool withYear, bool longForm)
{
    // If the C library has no local time for t, all fields are zero and the short metric date
    // reads "0/1".
    const std::tm tm = LocalTime(t);
    const int day = tm.tm_mday;
    const int month = tm.tm_mon + 1;
    const int year = tm.tm_year + 1900;
    char text[64];
    if (longForm) {
        const char* weekday = tm.tm_wday >= 0 && tm.tm_wday < 7 ? kWeekdayNames[tm.tm_wday] : "";
        const char* monthName = tm.tm_mon >= 0 && tm.tm_mon < 12 ? kMonthNames[tm.tm_mon] : "";
        std::snprintf(text, sizeof text, "%s, %s %02d, %d", weekday, monthName, day, year);
    } else if (!withYear && !style.showYear) {
        std::snprintf(text, sizeof text, "%d/%d", style.metric ? day : month, style.metric ? month : day);
    } else {
        std::snprintf(text, sizeof text, "%d/%d/%d", style.metric ? day : month, style.metric ? month : day, year);
    }
    return text;
}

std::string FormatTime(const CDateTextStyle& style, Time t)
{
    const std::tm tm = LocalTime(t);
    int hour = tm.tm_hour;
    const int minute = tm.tm_min;
    char text[32];
    if (style.metric) {
        std::snprintf(text, sizeof text, "%d:%02d", hour, minute);
        return text;
    }
    // Chosen before hour is reduced, since 13 becomes 1 and would then look like morning.
    const char* half = hour >= 12 ? "PM" : "AM";
    if (hour >= 12)
        hour -= 12;
    // Noon and midnight both arrive here as 0: 12:30 gives "12:30 PM", 0:05 gives "12:05 AM".
    if (hour == 0)
        hour = 12;
    std::snprintf(text, sizeof text, "%d:%02d %s", hour, minute, half);
    return text;
}
