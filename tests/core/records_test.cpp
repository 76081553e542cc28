// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/records.h"

// Covers the rules the in-memory records keep by themselves: what counts as an empty health entry,
// unique exercise fields, set numbers and calorie sums. Each test builds its record by hand and
// needs no store or file.
TEST(HealthEntry, MoodAndWakeTimeAloneLeaveItEmpty)
{
    CHealthEntry e;
    EXPECT_TRUE(e.IsEmpty());
    e.mood = 4;
    e.wakeTime = 12345;
    EXPECT_TRUE(e.IsEmpty());
    e.leftCalf = 0.5f;
    EXPECT_FALSE(e.IsEmpty());
    e.Reset();
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_EQ(e.mood, 2);
    e.values.push_back(CVariableValue{});
    EXPECT_FALSE(e.IsEmpty());
}

TEST(Exercise, FieldsHoldEachIdOnce)
{
    CExercise ex;
    ex.AddField(3);
    ex.AddField(5);
    ex.AddField(3);
    EXPECT_EQ(ex.fields, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(ex.FieldIndex(5), 1);
    EXPECT_EQ(ex.FieldIndex(9), -1);
    ex.RemoveField(3);
    EXPECT_EQ(ex.fields, (std::vector<int32_t>{5}));
}

TEST(Workout, SetsAreNumberedPerExercise)
{
    CWorkout w;
    // Every set starts with number 99, so a number left alone would show. Exercise 1 has its
    // second set in third place, which must get 1, not 2: counting starts at 0 and ignores sets of
    // other exercises in between.
    for (int32_t ex : {1, 2, 1, 1})
        w.sets.push_back(CExerciseSet{ex, 99, 0, {}});
    w.RenumberSets();
    std::vector<int32_t> numbers;
    for (const auto& s : w.sets)
        numbers.push_back(s.setNumber);
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 0, 1, 2}));
}

TEST(DayRecord, ExerciseCaloriesSumTheWorkouts)
{
    CDayRecord d;
    EXPECT_EQ(d.ExerciseCalories(), 0.0);
    d.workouts.resize(2);
    d.workouts[0].calories = 300;
    d.workouts[1].calories = 150;
    EXPECT_EQ(d.ExerciseCalories(), 450.0);
}
