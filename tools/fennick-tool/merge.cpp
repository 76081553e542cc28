// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool merge: what another computer's copy of the data folder, or a
// conflict copy left by Fennick or a sync tool, holds is merged into the
// folder's files by the three-way merge, every conflict listed.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "commands.h"
#include "data/backups.h"
#include "data/datetext.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/merge.h"
#include "data/usernames.h"
#include "datafolder.h"

namespace {

// The shared file's name, used both to find it in the other folder and to look up its kept base.
constexpr const char* kSharedName = "qbd.db";

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// Every version of fileName a data folder holds: the file, the bases kept
// for merges (of any computer), the daily backups and the copies kept
// before a merge; with their modification times.
std::vector<std::pair<std::string, std::filesystem::file_time_type>> VersionsIn(const std::string& dir,
                                                                                const std::string& fileName)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, fs::file_time_type>> versions;
    // A version whose time or bytes cannot be read is left out without a word. That only narrows
    // the search for a common version, so it does not stop the merge.
    const auto add = [&](const fs::path& path) {
        std::string bytes, error;
        std::error_code ec;
        const auto time = fs::last_write_time(path, ec);
        if (!ec && ReadFileBytes(path.string(), bytes, error) == ReadStatus::Ok)
            versions.emplace_back(std::move(bytes), time);
    };
    const std::string stem = fs::path(fileName).stem().string();
    std::error_code ec;
    add(fs::path(dir) / fileName);
    // If the folder cannot be listed, the error code makes the iterator an end iterator and the
    // loop does not run.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().rfind(fileName + ".before-merge-", 0) == 0)
            add(entry.path());
    // The bases this computer keeps for the folder (for the other folder,
    // when it was used here too).
    const std::string bases = MergeBaseFolder(dir);
    // The newest base has the plain name and older ones a number: for qbd.db the names tried are
    // "qbd.db", "qbd.db.1", "qbd.db.2" and so on, below kMergeBaseHistory. Without a base folder
    // the loop is skipped.
    for (int n = 0; n < kMergeBaseHistory && !bases.empty(); ++n)
        if (const fs::path p = MergeBasePath(bases, fileName + (n ? "." + std::to_string(n) : "")); fs::exists(p, ec))
            add(p);
    for (const CBackup& backup : ListBackups(dir))
        if (backup.fileName == fileName)
            add(backup.path);
    return versions;
}

// The newest version of fileName that both folders hold: the last one the
// two copies shared, from which each went its way. Empty when none is.
bool CommonVersion(const std::string& dir, const std::string& otherDir, const std::string& fileName, std::string& bytes)
{
    // Versions are matched by their whole content, never by name or time, so a backup on one side
    // can match a base or the current file on the other.
    const auto mine = VersionsIn(dir, fileName), theirs = VersionsIn(otherDir, fileName);
    const std::pair<std::string, std::filesystem::file_time_type>* best = nullptr;
    for (const auto& m : mine) {
        const bool shared =
            std::any_of(theirs.begin(), theirs.end(), [&](const auto& t) { return t.first == m.first; });
        // Newest goes by the time of this folder's copy; the other folder's times are not
        // compared. When two have the same time, the one found first stays.
        if (shared && (!best || m.second > best->second))
            best = &m;
    }
    // bytes is written only when a match was found; otherwise it keeps what the caller had in it.
    if (best)
        bytes = best->first;
    return best != nullptr;
}

// The version this computer last read or wrote of fileName, when kept;
// with otherDir, the version both folders last shared.
bool ReadBase(const std::string& dataDir, const std::string& fileName, std::string& bytes,
              const std::string& otherDir = {})
{
    // When another folder is given, its history decides alone: without a common version the answer
    // is false, and the base kept by this computer is not used instead.
    if (!otherDir.empty())
        return CommonVersion(dataDir, otherDir, fileName, bytes);
    std::string error;
    const std::string folder = MergeBaseFolder(dataDir);
    return !folder.empty() && ReadFileBytes(MergeBasePath(folder, fileName), bytes, error) == ReadStatus::Ok;
}

// Turns the archive's exception into false and a text in problem. The store may be partly filled
// by then, so callers must not use it after a false.
bool DecodeShared(const std::string& bytes, const std::string& path, CDataStore& into, std::string& problem)
{
    try {
        CArchiveReader in(bytes, path);
        DecodeSharedFile(in, into);
        return true;
    } catch (const CArchiveError& e) {
        problem = e.what();
    }
    return false;
}

// The same for a user's file, with the same rule: after a false, into is not to be used.
bool DecodeUser(const std::string& bytes, const std::string& path, CUserData& into, std::string& problem)
{
    try {
        CArchiveReader in(bytes, path);
        DecodeUserFile(in, into.profile, into.days);
        return true;
    } catch (const CArchiveError& e) {
        problem = e.what();
    }
    return false;
}

// Writes one indented line per conflict, below the line about the file it belongs to. A record
// without a day has the date 0, and the date is then left out.
void ReportConflicts(const CMergeReport& report, std::ostream& out)
{
    const CDateTextStyle style;
    for (const CMergeConflict& c : report.conflicts)
        out << "  conflict: " << (c.date ? FormatDate(style, c.date, true, false) + ", " : "") << c.record << ": here "
            << c.mine << ", there " << c.theirs << "; kept " << c.kept << "\n";
}

// One file to write once everything merged.
struct CPendingWrite {
    // path is where the bytes go, label is how messages name the file.
    std::string path, label, bytes;
    // Tells Write that an original has to be kept before it is replaced. It is false for a user
    // who exists only on the other side.
    bool existed = false;
};

// The state of one merge. The shared file is merged first and gives the new ids, then each user's
// file is read with those ids and merged, and QueueShared closes with qbd.db. Until Write,
// everything stays in memory, so a problem found at the last user can still leave the whole folder
// unchanged.
struct CMergeRun {
    CMergeRun(const CMergeRequest& r, std::ostream& o) : request(r), out(o) {}
    // References to the caller's objects, which therefore have to outlive the run.
    const CMergeRequest& request;
    std::ostream& out;
    CFolderContents folder;
    // In the order in which Write will write them. QueueShared also reads this list to see which
    // users already have a merged file waiting.
    std::vector<CPendingWrite> writes;
    // Set when a user's file cannot be used. The merge goes on, so that further problems are told
    // in the same run, but RunMerge then stops before Write.
    bool trouble = false;

    CDataStore& Store() { return folder.store; }

    void Queue(const std::string& path, const std::string& label, std::string bytes, bool existed)
    {
        writes.push_back({path, label, std::move(bytes), existed});
    }

    // qbd.db with theirs; renumbered tells how theirs' ids moved.
    bool MergeSharedWith(const std::string& theirPath, CIdRenumbering& renumbered, CMergeSides& sides)
    {
        std::string bytes, error, problem;
        if (ReadFileBytes(theirPath, bytes, error) != ReadStatus::Ok) {
            out << theirPath << ": " << (error.empty() ? "missing" : error) << "; nothing was changed\n";
            return false;
        }
        CDataStore theirs;
        if (!DecodeShared(bytes, theirPath, theirs, problem)) {
            out << theirPath << ": unreadable, nothing was changed: " << problem << "\n";
            return false;
        }
        CFileStamp stamp;
        // The file's time is in nanoseconds and is cut to whole seconds: 1700000000500000000
        // becomes 1700000000. When there is no stamp, theirsTime stays as the caller set it.
        if (StampOfFile(theirPath, stamp))
            sides.theirsTime = static_cast<Time>(stamp.modifiedNs / 1000000000);
        CDataStore base;
        std::string baseBytes;
        // The order matters: the base must be found before it is decoded, and only a decoded one
        // is tested for use. If any step fails, the merge goes on without a base.
        const bool haveBase = ReadBase(request.dataDir, kSharedName, baseBytes, request.folder) &&
                              DecodeShared(baseBytes, kSharedName, base, problem) && UsableBase(baseBytes, bytes);
        CDataStore& mine = Store();
        // The merge writes into a copy, so mine is still this computer's untouched side while the
        // two are compared.
        CDataStore result = mine;
        CMergeReport report;
        // A null base tells MergeShared that no common past is known. renumbered comes back filled
        // here, and the users' files of the other side must not be merged before it is.
        MergeShared(haveBase ? &base : nullptr, mine, theirs, result, renumbered, report);
        const std::string merged = EncodeSharedFile(result);
        // Decides only the wording of the next message. Whether qbd.db is written is settled in
        // QueueShared, after the users' days had their say.
        const bool changed = merged != folder.shared.bytes;
        out << "qbd.db: " << (changed ? "merged" : "nothing to take from " + FileNameOf(theirPath))
            << (haveBase ? "" : " (no common version known: everything of both sides is kept)") << "\n";
        for (const std::string& line : report.sharedTaken)
            out << "  " << line << "\n";
        ReportConflicts(report, out);
        // Must stand before the assignment below, because KeepSources copies the store as this
        // computer's side before the merge. After that line the original would be gone. A base
        // that was not usable is replaced by an empty store.
        KeepSources(std::move(theirs), haveBase ? std::move(base) : CDataStore());
        mine = std::move(result);
        return true;
    }

    // What the shared merge read, for definitions the merged days still use.
    std::vector<const CDataStore*> sources;
    CDataStore original, theirsShared, baseShared;
    // The days that may still refer to a definition: those of each merged user, and in QueueShared
    // those read from the other users' files.
    std::vector<std::vector<CDayRecord>> mergedDays;
    void KeepSources(CDataStore theirs, CDataStore base)
    {
        original = Store();
        theirsShared = std::move(theirs);
        baseShared = std::move(base);
        // These point at members of this very object, so a run must not be copied or moved once
        // they are set; the copy would point into the old one.
        sources = {&original, &theirsShared, &baseShared};
    }

    // Once every user is merged: qbd.db with what their days still use.
    void QueueShared(const std::vector<std::string>& users)
    {
        // The days of users not merged stay as they are, and count too.
        for (const std::string& name : users) {
            // A user counts as merged when a write to that user's path is waiting. The others'
            // days are read from the data folder, as their files will stay as they are.
            const bool merged = std::any_of(writes.begin(), writes.end(), [&](const CPendingWrite& w) {
                return w.path == Store().UserFilePath(name);
            });
            if (merged || !IsUsableUserName(name))
                continue;
            CUserProfile profile;
            std::vector<CDayRecord> days;
            if (ReadUserFile(Store(), name, profile, days).Read())
                mergedDays.push_back(std::move(days));
        }
        // The addresses are taken only now that mergedDays no longer grows. A push_back after this
        // could move its elements and leave the pointers dangling.
        std::vector<const std::vector<CDayRecord>*> all;
        for (const auto& days : mergedDays)
            all.push_back(&days);
        CMergeReport report;
        // Has to run before the store is encoded, so that definitions it keeps for the days are in
        // the bytes. It can add conflicts of its own, which is why a second report is printed.
        KeepReferencedDefinitions(sources, all, Store(), report);
        ReportConflicts(report, out);
        const std::string merged = EncodeSharedFile(Store());
        // Compared with the bytes read at the start, so an unchanged qbd.db gets neither a write
        // nor a kept copy. existed is true because RunMerge refuses a folder whose qbd.db was not
        // read.
        if (merged != folder.shared.bytes)
            Queue(Store().SharedFilePath(), "qbd.db", merged, true);
    }

    // A base that equals a conflict copy named by the person tells nothing
    // of their common past (the sync tool may have kept this computer's
    // version under the copy's name): then both sides are kept whole.
    bool UsableBase(const std::string& base, const std::string& theirs) const
    {
        // No file was named, so this is a merge of two folders, where the base was found by
        // comparing the histories of both and is taken as it is.
        if (request.file.empty())
            return true;
        return base != theirs && base != folder.shared.bytes;
    }

    // One user's file with theirs (already read).
    void MergeUserWith(const std::string& name, const CUserData& theirs, const std::string& theirPath,
                       const std::string& baseName, CMergeSides sides)
    {
        const std::string label = "user \"" + name + "\"";
        const std::string path = Store().UserFilePath(name);
        std::string mineBytes, error, problem;
        // The status steers the rest: Ok merges, Missing takes the other side's user whole, and
        // anything else leaves the user alone and marks trouble.
        const ReadStatus status = ReadFileBytes(path, mineBytes, error);
        CUserData mine;
        if (status == ReadStatus::Ok && !DecodeUser(mineBytes, path, mine, problem)) {
            out << label << ": unreadable, left alone: " << problem << "\n";
            trouble = true;
            return;
        }
        if (status != ReadStatus::Ok && status != ReadStatus::Missing) {
            out << label << ": " << error << "; left alone\n";
            trouble = true;
            return;
        }
        CFileStamp stamp;
        // sides was passed by value, so the time set for this user does not carry over to the next
        // one.
        if (StampOfFile(theirPath, stamp))
            sides.theirsTime = static_cast<Time>(stamp.modifiedNs / 1000000000);
        std::string baseBytes;
        CUserData base;
        // ownersBase marks a base that was kept for the user's own file and not for the copy's
        // name, which needs the further test below.
        bool haveBase = false, ownersBase = false;
        if (status == ReadStatus::Ok) {
            // Only a file that exists here can have a common past with theirs. In a folder merge
            // baseName is the user's own file name, with --user it is the name of the given file.
            haveBase = ReadBase(request.dataDir, baseName, baseBytes, request.folder);
            // For a copy under another name, such as one made by a sync tool, nothing may be kept
            // under that name; then the base of the user's own file is tried.
            if (!haveBase && baseName != name + ".db")
                haveBase = ownersBase = ReadBase(request.dataDir, name + ".db", baseBytes);
            haveBase = haveBase && DecodeUser(baseBytes, "base", base, problem);
        }
        // The base of the user's own file for a sync tool's copy: only of
        // use when it is neither side (the tool may have kept this
        // computer's version under the copy's name).
        if (haveBase && ownersBase)
            haveBase = baseBytes != mineBytes && baseBytes != EncodeUserFile(theirs.profile, theirs.days);
        CUserData result;
        CMergeReport report;
        if (status == ReadStatus::Missing)
            result = theirs;  // a user made on the other side
        else
            MergeUser(haveBase ? &base : nullptr, mine, theirs, sides, Store(), result, report);
        // Encoded before anything is compared, so that "changed" means the file's bytes would
        // differ, not merely that the merge ran.
        const std::string merged = EncodeUserFile(result.profile, result.days);
        const bool changed = status == ReadStatus::Missing || merged != mineBytes;
        if (status == ReadStatus::Missing)
            out << label << ": taken from " << FileNameOf(theirPath) << " (" << result.days.size() << " days)\n";
        else if (!changed)
            out << label << ": nothing to take from " << FileNameOf(theirPath) << "\n";
        else
            out << label << ": merged, " << report.daysTaken.size() << (report.daysTaken.size() == 1 ? " day" : " days")
                << " taken from " << FileNameOf(theirPath) << (report.profileTaken ? ", and the profile" : "")
                << (haveBase ? "" : " (no common version known: everything of both sides is kept)") << "\n";
        ReportConflicts(report, out);
        // An unchanged user is not queued, so that user's file is neither copied nor rewritten.
        if (changed)
            Queue(path, label, merged, status == ReadStatus::Ok);
        // The days are moved away here, so this has to come after the encoding and after the
        // messages that count them.
        mergedDays.push_back(std::move(result.days));
    }

    // Reads a user's file of the other side, its ids renumbered.
    bool ReadTheirs(const std::string& path, const CIdRenumbering& ids, CUserData& theirs)
    {
        std::string bytes, error, problem;
        if (ReadFileBytes(path, bytes, error) != ReadStatus::Ok) {
            out << path << ": " << (error.empty() ? "missing" : error) << "\n";
            return false;
        }
        if (!DecodeUser(bytes, path, theirs, problem)) {
            out << path << ": unreadable, left out: " << problem << "\n";
            // In a folder merge the loop still goes on to the next user, but this mark keeps the
            // run from writing any file.
            trouble = true;
            return false;
        }
        // From here on an id in their days means the same definition as in the merged store.
        // Merged without this, a day could point at a different definition that has the same
        // number here.
        RenumberReferences(ids, theirs.profile, theirs.days);
        return true;
    }

    bool Write()
    {
        // Leaves before the first file operation, so a dry run prints all the merge found and
        // writes nothing.
        if (request.dryRun) {
            out << (writes.empty() ? "nothing to merge" : "--dry-run: no file was changed") << "\n";
            return true;
        }
        // Taken once, so all originals kept by this merge share one time in their names.
        const std::string stamp = StampNow();
        bool allWell = true;
        for (const CPendingWrite& w : writes) {
            std::string original, error;
            if (w.existed) {
                const std::string kept = KeptCopyPath(w.path, "before-merge", stamp);
                // The original is read again and must be safely copied before the new bytes
                // replace it. If any of the three steps fails, this file is skipped and stays as
                // it is.
                if (ReadFileBytes(w.path, original, error) != ReadStatus::Ok || kept.empty() ||
                    !WriteFileAtomically(kept, original, error)) {
                    out << w.label << ": not written, the original could not be kept: " << error << "\n";
                    allWell = false;
                    // The other files are still tried. The false returned at the end gives the
                    // exit status and keeps RunMerge from renaming the conflict copy, so it can be
                    // merged again.
                    continue;
                }
                // Only told, since the before-merge copy already holds the original.
                if (!KeepDailyBackup(request.dataDir, w.path, error))
                    out << w.label << ": could not keep the day's backup: " << error << "\n";
                out << w.label << ": the original is kept as " << BaseName(kept) << "\n";
            }
            if (!WriteFileAtomically(w.path, w.bytes, error)) {
                out << w.label << ": not written: " << error << "\n";
                allWell = false;
                continue;
            }
            // Kept only after the write succeeded, because the base has to be what the file really
            // holds; ReadBase finds it at the next merge. A failure here is told but does not make
            // the run fail, as the merged file itself is in place.
            if (!KeepMergeBase(MergeBaseFolder(request.dataDir), FileNameOf(w.path), w.bytes, error))
                out << w.label << ": could not keep the version for the next merge: " << error << "\n";
        }
        return allWell;
    }
};

}  // namespace

int RunMerge(const CMergeRequest& request, std::ostream& out)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(request.dataDir, ec)) {
        out << "the data folder " << request.dataDir << " does not exist\n";
        return kExitTrouble;
    }
    // Compares the folders themselves and not their spelling, so a link to the data folder or a
    // relative path to it is caught as well. If the other folder does not exist, this is false and
    // MergeSharedWith reports its missing qbd.db.
    if (!request.folder.empty() && std::filesystem::equivalent(request.folder, request.dataDir, ec)) {
        out << request.folder << " is the data folder itself; nothing was changed\n";
        return kExitTrouble;
    }
    // Taken before the folder is read and held to the end, so the files cannot be merged from one
    // state and written over another by a program that honours the lock.
    const CFolderLock lock(request.dataDir);
    if (!LockForWriting(lock, request.dataDir, out))
        return kExitTrouble;
    CMergeRun run{request, out};
    ReadFolder(request.dataDir, run.folder);
    // A missing qbd.db is refused too: the merge needs this computer's side and its bytes to
    // compare with.
    if (!run.folder.shared.Read()) {
        out << "qbd.db: "
            << (run.folder.shared.state == CFileOutcome::State::Missing ? "missing" : run.folder.shared.problem)
            << "; nothing was changed\n";
        return kExitTrouble;
    }
    CMergeSides sides;
    // Filled only by MergeSharedWith. For --user it stays empty, and the ids in the copy are taken
    // as they are.
    CIdRenumbering ids;

    if (!request.folder.empty()) {
        sides.theirsName = request.folder;
        const std::filesystem::path other(request.folder);
        // First, because it gives both the renumbering that ReadTheirs needs and the merged list
        // of users.
        if (!run.MergeSharedWith((other / kSharedName).string(), ids, sides))
            return kExitTrouble;
        // Every user of the merged list whose file the other folder holds.
        const std::vector<std::string> users = run.Store().userNames;
        // Runs over a copy of the merged list, so users who came from the other folder are
        // included. A user without a file over there is passed over, and the file here stays as it
        // is.
        for (const std::string& name : users) {
            if (!IsUsableUserName(name))
                continue;
            const std::string theirPath = (other / (name + ".db")).string();
            if (!FileExists(theirPath))
                continue;
            CUserData theirs;
            if (run.ReadTheirs(theirPath, ids, theirs))
                run.MergeUserWith(name, theirs, theirPath, name + ".db", sides);
        }
        // Only after the loop, when the days of all merged users are known.
        run.QueueShared(users);
    } else if (request.shared) {
        sides.theirsName = FileNameOf(request.file);
        if (!run.MergeSharedWith(request.file, ids, sides))
            return kExitTrouble;
        // New ids would have to be followed in the users' files that belong to this qbd.db, and a
        // single file does not bring them. Stopping here is still in time, as nothing has been
        // queued or written.
        if (!ids.Empty()) {
            out << "Both sides made definitions with the same ids, and the users' files written with "
                << FileNameOf(request.file) << " are not at hand to follow new ones. Merge the other computer's "
                << "whole folder with merge --folder instead. Nothing was changed.\n";
            return kExitTrouble;
        }
        run.QueueShared(run.Store().userNames);
    } else {
        sides.theirsName = FileNameOf(request.file);
        // The name must have a usable path and be in the list. Unlike import, this way of merging
        // does not make a new user.
        if (run.Store().UserFilePath(request.user).empty() ||
            std::find(run.Store().userNames.begin(), run.Store().userNames.end(), request.user) ==
                run.Store().userNames.end()) {
            out << "There is no user \"" << request.user << "\" in " << request.dataDir << ". Nothing was changed.\n";
            return kExitTrouble;
        }
        CUserData theirs;
        if (!run.ReadTheirs(request.file, ids, theirs))
            return kExitTrouble;
        // Merges only this user; qbd.db is not queued. The copy's own file name is passed as
        // baseName, so a base kept under that name is tried before the user's own.
        run.MergeUserWith(request.user, theirs, request.file, FileNameOf(request.file), sides);
    }
    // Asked before the first write, so one unreadable user holds back the whole merge and the
    // folder is not left half merged.
    if (run.trouble) {
        out << "Nothing was changed.\n";
        return kExitTrouble;
    }
    if (!run.Write())
        return kExitTrouble;
    // The conflict copy is merged: it is kept, under a name check no longer lists.
    if (!request.file.empty() && !request.dryRun) {
        // Reached only when every write succeeded. Until then the copy keeps its name and can be
        // given to merge again.
        const std::string kept = KeptCopyPath(request.file, "merged", StampNow());
        std::error_code ec;
        // With an error code a failed rename does not throw. The merge is already done by then, so
        // the person is told and the exit status stays 0.
        if (!kept.empty())
            std::filesystem::rename(request.file, kept, ec);
        if (kept.empty() || ec)
            out << request.file << ": merged, but could not be renamed; remove it by hand\n";
        else
            out << FileNameOf(request.file) << ": merged; kept as " << BaseName(kept) << "\n";
    }
    return kExitOk;
}

void ReportConflictCopies(const std::string& dataDir, const CDataStore& store, std::ostream& out)
{
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no set order; sorting makes the report the same from run to run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string owner;
        // Also fills owner, the part of the name that tells whose copy it is. Names that are not
        // conflict copies are passed over.
        if (!ConflictCopyOwner(name, owner))
            continue;
        out << "conflict copy " << name << ": ";
        // The whole path in quotes, so the suggested command still works when it holds spaces.
        const std::string quoted = "\"" + (std::filesystem::path(dataDir) / name).string() + "\"";
        // "qbd" stands for the shared file and is tested before the users' names. An owner who is
        // not listed gets no command, as merge --user would refuse that name.
        if (owner == "qbd")
            out << "merge it with fennick-tool merge --shared " << quoted << "\n";
        else if (std::find(store.userNames.begin(), store.userNames.end(), owner) != store.userNames.end())
            out << "merge it with fennick-tool merge --user \"" << owner << "\" " << quoted << "\n";
        else
            out << "of no listed user (\"" << owner << "\")\n";
    }
}
