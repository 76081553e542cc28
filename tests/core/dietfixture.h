// SPDX-License-Identifier: GPL-3.0-or-later
// A small food database for the Diet page's tests: a few foods in three
// groups, in an order that is not their name order, and two custom foods.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/datastore.h"
#include "data/daykey.h"
#include "diet/dietmodel.h"

namespace dietfixture {

constexpr int32_t kMilk = 1077;    // servings "1 cup" 244 g, "1 quart" 976 g
constexpr int32_t kBread = 18064;  // no servings
constexpr int32_t kChocolate = 19120;
constexpr int32_t kButtermilk = 1088;
constexpr int32_t kButter = 1001;  // servings "100 g" 100 g, "1 pat" 5 g
constexpr int32_t kShake = 70000;  // custom, 350 g
constexpr int32_t kSalad = 70001;  // custom, 200 g
constexpr int32_t kDairy = 100;
constexpr int32_t kBaked = 1800;
constexpr int32_t kSweets = 1900;

// Energy per 100 g (per item for custom foods) and protein.
inline CFood Food(int32_t id, int32_t group, std::string name, float energy, std::vector<CServing> servings = {})
{
    CFood food;
    food.id = id;
    food.group = group;
    food.name = std::move(name);
    food.nutrients[0] = energy;
    food.nutrients[1] = energy / 20;
    food.servings = std::move(servings);
    return food;
}

inline void FillStore(CDataStore& store)
{
    store.nutrientDefs = {{208, "kcal", "Energy"}, {203, "g", "Protein"}, {204, "g", "Fat"}, {205, "g", "Carbs"}};
    store.BuildNutrientList();
    store.foodGroups = {{kSweets, "Sweets"}, {kDairy, "Dairy and Egg Products"}, {kBaked, "Baked Products"}};
    store.foods = {Food(kMilk, kDairy, "Milk, whole", 61, {{244, "1 cup"}, {976, "1 quart"}}),
                   Food(kBread, kBaked, "Bread, wheat", 274), Food(kChocolate, kSweets, "Candies, MILK chocolate", 535),
                   Food(kButtermilk, kDairy, "Buttermilk", 40, {{245, "1 cup"}}),
                   Food(kButter, kDairy, "Butter, salted", 717, {{100, "100 g"}, {5, "1 pat"}})};
    store.IndexFoods();
    CFood shake = Food(kShake, 0, "Milkshake, homemade", 700);
    shake.grams = 350;
    CFood salad = Food(kSalad, 0, "Lunch salad", 150);
    salad.grams = 200;
    store.customFoods = {shake, salad};
    store.nextCustomFoodId = 70002;
    store.foodDatabaseLoaded = true;
}

// Worked out when a test runs, in the zone the tests pin.
inline Time May(int day, int hour = 8)
{
    return LocalDateTime(2024, 5, day, hour, 30, 0);
}

inline CMeal Meal(int kind, Time time, std::initializer_list<CFoodEntry> entries)
{
    CMeal meal;
    meal.kind = static_cast<uint8_t>(kind);
    meal.time = time;
    meal.entries = entries;
    return meal;
}

inline CDayRecord Day(Time t, std::initializer_list<CMeal> meals)
{
    CDayRecord day;
    day.date = DayKey(t);
    day.meals = meals;
    return day;
}

// The Diet page's model on a store filled as above.
class CDietPageTest : public ::testing::Test {
protected:
    CDietPageTest() { FillStore(store); }

    // The page on a date, reset as when it is first shown.
    CDietModel& Page(Time now)
    {
        model = std::make_unique<CDietModel>(store, now);
        model->Reset();
        return *model;
    }

    // Searches and highlights a food, with a serving unit (0 for none) and an amount.
    void Pick(int32_t food, int32_t unit, const std::string& amount)
    {
        model->SetSearchText("");
        model->Search();
        model->HighlightFood(food);
        if (unit)
            model->SelectUnit(unit);
        model->SetAmountText(amount);
    }

    CDataStore store;
    std::unique_ptr<CDietModel> model;
};

}  // namespace dietfixture
