// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of exercise definitions and Do Routine share: a store with
// a few fields, exercises and routines, and workouts on three days of May.
#pragma once

#include <string>
#include <vector>

#include "data/datastore.h"
#include "data/daykey.h"
#include "data/records.h"

namespace exercisetest {

enum Field : int32_t { kReps = 1, kWeight = 2, kDuration = 3, kNotes = 4 };
enum Exercise : int32_t { kBench = 1, kSquat = 2, kPlank = 3, kDiary = 4 };
enum Routine : int32_t { kUpper = 1, kCore = 2, kEmpty = 3 };

inline Time May(int day, int hour, int minute = 0)
{
    return LocalDateTime(2024, 5, day, hour, minute, 0);
}

inline CExerciseSet Set(int32_t exercise, std::vector<CFieldValue> values)
{
    CExerciseSet s;
    s.exercise = exercise;
    s.values = std::move(values);
    return s;
}

inline CWorkout Workout(int32_t routine, Time time, std::vector<CExerciseSet> sets, std::string notes = {})
{
    CWorkout w;
    w.routine = routine;
    w.time = time;
    w.sets = std::move(sets);
    w.notes = std::move(notes);
    w.RenumberSets();
    return w;
}

// Bench (reps, weight), Squat (reps, weight, notes), Plank (duration only),
// Diary (notes only); Upper is Bench, Squat, Bench; Core is Plank; Empty has
// no exercise. Ann's workouts: Upper on May 1 and 3, Core on May 2.
inline CDataStore Store()
{
    CDataStore s;
    s.fields = {{kDuration, "Duration", kFieldTime},
                {kNotes, "Notes", kFieldText},
                {kReps, "Reps", kFieldNumber},
                {kWeight, "Weight", kFieldNumber}};
    s.exercises = {{kBench, "Bench Press", {kReps, kWeight}},
                   {kDiary, "Diary", {kNotes}},
                   {kPlank, "Plank", {kDuration}},
                   {kSquat, "Squat", {kReps, kWeight, kNotes}}};
    s.routines = {
        {kCore, 0, "Core", {kPlank}}, {kEmpty, 0, "Empty", {}}, {kUpper, 300, "Upper", {kBench, kSquat, kBench}}};
    s.nextFieldId = 5;
    s.nextExerciseId = 5;
    s.nextRoutineId = 4;
    s.userNames = {"Ann"};
    CDayRecord d1;
    d1.date = DayKey(May(1, 12));
    d1.workouts.push_back(Workout(kUpper, May(1, 18),
                                  {Set(kBench, {{kReps, "10"}, {kWeight, "100"}}),
                                   Set(kSquat, {{kReps, "8"}, {kWeight, "150"}, {kNotes, "deep"}}),
                                   Set(kBench, {{kReps, "9"}, {kWeight, "100"}})},
                                  "first"));
    CDayRecord d2;
    d2.date = DayKey(May(2, 12));
    d2.workouts.push_back(Workout(kCore, May(2, 7), {Set(kPlank, {{kDuration, "00:01:30"}})}, "core"));
    CDayRecord d3;
    d3.date = DayKey(May(3, 12));
    d3.workouts.push_back(Workout(kUpper, May(3, 18),
                                  {Set(kBench, {{kReps, "12"}, {kWeight, ""}}),
                                   Set(kSquat, {{kReps, ""}, {kWeight, "155"}, {kNotes, ""}}),
                                   Set(kBench, {{kReps, "11"}, {kWeight, "105"}})},
                                  "second"));
    s.days = {d1, d2, d3};
    return s;
}

}  // namespace exercisetest
