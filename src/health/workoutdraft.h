// A workout being recorded in Do Routine, kept beside the user's file while
// the dialog is open, so that a crash or a lost session does not take an
// hour of sets with it.
#pragma once

#include <optional>
#include <string>

#include "data/records.h"

class CDataStore;

struct CWorkoutDraft {
    CWorkout workout;
    Time savedAt = 0;  // when the draft was last written
};

// "NAME.db.workout-draft" beside the active user's file; empty when the user
// has no file name.
std::string WorkoutDraftPath(const CDataStore& store);
// Replaces the draft with this workout, atomically; false with error set.
bool WriteWorkoutDraft(const CDataStore& store, const CWorkout& workout, std::string& error);
// The draft of the active user, when there is one that reads whole.
std::optional<CWorkoutDraft> ReadWorkoutDraft(const CDataStore& store);
void RemoveWorkoutDraft(const CDataStore& store);
// "A workout of ROUTINE recorded until TIME was not finished: restore it?"
std::string WorkoutDraftQuestion(const CDataStore& store, const CWorkoutDraft& draft);
// Files the draft's workout under the day of its time, then removes the draft.
void RestoreWorkoutDraft(CDataStore& store, const CWorkoutDraft& draft);
