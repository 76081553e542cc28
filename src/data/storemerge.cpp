// SPDX-License-Identifier: GPL-3.0-or-later
// The save's merge of a file another program changed meanwhile (a sync tool
// bringing another computer's version): the version on disk is merged into
// the store from the version last read or written, then saved as usual.
#include <ctime>
#include <filesystem>
#include <system_error>

#include "data/backups.h"
#include "data/datastore.h"
#include "data/datetext.h"
#include "data/dbfiles.h"
#include "data/merge.h"
#include "data/platform.h"
#include "data/strings.h"

namespace {

// path's name with "(MARK STAMP)" before its extension, in folder; empty
// when every such name is taken.
std::string StampedCopyPath(const std::string& folder, const std::string& path, const std::string& mark)
{
    std::tm local{};
    LocalTimeOf(ClockNow(), local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H%M%S", &local);
    const std::filesystem::path original(path);
    for (int n = 1; n < 1000; ++n) {
        const std::string name = original.stem().string() + " (" + mark + " " + stamp +
                                 (n > 1 ? "-" + std::to_string(n) : "") + ")" + original.extension().string();
        const std::string candidate = (std::filesystem::path(folder) / name).generic_string();
        if (!FileExists(candidate))
            return candidate;
    }
    return {};
}

std::string ConflictLines(const CMergeReport& report)
{
    const CDateTextStyle style;
    std::string lines;
    for (const CMergeConflict& c : report.conflicts)
        lines += (lines.empty() ? "" : "\n") +
                 StringResource(str::kMergeConflictLine,
                                {c.date ? FormatDate(style, c.date, true, false) + ", " : std::string(), c.record,
                                 c.mine, c.theirs, c.kept});
    return lines;
}

}  // namespace

bool CDataStore::MergeChangedElsewhere(CFileOnDisk& onDisk, const std::string& path, bool shared)
{
    if (mergeBaseDir.empty() || readOnly || onDisk.path != path || onDisk.absent || !onDisk.known ||
        !onDisk.divertedTo.empty() || IsBlocked(path))
        return false;
    // A user's file written with definitions that could not be merged stays apart with them.
    if (!shared && !sharedOnDisk_.divertedTo.empty())
        return false;
    CFileStamp now;
    if (!StampOfFile(path, now) || now == onDisk.stamp)
        return false;
    std::string theirBytes, baseBytes, error;
    if (ReadFileBytes(path, theirBytes, error) != ReadStatus::Ok ||
        (theirBytes.size() == onDisk.size && Digest(theirBytes) == onDisk.digest))
        return false;  // unreadable, or only touched: the save sees to it
    const std::string fileName = std::filesystem::path(path).filename().string();
    if (ReadFileBytes(MergeBasePath(mergeBaseDir, fileName), baseBytes, error) != ReadStatus::Ok ||
        baseBytes.size() != onDisk.size || Digest(baseBytes) != onDisk.digest)
        return false;  // the version last read or written is not at hand

    CMergeReport report;
    CDataStore mergedShared;
    CUserData mergedUser;
    std::string mineBytes;
    try {
        if (shared) {
            CDataStore base, theirs;
            CArchiveReader baseIn(baseBytes, fileName), theirIn(theirBytes, path);
            DecodeSharedFile(baseIn, base);
            DecodeSharedFile(theirIn, theirs);
            CIdRenumbering ids;
            MergeShared(&base, *this, theirs, mergedShared, ids, report);
            // What the days held here still use stays.
            KeepReferencedDefinitions({this, &theirs, &base}, {&days}, mergedShared, report);
            if (!ids.Empty()) {
                notices.push_back(StringResource(str::kMergeNeedsTool, {path}));
                return false;
            }
            mineBytes = EncodeSharedFile(*this);
        } else {
            CUserData base, theirs;
            CArchiveReader baseIn(baseBytes, fileName), theirIn(theirBytes, path);
            DecodeUserFile(baseIn, base.profile, base.days);
            DecodeUserFile(theirIn, theirs.profile, theirs.days);
            const CUserData mine{profile, days};
            CMergeSides sides{StringResource(str::kMergeOtherVersion), static_cast<Time>(now.modifiedNs / 1000000000)};
            MergeUser(&base, mine, theirs, sides, *this, mergedUser, report);
            mineBytes = EncodeUserFile(profile, days);
        }
    } catch (const CArchiveError&) {
        return false;  // the save then keeps it apart, as any change it cannot read
    }

    // The disk's version first, then, where both changed the same thing,
    // the store's own: nothing is lost if the merge is wrong.
    std::error_code ec;
    std::filesystem::create_directories(BackupFolder(dataDir), ec);
    const std::string backup = StampedCopyPath(BackupFolder(dataDir), path, "before merge");
    if (backup.empty() || !WriteFileAtomically(backup, theirBytes, error, 0600))
        return false;
    std::string conflictCopy;
    if (!report.conflicts.empty()) {
        conflictCopy = StampedCopyPath(std::filesystem::path(path).parent_path().string(), path, "conflict");
        if (conflictCopy.empty() || !WriteFileAtomically(conflictCopy, mineBytes, error, now.mode ? now.mode : 0666))
            return false;
    }

    if (shared) {
        CopySharedPart(mergedShared, *this);
    } else {
        profile = std::move(mergedUser.profile);
        days = std::move(mergedUser.days);
    }
    RememberOnDisk(onDisk, path, theirBytes);
    if (!report.conflicts.empty())
        notices.push_back(
            StringResource(str::kMergedWithConflicts, {path, ConflictLines(report), conflictCopy, backup}));
    const size_t n = report.daysTaken.size();
    mergedStatus = n == 0   ? StringResource(str::kMergedElsewhere)
                   : n == 1 ? StringResource(str::kMergedDay)
                            : StringResource(str::kMergedDays, {std::to_string(n)});
    return true;
}

void CDataStore::KeepBaseOfCopy(const std::string& path, const std::string& copy)
{
    if (mergeBaseDir.empty())
        return;
    std::string bytes, error;
    const auto name = [](const std::string& p) { return std::filesystem::path(p).filename().string(); };
    if (ReadFileBytes(MergeBasePath(mergeBaseDir, name(path)), bytes, error) == ReadStatus::Ok)
        KeepMergeBase(mergeBaseDir, name(copy), bytes, error);
}
