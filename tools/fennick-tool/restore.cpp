// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool restore: puts a backup of a user's file or of qbd.db back,
// keeping the file it replaces.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "data/archive.h"
#include "data/backups.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/usernames.h"
#include "datafolder.h"

namespace {

// Appends to list what from lists of the same kind has an id list lacks.
template <typename T>
size_t AddMissing(std::vector<T>& list, const std::vector<T>& from)
{
    size_t added = 0;
    for (const T& item : from)
        if (std::none_of(list.begin(), list.end(), [&](const T& x) { return x.id == item.id; })) {
            list.push_back(item);
            ++added;
        }
    return added;
}

// The definitions of the backup, and every one made since (ids are never
// reused, so an id the backup lacks is newer), with the users added since:
// the other users' files still refer to what was made after the backup.
// The counters take the larger of the two, so that no id is given twice.
std::string SharedWithWhatCameSince(const std::string& backupBytes, const std::string& currentBytes, size_t& kept)
{
    CDataStore restored, current;
    CArchiveReader backupIn(backupBytes, "backup");
    DecodeSharedFile(backupIn, restored);
    CArchiveReader currentIn(currentBytes, "qbd.db");
    DecodeSharedFile(currentIn, current);
    kept = AddMissing(restored.customFoods, current.customFoods) + AddMissing(restored.fields, current.fields) +
           AddMissing(restored.exercises, current.exercises) + AddMissing(restored.routines, current.routines) +
           AddMissing(restored.variableDefs, current.variableDefs);
    for (const std::string& name : current.userNames)
        if (std::find(restored.userNames.begin(), restored.userNames.end(), name) == restored.userNames.end() &&
            restored.userNames.size() < static_cast<size_t>(kMaxUsers))
            restored.userNames.push_back(name);
    for (auto counter : {&CDataStore::spareCounter, &CDataStore::nextCustomFoodId, &CDataStore::nextFieldId,
                         &CDataStore::nextExerciseId, &CDataStore::nextRoutineId, &CDataStore::nextVariableId})
        restored.*counter = std::max(restored.*counter, current.*counter);
    return EncodeSharedFile(restored);
}

}  // namespace

int RunRestore(const CRestoreRequest& request, std::ostream& out)
{
    CDataStore paths;
    paths.dataDir = request.dataDir;
    if (!request.shared && !IsUsableUserName(request.user)) {
        out << "\"" << request.user << "\" cannot be a file name, so no file of it can be restored\n";
        return kExitTrouble;
    }
    const std::string path = request.shared ? paths.SharedFilePath() : paths.UserFilePath(request.user);
    const std::string fileName = BaseName(path);

    if (!MayWriteIn(request.dataDir, out))
        return kExitTrouble;
    const CFolderLock lock(request.dataDir);
    if (!LockForWriting(lock, request.dataDir, out))
        return kExitTrouble;

    std::string backup;
    std::vector<std::string> dates;
    for (const CBackup& b : ListBackups(request.dataDir)) {
        if (b.fileName != fileName)
            continue;
        dates.push_back(DateText(b.date));
        if (b.date == request.date)
            backup = b.path;
    }
    if (backup.empty()) {
        out << fileName << ": no backup of " << DateText(request.date) << " in " << BackupFolder(request.dataDir);
        if (dates.empty())
            out << "; there are none of this file\n";
        else {
            out << "; there are backups of";
            for (size_t i = 0; i < dates.size(); ++i)
                out << (i ? ", " : " ") << dates[i];
            out << "\n";
        }
        return kExitTrouble;
    }

    // The copy must still read as a file of its kind.
    const CFileOutcome copy = ReadAndDecode(backup, [&](CArchiveReader& in) {
        if (request.shared) {
            CDataStore store;
            DecodeSharedFile(in, store);
        } else {
            CUserProfile profile;
            std::vector<CDayRecord> days;
            DecodeUserFile(in, profile, days);
        }
    });
    if (!copy.Read()) {
        out << BaseName(backup) << ": cannot be read (" << copy.problem << "); nothing was changed\n";
        return kExitTrouble;
    }
    std::string bytes = copy.bytes;
    std::string error;

    // The current file is kept first, beside itself and as the day's backup.
    std::string current, kept;
    size_t keptDefinitions = 0;
    switch (ReadFileBytes(path, current, error)) {
    case ReadStatus::Missing: break;
    case ReadStatus::Ok:
        if (request.shared) {
            try {
                bytes = SharedWithWhatCameSince(bytes, current, keptDefinitions);
            } catch (const CArchiveError&) {
                // The current qbd.db cannot be read: nothing of it can be kept.
            }
        }
        kept = KeptCopyPath(path, "before-restore", StampNow());
        if (kept.empty() || !WriteFileAtomically(kept, current, error)) {
            out << fileName << ": not restored, the current file could not be kept: " << error << "\n";
            return kExitTrouble;
        }
        if (!KeepDailyBackup(request.dataDir, path, error))
            out << fileName << ": could not keep the day's backup: " << error << "\n";
        break;
    case ReadStatus::Failed:
    case ReadStatus::BrokenLink:
        out << fileName << ": not restored, the current file cannot be read to keep it: " << error << "\n";
        return kExitTrouble;
    }
    if (!WriteFileAtomically(path, bytes, error)) {
        out << fileName << ": not restored: " << error << "\n";
        return kExitTrouble;
    }
    out << fileName << ": restored from " << BaseName(backup);
    if (!kept.empty())
        out << "; the file it replaced is kept as " << BaseName(kept);
    if (keptDefinitions > 0)
        out << "; " << keptDefinitions << (keptDefinitions == 1 ? " definition" : " definitions")
            << " made since the backup stay";
    out << "\n";
    return kExitOk;
}
