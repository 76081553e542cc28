// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool repair: the consistency pass over qbd.db and every user's file,
// saved the way the program saves them, each original kept beside it.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "data/backups.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/usernames.h"
#include "datafolder.h"
#include "diet/valuebounds.h"

namespace {

// How many records a user's days hold, to tell what the pass removed.
struct CRecordCounts {
    size_t entries = 0, meals = 0, variableValues = 0, workouts = 0, sets = 0, fieldValues = 0;

    explicit CRecordCounts(const std::vector<CDayRecord>& days)
    {
        for (const CDayRecord& d : days) {
            variableValues += d.health.values.size();
            meals += d.meals.size();
            for (const CMeal& m : d.meals)
                entries += m.entries.size();
            workouts += d.workouts.size();
            for (const CWorkout& w : d.workouts) {
                sets += w.sets.size();
                for (const CExerciseSet& s : w.sets)
                    fieldValues += s.values.size();
            }
        }
    }
};

std::string Change(size_t before, size_t after, const char* one, const char* many)
{
    if (before == after)
        return "";
    const bool fewer = after < before;
    const size_t n = fewer ? before - after : after - before;
    return std::to_string(n) + " " + (n == 1 ? one : many) + (fewer ? " removed" : " added");
}

std::string Changes(const CRecordCounts& before, const CRecordCounts& after)
{
    std::string text;
    for (const std::string& c :
         {Change(before.entries, after.entries, "food entry", "food entries"),
          Change(before.meals, after.meals, "empty meal", "empty meals"),
          Change(before.variableValues, after.variableValues, "variable value", "variable values"),
          Change(before.workouts, after.workouts, "workout", "workouts"),
          Change(before.sets, after.sets, "exercise set", "exercise sets"),
          Change(before.fieldValues, after.fieldValues, "field value", "field values")})
        if (!c.empty())
            text += (text.empty() ? "" : ", ") + c;
    return text;
}

// Keeps the original beside the file, then writes the new bytes over it.
// Unchanged files are left as they are. A user's file is read again for its
// copy, after its days were freed, so that it and its records are never
// held at once.
bool Rewrite(const std::string& dataDir, const std::string& path, const CFileOutcome& file,
             const std::string& rewritten, const std::string& stamp, const std::string& label,
             const std::string& changes, std::ostream& out)
{
    if (rewritten.size() == file.size && Digest(rewritten) == file.digest) {
        out << label << ": already consistent; left as it is\n";
        return true;
    }
    std::string original = file.bytes, error;
    if (original.empty() && file.size > 0 && ReadFileBytes(path, original, error) != ReadStatus::Ok) {
        out << label << ": not rewritten, the original could not be read again: " << error << "\n";
        return false;
    }
    if (original.size() != file.size || Digest(original) != file.digest) {
        out << label << ": not rewritten, it changed while it was repaired\n";
        return false;
    }
    const std::string backup = KeptCopyPath(path, "before-repair", stamp);
    if (backup.empty() || !WriteFileAtomically(backup, original, error)) {
        out << label << ": not rewritten, the original could not be kept: " << (backup.empty() ? path : error) << "\n";
        return false;
    }
    // As every save does: the day's copy first; a failed copy does not stop it.
    if (!KeepDailyBackup(dataDir, path, error))
        out << label << ": could not keep the day's backup: " << error << "\n";
    if (!WriteFileAtomically(path, rewritten, error)) {
        out << label << ": not rewritten: " << error << "\n";
        return false;
    }
    out << label << ": rewritten" << (changes.empty() ? "" : " (" + changes + ")") << "; the original is kept as "
        << BaseName(backup) << "\n";
    return true;
}

// One line for each record left out because it held a value that may not be
// stored (not finite, or beyond what 100 kg of food holds).
void ReportLeftOut(const std::string& label, const std::vector<std::string>& lines, std::ostream& out)
{
    for (const std::string& line : lines)
        out << label << ": " << line << " (not finite, or beyond what 100 kg of food holds)\n";
}

}  // namespace

int RunRepair(const std::string& dataDir, std::ostream& out)
{
    if (!MayWriteIn(dataDir, out))
        return kExitTrouble;
    const CFolderLock lock(dataDir);
    if (!LockForWriting(lock, dataDir, out))
        return kExitTrouble;
    RemoveLeftoverTemporaryFiles(dataDir);
    CFolderContents folder;
    ReadFolder(dataDir, folder);
    CDataStore& store = folder.store;

    if (!folder.foods.Read())
        out << "foods.db: " << (folder.foods.state == CFileOutcome::State::Missing ? "missing" : folder.foods.problem)
            << "; entries of database foods are kept as they are\n";

    if (folder.shared.state == CFileOutcome::State::Missing) {
        out << "qbd.db: missing; nothing to repair\n";
        return kExitOk;
    }
    if (!folder.shared.Read()) {
        out << "qbd.db: unreadable, nothing was changed: " << folder.shared.problem << "\n";
        return kExitTrouble;
    }

    const std::string stamp = StampNow();
    bool allWell = true;

    // The shared lists first, as the program saves them: the pass, then qbd.db.
    const size_t customFoods = store.customFoods.size();
    const size_t exercises = store.exercises.size();
    // Their entries in every user's file then go with them, as with a deleted custom food.
    ReportLeftOut("qbd.db", RemoveInsaneCustomFoods(store), out);
    const size_t saneCustomFoods = store.customFoods.size();
    store.ValidateAll();
    std::string sharedChanges = Change(customFoods, saneCustomFoods, "custom food with a value beyond the bounds",
                                       "custom foods with values beyond the bounds");
    const std::string duplicates =
        Change(saneCustomFoods, store.customFoods.size(), "duplicate custom food", "duplicate custom foods");
    if (!duplicates.empty())
        sharedChanges += (sharedChanges.empty() ? "" : ", ") + duplicates;
    const std::string exerciseChange =
        Change(exercises, store.exercises.size(), "exercise without fields", "exercises without fields");
    if (!exerciseChange.empty())
        sharedChanges += (sharedChanges.empty() ? "" : ", ") + exerciseChange;
    allWell &= Rewrite(dataDir, store.SharedFilePath(), folder.shared, EncodeSharedFile(store), stamp, "qbd.db",
                       sharedChanges, out);

    for (size_t i = 0; i < store.userNames.size(); ++i) {
        const std::string& name = store.userNames[i];
        const std::string label = "user \"" + name + "\"";
        if (!IsUsableUserName(name)) {
            out << label << ": the name cannot be a file name; skipped\n";
            continue;
        }
        CUserProfile profile;
        std::vector<CDayRecord> days;
        const CFileOutcome file = ReadUserFile(store, name, profile, days);
        if (file.state == CFileOutcome::State::Missing) {
            out << label << ": no data file yet; nothing to repair\n";
            continue;
        }
        if (!file.Read()) {
            out << label << ": unreadable, left alone: " << file.problem << "\n";
            allWell = false;
            continue;
        }
        const CRecordCounts before(days);
        ReportLeftOut(label, RemoveInsaneEntries(store, days), out);
        store.profile = std::move(profile);
        store.days = std::move(days);
        store.ValidateAll();
        const CRecordCounts after(store.days);
        const std::string rewritten = EncodeUserFile(store.profile, store.days);
        store.FreeDays();
        allWell &=
            Rewrite(dataDir, store.UserFilePath(name), file, rewritten, stamp, label, Changes(before, after), out);
    }
    // The pass has now been run on purpose: qbd.db's definitions stand.
    std::string error;
    if (allWell && FileExists(store.UncheckedMarkerPath())) {
        if (RemoveFile(store.UncheckedMarkerPath(), error))
            out << "qbd.db: its definitions now stand; the program checks the users' files against them again\n";
        else
            out << "qbd.db: " << error << "\n";
    }
    return allWell ? kExitOk : kExitTrouble;
}
