// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/backups.h"
#include "data/daykey.h"
#include "data/platform.h"

namespace {

BackupDate D(const char* text)
{
    BackupDate d;
    EXPECT_TRUE(ParseDateText(text, d)) << text;
    return d;
}

std::vector<std::string> Texts(const std::vector<BackupDate>& dates)
{
    std::vector<std::string> texts;
    for (BackupDate d : dates)
        texts.push_back(DateText(d));
    return texts;
}

TEST(Backups, NamesCarryTheFileAndTheDate)
{
    EXPECT_EQ(BackupFileName("Ann.db", D("2024-05-01")), "Ann.2024-05-01.db");
    EXPECT_EQ(BackupFileName("qbd.db", D("2024-12-31")), "qbd.2024-12-31.db");
    std::string file;
    BackupDate date;
    ASSERT_TRUE(ParseBackupFileName("Mary Ann.2020.2024-05-01.db", file, date));
    EXPECT_EQ(file, "Mary Ann.2020.db");
    EXPECT_EQ(DateText(date), "2024-05-01");
    for (const char* notABackup : {"Ann.db", ".2024-05-01.db", "Ann.2024-02-30.db", "Ann.2024-5-01.db",
                                   "Ann.2024-05-01.db.tmp", "Ann 2024-05-01.db"})
        EXPECT_FALSE(ParseBackupFileName(notABackup, file, date)) << notABackup;
}

TEST(Backups, FourteenDaysThenOneAMonthForAYear)
{
    struct Case {
        const char* today;
        std::vector<const char*> dates;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        // Every day of three weeks: the last fourteen, and May's newest older one.
        {"2024-05-21",
         {"2024-05-01", "2024-05-02", "2024-05-03", "2024-05-04", "2024-05-05", "2024-05-06", "2024-05-07",
          "2024-05-08", "2024-05-09", "2024-05-10", "2024-05-11", "2024-05-12", "2024-05-13", "2024-05-14",
          "2024-05-15", "2024-05-16", "2024-05-17", "2024-05-18", "2024-05-19", "2024-05-20", "2024-05-21"},
         {"2024-05-21", "2024-05-20", "2024-05-19", "2024-05-18", "2024-05-17", "2024-05-16", "2024-05-15",
          "2024-05-14", "2024-05-13", "2024-05-12", "2024-05-11", "2024-05-10", "2024-05-09", "2024-05-08",
          "2024-05-07"}},
        // Fourteen days with a save, however far apart; then the newest copy of each
        // month among the older ones, for the twelve months up to the oldest of those.
        {"2024-05-21",
         {"2024-05-21", "2024-05-19", "2024-05-17", "2024-05-15", "2024-05-13", "2024-05-11", "2024-05-09",
          "2024-05-07", "2024-05-05", "2024-05-03", "2024-05-01", "2024-04-29", "2024-04-27", "2024-04-25",
          "2024-04-02", "2024-04-01", "2024-01-15", "2023-05-31", "2023-05-01", "2023-04-30", "2022-01-01"},
         {"2024-05-21", "2024-05-19", "2024-05-17", "2024-05-15", "2024-05-13", "2024-05-11", "2024-05-09",
          "2024-05-07", "2024-05-05", "2024-05-03", "2024-05-01", "2024-04-29", "2024-04-27", "2024-04-25",
          "2024-04-02", "2024-01-15", "2023-05-31"}},
        // Fewer than fourteen: months away from the program make none of them old.
        {"2024-05-21", {"2024-01-30", "2023-01-02", "2021-06-01"}, {"2024-01-30", "2023-01-02", "2021-06-01"}},
        // A copy dated after today (a clock set wrong, now or then): none goes.
        {"2024-05-21",
         {"2024-06-01", "2024-05-21", "2021-01-01", "2021-01-02", "2021-01-03"},
         {"2024-06-01", "2024-05-21", "2021-01-03", "2021-01-02", "2021-01-01"}},
        // It stays, and the others are pruned as if it were not there.
        {"2024-05-21",
         {"2024-05-01", "2024-05-02", "2024-05-03", "2024-05-04", "2024-05-05", "2024-05-06", "2024-05-07",
          "2024-05-08", "2024-05-09", "2024-05-10", "2024-05-11", "2024-05-12", "2024-05-13", "2024-05-14",
          "2024-05-15", "2024-05-16", "2024-05-17", "2024-05-18", "2024-05-19", "2024-05-20", "2024-12-01"},
         {"2024-12-01", "2024-05-20", "2024-05-19", "2024-05-18", "2024-05-17", "2024-05-16", "2024-05-15",
          "2024-05-14", "2024-05-13", "2024-05-12", "2024-05-11", "2024-05-10", "2024-05-09", "2024-05-08",
          "2024-05-07", "2024-05-06"}},
        {"2024-05-21", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<BackupDate> dates;
        for (const char* d : c.dates)
            dates.push_back(D(d));
        EXPECT_EQ(Texts(BackupsToKeep(dates, D(c.today))), c.kept) << c.today << ", " << c.dates.size() << " copies";
    }

    // Never more than 26, whatever there is.
    std::vector<BackupDate> years;
    for (int day = 0; day < 1000; ++day)
        years.push_back(std::chrono::sys_days(D("2024-05-21")) - std::chrono::days(day));
    EXPECT_EQ(BackupsToKeep(years, D("2024-05-21")).size(), size_t{kDailyBackups + kMonthlyBackups});
}

// A data folder with Ann.db and a year of backups made with a right clock:
// a copy for each of the last 14 days up to 2024-05-21, and one a month back
// to June 2023. Pruned by one save with the clock at `now`.
class BackupClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("fennick-backups-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(dir_ / "backups");
        std::ofstream(dir_ / "Ann.db") << "ann";
        const std::chrono::sys_days last = std::chrono::sys_days(D("2024-05-21"));
        for (int day = 0; day < kDailyBackups; ++day)
            Copy(last - std::chrono::days(day));
        for (unsigned month = 1; month <= 11; ++month)
            Copy(std::chrono::sys_days(D("2024-05-01") - std::chrono::months(month)));
    }
    void TearDown() override
    {
        PlatformFaults() = {};
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Copy(BackupDate date) { std::ofstream(dir_ / "backups" / BackupFileName("Ann.db", date)) << "copy"; }
    // How many of the copies made before stay after a save at the local time given.
    size_t RealCopiesAfterASaveAt(int year, int month, int day)
    {
        const std::time_t now = LocalDateTime(year, month, day, 12, 0, 0);
        PlatformFaults().clock = [now] { return now; };
        std::string error;
        EXPECT_TRUE(KeepDailyBackup(dir_.string(), (dir_ / "Ann.db").string(), error)) << error;
        const BackupDate today = Today();
        EXPECT_EQ(today, (BackupDate{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day))}));
        size_t real = 0, made = 0;
        for (const CBackup& b : ListBackups(dir_.string()))
            (b.date == today ? made : real) += 1;
        EXPECT_EQ(made, 1u);
        return real;
    }
    std::filesystem::path dir_;
};

TEST_F(BackupClockTest, AWrongClockNeverRemovesMoreThanARightOne)
{
    // With the right clock the save of the next day keeps 24 of the 25.
    struct Case {
        const char* clock;
        int year, month, day;
    } const cases[] = {
        {"the next day", 2024, 5, 22},
        {"three years ahead", 2027, 5, 22},
        {"forty days ahead", 2024, 6, 30},
        {"back to 2000", 2000, 1, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        EXPECT_GE(RealCopiesAfterASaveAt(c.year, c.month, c.day), 24u) << c.clock;
    }
}

TEST_F(BackupClockTest, CopiesDatedAfterTodayStopThePruning)
{
    // Fourteen copies of a clock that ran ahead: the real daily ones stay.
    for (int day = 1; day <= kDailyBackups; ++day)
        Copy(BackupDate{std::chrono::year(2030), std::chrono::month(1), std::chrono::day(static_cast<unsigned>(day))});
    const size_t all = ListBackups(dir_.string()).size();
    EXPECT_EQ(RealCopiesAfterASaveAt(2024, 5, 22), all);
}

}  // namespace
