// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/workoutdraft.h"

#include <new>
#include <utility>

#include "data/archive.h"
#include "data/datastore.h"
#include "data/datetext.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/strings.h"
#include "data/usernames.h"

namespace {

constexpr std::string_view kMarker = "Fennick workout draft";
constexpr int32_t kDraftVersion = 1;
constexpr const char* kDraftSuffix = ".workout-draft";

std::string Encoded(const CWorkoutDraft& draft, Time written)
{
    CArchiveWriter out;
    out.WriteText(kMarker);
    out.WriteI32(kDraftVersion);
    out.WriteTime(written);
    out.WriteText(draft.routineName);
    out.WriteTime(draft.place.dayKey);
    out.WriteI32(draft.place.position);
    out.WriteI32(draft.currentSet);
    WriteWorkout(out, draft.workout);
    return out.TakeBytes();
}

std::string DateAndTime(const CDataStore& store, Time t)
{
    const CDateTextStyle style = DateTextStyle(store.profile);
    return FormatDate(style, t, true, false) + " " + FormatTime(style, t);
}

// Moved where no later start trips over it, and told.
void MoveAsideAndTell(CDataStore& store, const std::string& path, const std::string& problem)
{
    std::string error;
    const std::string movedTo = MoveAside(path, error);
    if (!movedTo.empty()) {
        store.notices.push_back(StringResource(str::kWorkoutDraftMovedAside, {problem, movedTo}));
        return;
    }
    store.notices.push_back(StringResource(str::kWorkoutDraftNotMoved, {problem, error}));
}

// A draft that outlived the filing of its workout (a crash between "OK"'s
// save and the draft's removal): the same routine, time, calories, notes,
// exercises and values are the same workout.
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

bool AlreadyFiled(const CDataStore& store, const CWorkoutDraft& draft)
{
    const CWorkout& w = draft.workout;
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

std::string EncodeWorkoutDraft(const CWorkoutDraft& draft)
{
    return Encoded(draft, draft.written);
}

CWorkoutDraft DecodeWorkoutDraft(std::string_view bytes, const std::string& fileName)
{
    CArchiveReader in(bytes, fileName);
    if (in.ReadText() != kMarker)
        in.Fail("it is no workout draft");
    if (in.ReadI32() != kDraftVersion)
        in.Fail("it was written by another version of Fennick");
    CWorkoutDraft draft;
    draft.written = in.ReadTime();
    draft.routineName = in.ReadText();
    draft.place.dayKey = in.ReadTime();
    draft.place.position = in.ReadI32();
    draft.currentSet = in.ReadI32();
    ReadWorkout(in, draft.workout);
    in.ExpectEnd();
    if (draft.place.position < -1 || draft.currentSet < -1 ||
        draft.currentSet >= static_cast<int>(draft.workout.sets.size()))
        in.Fail("its place or its current set is out of range");
    return draft;
}

std::string WorkoutDraftPath(const CDataStore& store, const std::string& userName)
{
    const std::string userFile = store.UserFilePath(userName);
    if (userFile.empty())
        return {};
    // Beside the user's file: ".Ann.workout-draft" for "Ann.db".
    const size_t slash = userFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : userFile.substr(0, slash + 1);
    return folder + "." + userName + kDraftSuffix;
}

std::string ActiveWorkoutDraftPath(const CDataStore& store)
{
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
    case ReadStatus::Missing: return DraftRead::None;
    case ReadStatus::Failed:
    case ReadStatus::BrokenLink: problem = path + ": " + error; return DraftRead::Unreadable;
    case ReadStatus::Ok: break;
    }
    try {
        draft = DecodeWorkoutDraft(bytes, path);
        return DraftRead::Read;
    } catch (const CArchiveError& e) {
        problem = e.what();
    } catch (const std::bad_alloc&) {
        problem = path + ": there is not enough memory to hold it";
    }
    return DraftRead::Unreadable;
}

CWorkoutDraftKeeper::CWorkoutDraftKeeper(std::string path, const CWorkoutDraft& opening)
    : path_(std::move(path)),
      kept_(Encoded(opening, 0))
{
}

bool CWorkoutDraftKeeper::Keep(const CWorkoutDraft& draft, std::string& error)
{
    if (path_.empty())
        return true;
    std::string compared = Encoded(draft, 0);
    if (compared == kept_)
        return true;
    // Written through a link, the draft would replace whatever it leads to.
    const FileKind kind = KindOfFile(path_, false);
    bool written = kind == FileKind::None || kind == FileKind::Regular;
    if (!written)
        error = path_ + " is not a file (a folder, a link or a device has its name)";
    else
        written = WriteFileAtomically(path_, EncodeWorkoutDraft(draft), error, 0600);
    if (written) {
        kept_ = std::move(compared);
        return true;
    }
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
    path_.clear();
}

std::optional<CDraftOffer> PendingWorkoutDraft(CDataStore& store)
{
    const std::string path = ActiveWorkoutDraftPath(store);
    CDraftOffer offer;
    std::string problem;
    switch (ReadWorkoutDraft(path, offer.draft, problem)) {
    case DraftRead::None: return std::nullopt;
    case DraftRead::Unreadable: MoveAsideAndTell(store, path, problem); return std::nullopt;
    case DraftRead::Read: break;
    }
    const CWorkoutDraft& draft = offer.draft;
    const CRoutine* routine = store.FindRoutine(draft.workout.routine);
    const std::string routineName = routine ? routine->name : draft.routineName;
    const std::string until = DateAndTime(store, draft.written);
    // Restored, it would be dropped at "OK" with the workouts of deleted routines.
    if (!routine && store.sharedDefinitionsKnown) {
        MoveAsideAndTell(store, path, StringResource(str::kWorkoutDraftRoutineGone, {routineName, until}));
        return std::nullopt;
    }
    if (AlreadyFiled(store, draft)) {
        std::string error;
        RemoveFile(path, error);
        return std::nullopt;
    }
    offer.path = path;
    // An edit says which workout it changes.
    if (draft.place.position >= 0)
        offer.question = StringResource(
            str::kRestoreWorkoutEditDraft,
            {routineName, FormatDate(DateTextStyle(store.profile), draft.place.dayKey, true, false), until});
    else
        offer.question = StringResource(str::kRestoreWorkoutDraft, {routineName, until});
    return offer;
}

void DeclineWorkoutDraft(const CDraftOffer& offer)
{
    std::string error;
    if (KindOfFile(offer.path, false) == FileKind::Regular)
        RemoveFile(offer.path, error);
}

void RemoveWorkoutDraftOf(const CDataStore& store, const std::string& userName)
{
    const std::string path = WorkoutDraftPath(store, userName);
    std::string error;
    if (!path.empty() && KindOfFile(path, false) == FileKind::Regular)
        RemoveFile(path, error);
}
