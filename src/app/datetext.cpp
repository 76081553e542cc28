#include "app/datetext.h"

#include <cstdio>
#include <ctime>

namespace {

// Our own English names: the Qt program sets the C locale from the
// environment, and the long date must not change language with it.
constexpr const char* kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

std::tm LocalTime(Time t)
{
    const std::time_t tt = t;
    std::tm tm{};
    if (!localtime_r(&tt, &tm))
        tm = std::tm{};
    return tm;
}

bool SameClock(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// Back to a time value; the platform decides whether daylight saving applies.
// In the hour that repeats when daylight saving ends, glibc's mktime picks
// either occurrence depending on its earlier calls; we always take the first,
// so that every time of a day has the same key.
Time FromLocal(const std::tm& wanted)
{
    std::tm tm = wanted;
    tm.tm_isdst = -1;
    const Time chosen = static_cast<Time>(std::mktime(&tm));
    std::tm other = wanted;
    other.tm_isdst = tm.tm_isdst > 0 ? 0 : 1;
    const Time alternative = static_cast<Time>(std::mktime(&other));
    if (alternative < chosen && SameClock(LocalTime(alternative), wanted))
        return alternative;
    return chosen;
}

}  // namespace

Time DayKey(Time t)
{
    std::tm tm = LocalTime(t);
    tm.tm_hour = 1;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    return FromLocal(tm);
}

Time CombineDateTime(Time d, Time t)
{
    std::tm date = LocalTime(d);
    const std::tm clock = LocalTime(t);
    date.tm_hour = clock.tm_hour;
    date.tm_min = clock.tm_min;
    date.tm_sec = clock.tm_sec;
    return FromLocal(date);
}

int DayNumber(Time t)
{
    return t / 86400;  // integer division truncates toward zero
}

CDateTextStyle DateTextStyle(const CUserProfile& profile)
{
    return CDateTextStyle{profile.useMetric != 0, profile.showYear != 0};
}

std::string FormatDate(const CDateTextStyle& style, Time t, bool withYear, bool longForm)
{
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
    const char* half = hour >= 12 ? "PM" : "AM";
    if (hour >= 12)
        hour -= 12;
    if (hour == 0)
        hour = 12;
    std::snprintf(text, sizeof text, "%d:%02d %s", hour, minute, half);
    return text;
}
