// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool restore: puts a backup of a user's file or of qbd.db back,
// keeping the file it replaces.
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "commands.h"
#include "data/archive.h"
#include "data/backups.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/references.h"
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

// What the other users' records (those of the files in the folder) rely on
// in qbd.db: the fields each exercise's sets hold text for, and the
// exercises each routine's workouts have sets of.
struct CReliedOn {
    std::map<int32_t, std::set<int32_t>> fieldsOfExercise, exercisesOfRoutine;
    void Add(const std::vector<CDayRecord>& days)
    {
        for (const CDayRecord& day : days)
            for (const CWorkout& w : day.workouts)
                for (const CExerciseSet& set : w.sets) {
                    exercisesOfRoutine[w.routine].insert(set.exercise);
                    for (const CFieldValue& v : set.values)
                        if (!v.text.empty())
                            fieldsOfExercise[set.exercise].insert(v.field);
                }
    }
};

// Appends to ids those of `current` (in its order) that records rely on and
// ids lacks; how many.
size_t KeepReliedOn(std::vector<int32_t>& ids, const std::vector<int32_t>& current, const std::set<int32_t>& relied)
{
    size_t kept = 0;
    for (int32_t id : current)
        if (relied.count(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
            ++kept;
        }
    return kept;
}

struct CRestoredShared {
    CDataStore store;
    size_t keptDefinitions = 0;  // made since the backup
    size_t keptContents = 0;     // fields of exercises, exercises of routines
    size_t usersLeftOut = 0;     // deleted since the backup
};

// The definitions of the backup, and every one made since (ids are never
// reused, so an id the backup lacks is newer), with the users added since:
// the other users' files still refer to what was made after the backup.
// Unless `exact`, an exercise keeps the fields its recorded sets hold values
// for and a routine the exercises its workouts have sets of, and a user
// deleted since (listed in the backup, gone now with the file) is not listed
// again. The counters take the larger of the two, so that no id is given
// twice.
void SharedWithWhatCameSince(const std::string& backupBytes, const std::string& currentBytes, const CReliedOn& relied,
                             bool exact, CRestoredShared& into)
{
    CDataStore& restored = into.store;
    CDataStore current;
    CArchiveReader backupIn(backupBytes, "backup");
    DecodeSharedFile(backupIn, restored);
    CArchiveReader currentIn(currentBytes, "qbd.db");
    DecodeSharedFile(currentIn, current);
    into.keptDefinitions =
        AddMissing(restored.customFoods, current.customFoods) + AddMissing(restored.fields, current.fields) +
        AddMissing(restored.exercises, current.exercises) + AddMissing(restored.routines, current.routines) +
        AddMissing(restored.variableDefs, current.variableDefs);
    if (!exact) {
        static const std::set<int32_t> none;
        const auto reliedOn = [](const std::map<int32_t, std::set<int32_t>>& map, int32_t id) -> const auto&
        {
            const auto it = map.find(id);
            return it == map.end() ? none : it->second;
        };
        for (CExercise& ex : restored.exercises)
            if (const CExercise* now = current.FindExercise(ex.id))
                into.keptContents += KeepReliedOn(ex.fields, now->fields, reliedOn(relied.fieldsOfExercise, ex.id));
        for (CRoutine& routine : restored.routines)
            if (const CRoutine* now = current.FindRoutine(routine.id))
                into.keptContents +=
                    KeepReliedOn(routine.exercises, now->exercises, reliedOn(relied.exercisesOfRoutine, routine.id));
        const std::string active =
            restored.currentUser < restored.userNames.size() ? restored.userNames[restored.currentUser] : "";
        const size_t listed = restored.userNames.size();
        std::erase_if(restored.userNames, [&](const std::string& name) {
            return std::find(current.userNames.begin(), current.userNames.end(), name) == current.userNames.end() &&
                   !(IsUsableUserName(name) && FileExists(current.UserFilePath(name)));
        });
        into.usersLeftOut = listed - restored.userNames.size();
        const auto at = std::find(restored.userNames.begin(), restored.userNames.end(), active);
        restored.currentUser =
            at == restored.userNames.end() ? 0 : static_cast<uint8_t>(at - restored.userNames.begin());
    }
    for (const std::string& name : current.userNames)
        if (std::find(restored.userNames.begin(), restored.userNames.end(), name) == restored.userNames.end() &&
            restored.userNames.size() < static_cast<size_t>(kMaxUsers))
            restored.userNames.push_back(name);
    for (auto counter : {&CDataStore::spareCounter, &CDataStore::nextCustomFoodId, &CDataStore::nextFieldId,
                         &CDataStore::nextExerciseId, &CDataStore::nextRoutineId, &CDataStore::nextVariableId})
        restored.*counter = std::max(restored.*counter, current.*counter);
}

// The definitions of a qbd.db, to count against.
CDataStore DefinitionsOf(const CDataStore& shared, const std::string& dataDir)
{
    CDataStore definitions;
    definitions.dataDir = dataDir;
    definitions.customFoods = shared.customFoods;
    definitions.fields = shared.fields;
    definitions.exercises = shared.exercises;
    definitions.routines = shared.routines;
    definitions.variableDefs = shared.variableDefs;
    return definitions;
}

size_t Less(size_t after, size_t before)
{
    return after > before ? after - before : 0;
}

// Per user, what the next load would leave out with the restored qbd.db and
// not with the current one, before anything is written.
std::string NewlyLeftOut(const CDataStore& restored, const CDataStore& current, const std::string& dataDir)
{
    std::string told;
    const CDataStore before = DefinitionsOf(current, dataDir), after = DefinitionsOf(restored, dataDir);
    for (const std::string& name : restored.userNames) {
        CUserProfile profile;
        std::vector<CDayRecord> days;
        if (!IsUsableUserName(name) || !ReadUserFile(after, name, profile, days).Read())
            continue;
        const CDanglingCounts now = CountDangling(before, days), then = CountDangling(after, days);
        const CDanglingCounts more{
            Less(then.workouts, now.workouts), Less(then.sets, now.sets), Less(then.fieldValues, now.fieldValues),
            Less(then.variableValues, now.variableValues), Less(then.foodEntries, now.foodEntries)};
        if (more.Any())
            told += "user \"" + name + "\": with the restored qbd.db the program leaves out " + DescribeDangling(more) +
                    " when it next opens the user, for want of what they refer to\n";
    }
    return told;
}

// What every user's records rely on.
CReliedOn ReliedOnByUsers(const CDataStore& current, const std::string& dataDir)
{
    CReliedOn relied;
    const CDataStore paths = DefinitionsOf(current, dataDir);
    for (const std::string& name : current.userNames) {
        CUserProfile profile;
        std::vector<CDayRecord> days;
        if (IsUsableUserName(name) && ReadUserFile(paths, name, profile, days).Read())
            relied.Add(days);
    }
    return relied;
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
    CRestoredShared restored;
    switch (ReadFileBytes(path, current, error)) {
    case ReadStatus::Missing: break;
    case ReadStatus::Ok:
        if (request.shared) {
            try {
                CDataStore now;
                CArchiveReader in(current, "qbd.db");
                DecodeSharedFile(in, now);
                SharedWithWhatCameSince(bytes, current, ReliedOnByUsers(now, request.dataDir), request.exact, restored);
                out << NewlyLeftOut(restored.store, now, request.dataDir);
                bytes = EncodeSharedFile(restored.store);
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
    const auto plural = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (restored.keptDefinitions > 0)
        out << "; " << plural(restored.keptDefinitions, "definition", "definitions") << " made since the backup stay";
    if (restored.keptContents > 0)
        out << "; "
            << plural(restored.keptContents, "field or exercise that records made since rely on stays",
                      "fields and exercises that records made since rely on stay")
            << " in their exercises and routines";
    if (restored.usersLeftOut > 0)
        out << "; " << plural(restored.usersLeftOut, "user deleted since stays", "users deleted since stay")
            << " deleted";
    out << "\n";
    return kExitOk;
}
