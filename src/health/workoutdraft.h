// SPDX-License-Identifier: GPL-3.0-or-later
// The draft of a workout being recorded in Do Routine: kept on disk in this
// machine's state folder while the dialog is open, so that a crash or a lost
// session does not lose an hour of sets, and offered back at the next start.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "health/doroutine.h"

class CDataStore;

struct CWorkoutDraft {
    // With the date, time, calories and notes the boxes held.
    CWorkout workout;
    // What the routine was called, for a routine deleted since.
    std::string routineName;
    // The stored workout being edited; position -1 for a new one.
    CWorkoutPlace place;
    // That workout as it was stored when the edit began: what tells it from
    // another one that took its place since.
    std::optional<CWorkout> edited;
    // The set the grid showed, -1 for none.
    int currentSet = -1;
    // When the draft was written.
    Time written = 0;
    bool operator==(const CWorkoutDraft&) const = default;
};

// A marker text and a version, then the header (written, routine name, the
// place's day key and position, the current set, whether the edited workout
// follows and that workout), then the workout as a user's file holds it.
// Drafts of the first version, which lack the edited workout, still read.
// Decoding throws CArchiveError for anything else, bytes after the workout
// included.
std::string EncodeWorkoutDraft(const CWorkoutDraft& draft);
CWorkoutDraft DecodeWorkoutDraft(std::string_view bytes, const std::string& fileName);

// "NAME.workout-draft" in this machine's state folder, in a folder of its
// own for each data folder: a sync tool that carries the data folder to
// another computer never carries a workout still being recorded here.
// Without a state folder (store.machineStateDir empty), the place drafts
// had before. Empty when the name can have no file.
std::string WorkoutDraftPath(const CDataStore& store, const std::string& userName);
// Where drafts were kept before: ".NAME.workout-draft" beside NAME.db. Still
// read, and offered back.
std::string FolderWorkoutDraftPath(const CDataStore& store, const std::string& userName);
// The active user's, or empty when nothing may be written (a folder opened
// read-only, no user).
std::string ActiveWorkoutDraftPath(const CDataStore& store);

enum class DraftRead { None, Read, Unreadable };
// Unreadable, with problem set, for anything but a regular file holding a
// whole draft.
DraftRead ReadWorkoutDraft(const std::string& path, CWorkoutDraft& draft, std::string& problem);

// Keeps the draft of one Do Routine session: written atomically, and only
// when it differs from the last one kept (the time written aside), so an
// untouched dialog writes nothing.
class CWorkoutDraftKeeper {
public:
    CWorkoutDraftKeeper() = default;
    // Nothing is written while path is empty. `opening` is what the dialog
    // showed when it opened (or the draft it was restored from).
    CWorkoutDraftKeeper(std::string path, const CWorkoutDraft& opening);

    // False, with error set, for the first write that fails; later ones are
    // not told again.
    bool Keep(const CWorkoutDraft& draft, std::string& error);
    // "OK" or "Cancel": the workout needs no draft any more.
    void Discard();
    // "OK" whose save failed: the draft stays on disk for whoever waits for
    // a save that holds the workout; this keeper writes no more. Its path.
    std::string Release();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string kept_;  // the last draft kept, without its time written
    bool failureTold_ = false;
};

// Whether the stored workout is the one w is: the same routine, time,
// calories, notes, exercises and values.
bool SameWorkout(const CWorkout& stored, const CWorkout& w);
// Where the workout an edit's draft changes is stored now: found by its
// content and time (at the draft's place first), not by the place alone,
// which may hold another workout by now. None for a new workout, or when it
// is gone.
std::optional<CWorkoutPlace> FindEditedWorkout(const CDataStore& store, const CWorkoutDraft& draft);
// The store's days with the draft's workout filed as "OK" would file it:
// what an emergency copy of the user's file holds while Do Routine is open.
std::vector<CDayRecord> DaysWithDraft(const CDataStore& store, const CWorkoutDraft& draft);

// What the next start (or a change to this user) offers back.
struct CDraftOffer {
    CWorkoutDraft draft;
    std::string path;
    // "A workout of ROUTINE recorded until TIME was not finished: restore it?"
    std::string question;
};
// The active user's draft, if there is one to offer. A draft that cannot be
// read, or whose routine is gone, is moved aside and told in the store's
// notices; one of a new workout that was filed already (a crash between the
// save and the draft's removal) is removed. Nothing while the folder is
// read-only: another copy of the program may be recording it. A draft in
// the old place beside the user's file is offered too; nothing in the data
// folder is moved or removed while the folder may not change.
std::optional<CDraftOffer> PendingWorkoutDraft(CDataStore& store);
// "Yes": a draft found in the old place is first kept where this machine
// keeps drafts, then removed from the data folder.
void AdoptWorkoutDraft(CDataStore& store, const CDraftOffer& offer);
// "No": the draft goes.
void DeclineWorkoutDraft(CDataStore& store, const CDraftOffer& offer);
// A user deleted: an unfinished workout of theirs goes with them.
void RemoveWorkoutDraftOf(CDataStore& store, const std::string& userName);
