// SPDX-License-Identifier: GPL-3.0-or-later
// The Fitness page without its widgets: the days with workouts, each opening
// to its workouts and their sets, with the field columns the person chose.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls/treerows.h"
#include "data/datetext.h"
#include "health/daylists.h"

class CDataStore;

class CFitnessModel {
public:
    CFitnessModel(CDataStore& store, CDaySort& sort);

    // The field ids shown, in order; "Date" comes before them.
    std::vector<int32_t> Columns() const;
    // A column whose field is gone has an empty header.
    std::vector<std::string> Headers() const;

    // The days listed at `now` that hold workouts, in the shared date order
    // (the store's days are put in it first); a day's workouts and sets come
    // with Children. A workout whose routine, or a set whose exercise, is
    // gone is listed under a stand-in name.
    CTreeRows Rows(Time now);
    CTreeRows Children(const CTreeKey& key) const;

    enum class RowKind { None, Day, Workout, Set };
    // What a row's key points at now; None when that is gone.
    RowKind KindOf(const CTreeKey& key) const;
    // "Edit..." and "Delete" act on workout and set rows.
    bool CanEdit(const CTreeKey& key) const;
    // The status bar's text for a row: the workout's row text, and on a set
    // row the set's after it; empty on a day row.
    std::string StatusText(const CTreeKey& key) const;
    // The confirmation "Delete" asks, naming the workout; empty where it
    // does nothing.
    std::string DeleteQuestion(const CTreeKey& key) const;
    // After the person said yes: the row's whole workout goes (from a set
    // row too); the day stays. False when the row points at nothing.
    bool Delete(const CTreeKey& key);

    // The workout a workout or set row belongs to, as stored.
    const CWorkout* WorkoutOf(const CTreeKey& key) const;
    // A set row's set, as a position in its workout; -1 on other rows.
    int SetOf(const CTreeKey& key) const;
    // A click on "Date".
    void SortByDate();
    // "OK" in Choose Columns.
    void SetColumns(const std::array<int32_t, kLayoutColumns>& columns);
    CColumnLayout& Layout();

private:
    const CDayRecord* DayOfKey(const CTreeKey& key) const;
    const CExerciseSet* SetRecordOf(const CTreeKey& key) const;
    std::string RoutineName(int32_t routine) const;
    std::string ExerciseName(int32_t exercise) const;
    std::string WorkoutText(const CWorkout& workout, const CDateTextStyle& style) const;
    std::string SetText(const CExerciseSet& set) const;

    CDataStore& store_;
    CDaySort& sort_;
};
