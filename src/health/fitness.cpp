// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/fitness.h"

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/strings.h"

// Turns stored workouts into tree rows and leads row keys back to the records behind them. Rows
// lists the days and gives just the number of workouts in each; Children builds the workouts and
// sets of one day on request. A key holds the day's date and positions in the workout and set
// lists, so it is looked up in the store again at each use, from day to workout to set. The store
// and the sort are held by reference and must outlive the model.
CFitnessModel::CFitnessModel(CDataStore& store, CDaySort& sort) : store_(store), sort_(sort) {}

std::vector<int32_t> CFitnessModel::Columns() const
{
    return LayoutColumns(store_.profile.fitnessColumns);
}

std::vector<std::string> CFitnessModel::Headers() const
{
    std::vector<std::string> headers = {StringResource(str::kDateHeading)};
    for (int32_t field : Columns())
        headers.push_back(store_.FieldName(field));
    return headers;
}

std::string CFitnessModel::RoutineName(int32_t routine) const
{
    const CRoutine* found = store_.FindRoutine(routine);
    return found ? found->name : StringResource(str::kUnknownRoutine);
}

std::string CFitnessModel::ExerciseName(int32_t exercise) const
{
    const CExercise* found = store_.FindExercise(exercise);
    return found ? found->name : StringResource(str::kUnknownExercise);
}

std::string CFitnessModel::WorkoutText(const CWorkout& workout, const CDateTextStyle& style) const
{
    return StringResource(str::kWorkoutRow, {RoutineName(workout.routine), FormatTime(style, workout.time)});
}

std::string CFitnessModel::SetText(const CExerciseSet& set) const
{
    // Set numbers count from 0 in the store and from 1 on screen, so a stored 2 reads as 3.
    // Widening before the addition keeps the largest 32-bit number from overflowing.
    return StringResource(str::kSetRow,
                          {ExerciseName(set.exercise), std::to_string(static_cast<int64_t>(set.setNumber) + 1)});
}

CTreeRows CFitnessModel::Rows(Time now)
{
    SortDaysAsShown(store_, sort_);
    const CDateTextStyle style = DateTextStyle(store_.profile);
    CTreeRows rows;
    for (const CDayRecord& day : store_.days) {
        if (day.workouts.empty() || !DayListed(day.date, now, store_.profile.daysToShow))
            continue;
        CTreeRow row;
        row.key = {day.date, -1, -1};
        row.cells = {StringResource(
            str::kWorkoutDayRow, {FormatDate(style, day.date, true, false), FormatFixed(day.ExerciseCalories(), 0)})};
        // Only the count goes into the day's row; the workout rows are built when Children is
        // asked for this key.
        row.laterChildren = static_cast<int32_t>(day.workouts.size());
        rows.push_back(std::move(row));
    }
    return rows;
}

CTreeRows CFitnessModel::Children(const CTreeKey& key) const
{
    CTreeRows rows;
    // Only a day's key has rows to fetch. Sets arrive nested in their workout's row, so a workout
    // or set key gets an empty list.
    const CDayRecord* day = key.Level() == 0 ? DayOfKey(key) : nullptr;
    if (!day)
        return rows;
    const CDateTextStyle style = DateTextStyle(store_.profile);
    const std::vector<int32_t> columns = Columns();
    for (size_t w = 0; w < day->workouts.size(); ++w) {
        const CWorkout& workout = day->workouts[w];
        CTreeRow workoutRow;
        workoutRow.key = {key.top, static_cast<int32_t>(w), -1};
        workoutRow.cells = {WorkoutText(workout, style)};
        for (size_t s = 0; s < workout.sets.size(); ++s) {
            const CExerciseSet& set = workout.sets[s];
            CTreeRow setRow;
            setRow.key = {key.top, static_cast<int32_t>(w), static_cast<int32_t>(s)};
            // One cell more than the field columns, for the set's own text in front. The values
            // must follow in the order of Columns to stand under the right headers.
            setRow.cells.reserve(columns.size() + 1);
            setRow.cells.push_back(SetText(set));
            for (int32_t field : columns)
                setRow.cells.push_back(set.ValueOf(field));
            workoutRow.children.push_back(std::move(setRow));
        }
        rows.push_back(std::move(workoutRow));
    }
    return rows;
}

const CDayRecord* CFitnessModel::DayOfKey(const CTreeKey& key) const
{
    // The record found must carry exactly the key's date; a key that leads to a day with another
    // date points at nothing.
    const CDayRecord* day = store_.FindDay(static_cast<Time>(key.top));
    return day && day->date == key.top ? day : nullptr;
}

const CWorkout* CFitnessModel::WorkoutOf(const CTreeKey& key) const
{
    // Set keys are accepted too, as they carry their workout's position in first. On a day with
    // two workouts, positions 0 and 1 are found and 2 gives null. The pointer leads into the day's
    // own list, so it must not be kept across a change to that list.
    const CDayRecord* day = key.Level() >= 1 ? DayOfKey(key) : nullptr;
    if (!day || key.first >= static_cast<int32_t>(day->workouts.size()))
        return nullptr;
    return &day->workouts[key.first];
}

const CExerciseSet* CFitnessModel::SetRecordOf(const CTreeKey& key) const
{
    const CWorkout* workout = key.Level() == 2 ? WorkoutOf(key) : nullptr;
    if (!workout || key.second >= static_cast<int32_t>(workout->sets.size()))
        return nullptr;
    return &workout->sets[key.second];
}

int CFitnessModel::SetOf(const CTreeKey& key) const
{
    // Going through the record makes a position that no longer exists read as -1.
    return SetRecordOf(key) ? key.second : -1;
}

CFitnessModel::RowKind CFitnessModel::KindOf(const CTreeKey& key) const
{
    switch (key.Level()) {
    case 0: return DayOfKey(key) ? RowKind::Day : RowKind::None;
    case 1: return WorkoutOf(key) ? RowKind::Workout : RowKind::None;
    default: return SetRecordOf(key) ? RowKind::Set : RowKind::None;
    }
}

bool CFitnessModel::CanEdit(const CTreeKey& key) const
{
    const RowKind kind = KindOf(key);
    return kind == RowKind::Workout || kind == RowKind::Set;
}

std::string CFitnessModel::StatusText(const CTreeKey& key) const
{
    const CWorkout* workout = WorkoutOf(key);
    if (!workout)
        return {};
    const std::string text = WorkoutText(*workout, DateTextStyle(store_.profile));
    const CExerciseSet* set = SetRecordOf(key);
    // Without a set, the key is either a workout row, which shows the workout's text, or a set row
    // whose set is gone, which shows nothing.
    if (!set)
        return key.Level() == 1 ? text : std::string();
    return StringResource(
        str::kSetStatus, {text, ExerciseName(set->exercise), std::to_string(static_cast<int64_t>(set->setNumber) + 1)});
}

std::string CFitnessModel::DeleteQuestion(const CTreeKey& key) const
{
    // For a set row CanEdit also requires the set itself to exist, so a key whose set is gone gets
    // no question even if its workout is still there.
    const CWorkout* workout = CanEdit(key) ? WorkoutOf(key) : nullptr;
    if (!workout)
        return {};
    const CDateTextStyle style = DateTextStyle(store_.profile);
    const std::string routine = RoutineName(workout->routine);
    const std::string date = FormatDate(style, workout->time, true, false);
    const std::string time = FormatTime(style, workout->time);
    // No sets, one set and several sets have separate wordings; only the last one takes the count.
    switch (workout->sets.size()) {
    case 0: return StringResource(str::kConfirmDeleteEmptyWorkout, {routine, date, time});
    case 1: return StringResource(str::kConfirmDeleteWorkoutOneSet, {routine, date, time});
    default:
        return StringResource(str::kConfirmDeleteWorkout, {routine, date, time, std::to_string(workout->sets.size())});
    }
}

bool CFitnessModel::Delete(const CTreeKey& key)
{
    // A key that can be edited has a day and a workout at key.first, which is what the lookup and
    // the erase below rely on.
    if (!CanEdit(key))
        return false;
    CDayRecord* day = store_.FindDay(static_cast<Time>(key.top));
    // Later workouts of the day move down one position: after 0 is erased, the former 1 is found
    // as 0. Keys made before this must not be used again until the rows are rebuilt.
    day->workouts.erase(day->workouts.begin() + key.first);
    return true;
}

void CFitnessModel::SortByDate()
{
    TurnDateSort(store_, sort_);
}

void CFitnessModel::SetColumns(const std::array<int32_t, kLayoutColumns>& columns)
{
    SetLayoutColumns(store_.profile.fitnessColumns, columns);
}

CColumnLayout& CFitnessModel::Layout()
{
    return store_.profile.fitnessColumns;
}
