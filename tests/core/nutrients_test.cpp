// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "data/datastore.h"
#include "diet/nutrients.h"

namespace {

using namespace nutrient;

constexpr int kAminoAcids[] = {kTryptophan, kHistidine, kMethionine,    kIsoleucine, kThreonine,
                               kValine,     kLysine,    kPhenylalanine, kLeucine};
// Reference pattern, mg per g of protein, in the order above.
constexpr double kReference[] = {7, 18, 25, 25, 27, 32, 51, 47, 55};

using Values = std::initializer_list<std::pair<int, float>>;

// A store with the nutrients the arithmetic relies on, in an order that is not
// sorted by number so that slots and numbers differ.
class NutrientsTest : public ::testing::Test {
protected:
    NutrientsTest()
    {
        for (int n : {kEnergy, kProtein, kFat, kCarbohydrate, kFibre, 307})
            store.nutrientDefs.push_back(CNutrientDef{n, "g", "n" + std::to_string(n)});
        for (int n : kAminoAcids)
            store.nutrientDefs.push_back(CNutrientDef{n, "g", "n" + std::to_string(n)});
        store.BuildNutrientList();
    }

    void SetValues(CFood& food, Values values)
    {
        for (auto [number, value] : values)
            food.nutrients[store.NutrientIndex(CDataStore::NutrientOrder::Stored, number)] = value;
    }

    // A database food, values per 100 g. The helpers give ids, and Food finds
    // the record when it is used: a reference into the list would dangle once
    // the next food's append moves it.
    int32_t AddFood(int32_t id, Values values, std::vector<CServing> servings = {})
    {
        CFood food;
        food.id = id;
        food.name = "food " + std::to_string(id);
        food.servings = std::move(servings);
        SetValues(food, values);
        store.foods.push_back(food);
        store.IndexFoods();
        return id;
    }

    int32_t AddCustomFood(int32_t id, float grams, Values values)
    {
        CFood food;
        food.id = id;
        food.grams = grams;
        SetValues(food, values);
        store.customFoods.push_back(food);
        return id;
    }

    CFood& Food(int32_t id)
    {
        CFood* food = store.FindFood(id);
        if (!food)
            throw std::logic_error("no food " + std::to_string(id));
        return *food;
    }

    // The given protein with every amino acid at `factor` times its reference,
    // lysine at `lysineMgPerG` instead.
    void SetAminoAcids(int32_t id, float protein, double factor, double lysineMgPerG)
    {
        CFood& food = Food(id);
        food.nutrients[store.NutrientSlot(kProtein)] = protein;
        for (size_t i = 0; i < std::size(kAminoAcids); ++i) {
            const double mgPerG = kAminoAcids[i] == kLysine ? lysineMgPerG : kReference[i] * factor;
            food.nutrients[store.NutrientSlot(kAminoAcids[i])] = static_cast<float>(mgPerG * protein / 1000.0);
        }
    }

    static CMeal Meal(std::initializer_list<CFoodEntry> entries)
    {
        CMeal meal;
        meal.entries = entries;
        return meal;
    }

    CDataStore store;
};

TEST_F(NutrientsTest, FoodLevelDerivedNutrients)
{
    struct Case {
        const char* what;
        Values values;
        int number;
        double expected;
    };
    const Case cases[] = {
        {"no energy: fat share 0", {{kFat, 5}, {kCarbohydrate, 3}, {kProtein, 2}}, kPercentFat, 0},
        {"no energy: carb share 0", {{kFat, 5}, {kCarbohydrate, 3}, {kProtein, 2}}, kPercentCarb, 0},
        {"no energy: protein share 0", {{kFat, 5}, {kCarbohydrate, 3}, {kProtein, 2}}, kPercentProtein, 0},
        {"fat energy beyond the total is capped", {{kEnergy, 100}, {kFat, 20}}, kPercentFat, 100},
        {"fat share", {{kEnergy, 200}, {kFat, 10}}, kPercentFat, 45},
        {"carb share", {{kEnergy, 200}, {kCarbohydrate, 25}}, kPercentCarb, 50},
        {"protein share", {{kEnergy, 400}, {kProtein, 10}}, kPercentProtein, 10},
        {"points with fibre capped at 4 g",
         {{kEnergy, 100}, {kFat, 5}, {kFibre, 10}},
         kPoints,
         100 * 0.02 + 5.0 / 12 - 4 * 0.2},
        {"points below zero", {{kFibre, 2}}, kPoints, -0.4},
        {"net carbs never below 0", {{kCarbohydrate, 3}, {kFibre, 5}}, kNetCarbs, 0},
        {"net carbs", {{kCarbohydrate, 5}, {kFibre, 3}}, kNetCarbs, 2},
        {"a database food weighs 100 g", {{kEnergy, 50}}, kAmountGrams, 100},
        {"stored value", {{kFibre, 2.5f}}, kFibre, 2.5},
        {"a number nobody defines", {{kEnergy, 50}}, 999, 0},
    };
    int32_t id = 1;
    for (const Case& c : cases)
        EXPECT_NEAR(NutrientValue(store, Food(AddFood(id++, c.values)), c.number), c.expected, 1e-9) << c.what;
    EXPECT_NEAR(NutrientValue(store, Food(AddFood(id++, {{kEnergy, 100}, {kFat, 5}, {kFibre, 10}})), kPoints), 1.617,
                5e-4);
    EXPECT_EQ(NutrientValue(store, Food(AddCustomFood(70000, 350, {{kEnergy, 50}})), kAmountGrams), 350);
}

TEST_F(NutrientsTest, ProteinQualityIsTheLowestAminoAcidScore)
{
    const int32_t noProtein = AddFood(1, {{kEnergy, 10}});
    EXPECT_EQ(ProteinQuality(store, Food(noProtein)), 1.0);
    EXPECT_EQ(NutrientValue(store, Food(noProtein), kProteinQuality), 1.0);

    const int32_t lysineShort = AddFood(2, {});
    SetAminoAcids(lysineShort, 10, 1.0, 25.5);
    EXPECT_NEAR(ProteinQuality(store, Food(lysineShort)), 0.5, 1e-6);

    const int32_t complete = AddFood(3, {});
    SetAminoAcids(complete, 10, 1.5, 51 * 1.5);
    EXPECT_EQ(ProteinQuality(store, Food(complete)), 1.0);

    // Two short amino acids: the lower score counts, wherever it is in the pattern.
    const int32_t twoShort = AddFood(4, {});
    SetAminoAcids(twoShort, 20, 1.5, 51 * 0.8);
    Food(twoShort).nutrients[store.NutrientSlot(kLeucine)] = static_cast<float>(55 * 0.3 * 20 / 1000.0);
    EXPECT_NEAR(ProteinQuality(store, Food(twoShort)), 0.3, 1e-6);
    EXPECT_NEAR(NutrientValue(store, Food(twoShort), kProteinQuality), 0.3, 1e-6);
}

TEST_F(NutrientsTest, EntryScalesByItsAmountExceptForShares)
{
    const int32_t food = AddFood(10, {{kEnergy, 400}, {kProtein, 10}, {kFibre, 2}});
    SetAminoAcids(food, 10, 1.0, 25.5);
    const CFoodEntry entry{food, 1.5f};
    EXPECT_DOUBLE_EQ(NutrientValue(store, entry, kProtein), 15);
    EXPECT_DOUBLE_EQ(NutrientValue(store, entry, kPercentProtein), NutrientValue(store, Food(food), kPercentProtein));
    EXPECT_DOUBLE_EQ(NutrientValue(store, entry, kPercentProtein), 10);
    EXPECT_DOUBLE_EQ(NutrientValue(store, entry, kAmountGrams), 150);
    EXPECT_NEAR(NutrientValue(store, entry, kPoints), 1.5 * (400 * 0.02 - 2 * 0.2), 1e-9);
    // Complete protein: grams of protein weighted by quality.
    EXPECT_NEAR(NutrientValue(store, entry, kProteinQuality), 0.5 * 10 * 1.5, 1e-5);

    AddCustomFood(70001, 350, {{kEnergy, 120}});
    EXPECT_DOUBLE_EQ(NutrientValue(store, CFoodEntry{70001, 2}, kAmountGrams), 700);
    EXPECT_DOUBLE_EQ(NutrientValue(store, CFoodEntry{70001, 2}, kEnergy), 240);
}

TEST_F(NutrientsTest, EntryOfAMissingFoodContributesNothing)
{
    AddFood(10, {{kEnergy, 400}, {kProtein, 10}});
    const CFoodEntry gone{11, 2};
    const CFoodEntry goneCustom{70005, 2};
    for (int number :
         {kEnergy, kProtein, kPercentFat, kPercentProtein, kPoints, kAmountGrams, kNetCarbs, kProteinQuality}) {
        EXPECT_EQ(NutrientValue(store, gone, number), 0) << number;
        EXPECT_EQ(NutrientValue(store, goneCustom, number), 0) << number;
    }
    const CMeal meal = Meal({{10, 1}, gone, goneCustom});
    EXPECT_DOUBLE_EQ(NutrientValue(store, meal, kEnergy), 400);
    EXPECT_DOUBLE_EQ(NutrientValue(store, meal, kAmountGrams), 100);
    EXPECT_DOUBLE_EQ(NutrientValue(store, meal, kPercentProtein), 10);
}

TEST_F(NutrientsTest, MealAndDaySharesAreOfTheirOwnEnergy)
{
    AddFood(1, {{kEnergy, 100}});                                // energy without fat
    AddFood(2, {{kEnergy, 300}, {kFat, 20}});                    // 180 kcal of fat
    AddFood(3, {{kEnergy, 50}, {kFat, 20}});                     // more fat energy than energy
    AddFood(4, {{kFat, 5}, {kCarbohydrate, 5}, {kProtein, 5}});  // no energy at all

    // Shares over the whole meal, not an average of the entries' shares.
    EXPECT_DOUBLE_EQ(NutrientValue(store, Meal({{1, 1}, {2, 1}}), kPercentFat), 45);
    EXPECT_DOUBLE_EQ(NutrientValue(store, Meal({{1, 3}, {2, 1}}), kPercentFat), 30);
    EXPECT_EQ(NutrientValue(store, Meal({{3, 1}}), kPercentFat), 100);
    for (int share : {kPercentFat, kPercentCarb, kPercentProtein})
        EXPECT_EQ(NutrientValue(store, Meal({{4, 2}}), share), 0) << share;

    CDayRecord day;
    day.meals = {Meal({{1, 1}}), Meal({{2, 1}})};
    EXPECT_DOUBLE_EQ(NutrientValue(store, day, kPercentFat), 45);
    EXPECT_DOUBLE_EQ(NutrientValue(store, day, kEnergy), 400);
    day.meals.push_back(Meal({{3, 10}}));  // 500 kcal, 1800 kcal of fat
    EXPECT_EQ(NutrientValue(store, day, kPercentFat), 100);

    CDayRecord noEnergy;
    noEnergy.meals = {Meal({{4, 1}}), Meal({{4, 3}})};
    for (int share : {kPercentFat, kPercentCarb, kPercentProtein})
        EXPECT_EQ(NutrientValue(store, noEnergy, share), 0) << share;
    EXPECT_DOUBLE_EQ(NutrientValue(store, noEnergy, kProtein), 20);
}

TEST_F(NutrientsTest, EmptyMealAndDayGiveZeroForEveryNumber)
{
    const CMeal empty;
    const CDayRecord noMeals;
    for (const CNutrientDef& def : store.nutrientDefs) {
        EXPECT_EQ(NutrientValue(store, empty, def.number), 0) << def.number;
        EXPECT_EQ(NutrientValue(store, noMeals, def.number), 0) << def.number;
    }
    EXPECT_EQ(NutrientValue(store, empty, kProteinQuality), 0);
    EXPECT_EQ(NutrientValue(store, noMeals, kProteinQuality), 0);
}

TEST_F(NutrientsTest, CompleteProteinOfAMealScoresItsSummedAminoAcids)
{
    const int32_t noLysine = AddFood(1, {});
    SetAminoAcids(noLysine, 10, 1.1, 0);
    const int32_t muchLysine = AddFood(2, {});
    SetAminoAcids(muchLysine, 10, 1.1, 153);
    EXPECT_EQ(ProteinQuality(store, Food(noLysine)), 0);
    EXPECT_EQ(ProteinQuality(store, Food(muchLysine)), 1);

    // Together the two make up for each other: 76.5 mg lysine per g of protein.
    const CMeal together = Meal({{1, 1}, {2, 1}});
    EXPECT_NEAR(NutrientValue(store, together, kProteinQuality), 20, 1e-4);
    // A quarter of the second food: 30.6 mg lysine per g of 12.5 g protein.
    const CMeal lessLysine = Meal({{1, 1}, {2, 0.25f}});
    const double lysineScore = (153.0 * 2.5 / 12.5) / 51.0;
    EXPECT_NEAR(NutrientValue(store, lessLysine, kProteinQuality), 12.5 * lysineScore, 1e-4);

    // A day adds up its meals' complete protein; eaten apart they do not mix.
    CDayRecord apart;
    apart.meals = {Meal({{1, 1}}), Meal({{2, 1}})};
    EXPECT_NEAR(NutrientValue(store, apart, kProteinQuality), 10, 1e-4);
    CDayRecord mixed;
    mixed.meals = {together, Meal({{2, 1}})};
    EXPECT_NEAR(NutrientValue(store, mixed, kProteinQuality), 30, 1e-4);
}

TEST_F(NutrientsTest, WholeDayTotalsGiveWhatEachNutrientGives)
{
    SetAminoAcids(AddFood(1, {{kEnergy, 52}, {kFat, 0.2f}, {kCarbohydrate, 14}, {kFibre, 2.4f}, {307, 1}}), 0.3f, 1.2,
                  30);
    AddFood(2, {{kEnergy, 250}, {kProtein, 9}, {kFat, 3.3f}, {kCarbohydrate, 48}, {kFibre, 6}});
    AddFood(3, {{kFat, 5}});  // fat without energy
    AddCustomFood(70000, 350, {{kEnergy, 120}, {kProtein, 6}, {kFibre, 0.7f}});
    CDayRecord day;
    day.meals = {Meal({{1, 1.37f}, {2, 0.61f}, {99, 2}}), Meal({{70000, 1.5f}, {3, 0.1f}}), Meal({{3, 2}}),
                 Meal({{2, 0.25f}, {1, 3}, {70000, 0.3f}})};
    // The buffer arrives longer and full of an earlier day's values: it is
    // cut to length and overwritten, in the memory it already has.
    std::vector<double> totals(store.nutrientDefs.size() + 3, 99.0);
    const double* buffer = totals.data();
    for (const CDayRecord& d : {day, CDayRecord{}}) {
        DayNutrientTotals(store, d, totals);
        ASSERT_EQ(totals.size(), store.nutrientDefs.size());
        EXPECT_EQ(totals.data(), buffer);
        for (size_t i = 0; i < totals.size(); ++i)
            EXPECT_EQ(totals[i], NutrientValue(store, d, store.nutrientDefs[i].number)) << store.nutrientDefs[i].number;
    }
}

TEST_F(NutrientsTest, ServingText)
{
    const std::vector<CServing> cup = {{100, "1 cup"}};
    AddFood(1, {}, cup);
    AddFood(2, {}, {{50, "1/2 cup"}, {100, "1 cup"}});
    AddFood(3, {}, {{100, "1 cup"}, {50, "1/2 cup"}});
    AddFood(4, {}, {{30, "1 oz"}, {100, "1 cup"}});
    AddFood(5, {}, {{0, "broken"}, {100, "1 cup"}});
    AddFood(6, {});
    AddFood(7, {},
            {{225, "1 cup, mashed"},
             {150, "1 cup, sliced"},
             {118, "1 medium"},
             {136, "1 large"},
             {152, "1 extra large"},
             {126, "1 NLEA serving"}});                                          // a banana
    AddFood(8, {}, {{13.5f, "1 tablespoon"}, {216, "1 cup"}, {4.5f, "1 tsp"}});  // olive oil
    AddFood(9, {}, {{110, "1 large"}, {105, "1 small"}});
    AddCustomFood(70000, 100, {});
    struct Case {
        int32_t food;
        float amount;
        const char* text;
    };
    const Case cases[] = {
        {1, 2.0f, "2 x 1 cup"},       {1, 3.0f, "3 x 1 cup"},
        {1, 1.0f, "1 cup"},           {1, 0.95f, "1 cup"},     // below one serving, close enough to it
        {1, 1.1f, "110.00g"},                                  // neither whole nor quarters
        {1, 1.5f, "150.00g"},                                  // whole quarters are not enough above one serving
        {1, 0.5f, "50.00g"},                                   // below one serving but not near it
        {1, 0.2f, "20.00g"},                                   // less than a quarter serving
        {1, 0.0f, "0.00g"},           {2, 1.0f, "1 cup"},      // of servings that fit exactly, the fewest of them
        {3, 1.0f, "1 cup"},           {4, 2.0f, "2 x 1 cup"},  // 200 g is no whole number of ounces
        {2, 1.5f, "3 x 1/2 cup"},                              // the only one that fits
        {7, 1.26f, "1 NLEA serving"},                          // exact, though "1 large" is close and first
        {7, 1.36f, "1 large"},        {7, 1.3f, "1 large"},    // 130 g fits no other
        {7, 2.72f, "2 x 1 large"},    {8, 2.16f, "1 cup"},     // not "16 x 1 tablespoon"
        {8, 0.135f, "1 tablespoon"},  {8, 0.27f, "2 x 1 tablespoon"},
        {9, 1.0f, "1 small"},  // neither exact: the closer, not the first

        {5, 2.0f, "2 x 1 cup"},    // a serving without weight is passed over
        {6, 1.25f, "125.00g"},     // no servings
        {70000, 2.0f, "200.00g"},  // custom foods have no servings
        {99, 1.5f, "150.00g"},     // the food is gone
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServingText(store, CFoodEntry{c.food, c.amount}), c.text) << c.food << " x " << c.amount;
}

}  // namespace
