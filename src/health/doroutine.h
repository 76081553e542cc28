// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a workout without the widgets: the Do Routine dialog's copy of a
// workout, its sets one at a time with the values last recorded, and the
// activity calorie estimate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/rows.h"
#include "data/records.h"

class CDataStore;
struct CWorkoutDraft;

// Replaces the workout's sets by one set per exercise of its routine, in the
// routine's order: set number 0, the workout's time, one empty value per
// field of the exercise. An exercise the routine names twice gets two sets.
void FillSetsFromRoutine(const CDataStore& store, CWorkout& workout);

// Where a workout is stored: its day and its position among the day's
// workouts.
struct CWorkoutPlace {
    Time dayKey = 0;
    int position = -1;
    bool operator==(const CWorkoutPlace&) const = default;
};

// A row of the set grid: the field, the set's value and the value last
// recorded for this exercise, field and set number in any routine.
struct CSetGridRow {
    int32_t field = 0;
    std::string name;
    int32_t type = kFieldText;  // FieldType: what the value cell accepts
    std::string value;
    std::string last;
    bool operator==(const CSetGridRow&) const = default;
};

// The boxes around the sets.
struct CWorkoutForm {
    Time time = 0;
    int32_t calories = 0;
    std::string notes;
    bool operator==(const CWorkoutForm&) const = default;
};

// No one records more sets in one workout; a bound keeps every step of the
// dialog quick.
constexpr size_t kMaxWorkoutSets = 2000;

// The dialog edits a copy of the workout: "OK" files it under its day,
// "Cancel" leaves the store as it was.
class CDoRoutineModel {
public:
    // A new workout of the routine at `now`, with 0 calories.
    CDoRoutineModel(CDataStore& store, int32_t routineId, Time now);
    // A copy of the stored workout at this place; `setPosition` is the set
    // shown first.
    CDoRoutineModel(CDataStore& store, const CWorkoutPlace& place, int setPosition = 0);
    // The workout a draft kept: the stored one it edited when its place
    // still holds a workout of that routine, else a new one.
    CDoRoutineModel(CDataStore& store, const CWorkoutDraft& draft);

    // False when the place named no workout: there is nothing to edit.
    bool Valid() const { return valid_; }
    bool Editing() const { return original_.position >= 0; }
    const CWorkout& Working() const { return working_; }
    // The routine's name, or a stand-in when it is no longer defined.
    std::string RoutineName() const;

    const CWorkoutForm& Form() const { return form_; }
    // What the date, time, calories and notes boxes hold now.
    void SetForm(const CWorkoutForm& form) { form_ = form; }

    // The list of sets: "Bench Press, set 2", keyed by position.
    CListRows SetRows() const;
    // The set the grid shows, -1 for none.
    int Current() const { return current_; }
    // Shows another set; the grid's values must be given first (SetValues).
    void SelectSet(int position);
    // The caption above the grid: "Bench Press, Set 2"; empty with no set.
    std::string Caption() const;
    std::vector<CSetGridRow> GridRows() const;
    // The grid's value cells, in row order, into the shown set: a time as
    // it is stored ("1:30" is 01:30:00). What a field cannot hold is kept as
    // typed, and ValueProblem says so; "OK" refuses it.
    void SetValues(const std::vector<std::string>& values);
    struct CValueProblem {
        int set = -1;  // position in the workout
        int row = -1;  // the field's row in that set's grid
        std::string message;
    };
    // The first value of a set (or of any set, for -1) its field cannot hold.
    std::optional<CValueProblem> ValueProblem(int set = -1) const;

    bool CanRemove() const { return current_ >= 0; }
    bool CanMoveUp() const { return current_ > 0; }
    bool CanMoveDown() const { return current_ >= 0 && current_ + 1 < static_cast<int>(working_.sets.size()); }
    bool CanAddAnotherSet() const { return current_ >= 0; }

    // The exercises "Add" offers, in the store's order.
    std::vector<std::pair<int32_t, std::string>> AddChoices() const;
    // Appends a set of the exercise; the set shown stays, or with none shown
    // the new one is. False, changing nothing, when the workout holds
    // kMaxWorkoutSets already.
    bool Add(int32_t exerciseId);
    // Inserts a set of the shown set's exercise right after it and shows
    // it; false as for Add.
    bool AnotherSet();
    // Why Add or AnotherSet refused.
    static std::string TooManySetsText();
    // Removes the shown set; then none is shown.
    void Remove();
    // Moves the shown set one place; it stays shown.
    void MoveUp();
    void MoveDown();
    // Copies "<- Last" into the shown set's empty values; typed ones stay.
    void UseLastValues();
    // "<- Previous Notes": the notes of the routine's latest workout.
    std::string PreviousNotes() const;

    // "OK": the workout goes under the day of its date (in its old place
    // when that is the same day), set numbers follow the order, the workout
    // pass runs and the files are saved. False when a save failed (the
    // store's notices say why); the store keeps the workout either way.
    bool Ok();
    // Where "OK" put the workout.
    const CWorkoutPlace& Filed() const { return filed_; }
    // The workout as the boxes and the grid were last given, for its draft.
    CWorkoutDraft Draft(Time written) const;
    // Whether what was last given differs from what the dialog opened with
    // (a workout restored from its draft always does: it was never filed).
    bool Changed() const;
    // What "Cancel" asks before it throws that away; empty when nothing was
    // typed or changed.
    std::string DiscardQuestion() const;

private:
    void Renumber();
    // After the workout pass at OK: a notice when it dropped sets of the
    // filed workout (it had setsBefore).
    void TellSetsOfGoneExercises(size_t setsBefore);
    // The workout with the boxes' values.
    CWorkout Shown() const;

    CDataStore& store_;
    CWorkout working_;
    CWorkoutForm form_;
    CWorkoutPlace original_;
    // The stored workout as it was when the edit began.
    std::optional<CWorkout> edited_;
    CWorkoutPlace filed_;
    int current_ = -1;
    bool valid_ = true;
    CWorkout opening_;
    bool restored_ = false;
};

// ---- activity calories

// The activity levels of the Define Activity dialog, in its order: codes 2
// to 5 named by strings 1102 to 1105.
constexpr int kFirstActivityLevel = 2;
constexpr int kLastActivityLevel = 5;
// Calories per minute for a level and a weight in pounds.
double ActivityRate(int level, double pounds);
// The most calories a workout or a routine can hold: more is no real one.
constexpr int32_t kMaxCalories = 20000;
// Why a calories value cannot be stored (negative, or above kMaxCalories);
// empty when it can.
std::string CaloriesProblem(double calories);
// Calories used over hours and minutes at a level by someone of this weight
// (kilograms when `metric`): the rate times the minutes, rounded. None when
// a box is negative or the result is above kMaxCalories.
std::optional<int32_t> ActivityCalories(int64_t hours, int64_t minutes, int level, double weight, bool metric);
