// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "data/datastore.h"
#include "data/datetext.h"
#include "scopedzone.h"

namespace {

// Every time value below is a moment in America/New_York, the zone the test
// program sets before any test.
constexpr Time kSpringForwardMidnight = 1615698000;    // 2021-03-14 00:00 EST
constexpr Time kSpringForwardKey = 1615701600;         // 2021-03-14 01:00 EST
constexpr Time kSpringForwardLastMinute = 1615780740;  // 2021-03-14 23:59 EDT
constexpr Time kFallBackMidnight = 1636257600;         // 2021-11-07 00:00 EDT
constexpr Time kFallBackKey = 1636261200;              // 2021-11-07 01:00 EDT, the first of the two
constexpr Time kFallBackLastMinute = 1636347540;       // 2021-11-07 23:59 EST
constexpr Time kTuesdayMarch2nd2004 = 1078203600;      // 2004-03-02 00:00 EST

constexpr CDateTextStyle kMetric{true, false};
constexpr CDateTextStyle kImperial{false, false};

std::tm Local(Time t)
{
    const std::time_t tt = t;
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

}  // namespace

TEST(DayKey, EveryTimeOfADaylightSavingDayHasThatDaysKey)
{
    struct Case {
        const char* what;
        Time time;
        Time key;
    };
    const Case cases[] = {
        {"spring: midnight", kSpringForwardMidnight, kSpringForwardKey},
        {"spring: 01:59 EST", 1615705140, kSpringForwardKey},
        {"spring: 03:00 EDT, right after the gap", 1615705200, kSpringForwardKey},
        {"spring: 23:59 EDT", kSpringForwardLastMinute, kSpringForwardKey},
        {"autumn: midnight", kFallBackMidnight, kFallBackKey},
        {"autumn: 01:30 EDT", 1636263000, kFallBackKey},
        {"autumn: 01:30 EST, the repeated hour", 1636266600, kFallBackKey},
        {"autumn: 23:59 EST", kFallBackLastMinute, kFallBackKey},
        {"the key itself", kFallBackKey, kFallBackKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayKey(c.time), c.key) << c.what;

    // The neighbouring days are 23 and 25 hours away.
    EXPECT_EQ(DayKey(kSpringForwardLastMinute + 120) - kSpringForwardKey, 23 * 3600);
    EXPECT_EQ(DayKey(kFallBackLastMinute + 120) - kFallBackKey, 25 * 3600);
    EXPECT_EQ(DayKey(kSpringForwardMidnight - 60), 1615615200);  // 2021-03-13 01:00 EST
}

TEST(DayKey, KeyDoesNotDependOnEarlierClockCalls)
{
    // glibc's mktime resolves a repeated or skipped local time from the offset
    // its previous call met; dates of either offset asked first must not
    // change a key. Casey jumped from 00:01 to 03:01 on 2020-10-04, so that
    // date has no 01:00 and starts again at 03:01.
    struct Case {
        const char* zone;
        Time time;
        Time key;
        Time before[2];  // a date with each of the zone's offsets
    };
    const Case cases[] = {
        {"America/New_York", kFallBackLastMinute, kFallBackKey, {1610000000, 1625000000}},
        {"America/New_York", kFallBackMidnight, kFallBackKey, {1610000000, 1625000000}},
        {"Antarctica/Casey", 1601740830, 1601740860, {1593576000, 1606784400}},  // 00:00:30 +08
        {"Antarctica/Casey", 1601816340, 1601740860, {1593576000, 1606784400}},  // 23:59 +11
    };
    for (const Case& c : cases) {
        ScopedTimeZone scoped(c.zone);
        for (Time before : {c.before[0], c.before[1], c.time}) {
            std::tm tm = Local(before);
            tm.tm_isdst = -1;
            (void)std::mktime(&tm);
            (void)DayKey(before);
            (void)CombineDateTime(before, before);
            EXPECT_EQ(DayKey(c.time), c.key) << c.zone << " " << c.time << " after " << before;
        }
    }
}

TEST(DayKey, FindDayMatchesAnyTimeOfTheStoredDate)
{
    CDataStore store;
    for (Time key : {kSpringForwardKey, kFallBackKey}) {
        CDayRecord day;
        day.date = key;
        store.days.push_back(day);
    }
    int position = -2;
    ASSERT_NE(store.FindDay(kSpringForwardLastMinute, &position), nullptr);
    EXPECT_EQ(position, 0);
    ASSERT_NE(store.FindDay(kFallBackLastMinute, &position), nullptr);
    EXPECT_EQ(position, 1);
    ASSERT_NE(store.FindDay(1636266600, &position), nullptr);  // the second 01:30
    EXPECT_EQ(position, 1);
    EXPECT_EQ(store.FindDay(kFallBackLastMinute + 120, &position), nullptr);
    EXPECT_EQ(position, -1);
}

TEST(DayKey, OneKeyPerDateInZonesThatShiftAroundOneOClock)
{
    // London skips 01:00-02:00 in March and repeats it in October; Havana
    // turns at midnight; Lord Howe Island shifts by half an hour; Santiago
    // turns at 24:00; Casey repeated 00:00-03:00 and then jumped from 00:01
    // to 03:01 in 2020. Every half hour of two years must key to its own
    // date, at the first occurrence of 01:00 when that reading exists, and
    // otherwise at the first time after the jump.
    for (const char* zone : {"Europe/London", "America/Havana", "Australia/Lord_Howe", "America/Santiago",
                             "Antarctica/Casey", "America/New_York", "UTC"}) {
        ScopedTimeZone scoped(zone);
        std::map<std::tuple<int, int, int>, Time> keyOfDate;
        for (Time t = 1577836800; t < 1577836800 + 2 * 365 * 86400; t += 1800) {  // from 2020-01-01
            const std::tm local = Local(t);
            const auto date = std::make_tuple(local.tm_year, local.tm_mon, local.tm_mday);
            const Time key = DayKey(t);
            const auto [it, first] = keyOfDate.emplace(date, key);
            if (!first) {
                ASSERT_EQ(key, it->second) << zone << " " << t;
                continue;
            }
            const std::tm k = Local(key);
            ASSERT_EQ(std::make_tuple(k.tm_year, k.tm_mon, k.tm_mday), date) << zone << " " << t;
            if (k.tm_hour == 1 && k.tm_min == 0 && k.tm_sec == 0) {
                for (Time back : {1800, 3600, 7200, 10800}) {
                    const std::tm b = Local(key - back);
                    ASSERT_FALSE(b.tm_mday == k.tm_mday && b.tm_hour == 1 && b.tm_min == 0)
                        << zone << ": 01:00 came earlier on " << key;
                }
            } else {
                const std::tm b = Local(key - 1);
                ASSERT_GT(k.tm_hour * 60 + k.tm_min, 60) << zone << ": key before 01:00 on " << key;
                ASSERT_TRUE(b.tm_mday != k.tm_mday || b.tm_hour == 0)
                    << zone << ": the second before the key " << key << " is not before 01:00";
            }
        }
    }
}

TEST(DayNumber, TruncatesTowardZero)
{
    EXPECT_EQ(DayNumber(0), 0);
    EXPECT_EQ(DayNumber(86399), 0);
    EXPECT_EQ(DayNumber(86400), 1);
    EXPECT_EQ(DayNumber(-1), 0);
    EXPECT_EQ(DayNumber(-86399), 0);
    EXPECT_EQ(DayNumber(-86400), -1);
    EXPECT_EQ(DayNumber(-86401), -1);
    EXPECT_EQ(DayNumber(INT32_MAX), 24855);
}

TEST(LocalDayNumber, CountsLocalCalendarDates)
{
    struct Case {
        const char* zone;
        int year, month, day, hour;
        int number;
    };
    // 2024-03-31 is 19813 days after 1970-01-01.
    const Case cases[] = {
        {"America/New_York", 2024, 3, 31, 8, 19813},   // 12:00 UTC, the same date
        {"America/New_York", 2024, 3, 31, 20, 19813},  // 00:00 UTC of 1 April
        {"America/New_York", 2024, 4, 1, 0, 19814},
        {"America/New_York", 2024, 3, 30, 23, 19812},
        {"Europe/Berlin", 2024, 3, 30, 12, 19812},  // the clocks go forward on 31 March
        {"Europe/Berlin", 2024, 3, 31, 0, 19813},   // 23:00 UTC of 30 March
        {"Europe/Berlin", 2024, 4, 1, 0, 19814},    // 22:00 UTC of 31 March
        {"Europe/Berlin", 2024, 10, 27, 0, 20023},  // 22:00 UTC of 26 October; clocks go back
        {"Europe/Berlin", 2024, 10, 28, 0, 20024},  // 23:00 UTC of 27 October
        {"Asia/Tokyo", 2024, 3, 31, 8, 19813},      // 23:00 UTC of 30 March
        {"Asia/Tokyo", 2024, 3, 31, 20, 19813},
        {"UTC", 1970, 1, 1, 0, 0},
        {"UTC", 1969, 12, 31, 23, -1},
    };
    for (const Case& c : cases) {
        ScopedTimeZone scoped(c.zone);
        const Time t = LocalDateTime(c.year, c.month, c.day, c.hour, 0, 0);
        EXPECT_EQ(LocalDayNumber(t), c.number) << c.zone << " " << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(LocalDayNumber(DayKey(t)), c.number) << c.zone;
    }
    // Where the UTC day numbers of day keys run together or skip one, the
    // local ones step by one.
    ScopedTimeZone berlin("Europe/Berlin");
    const auto key = [](int month, int day) { return DayKey(LocalDateTime(2024, month, day, 12, 0, 0)); };
    EXPECT_EQ(DayNumber(key(4, 1)), DayNumber(key(3, 31)));
    EXPECT_EQ(LocalDayNumber(key(4, 1)) - LocalDayNumber(key(3, 31)), 1);
    EXPECT_EQ(DayNumber(key(10, 28)) - DayNumber(key(10, 27)), 2);
    EXPECT_EQ(LocalDayNumber(key(10, 28)) - LocalDayNumber(key(10, 27)), 1);
}

TEST(CombineDateTime, KeepsTheClockTimeAcrossADaylightSavingChange)
{
    const Time januaryAt0830_15 = 1610285415;  // 2021-01-10 08:30:15 EST
    const Time julyAt0830_15 = 1625920215;     // 2021-07-10 08:30:15 EDT
    // 2021-03-15 (EDT) at the winter clock time, and 2021-11-08 (EST) at the summer one.
    EXPECT_EQ(CombineDateTime(1615784400, januaryAt0830_15), 1615811415);
    EXPECT_EQ(CombineDateTime(1636351200, julyAt0830_15), 1636378215);
    // The date's own time of day is dropped.
    EXPECT_EQ(CombineDateTime(kFallBackLastMinute, januaryAt0830_15), kFallBackMidnight + 8 * 3600 + 1800 + 15 + 3600);
}

TEST(CombineDateTime, ATimeTheClocksSkipMovesOnByTheGap)
{
    struct Case {
        const char* zone;
        Time date;
        Time clock;
        Time expected;
    };
    const Case cases[] = {
        // 2021-03-14 at 02:30 (a January 02:30) is 03:30 EDT.
        {"America/New_York", kSpringForwardLastMinute, 1610263800, 1615707000},
        // 2020-10-04 at 01:00 (2020-10-05 01:00) is 04:00 +11.
        {"Antarctica/Casey", 1601773200, 1601820000, 1601744400},
        // At 03:01, where the clocks landed, nothing moves.
        {"Antarctica/Casey", 1601773200, 1601740860 + 86400, 1601740860},
    };
    for (const Case& c : cases) {
        ScopedTimeZone scoped(c.zone);
        EXPECT_EQ(CombineDateTime(c.date, c.clock), c.expected) << c.zone << " " << c.clock;
    }
}

TEST(FormatTime, TwelveAndTwentyFourHourClocks)
{
    const Time midnight = kTuesdayMarch2nd2004;
    struct Case {
        Time time;
        const char* imperial;
        const char* metric;
    };
    const Case cases[] = {
        {midnight, "12:00 AM", "0:00"},
        {midnight + 5 * 60, "12:05 AM", "0:05"},
        {midnight + 9 * 3600 + 10 * 60, "9:10 AM", "9:10"},
        {midnight + 12 * 3600, "12:00 PM", "12:00"},
        {midnight + 12 * 3600 + 59 * 60 + 59, "12:59 PM", "12:59"},
        {midnight + 13 * 3600 + 30 * 60, "1:30 PM", "13:30"},
        {midnight + 23 * 3600 + 9 * 60, "11:09 PM", "23:09"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTime(kImperial, c.time), c.imperial);
        EXPECT_EQ(FormatTime(kMetric, c.time), c.metric);
    }
}

TEST(FormatDate, ShortAndLongForms)
{
    const Time november9th = 1636481100;  // 2021-11-09 13:05 EST
    const Time march2nd = kTuesdayMarch2nd2004 + 12 * 3600;
    const CDateTextStyle metricWithYear{true, true};
    const CDateTextStyle imperialWithYear{false, true};
    struct Case {
        CDateTextStyle style;
        Time time;
        bool withYear;
        bool longForm;
        const char* text;
    };
    const Case cases[] = {
        {kMetric, november9th, false, false, "9/11"},
        {kImperial, november9th, false, false, "11/9"},
        {kMetric, march2nd, true, false, "2/3/2004"},
        {kImperial, march2nd, true, false, "3/2/2004"},
        {metricWithYear, march2nd, false, false, "2/3/2004"},
        {imperialWithYear, november9th, false, false, "11/9/2021"},
        {kImperial, march2nd, false, true, "Tuesday, March 02, 2004"},
        {metricWithYear, march2nd, false, true, "Tuesday, March 02, 2004"},
        {kImperial, november9th, true, true, "Tuesday, November 09, 2021"},
        {kImperial, kFallBackLastMinute, false, true, "Sunday, November 07, 2021"},
        {kMetric, 1609477199, false, true, "Thursday, December 31, 2020"},  // 23:59:59
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDate(c.style, c.time, c.withYear, c.longForm), c.text);
}

TEST(FormatDate, StyleFollowsTheProfile)
{
    CUserProfile profile;
    EXPECT_FALSE(DateTextStyle(profile).metric);
    EXPECT_FALSE(DateTextStyle(profile).showYear);
    profile.useMetric = 1;
    profile.showYear = 7;
    EXPECT_TRUE(DateTextStyle(profile).metric);
    EXPECT_TRUE(DateTextStyle(profile).showYear);
}

TEST(LocalDateTime, ReadsTheLocalClockAndTakesTheFirstOfARepeatedHour)
{
    EXPECT_EQ(LocalDateTime(2004, 3, 2, 0, 0, 0), kTuesdayMarch2nd2004);
    EXPECT_EQ(LocalDateTime(2021, 3, 14, 1, 0, 0), kSpringForwardKey);
    EXPECT_EQ(LocalDateTime(2021, 3, 14, 23, 59, 0), kSpringForwardLastMinute);
    EXPECT_EQ(LocalDateTime(2021, 11, 7, 1, 0, 0), kFallBackKey);
    EXPECT_EQ(LocalDateTime(2021, 11, 7, 23, 59, 0), kFallBackLastMinute);
    // What a date picker gives back is the day's key at 01:00.
    EXPECT_EQ(DayKey(LocalDateTime(2021, 11, 7, 13, 0, 0)), kFallBackKey);
}
