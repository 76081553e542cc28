// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/backups.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "data/fileio.h"
#include "data/platform.h"
#include "data/strings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBackupFolderName = "backups";
constexpr const char* kExtension = ".db";
constexpr size_t kDateLength = 10;  // YYYY-MM-DD

int MonthIndex(BackupDate d)
{
    return static_cast<int>(d.year()) * 12 + static_cast<int>(static_cast<unsigned>(d.month()));
}

}  // namespace

std::string BackupFolder(const std::string& dataDir)
{
    return (fs::path(dataDir) / kBackupFolderName).string();
}

std::string DateText(BackupDate date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

bool ParseDateText(const std::string& text, BackupDate& date)
{
    if (text.size() != kDateLength || text[4] != '-' || text[7] != '-')
        return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    const BackupDate parsed{std::chrono::year(std::stoi(text.substr(0, 4))),
                            std::chrono::month(static_cast<unsigned>(std::stoi(text.substr(5, 2)))),
                            std::chrono::day(static_cast<unsigned>(std::stoi(text.substr(8, 2))))};
    if (!parsed.ok())
        return false;
    date = parsed;
    return true;
}

std::string BackupFileName(const std::string& fileName, BackupDate date)
{
    std::string stem = fileName;
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, kExtension) == 0)
        stem.resize(stem.size() - 3);
    return stem + "." + DateText(date) + kExtension;
}

bool ParseBackupFileName(const std::string& backupName, std::string& fileName, BackupDate& date)
{
    // NAME . YYYY-MM-DD .db, with at least one character of name
    const size_t tail = 1 + kDateLength + 3;
    if (backupName.size() <= tail || backupName.compare(backupName.size() - 3, 3, kExtension) != 0)
        return false;
    const size_t dot = backupName.size() - tail;
    if (backupName[dot] != '.' || !ParseDateText(backupName.substr(dot + 1, kDateLength), date))
        return false;
    fileName = backupName.substr(0, dot) + kExtension;
    return true;
}

BackupDate Today()
{
    std::tm local{};
    LocalTimeOf(ClockNow(), local);
    return BackupDate{std::chrono::year(local.tm_year + 1900),
                      std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                      std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

std::vector<BackupDate> BackupsToKeep(std::vector<BackupDate> dates, BackupDate today)
{
    std::sort(dates.begin(), dates.end(), std::greater<>());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    // A copy dated after today means the clock is wrong now or was then:
    // such copies are kept, and the others pruned as if they were not there
    // (else one of them would keep every later copy until its date).
    std::vector<BackupDate> keep;
    while (!dates.empty() && dates.front() > today) {
        keep.push_back(dates.front());
        dates.erase(dates.begin());
    }
    if (dates.empty())
        return keep;
    // Counted from the copies, not from the clock, so that a clock set
    // ahead (or months without a start) never makes the daily copies old.
    const size_t future = keep.size();
    const size_t daily = std::min(dates.size(), static_cast<size_t>(kDailyBackups));
    keep.insert(keep.end(), dates.begin(), dates.begin() + static_cast<std::ptrdiff_t>(daily));
    const int newestMonth = MonthIndex(keep[future + daily - 1]);
    int lastMonth = newestMonth + 1;
    int monthly = 0;
    for (size_t i = daily; i < dates.size() && monthly < kMonthlyBackups; ++i) {
        const int month = MonthIndex(dates[i]);
        if (month < lastMonth && newestMonth - month < kMonthlyBackups) {
            keep.push_back(dates[i]);
            lastMonth = month;
            ++monthly;
        }
    }
    return keep;
}

std::vector<CBackup> ListBackups(const std::string& dataDir)
{
    std::vector<CBackup> found;
    std::error_code ec;
    for (fs::directory_iterator it(BackupFolder(dataDir), ec), end; !ec && it != end; it.increment(ec)) {
        CBackup b;
        if (ParseBackupFileName(it->path().filename().string(), b.fileName, b.date)) {
            b.path = it->path().string();
            found.push_back(std::move(b));
        }
    }
    std::sort(found.begin(), found.end(), [](const CBackup& a, const CBackup& b) {
        return a.fileName != b.fileName ? a.fileName < b.fileName : a.date > b.date;
    });
    return found;
}

bool KeepDailyBackup(const std::string& dataDir, const std::string& path, std::string& error)
{
    CFileStamp stamp;
    std::error_code ec;
    if (!StampOfFile(path, stamp) || !fs::is_regular_file(path, ec))
        return true;  // nothing to replace yet, or nothing a save could replace
    const std::string fileName = fs::path(path).filename().string();
    const BackupDate today = Today();
    const std::string folder = BackupFolder(dataDir);
    // Copies go into the data folder's own backups folder only: through a
    // link, the pruning would remove files of another folder.
    const fs::file_status folderStatus = fs::symlink_status(folder, ec);
    if (fs::exists(folderStatus) && !fs::is_directory(folderStatus)) {
        error = StringResource(str::kBackupFolderIsLink, {folder});
        return false;
    }
    const fs::path copy = fs::path(folder) / BackupFileName(fileName, today);
    const fs::file_status copyStatus = fs::symlink_status(copy, ec);
    if (fs::is_regular_file(copyStatus))
        return true;  // today's copy is made
    if (fs::exists(copyStatus)) {
        error = StringResource(str::kBackupNameTaken, {copy.string()});
        return false;
    }

    std::string bytes;
    if (ReadFileBytes(path, bytes, error) != ReadStatus::Ok)
        return false;
    ec.clear();
    fs::create_directory(folder, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The copy is as private as the file.
    if (!WriteFileAtomically(copy.string(), bytes, error, stamp.mode))
        return false;

    std::vector<BackupDate> dates;
    for (const CBackup& b : ListBackups(dataDir))
        if (b.fileName == fileName)
            dates.push_back(b.date);
    const std::vector<BackupDate> keep = BackupsToKeep(dates, today);
    for (BackupDate d : dates)
        if (std::find(keep.begin(), keep.end(), d) == keep.end())
            fs::remove(fs::path(folder) / BackupFileName(fileName, d), ec);
    return true;
}
