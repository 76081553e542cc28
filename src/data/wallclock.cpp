// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/wallclock.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "data/archive.h"
#include "data/daykey.h"
#include "data/dbfiles.h"
#include "data/fileio.h"

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, so that a leap day comes last in it: January and February
    // belong to the year before. 2024-02-29 becomes year 2023, day 365 of it, and gives 19782.
    y -= m <= 2;
    // Rounds down for negative years too; plain division would round towards zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

std::tm UtcTime(int64_t t)
{
    int64_t days = t / 86400;
    int64_t seconds = t % 86400;
    // Division rounds towards zero, so a time before 1970 leaves a negative rest. For t = -1 the
    // rest becomes 86399 and the day -1: 1969-12-31 23:59:59.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    // The corrections take out the leap days, so the last day of a leap year stays in it: day 1460
    // gives (1460 - 1) / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    std::tm tm{};
    // January and February go back to the calendar year they were taken from.
    tm.tm_year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2) - 1900);
    tm.tm_mon = static_cast<int>(m) - 1;
    tm.tm_mday = static_cast<int>(d);
    tm.tm_hour = static_cast<int>(seconds / 3600);
    tm.tm_min = static_cast<int>(seconds / 60 % 60);
    tm.tm_sec = static_cast<int>(seconds % 60);
    return tm;
}
}  // namespace

// Counts the fields of the local clock as if they were UTC: two hours ahead of UTC, the result is
// t + 7200.
Time UtcReadingOfLocal(Time t)
{
    const std::tm local = LocalTime(t);
    const int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                       static_cast<unsigned>(local.tm_mday));
    return static_cast<Time>(days * 86400 + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

Time LocalReadingOfUtc(Time t)
{
    const std::tm utc = UtcTime(t);
    return LocalDateTime(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Works in place and leaves no mark, so a second call shifts everything again.
void MoveClockReadings(CUserProfile& profile, std::vector<CDayRecord>& days, Time (*move)(Time))
{
    profile.planStart = move(profile.planStart);
    profile.planEnd = move(profile.planEnd);
    for (CDayRecord& day : days) {
        day.date = move(day.date);
        day.health.wakeTime = move(day.health.wakeTime);
        for (CVariableValue& value : day.health.values)
            value.time = move(value.time);
        for (CMeal& meal : day.meals)
            meal.time = move(meal.time);
        for (CWorkout& workout : day.workouts) {
            workout.time = move(workout.time);
            for (CExerciseSet& set : workout.sets)
                set.time = move(set.time);
        }
    }
}

bool MoveUserFileToLocalZone(const std::string& path, std::string& error)
{
    std::string bytes;
    if (ReadFileBytes(path, bytes, error) != ReadStatus::Ok)
        return false;
    CUserProfile profile;
    std::vector<CDayRecord> days;
    // Decoding throws on failure; it ends here as an error text, before anything is written.
    try {
        CArchiveReader in(bytes, path);
        DecodeUserFile(in, profile, days);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // A file written in a zone other than UTC is already keyed by the dates
    // it means: its keys do not read 01:00 in UTC.
    const bool utcReadings = !days.empty() && std::all_of(days.begin(), days.end(), [](const CDayRecord& day) {
        // The second modulo keeps keys before 1970 right: -82800 gives 3600. Two hours ahead of
        // UTC, a moved key reads 23:00 in UTC, so a second run leaves the file alone.
        return (static_cast<int64_t>(day.date) % 86400 + 86400) % 86400 == 3600;
    });
    if (!utcReadings)
        return true;
    MoveClockReadings(profile, days, LocalReadingOfUtc);
    // Keyed again: 01:00 may be a reading the local clocks skip.
    for (CDayRecord& day : days)
        day.date = DayKey(day.date);
    return WriteFileAtomically(path, EncodeUserFile(profile, days), error);
}
