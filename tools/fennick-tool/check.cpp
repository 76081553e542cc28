// SPDX-License-Identifier: GPL-3.0-or-later
// fennick-tool check: what the data folder holds, or what cannot be read.
#include <ostream>
#include <string>
#include <vector>

#include "commands.h"
#include "data/backups.h"
#include "data/datetext.h"
#include "data/fileio.h"
#include "data/references.h"
#include "data/usernames.h"
#include "datafolder.h"
#include "deletedvariables.h"
#include "diet/valuebounds.h"
#include "health/workoutdraft.h"

namespace {

std::string Plural(size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Unused(const CFileOutcome& file)
{
    if (file.unusedBytes == 0)
        return "";
    return " (" + Plural(file.unusedBytes, "byte follows", "bytes follow") + " the last record and are ignored)";
}

// Values the program drops when it next opens the user, as it drops every
// reference to a definition deleted meanwhile.
void ReportDeletedVariableValues(const std::string& user, size_t values, std::ostream& out)
{
    if (values > 0)
        out << "user \"" << user << "\": "
            << Plural(values, "value refers to a deleted variable; the program drops it",
                      "values refer to deleted variables; the program drops them")
            << " when it next opens the user\n";
}

// Records the program leaves out when it next opens the user, for want of
// the routine, exercise, field or food they refer to (the values of deleted
// variables are told on their own line).
void ReportDanglingRecords(const std::string& user, const CDanglingCounts& counts, std::ostream& out)
{
    if (counts.Any())
        out << "user \"" << user << "\": the program leaves out " << DescribeDangling(counts)
            << " when it next opens the user, for want of the routines, exercises, fields or foods they refer to "
               "(it keeps a copy of the file as it was)\n";
}

// Each value that may not be stored, indented under its file's line; the
// number of them.
size_t ReportInsaneValues(const std::vector<std::string>& lines, std::ostream& out)
{
    for (const std::string& line : lines)
        out << "  beyond the bounds of a stored value: " << line << "\n";
    return lines.size();
}

// The workout Do Routine was recording when the program last ended without
// OK or Cancel; true when its draft cannot be read.
bool ReportWorkoutDraft(const CDataStore& store, bool definitionsKnown, const std::string& user, std::ostream& out)
{
    // This machine's, else one an earlier version left beside the user's file.
    std::string path = WorkoutDraftPath(store, user);
    if (KindOfFile(path, false) == FileKind::None)
        path = FolderWorkoutDraftPath(store, user);
    CWorkoutDraft draft;
    std::string problem;
    switch (ReadWorkoutDraft(path, draft, problem)) {
    case DraftRead::None: return false;
    case DraftRead::Read: {
        const CRoutine* routine = store.FindRoutine(draft.workout.routine);
        const CDateTextStyle style;
        out << "user \"" << user << "\": an unfinished workout of " << (routine ? routine->name : draft.routineName)
            << " (" << Plural(draft.workout.sets.size(), "set", "sets") << ") recorded until "
            << FormatDate(style, draft.written, true, false) << " " << FormatTime(style, draft.written) << " waits in "
            << BaseName(path);
        // As the program does: a workout of a routine that is gone would be
        // dropped at OK, so its draft is moved aside rather than offered.
        if (!routine && definitionsKnown)
            out << "; its routine no longer exists, so the program moves the draft aside (and says where) when the "
                   "user is next active\n";
        else
            out << "; the program offers it back when the user is next active\n";
        return false;
    }
    case DraftRead::Unreadable: break;
    }
    out << "user \"" << user << "\": the unfinished workout in " << BaseName(path) << " cannot be read (" << problem
        << "); the program moves it aside\n";
    return true;
}

}  // namespace

int RunCheck(const std::string& dataDir, std::ostream& out)
{
    CFolderContents folder;
    ReadFolder(dataDir, folder);
    CDataStore& store = folder.store;
    int unreadable = 0;
    size_t waitingValues = 0;   // of deleted variables, in files not opened since
    size_t waitingRecords = 0;  // other records that refer to what does not exist
    const bool known = DefinitionsKnown(folder);
    store.sharedDefinitionsKnown = known;
    size_t insane = 0;  // values no file may hold: not finite, or beyond 100 kg of food

    const CFileOutcome& foods = folder.foods;
    out << "foods.db: ";
    if (foods.Read())
        out << Plural(store.foods.size(), "food", "foods") << ", "
            << Plural(store.nutrientDefs.size(), "nutrient definition", "nutrient definitions") << ", "
            << Plural(store.foodGroups.size(), "food group", "food groups") << ", "
            << Plural(store.intakeRefs.size(), "reference intake", "reference intakes") << Unused(foods) << "\n";
    else if (foods.state == CFileOutcome::State::Missing)
        out << "missing; the program would run without food data\n";
    else
        out << "unreadable: " << foods.problem << "\n";
    if (!foods.Read())
        ++unreadable;

    const CFileOutcome& shared = folder.shared;
    out << "qbd.db: ";
    if (shared.Read()) {
        out << Plural(store.userNames.size(), "user", "users") << ", "
            << Plural(store.customFoods.size(), "custom food", "custom foods") << ", "
            << Plural(store.fields.size(), "exercise field", "exercise fields") << ", "
            << Plural(store.exercises.size(), "exercise", "exercises") << ", "
            << Plural(store.routines.size(), "routine", "routines") << ", "
            << Plural(store.variableDefs.size(), "user variable", "user variables") << Unused(shared) << "\n";
        insane += ReportInsaneValues(InsaneCustomFoods(store), out);
        if (store.IsStandInSharedFile(shared.bytes))
            out << "qbd.db: written while the copy before it could not be read; the program keeps what the users' "
                   "files refer to and it lacks (repair drops that, restore --shared puts an earlier copy back)\n";
    } else if (shared.state == CFileOutcome::State::Missing) {
        // The program then starts with the example user, whose file may ship.
        out << "missing; the program would start with the example user\n";
        store.CreateExampleUser();
    } else {
        out << "unreadable: " << shared.problem << "\n";
        ++unreadable;
    }

    for (size_t i = 0; i < store.userNames.size(); ++i) {
        const std::string& name = store.userNames[i];
        out << "user \"" << name << "\"" << (i == store.currentUser ? " (active)" : "") << ": ";
        if (!IsUsableUserName(name)) {
            out << "the name cannot be a file name; the program never reads or writes a file for it\n";
            continue;
        }
        CUserProfile profile;
        size_t days = 0, meals = 0, workouts = 0, deletedValues = 0;
        CDanglingCounts dangling;
        std::vector<std::string> insaneEntries;
        const CFileOutcome file = ReadUserFileByDay(store, name, profile, [&](const CDayRecord& day) {
            ++days;
            meals += day.meals.size();
            workouts += day.workouts.size();
            deletedValues += DeletedVariableValues(store, known, day);
            dangling += CountDangling(store, day);
            for (std::string& line : InsaneEntries(store, day))
                insaneEntries.push_back(std::move(line));
        });
        if (file.state == CFileOutcome::State::Missing) {
            out << "no data file yet\n";
            continue;
        }
        if (!file.Read()) {
            out << "unreadable: " << file.problem << "\n";
            ++unreadable;
            continue;
        }
        out << Plural(days, "day", "days") << " (" << Plural(meals, "meal", "meals") << ", "
            << Plural(workouts, "workout", "workouts") << "), file version " << profile.version << Unused(file) << "\n";
        ReportDeletedVariableValues(name, deletedValues, out);
        dangling.variableValues = 0;  // told just above
        ReportDanglingRecords(name, dangling, out);
        waitingRecords += dangling.workouts + dangling.sets + dangling.fieldValues + dangling.foodEntries;
        waitingValues += deletedValues;
        insane += ReportInsaneValues(insaneEntries, out);
    }

    for (const std::string& name : store.userNames)
        if (IsUsableUserName(name) && ReportWorkoutDraft(store, known, name, out))
            ++unreadable;

    ReportConflictCopies(dataDir, store, out);

    const std::vector<CBackup> backups = ListBackups(dataDir);
    if (backups.empty()) {
        out << "backups: none yet\n";
    } else {
        out << "backups, in " << BackupFolder(dataDir) << ":\n";
        for (size_t i = 0; i < backups.size(); ++i) {
            const bool first = i == 0 || backups[i - 1].fileName != backups[i].fileName;
            out << (first ? (i == 0 ? "  " : "\n  ") + backups[i].fileName + ": " : ", ") << DateText(backups[i].date);
        }
        out << "\n";
    }

    const std::string whenOpened = " to be dropped when their users next open their journals";
    const std::string records =
        Plural(waitingRecords, "record that refers to nothing waits", "records that refer to nothing wait");
    if (unreadable == 0 && insane == 0 && waitingValues > 0)
        out << "everything reads; "
            << Plural(waitingValues, "value of a deleted variable waits", "values of deleted variables wait")
            << whenOpened << (waitingRecords > 0 ? "; " + records + " as well" : std::string()) << "\n";
    else if (unreadable == 0 && insane == 0 && waitingRecords > 0)
        out << "everything reads; " << records << whenOpened << "\n";
    else if (unreadable == 0 && insane == 0)
        out << "everything reads\n";
    if (unreadable > 0)
        out << Plural(static_cast<size_t>(unreadable), "file is", "files are") << " missing or unreadable\n";
    if (insane > 0)
        out << Plural(insane, "value is", "values are")
            << " not finite or beyond what 100 kg of food holds; repair leaves out the records that hold them\n";
    return unreadable == 0 && insane == 0 ? kExitOk : kExitTrouble;
}
