// SPDX-License-Identifier: GPL-3.0-or-later
// Rolling backups of qbd.db and the users' files: before the first save of a
// day replaces a file, a copy of it goes to backups/NAME.YYYY-MM-DD.db in the
// data folder. The copies of the last 14 days with a save stay, and one a
// month for the year before them; the rest go.
#pragma once

#include <chrono>
#include <string>
#include <vector>

using BackupDate = std::chrono::year_month_day;

constexpr int kDailyBackups = 14;
constexpr int kMonthlyBackups = 12;

// "backups" in the data folder.
std::string BackupFolder(const std::string& dataDir);
// "Ann.db" and 2024-05-01 give "Ann.2024-05-01.db".
std::string BackupFileName(const std::string& fileName, BackupDate date);
// The other way round; false for a name that is not a backup's.
bool ParseBackupFileName(const std::string& backupName, std::string& fileName, BackupDate& date);
// "2024-05-01", and back (false for anything else).
std::string DateText(BackupDate date);
bool ParseDateText(const std::string& text, BackupDate& date);
// The local date now.
BackupDate Today();

// Which of a file's copies to keep on the given day: the copies of the last 14
// days the file was saved on, then, among those older, the newest copy of each
// of the twelve months up to the oldest of them. When a copy is dated after
// today (a clock set wrong), all are kept. Dates are returned newest first.
std::vector<BackupDate> BackupsToKeep(std::vector<BackupDate> dates, BackupDate today);

struct CBackup {
    std::string fileName;  // of the file it copies: "Ann.db", "qbd.db"
    BackupDate date;
    std::string path;
};
// Every backup in the data folder's backup folder, by file name and then
// newest first.
std::vector<CBackup> ListBackups(const std::string& dataDir);

// Before path (a file in dataDir) is replaced: when it exists and has no copy
// of today yet, copies it and drops the copies the rule no longer keeps.
// False with error set when the copy could not be made; the save goes on.
bool KeepDailyBackup(const std::string& dataDir, const std::string& path, std::string& error);
