// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "diet/foodfinder.h"
#include "dietstore.h"

namespace {

using namespace nutrient;
using Names = std::vector<std::string>;

// Six database foods chosen so that the leaders differ by nutrient. Water has nothing and so
// scores 0, and no food has sodium, which gives the cases a criterion whose largest value is 0.
class FoodFinderTest : public ::testing::Test, protected diettest::DietStore {
protected:
    FoodFinderTest()
    {
        AddFood(1, "Tuna", {{kProtein, 30}, {kEnergy, 130}});
        AddFood(2, "Cheese", {{kProtein, 25}, {kFat, 33}, {kEnergy, 400}});
        AddFood(3, "Apple", {{kProtein, 0.3f}, {kFat, 0.2f}, {kEnergy, 52}, {kFibre, 2.4f}});
        AddFood(4, "Bacon", {{kProtein, 12}, {kFat, 30}, {kEnergy, 540}});
        AddFood(5, "Beans", {{kProtein, 20}, {kFat, 1}, {kFibre, 6}});  // points below 0
        AddFood(6, "Water", {});
        AddCustomFood(70000, "Shake", 300, {{kProtein, 90}});  // never ranked
    }

    // Runs a search and turns the ranking into names. A record holds a position in store.foods,
    // not a food id, so it is valid only while that list keeps its order.
    Names Ranked(CFinderCriterion first, CFinderCriterion second)
    {
        model.Find(first, second);
        Names names;
        for (const CRankedFood& record : model.Ranking())
            names.push_back(store.foods[record.position].name);
        return names;
    }

    // Constructed before the constructor's body adds the foods, so the model has to look at the
    // store when Find runs and not when it is made.
    CFoodFinderModel model{store};
};

constexpr bool kHigh = true;
constexpr bool kLow = false;

TEST_F(FoodFinderTest, RanksEveryDatabaseFoodByBothCriteria)
{
    struct Case {
        const char* what;
        CFinderCriterion first, second;
        Names order;
    };
    // A score adds the share of the largest value for a high criterion and subtracts it for a low
    // one. For the first case Tuna has 30/30 - 0 = 1, Beans 20/30 - 1/33 = 0.64, Cheese 25/30 -
    // 33/33 = -0.17 and Bacon 12/30 - 30/33 = -0.51. Equal scores go by name. The weight is the
    // same for every database food, so it moves all scores alike and leaves the order to the
    // points.
    const Case cases[] = {
        {"high protein, low fat: the leanest protein first",
         {kProtein, kHigh},
         {kFat, kLow},
         {"Tuna", "Beans", "Apple", "Water", "Cheese", "Bacon"}},
        {"one nutrient high and low: every score 0, by name",
         {kProtein, kHigh},
         {kProtein, kLow},
         {"Apple", "Bacon", "Beans", "Cheese", "Tuna", "Water"}},
        {"low points, weight high: the weight changes nothing",
         {kAmountGrams, kHigh},
         {kPoints, kLow},
         {"Beans", "Water", "Apple", "Tuna", "Cheese", "Bacon"}},
        {"low points, weight low",
         {kAmountGrams, kLow},
         {kPoints, kLow},
         {"Beans", "Water", "Apple", "Tuna", "Cheese", "Bacon"}},
        {"high points: a value below 0 comes after 0",
         {kPoints, kHigh},
         {kAmountGrams, kHigh},
         {"Bacon", "Cheese", "Tuna", "Apple", "Water", "Beans"}},
        {"a criterion that is 0 everywhere leaves the other to decide",
         {kSodium, kHigh},
         {kProtein, kLow},
         {"Water", "Apple", "Bacon", "Beans", "Cheese", "Tuna"}},
        {"both 0 everywhere: by name",
         {kSodium, kHigh},
         {kSodium, kLow},
         {"Apple", "Bacon", "Beans", "Cheese", "Tuna", "Water"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ranked(c.first, c.second), c.order) << c.what;
        // Where a nutrient is 0 in every food, dividing by its largest value would give NaN, which
        // also breaks the ordering that sorting relies on.
        for (const CRankedFood& record : model.Ranking())
            EXPECT_TRUE(std::isfinite(record.score)) << c.what;
    }
}

TEST_F(FoodFinderTest, ScoresAreSharesOfEachLargestValue)
{
    model.Find({kEnergy, kHigh}, {kFat, kLow});  // a later Find starts its largest values anew
    model.Find({kProtein, kHigh}, {kFat, kLow});
    const std::vector<CRankedFood>& ranking = model.Ranking();
    // The custom food is not in this list, so each database food is ranked once, the zero scores
    // included.
    ASSERT_EQ(ranking.size(), store.foods.size());
    EXPECT_DOUBLE_EQ(ranking[0].score, 1.0);  // the most protein and no fat
    // Cheese comes fifth: it has 25 of at most 30 g of protein and the most fat of all, which
    // costs it a full 1.
    EXPECT_NEAR(ranking[4].score, 25.0 / 30 - 1, 1e-6);

    EXPECT_EQ(model.Headers(), (Names{"Name", "Protein", "Fat"}));
    const CListRows rows = model.Rows();
    ASSERT_EQ(rows.size(), 6u);
    // Rows follow the ranking, so Apple, third by score, is in row 2. The key is the food's id,
    // and both amounts have two decimals.
    EXPECT_EQ(rows[0], (CListRow{1, {"Tuna", "30.00", "0.00"}}));
    EXPECT_EQ(rows[2], (CListRow{3, {"Apple", "0.30", "0.20"}}));
}

TEST_F(FoodFinderTest, OpensWithTheFirstNutrientHighAndTheSecondLow)
{
    const CChoices choices = model.NutrientChoices();
    ASSERT_EQ(choices.size(), store.nutrientDefs.size());
    // The choices are sorted by the text shown, which puts the names that begin with "%" ahead of
    // those that begin with a letter.
    EXPECT_TRUE(std::is_sorted(choices.begin(), choices.end(), [](auto& a, auto& b) { return a.text < b.text; }));
    EXPECT_EQ(choices[0], (CChoice{kPercentCarb, "% Carb"}));
    EXPECT_EQ(model.DefaultCriterion(0).number, kPercentCarb);
    EXPECT_TRUE(model.DefaultCriterion(0).high);
    EXPECT_EQ(model.DefaultCriterion(1).number, kPercentFat);
    EXPECT_FALSE(model.DefaultCriterion(1).high);
}

}  // namespace
