#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/backups.h"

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
        // The newest copy of each month, back to June of the year before; older ones go.
        {"2024-05-21",
         {"2024-04-30", "2024-04-02", "2024-01-15", "2023-06-01", "2023-05-31", "2022-01-01"},
         {"2024-04-30", "2024-01-15", "2023-06-01"}},
        // A copy dated after today (a clock set wrong) counts as recent.
        {"2024-05-21", {"2024-06-01", "2024-05-21"}, {"2024-06-01", "2024-05-21"}},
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

}  // namespace
