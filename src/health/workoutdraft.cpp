#include "health/workoutdraft.h"

#include <exception>
#include <vector>

#include "data/archive.h"
#include "data/datastore.h"
#include "data/datetext.h"
#include "data/daykey.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/strings.h"

std::string WorkoutDraftPath(const CDataStore& store)
{
    if (store.currentUser >= store.userNames.size())
        return {};
    const std::string user = store.UserFilePath(store.userNames[store.currentUser]);
    return user.empty() ? std::string() : user + ".workout-draft";
}

bool WriteWorkoutDraft(const CDataStore& store, const CWorkout& workout, std::string& error)
{
    const std::string path = WorkoutDraftPath(store);
    if (path.empty()) {
        error = "the user has no file";
        return false;
    }
    // A user's file of one day with the one workout: read by the same reader.
    CDayRecord day;
    day.date = DayKey(workout.time);
    day.workouts = {workout};
    return WriteFileAtomically(path, EncodeUserFile(CUserProfile{}, {day}), error, 0600);
}

std::optional<CWorkoutDraft> ReadWorkoutDraft(const CDataStore& store)
{
    const std::string path = WorkoutDraftPath(store);
    std::string bytes, error;
    if (path.empty() || ReadFileBytes(path, bytes, error) != ReadStatus::Ok)
        return std::nullopt;
    try {
        CUserProfile profile;
        std::vector<CDayRecord> days;
        CArchiveReader in(bytes, path);
        DecodeUserFile(in, profile, days);
        if (days.size() != 1 || days[0].workouts.size() != 1)
            return std::nullopt;
        CWorkoutDraft draft;
        draft.workout = std::move(days[0].workouts[0]);
        CFileStamp stamp;
        draft.savedAt = StampOfFile(path, stamp) ? static_cast<Time>(stamp.modifiedNs / 1000000000) : 0;
        return draft;
    } catch (const std::exception&) {
        return std::nullopt;  // a draft that does not read is no workout to offer
    }
}

void RemoveWorkoutDraft(const CDataStore& store)
{
    const std::string path = WorkoutDraftPath(store);
    std::string error;
    if (!path.empty() && FileExists(path))
        RemoveFile(path, error);
}

std::string WorkoutDraftQuestion(const CDataStore& store, const CWorkoutDraft& draft)
{
    const CRoutine* routine = store.FindRoutine(draft.workout.routine);
    const std::string name = routine ? routine->name : StringResource(str::kUnknownRoutine);
    const CDateTextStyle style = DateTextStyle(store.profile);
    const std::string until = FormatDate(style, draft.savedAt, true, false) + " " + FormatTime(style, draft.savedAt);
    return StringResource(str::kWorkoutDraftQuestion, {name, until});
}

void RestoreWorkoutDraft(CDataStore& store, const CWorkoutDraft& draft)
{
    store.DayOf(draft.workout.time).workouts.push_back(draft.workout);
    store.ValidateWorkouts();
    RemoveWorkoutDraft(store);
}
