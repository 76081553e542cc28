// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/workoutdraft.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "data/archive.h"
#include "data/datafolders.h"
#include "data/datastore.h"
#include "data/datetext.h"
#include "data/daykey.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/strings.h"
#include "data/usernames.h"

namespace {

// Keeps an unfinished workout in a file of its own, so that it outlives the program, and offers it
// back later. CWorkoutDraftKeeper writes the encoded draft when its contents change, until
// Discard() removes the file or Release() lets go of it. PendingWorkoutDraft looks for a draft of
// the active user, sets aside what can't be used and prepares the question; the answer leads to
// AdoptWorkoutDraft or DeclineWorkoutDraft. FindEditedWorkout decides which stored workout an edit
// belongs to, both for that question and for DaysWithDraft, which builds the resulting days. An
// empty path means throughout that no draft is kept.
constexpr std::string_view kMarker = "Fennick workout draft";
// 2 adds the edited workout.
constexpr int32_t kDraftVersion = 2;
// The oldest version still read; it lacks the edited workout and the byte announcing it.
constexpr int32_t kFirstDraftVersion = 1;
constexpr const char* kDraftSuffix = ".workout-draft";

std::string Encoded(const CWorkoutDraft& draft, Time written)
{
    // DecodeWorkoutDraft reads the fields in exactly this order, so a change here needs one there
    // and a new version number.
    CArchiveWriter out;
    out.WriteText(kMarker);
    out.WriteI32(kDraftVersion);
    out.WriteTime(written);
    out.WriteText(draft.routineName);
    out.WriteTime(draft.place.dayKey);
    out.WriteI32(draft.place.position);
    out.WriteI32(draft.currentSet);
    out.WriteU8(draft.edited ? 1 : 0);
    if (draft.edited)
        WriteWorkout(out, *draft.edited);
    WriteWorkout(out, draft.workout);
    return out.TakeBytes();
}

std::string DateAndTime(const CDataStore& store, Time t)
{
    const CDateTextStyle style = DateTextStyle(store.profile);
    return FormatDate(style, t, true, false) + " " + FormatTime(style, t);
}

bool InDataFolder(const CDataStore& store, const std::string& path)
{
    // Compares the direct parent folders as text, so a draft in a subfolder doesn't count as in
    // the data folder.
    return std::filesystem::path(path).parent_path() == std::filesystem::path(store.SharedFilePath()).parent_path();
}

// A draft in the data folder is moved or removed only while the folder may change.
bool MayChange(CDataStore& store, const std::string& path, std::string& why)
{
    // The store is asked only about drafts in the data folder; others may be changed without it.
    return !InDataFolder(store, path) || store.FolderMayChange(why);
}

void RemoveDraftFile(CDataStore& store, const std::string& path)
{
    std::string error;
    // Only a regular file is removed, never a link or a folder. A failure isn't reported, and the
    // draft then stays where it is.
    if (!path.empty() && KindOfFile(path, false) == FileKind::Regular && MayChange(store, path, error))
        RemoveFile(path, error);
}

// The data folder's own folder of drafts, named by its key.
std::string DraftFolder(const CDataStore& store)
{
    // The key keeps data folders apart: a user "Ann" in each of two folders gets two separate
    // drafts.
    return (std::filesystem::path(store.machineStateDir) / "drafts" / DataFolderKey(store.dataDir)).generic_string();
}

// Moved where no later start trips over it, and told.
void MoveAsideAndTell(CDataStore& store, const std::string& path, const std::string& problem)
{
    std::string error;
    // An empty result covers both a folder that may not change and a move that failed; error then
    // holds the reason for the notice.
    const std::string movedTo = MayChange(store, path, error) ? MoveAside(path, error) : std::string();
    if (!movedTo.empty()) {
        store.notices.push_back(StringResource(str::kWorkoutDraftMovedAside, {problem, movedTo}));
        return;
    }
    store.notices.push_back(StringResource(str::kWorkoutDraftNotMoved, {problem, error}));
}

// A draft that outlived the filing of its workout (a crash between "OK"'s
// save and the draft's removal, or a save that failed at "OK" and worked
// later).
bool AlreadyFiled(const CDataStore& store, const CWorkoutDraft& draft)
{
    const CWorkout& w = draft.workout;
    // Looked up by the workout's own time rather than the draft's place, which for an edit names
    // the day it came from.
    const CDayRecord* day = store.FindDay(DayKey(w.time));
    if (!day)
        return false;
    // An edit too: "OK" put it under the day of its date.
    for (const CWorkout& stored : day->workouts)
        if (SameWorkout(stored, w))
            return true;
    return false;
}

}  // namespace

// Compares the routine, time, calories, notes and sets in order. Values are checked from w's side:
// each field w holds must read the same in the stored set, while a field that only the stored set
// has makes no difference.
bool SameWorkout(const CWorkout& stored, const CWorkout& w)
{
    if (stored.routine != w.routine || stored.time != w.time || stored.calories != w.calories ||
        stored.notes != w.notes || stored.sets.size() != w.sets.size())
        return false;
    for (size_t i = 0; i < w.sets.size(); ++i) {
        if (stored.sets[i].exercise != w.sets[i].exercise)
            return false;
        for (const CFieldValue& v : w.sets[i].values)
            if (stored.sets[i].ValueOf(v.field) != v.text)
                return false;
    }
    return true;
}

std::optional<CWorkoutPlace> FindEditedWorkout(const CDataStore& store, const CWorkoutDraft& draft)
{
    // A negative position marks a new workout, which edits nothing.
    if (draft.place.position < 0)
        return std::nullopt;
    const CDayRecord* day = store.FindDay(draft.place.dayKey);
    const auto workoutsOf = [](const CDayRecord* d) { return d ? static_cast<int>(d->workouts.size()) : 0; };
    if (!draft.edited) {
        // A draft of the first version names the place alone.
        if (draft.place.position < workoutsOf(day) &&
            day->workouts[static_cast<size_t>(draft.place.position)].routine == draft.workout.routine)
            return CWorkoutPlace{day->date, draft.place.position};
        return std::nullopt;
    }
    const CWorkout& edited = *draft.edited;
    // The recorded place is tried before the search, so that of two identical workouts the one
    // really edited is found.
    if (draft.place.position < workoutsOf(day) &&
        SameWorkout(day->workouts[static_cast<size_t>(draft.place.position)], edited))
        return CWorkoutPlace{day->date, draft.place.position};
    // Moved within its day (a workout before it went), or filed under
    // another day since.
    for (const CDayRecord& d : store.days)
        for (size_t i = 0; i < d.workouts.size(); ++i)
            if (SameWorkout(d.workouts[i], edited))
                return CWorkoutPlace{d.date, static_cast<int>(i)};
    return std::nullopt;
}

std::vector<CDayRecord> DaysWithDraft(const CDataStore& store, const CWorkoutDraft& draft)
{
    // Works on a copy; the store's own days stay unchanged.
    std::vector<CDayRecord> days = store.days;
    CWorkout workout = draft.workout;
    workout.RenumberSets();
    const Time key = DayKey(workout.time);
    if (const std::optional<CWorkoutPlace> place = FindEditedWorkout(store, draft)) {
        for (CDayRecord& d : days) {
            if (d.date != place->dayKey)
                continue;
            if (d.date == key) {
                // With the date unchanged the workout is replaced where it is, so the others of
                // that day keep their positions.
                d.workouts[static_cast<size_t>(place->position)] = std::move(workout);
                return days;
            }
            // The date was changed: an edit moved from the 3rd to the 5th leaves the 3rd here and
            // is added to the 5th below. The old day stays in the list even if it has no workouts
            // left.
            d.workouts.erase(d.workouts.begin() + place->position);
            break;
        }
    }
    const auto day = std::find_if(days.begin(), days.end(), [key](const CDayRecord& d) { return d.date == key; });
    if (day != days.end()) {
        day->workouts.push_back(std::move(workout));
    } else {
        CDayRecord d;
        d.date = key;
        d.workouts.push_back(std::move(workout));
        // A new day goes to the end of the list, whatever its date.
        days.push_back(std::move(d));
    }
    return days;
}

std::string EncodeWorkoutDraft(const CWorkoutDraft& draft)
{
    return Encoded(draft, draft.written);
}

CWorkoutDraft DecodeWorkoutDraft(std::string_view bytes, const std::string& fileName)
{
    CArchiveReader in(bytes, fileName);
    if (in.ReadText() != kMarker)
        in.Fail("it is no workout draft");
    // Checked before any further field, because the version decides whether the edited workout
    // follows.
    const int32_t version = in.ReadI32();
    if (version < kFirstDraftVersion || version > kDraftVersion)
        in.Fail("it was written by another version of Fennick");
    CWorkoutDraft draft;
    draft.written = in.ReadTime();
    draft.routineName = in.ReadText();
    draft.place.dayKey = in.ReadTime();
    draft.place.position = in.ReadI32();
    draft.currentSet = in.ReadI32();
    if (version >= 2) {
        const uint8_t hasEdited = in.ReadU8();
        if (hasEdited > 1)
            in.Fail("it is no workout draft");
        if (hasEdited == 1)
            ReadWorkout(in, draft.edited.emplace());
    }
    ReadWorkout(in, draft.workout);
    // Bytes left over after the workout count as damage too.
    in.ExpectEnd();
    // For both numbers -1 means none. With three sets a current set from -1 to 2 is accepted; with
    // no sets only -1 is.
    if (draft.place.position < -1 || draft.currentSet < -1 ||
        draft.currentSet >= static_cast<int>(draft.workout.sets.size()))
        in.Fail("its place or its current set is out of range");
    return draft;
}

std::string WorkoutDraftPath(const CDataStore& store, const std::string& userName)
{
    // Without a state folder for this machine the draft lives beside the user's file.
    if (store.machineStateDir.empty())
        return FolderWorkoutDraftPath(store, userName);
    if (store.UserFilePath(userName).empty())
        return {};
    return DraftFolder(store) + "/" + userName + kDraftSuffix;
}

std::string FolderWorkoutDraftPath(const CDataStore& store, const std::string& userName)
{
    const std::string userFile = store.UserFilePath(userName);
    if (userFile.empty())
        return {};
    // Beside the user's file: ".Ann.workout-draft" for "Ann.db".
    const size_t slash = userFile.find_last_of('/');
    // The slash stays part of the folder; a path without one gives a bare file name.
    const std::string folder = slash == std::string::npos ? std::string() : userFile.substr(0, slash + 1);
    return folder + "." + userName + kDraftSuffix;
}

std::string ActiveWorkoutDraftPath(const CDataStore& store)
{
    // Nothing is drafted in a read-only store or without a valid current user. The check also
    // guards the index below.
    if (store.readOnly || store.currentUser >= store.userNames.size())
        return {};
    return WorkoutDraftPath(store, store.userNames[store.currentUser]);
}

DraftRead ReadWorkoutDraft(const std::string& path, CWorkoutDraft& draft, std::string& problem)
{
    if (path.empty())
        return DraftRead::None;
    // A link is never followed: the draft is the program's own file.
    switch (KindOfFile(path, false)) {
    case FileKind::None: return DraftRead::None;
    case FileKind::Regular: break;
    default: problem = path + " is not a file"; return DraftRead::Unreadable;
    }
    std::string bytes, error;
    switch (ReadFileBytes(path, bytes, error)) {
    // The file can vanish between the check of its kind and the reading; that counts as no draft,
    // not as an error.
    case ReadStatus::Missing: return DraftRead::None;
    case ReadStatus::Failed:
    case ReadStatus::BrokenLink: problem = path + ": " + error; return DraftRead::Unreadable;
    case ReadStatus::Ok: break;
    }
    try {
        // Assigned only once everything was decoded, so a damaged file leaves the caller's draft
        // as it was.
        draft = DecodeWorkoutDraft(bytes, path);
        return DraftRead::Read;
    } catch (const CArchiveError& e) {
        problem = e.what();
    } catch (const std::bad_alloc&) {
        problem = path + ": there is not enough memory to hold it";
    }
    return DraftRead::Unreadable;
}

// The opening contents count as already kept, so a workout that is opened and not changed never
// gets a file.
CWorkoutDraftKeeper::CWorkoutDraftKeeper(std::string path, const CWorkoutDraft& opening)
    : path_(std::move(path)),
      kept_(Encoded(opening, 0))
{
}

bool CWorkoutDraftKeeper::Keep(const CWorkoutDraft& draft, std::string& error)
{
    // After Discard() or Release() the path is empty, and a late call writes nothing.
    if (path_.empty())
        return true;
    // Encoded with a time of 0 on both sides, so that the time of writing alone never makes a
    // draft look changed.
    std::string compared = Encoded(draft, 0);
    if (compared == kept_)
        return true;
    // Written through a link, the draft would replace whatever it leads to.
    const FileKind kind = KindOfFile(path_, false);
    bool written = kind == FileKind::None || kind == FileKind::Regular;
    if (kind == FileKind::None) {
        // The state folder's own folder for drafts is made at the first draft.
        std::error_code ec;
        // A failure here isn't looked at: the write that follows fails then and gives the reason.
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    }
    if (!written)
        error = path_ + " is not a file (a folder, a link or a device has its name)";
    else
        written = WriteFileAtomically(path_, EncodeWorkoutDraft(draft), error, 0600);
    if (written) {
        // Updated only after a successful write, so a failed one is tried again at the next call
        // even if the draft is the same.
        kept_ = std::move(compared);
        return true;
    }
    // A failure is told once in the keeper's life; later ones return true although nothing was
    // written. A true result therefore doesn't prove that the file exists.
    if (failureTold_)
        return true;
    failureTold_ = true;
    error = StringResource(str::kWorkoutDraftNotKept, {error});
    return false;
}

void CWorkoutDraftKeeper::Discard()
{
    if (path_.empty())
        return;
    if (KindOfFile(path_, false) == FileKind::Regular) {
        std::string error;
        RemoveFile(path_, error);
    }
    // Forgetting the path keeps a later Keep() from creating the file again.
    path_.clear();
}

std::string CWorkoutDraftKeeper::Release()
{
    // The file stays; the caller gets its path and the keeper stops writing.
    return std::exchange(path_, std::string());
}

std::optional<CDraftOffer> PendingWorkoutDraft(CDataStore& store)
{
    std::string path = ActiveWorkoutDraftPath(store);
    CDraftOffer offer;
    std::string problem;
    DraftRead read = ReadWorkoutDraft(path, offer.draft, problem);
    if (read == DraftRead::None && !path.empty()) {
        // Nothing in the usual place, so the one beside the user's file is tried. The path was not
        // empty, which means the current user is a valid index.
        path = FolderWorkoutDraftPath(store, store.userNames[store.currentUser]);
        read = ReadWorkoutDraft(path, offer.draft, problem);
    }
    switch (read) {
    case DraftRead::None: return std::nullopt;
    case DraftRead::Unreadable: MoveAsideAndTell(store, path, problem); return std::nullopt;
    case DraftRead::Read: break;
    }
    const CWorkoutDraft& draft = offer.draft;
    const CRoutine* routine = store.FindRoutine(draft.workout.routine);
    // The store's name comes first, as the routine may have been renamed since; the draft's copy
    // serves when the routine is gone.
    const std::string routineName = routine ? routine->name : draft.routineName;
    const std::string until = DateAndTime(store, draft.written);
    // Restored, it would be dropped at "OK" with the workouts of deleted routines.
    if (!routine && store.sharedDefinitionsKnown) {
        MoveAsideAndTell(store, path, StringResource(str::kWorkoutDraftRoutineGone, {routineName, until}));
        return std::nullopt;
    }
    if (AlreadyFiled(store, draft)) {
        RemoveDraftFile(store, path);
        return std::nullopt;
    }
    offer.path = path;
    // An edit of a workout no longer there would replace whatever took its
    // place: it comes back as a new workout.
    if (draft.place.position >= 0 && !FindEditedWorkout(store, draft)) {
        offer.draft.place = {};
        // Place and edited workout are cleared together, so that nothing later takes the draft for
        // an edit.
        offer.draft.edited.reset();
        offer.question = StringResource(str::kRestoreEditAsNewWorkout, {routineName, until});
    } else if (draft.place.position >= 0) {
        // An edit says which workout it changes.
        offer.question = StringResource(
            str::kRestoreWorkoutEditDraft,
            {routineName, FormatDate(DateTextStyle(store.profile), draft.place.dayKey, true, false), until});
    } else {
        offer.question = StringResource(str::kRestoreWorkoutDraft, {routineName, until});
    }
    return offer;
}

void AdoptWorkoutDraft(CDataStore& store, const CDraftOffer& offer)
{
    const std::string here = ActiveWorkoutDraftPath(store);
    // A draft already in its usual place needs no move, and removing the offered file would delete
    // the only copy.
    if (here.empty() || here == offer.path)
        return;
    // Opened with an empty draft, so the offered one differs from it and is written at once, with
    // its original time.
    CWorkoutDraftKeeper keeper(here, CWorkoutDraft{});
    std::string error;
    CWorkoutDraft draft = offer.draft;
    // Keep() can return true without writing, so the old file goes only once the new one is seen
    // to exist.
    if (keeper.Keep(draft, error) && FileExists(here))
        RemoveDraftFile(store, offer.path);
}

void DeclineWorkoutDraft(CDataStore& store, const CDraftOffer& offer)
{
    RemoveDraftFile(store, offer.path);
}

void RemoveWorkoutDraftOf(CDataStore& store, const std::string& userName)
{
    // Both places are cleared, since PendingWorkoutDraft would otherwise find the draft left in
    // the second.
    RemoveDraftFile(store, WorkoutDraftPath(store, userName));
    RemoveDraftFile(store, FolderWorkoutDraftPath(store, userName));
}
