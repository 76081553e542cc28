// A small store for the goals, graph and report tests: energy, protein and
// the derived nutrients, one food of 100 kcal per 100 g, and time zones a
// test can switch to for its own length.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "data/datastore.h"
#include "data/daykey.h"

namespace goalstest {

constexpr int32_t kFood = 1001;  // 100 kcal and 5 g protein per 100 g

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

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
