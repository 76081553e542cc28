// SPDX-License-Identifier: GPL-3.0-or-later
// A small store for the goals, graph and report tests: energy, protein,
// the derived nutrients and one food of 100 kcal per 100 g.
#pragma once

#include "data/datastore.h"
#include "data/daykey.h"
#include "scopedzone.h"

namespace goalstest {

constexpr int32_t kFood = 1001;  // 100 kcal and 5 g protein per 100 g

inline void FillStore(CDataStore& store)
{
    store.nutrientDefs = {{208, "kcal", "Energy"}, {203, "g", "Protein"}};
    store.BuildNutrientList();
    CFood food;
    food.id = kFood;
    food.name = "Porridge";
    food.nutrients[0] = 100;
    food.nutrients[1] = 5;
    store.foods = {food};
    store.IndexFoods();
    store.foodDatabaseLoaded = true;
}

// A day with one meal of this many kcal at the given local time.
inline CDayRecord MealDay(Time t, double kcal)
{
    CDayRecord day;
    day.date = DayKey(t);
    CMeal meal;
    meal.time = t;
    meal.entries = {{kFood, static_cast<float>(kcal / 100.0)}};
    day.meals = {meal};
    return day;
}

inline CDayRecord WeightDay(Time t, float weight)
{
    CDayRecord day;
    day.date = DayKey(t);
    day.health.weight = weight;
    // The default is worked out once, in the zone the program started in.
    day.health.wakeTime = LocalDateTime(2000, 1, 1, 0, 0, 0);
    return day;
}

}  // namespace goalstest
