// SPDX-License-Identifier: GPL-3.0-or-later
// No amount, weight or nutrient value beyond 100 kg of food, or not finite,
// is stored: the Diet page, Copy a previous meal, Custom Foods and Save as
// custom food refuse it, and the file check finds it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "controls/numbertext.h"
#include "diet/customfoods.h"
#include "diet/dietmodel.h"
#include "diet/valuebounds.h"
#include "dietfixture.h"

using namespace dietfixture;

namespace {
constexpr int kBreakfast = 0;

using ValueBoundsTest = CDietPageTest;
}  // namespace

TEST(NumberText, ANumberTooLargeForAnyValueIsToldFromNoNumber)
{
    const std::string digits400(400, '9');
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1e400", true},   {" +1E999 ", true}, {digits400, true}, {"1e40", false},  // a double, refused by bounds
        {"1e-400", false}, {"abc", false},     {"12", false},     {"1e400x", false}, {"", false},
    };
    for (const auto& [text, tooLarge] : cases)
        EXPECT_EQ(IsTooLargeNumberText(text), tooLarge) << text;
}

TEST_F(ValueBoundsTest, AddRefusesAnEntryOfMoreThanAHundredKilograms)
{
    struct Case {
        const char* typed;
        AddOutcome outcome;
        float stored;  // the entry's amount afterwards, in 100 g
    };
    // Butter's unit 1 is "100 g": 600 of it is 60 kg.
    const std::vector<Case> cases = {
        {"600", AddOutcome::Added, 600},       {"600", AddOutcome::TooLarge, 600},  // merged: 120 kg
        {"400", AddOutcome::Added, 1000},      {"0.01", AddOutcome::TooLarge, 1000},
        {"3e38", AddOutcome::TooLarge, 1000},  {"1e40", AddOutcome::TooLarge, 1000},
        {"1e400", AddOutcome::TooLarge, 1000}, {"abc", AddOutcome::NotANumber, 1000},
    };
    CDietModel& page = Page(May(5));
    for (const Case& c : cases) {
        Pick(kButter, 1, c.typed);
        EXPECT_EQ(page.Add(), c.outcome) << c.typed;
        ASSERT_EQ(page.WorkingMeal().entries.size(), 1u);
        EXPECT_FLOAT_EQ(page.WorkingMeal().entries[0].amount, c.stored) << c.typed;
    }
    // A custom food counts by its weight: 300 shakes of 350 g are 105 kg.
    Pick(kShake, 0, "300");
    EXPECT_EQ(page.Add(), AddOutcome::TooLarge);
    Pick(kShake, 0, "285");
    EXPECT_EQ(page.Add(), AddOutcome::Added);
}

TEST_F(ValueBoundsTest, CopyingAMealRefusesItAllWhenAnEntryWouldPassAHundredKilograms)
{
    store.days = {Day(May(1), {Meal(kBreakfast, May(1), {{kBread, 1}, {kButter, 600}})})};
    CDietModel& page = Page(May(5));
    Pick(kButter, 1, "500");
    ASSERT_EQ(page.Add(), AddOutcome::Added);
    EXPECT_EQ(page.CopyEarlierMeal(DayKey(May(1))), CDietModel::kCopyTooLarge);
    ASSERT_EQ(page.WorkingMeal().entries.size(), 1u);  // not even the bread
    EXPECT_FLOAT_EQ(page.WorkingMeal().entries[0].amount, 500);
}

TEST_F(ValueBoundsTest, CustomFoodCellsAndSavedMealsStayWithinTheBounds)
{
    CCustomFoodsModel foods(store);
    foods.Open();  // "Lunch salad" first
    ASSERT_EQ(foods.ShownFood(), kSalad);
    const std::string digits40(40, '9');
    struct Case {
        std::vector<std::string> cells;  // weight, energy, protein
        int refused;
    };
    const std::vector<Case> cases = {
        {{digits40, "150.0", "7.5"}, 0},   {{"200.0", digits40, "7.5"}, 1},
        {{"200.0", "150.0", "100001"}, 2}, {{"100001", "150.0", "7.5"}, 0},
        {{"200.0", "1e400", "7.5"}, 1},    {{"100000", "999999", "100000"}, CCustomFoodsModel::kCommitted},
    };
    for (const Case& c : cases) {
        const CFood before = *store.FindFood(kSalad);
        EXPECT_EQ(foods.Commit("Lunch salad", c.cells), c.refused) << c.cells[0] << " " << c.cells[1];
        if (c.refused != CCustomFoodsModel::kCommitted) {
            EXPECT_EQ(*store.FindFood(kSalad), before);
        }
    }
    EXPECT_FLOAT_EQ(store.FindFood(kSalad)->grams, 100000);
    // A refused commit keeps the food shown: nothing else is chosen or made.
    EXPECT_EQ(foods.Choose(kShake, "Lunch salad", {digits40}), 0);
    EXPECT_EQ(foods.ShownFood(), kSalad);
    EXPECT_EQ(foods.New("Lunch salad", {digits40}), 0);
    EXPECT_EQ(foods.ShownFood(), kSalad);

    // Saving a meal of 120 kg, or of totals beyond a float, makes no food.
    const size_t count = store.customFoods.size();
    std::string tooLarge;
    EXPECT_EQ(SaveMealAsCustomFood(store, Meal(0, May(5), {{kButter, 600}, {kMilk, 600}}), "Feast", &tooLarge), 0);
    EXPECT_EQ(tooLarge, "Amount (g)");
    tooLarge.clear();
    EXPECT_EQ(SaveMealAsCustomFood(store, Meal(0, May(5), {{kButter, 3e38f}, {kButter, 3e38f}}), "Feast", &tooLarge),
              0);
    EXPECT_FALSE(tooLarge.empty());
    EXPECT_EQ(store.customFoods.size(), count);
    EXPECT_EQ(store.nextCustomFoodId, 70002);
}

TEST_F(ValueBoundsTest, TheFileCheckFindsAndRepairLeavesOutValuesBeyondTheBounds)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    store.customFoods[1].nutrients[0] = kInf;  // the salad's energy
    store.days = {Day(May(1), {Meal(kBreakfast, May(1), {{kBread, 1}, {kButter, 1001}}),
                               Meal(2, May(1, 12), {{kMilk, std::nanf("")}})}),
                  Day(May(2), {Meal(kBreakfast, May(2), {{kShake, 2}, {70009, 5}})})};
    EXPECT_EQ(InsaneCustomFoods(store), std::vector<std::string>{"custom food 70001 \"Lunch salad\": Energy inf"});
    EXPECT_EQ(InsaneEntries(store, store.days[0]),
              (std::vector<std::string>{"2024-05-01: entry of food 1001 \"Butter, salted\", amount 1001",
                                        "2024-05-01: entry of food 1077 \"Milk, whole\", amount nan"}));

    EXPECT_EQ(RemoveInsaneEntries(store, store.days).size(), 2u);
    ASSERT_EQ(store.days[0].meals.size(), 1u);  // the lunch left empty goes
    EXPECT_EQ(store.days[0].meals[0].entries, (std::vector<CFoodEntry>{{kBread, 1}}));
    EXPECT_EQ(store.days[1].meals[0].entries.size(), 2u);  // a food not known keeps its entry
    EXPECT_EQ(RemoveInsaneCustomFoods(store),
              std::vector<std::string>{"custom food 70001 \"Lunch salad\": Energy inf: left out"});
    EXPECT_EQ(store.customFoods.size(), 1u);
    EXPECT_TRUE(InsaneEntries(store, store.days[0]).empty());
}
