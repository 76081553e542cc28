// SPDX-License-Identifier: GPL-3.0-or-later
// The example user ships with its times read as UTC; its copy is moved into
// the zone where it is first copied, so its days fall on their dates there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "data/archive.h"
#include "data/daykey.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/wallclock.h"
#include "scopedzone.h"

namespace {

// Two days with a breakfast at 07:30 and a plan to the third, as written
// where the file is made.
std::string JournalFile()
{
    CUserProfile profile;
    profile.planEnd = LocalDateTime(2024, 5, 3, 12, 0, 0);
    std::vector<CDayRecord> days;
    for (int d : {1, 2}) {
        CDayRecord day;
        day.date = DayKey(LocalDateTime(2024, 5, d, 12, 0, 0));
        CMeal breakfast;
        breakfast.time = LocalDateTime(2024, 5, d, 7, 30, 0);
        breakfast.entries = {{1123, 1}};
        day.meals = {breakfast};
        days.push_back(day);
    }
    return EncodeUserFile(profile, days);
}

struct Read {
    CUserProfile profile;
    std::vector<CDayRecord> days;
};

Read ReadBack(const std::string& path)
{
    std::string bytes, error;
    EXPECT_EQ(ReadFileBytes(path, bytes, error), ReadStatus::Ok) << error;
    Read r;
    CArchiveReader in(bytes, path);
    DecodeUserFile(in, r.profile, r.days);
    return r;
}

std::string ReadAll(const std::string& path)
{
    std::string bytes, error;
    ReadFileBytes(path, bytes, error);
    return bytes;
}

std::string Reading(Time t)
{
    const std::tm tm = LocalTime(t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return text;
}

}  // namespace

TEST(WallClock, AFileWrittenWithUtcReadingsKeepsItsDatesInTheZoneItIsCopiedTo)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("fennick-wallclock-" + std::to_string(::getpid()) + ".db")).string();
    std::string error;
    for (const char* zone : {"America/New_York", "Pacific/Auckland"}) {
        {
            // As the build writes it: made in its own zone, then read as UTC.
            const ScopedTimeZone built("Europe/Berlin");
            std::string bytes = JournalFile();
            CUserProfile profile;
            std::vector<CDayRecord> days;
            CArchiveReader in(bytes, path);
            DecodeUserFile(in, profile, days);
            MoveClockReadings(profile, days, UtcReadingOfLocal);
            ASSERT_TRUE(WriteFileAtomically(path, EncodeUserFile(profile, days), error)) << error;
        }
        const ScopedTimeZone here(zone);
        ASSERT_TRUE(MoveUserFileToLocalZone(path, error)) << error;
        const Read r = ReadBack(path);
        ASSERT_EQ(r.days.size(), 2u) << zone;
        for (int d : {1, 2}) {
            const CDayRecord& day = r.days[static_cast<size_t>(d - 1)];
            EXPECT_EQ(day.date, DayKey(LocalDateTime(2024, 5, d, 12, 0, 0))) << zone;
            EXPECT_EQ(Reading(day.meals[0].time), "2024-05-0" + std::to_string(d) + " 07:30") << zone;
        }
        EXPECT_EQ(Reading(r.profile.planEnd), "2024-05-03 12:00") << zone;

        // Moved once only: its keys no longer read 01:00 in UTC.
        const std::string moved = ReadAll(path);
        ASSERT_TRUE(MoveUserFileToLocalZone(path, error));
        EXPECT_EQ(ReadAll(path), moved) << zone;
    }
    std::filesystem::remove(path);
}
