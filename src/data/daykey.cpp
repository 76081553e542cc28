// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/daykey.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "data/platform.h"

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int month, int day)
{
    y -= month <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// A local clock reading as seconds on a uniform scale, so that two readings
// can be subtracted.
int64_t ClockSeconds(const std::tm& tm)
{
    return DaysFromCivil(tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday) * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 +
           tm.tm_sec;
}

int64_t ReadingOf(int64_t t)
{
    return ClockSeconds(LocalTime(t));
}

// What a reading the clocks skip stands for.
enum class SkippedReading {
    FirstTimeAfterTheGap,  // the moment the clocks jump to
    MovedForwardByTheGap,  // the reading taken with the offset before the jump
};

// The time value whose local clock reads `wanted`, searched from the nearby
// time `near` with localtime alone. glibc's mktime is slow (tens of
// microseconds when it probes for daylight saving) and, for a reading that
// repeats or that the clocks skip, answers depending on its earlier calls.
// We always take the first occurrence of a repeated reading, so every time
// of a day has the same key, and treat a skipped one as `skipped` says.
Time FromLocal(const std::tm& wanted, Time near, SkippedReading skipped)
{
    const int64_t target = ClockSeconds(wanted);
    int64_t guess = near + (target - ReadingOf(near));
    int64_t miss = target - ReadingOf(guess);
    for (int step = 0; step < 4 && miss != 0; ++step) {
        guess += miss;
        miss = target - ReadingOf(guess);
    }
    if (miss != 0) {
        // Skipped: the guesses swing between the two offsets, one before the
        // jump reading earlier than wanted and one after it reading later.
        int64_t before = std::min(guess, guess + miss);
        int64_t after = std::max(guess, guess + miss);
        if (ReadingOf(before) >= target || ReadingOf(after) < target)
            return static_cast<Time>(guess);  // no single jump between them
        while (after - before > 1) {
            const int64_t middle = before + (after - before) / 2;
            (ReadingOf(middle) >= target ? after : before) = middle;
        }
        if (skipped == SkippedReading::FirstTimeAfterTheGap)
            return static_cast<Time>(after);
        const int64_t offsetBefore = ReadingOf(before) - before;
        return static_cast<Time>(target - offsetBefore);
    }
    // When the offset from UTC was larger shortly before, the clocks went
    // back and the same reading came once before.
    constexpr int64_t kLookBack = 12 * 3600;
    const long offset = LocalTime(guess).tm_gmtoff;
    const long offsetBefore = LocalTime(guess - kLookBack).tm_gmtoff;
    if (offsetBefore > offset) {
        const int64_t earlier = guess - (offsetBefore - offset);
        if (ReadingOf(earlier) == target)
            return static_cast<Time>(earlier);
    }
    return static_cast<Time>(guess);
}

}  // namespace

std::tm LocalTime(int64_t t)
{
    std::tm tm{};
    if (!LocalTimeOf(static_cast<std::time_t>(t), tm))
        tm = std::tm{};
    return tm;
}

Time DayKey(Time t)
{
    std::tm tm = LocalTime(t);
    tm.tm_hour = 1;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    // Where the clocks skip 01:00, the day starts again when they land.
    return FromLocal(tm, t, SkippedReading::FirstTimeAfterTheGap);
}

Time CombineDateTime(Time d, Time t)
{
    std::tm date = LocalTime(d);
    const std::tm clock = LocalTime(t);
    date.tm_hour = clock.tm_hour;
    date.tm_min = clock.tm_min;
    date.tm_sec = clock.tm_sec;
    // A time the clocks skip moves on by the length of the gap, as Qt's date
    // and time fields read it.
    return FromLocal(date, d, SkippedReading::MovedForwardByTheGap);
}

int DayNumber(Time t)
{
    return t / 86400;  // integer division truncates toward zero
}

int LocalDayNumber(Time t)
{
    const std::tm tm = LocalTime(t);
    return static_cast<int>(DaysFromCivil(tm.tm_year + 1900LL, tm.tm_mon + 1, tm.tm_mday));
}

Time LocalDateTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // The reading as if it were UTC is within a day of the answer; a reading
    // the clocks skip moves on by the gap, as CombineDateTime's.
    const int64_t near = ClockSeconds(tm);
    return FromLocal(tm, static_cast<Time>(std::clamp<int64_t>(near, INT32_MIN, INT32_MAX)),
                     SkippedReading::MovedForwardByTheGap);
}

std::string IsoDate(Time t)
{
    const std::tm tm = LocalTime(t);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}
