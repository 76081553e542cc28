// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <numeric>

#include "data/daykey.h"
#include "diet/configuredisplays.h"
#include "diet/macrodisplaysmodel.h"
#include "dietstore.h"

namespace {

using namespace nutrient;
using diettest::DietStore;

// Checks what the macronutrient pies and the nutrient details list show, and how their
// configuration is edited. Pie contents are compared as data, with slice angles in whole degrees,
// so nothing is drawn. The fixture fills a small store with two foods and a custom food, and its
// model reads that same store, so a test changes the profile, the days or the goals and then asks
// the model again. The configuration model differs: it works on its own copy of the settings,
// which reaches the profile when it is applied.
std::vector<int> Sweeps(const CPieContent& pie)
{
    std::vector<int> sweeps;
    for (const CPieSlice& slice : pie.slices)
        sweeps.push_back(slice.sweep);
    return sweeps;
}

TEST(MacroPie, SlicesAreSharesOfTheThreeNumbers)
{
    struct Case {
        const char* what;
        CMacroNumbers numbers;
        std::vector<int> sweeps;  // protein, carbohydrate, fat
    };
    // Each number is divided by the sum of the three, and the angle is cut to whole degrees: 8 of
    // 100 is 28.8 and becomes 28. For 100, 100 and 50 the sum is 250, so 100 gives 144 and 50
    // gives 72. A full circle is held to 359.
    const Case cases[] = {
        {"only fat: one slice of 359 degrees", {0, 0, 100}, {0, 0, 359}},
        {"7 % and 8 %", {7, 85, 8}, {25, 306, 28}},
        {"shares over 100 in all are rescaled to their sum", {100, 100, 50}, {144, 144, 72}},
        {"shares under 100 in all fill the pie too", {10, 20, 20}, {72, 144, 144}},
        {"a number below 0 counts as 0", {-20, 50, 50}, {0, 180, 180}},
        {"nothing to share: no slices", {0, 0, 0}, {}},
        {"only numbers below 0: no slices", {-5, 0, -1}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sweeps(MacroPie(c.numbers, "Meal")), c.sweeps) << c.what;

    const CPieContent fat = MacroPie({0, 0, 100}, "Meal");
    // Shares of zero keep their slices, so the order protein, carbohydrate, fat holds and the
    // indexes below are valid.
    ASSERT_EQ(fat.slices.size(), 3u);
    EXPECT_EQ(fat.slices[2], (CPieSlice{{255, 0, 0}, {0, 0, 0}, 359, "Fat"}));
    EXPECT_EQ(fat.slices[0], (CPieSlice{{0, 0, 255}, {255, 255, 255}, 0, "Protein"}));  // white reads on blue
    EXPECT_EQ(fat.slices[1].fill, (CRgb{0, 255, 0}));
    // 359 of 360 degrees is 99.7 percent, yet a lone slice has to read as the whole.
    EXPECT_EQ(SlicePercentText(fat.slices[2].sweep), "100%");
    EXPECT_EQ(fat.caption, "Meal");
}

class MacroDisplaysTest : public ::testing::Test, protected DietStore {
protected:
    MacroDisplaysTest()
    {
        AddFood(1, "Butter", {{kEnergy, 720}, {kFat, 80}, {kProtein, 1}, {kSodium, 0.6f}});
        AddFood(2, "Bread", {{kEnergy, 250}, {kProtein, 10}, {kCarbohydrate, 45}, {kFat, 3}, {kSodium, 0.5f}});
        AddCustomFood(70000, "Lunch", 350, {{kEnergy, 500}, {kProtein, 25}, {kSodium, 1.2f}});
    }

    // Built after the DietStore base, so the store already exists, but before the constructor body
    // adds the foods. The tests rely on the model seeing later changes to the store.
    CMacroDisplaysModel model{store};
};

TEST_F(MacroDisplaysTest, EachSourceDrawsOnEverySlotItIsGiven)
{
    store.profile.pie1Source = pie::kDay;
    store.profile.pie2Source = pie::kDay;
    EXPECT_EQ(model.SlotsShowing(pie::kDay), (std::vector<int>{0, 1}));
    EXPECT_TRUE(model.SlotsShowing(pie::kMeal).empty());
    store.profile.pie1Source = pie::kSelectedItem;
    store.profile.pie2Source = pie::kMeal;
    EXPECT_EQ(model.SlotsShowing(pie::kSelectedItem), std::vector<int>{0});
    EXPECT_EQ(model.SlotsShowing(pie::kMeal), std::vector<int>{1});
    EXPECT_TRUE(model.SlotsShowing(pie::kGoals).empty());
}

TEST_F(MacroDisplaysTest, SourcesAndCaptions)
{
    const CPieContent butter = model.HighlightedFoodPie(1);
    EXPECT_EQ(butter.caption, "Highlighted Food");
    EXPECT_EQ(butter.slices.size(), 3u);
    // An unknown food still gets its caption, so the pie shows what it stands for even when there
    // is nothing to share out.
    EXPECT_EQ(model.HighlightedFoodPie(99), (CPieContent{"Highlighted Food", {}}));

    CMeal meal;
    EXPECT_EQ(model.MealPie(meal), (CPieContent{"Meal", {}}));  // an empty meal: the grey circle
    meal.entries = {{1, 0.5f}, {70000, 1}};
    // Half a portion of butter gives 0.5 g protein and 40 g fat, the lunch 25 g protein. At 4 and
    // 9 kcal per gram that is 102 and 360, and the pie shares out their sum of 462, not the meal's
    // 860: 79 and 280 degrees after cutting.
    const CPieContent mealPie = model.MealPie(meal);
    EXPECT_EQ(mealPie.caption, "Meal");
    // Of 860 kcal: 360 from the butter's fat, 102 from protein, none from carbohydrate.
    EXPECT_EQ(Sweeps(mealPie),
              (std::vector<int>{static_cast<int>(102.0 / 462 * 360), 0, static_cast<int>(360.0 / 462 * 360)}));

    // The day graph's caption is the short date; a date without a day shows
    // the grey circle, not the picture of another day.
    const Time lunchtime = LocalDateTime(2024, 3, 2, 12, 30, 0);
    EXPECT_EQ(model.DayPie(lunchtime, {}), (CPieContent{"3/2", {}}));
    CDayRecord day;
    // The day is stored under its key while the pie is asked for with the time of lunch, so the
    // lookup has to turn a time into its day first.
    day.date = DayKey(lunchtime);
    day.meals.push_back(meal);
    store.days.push_back(day);
    const CPieContent dayPie = model.DayPie(lunchtime, {});
    EXPECT_EQ(dayPie.caption, "3/2");
    EXPECT_EQ(Sweeps(dayPie), Sweeps(mealPie));
    EXPECT_EQ(model.DayPie(lunchtime, CDateTextStyle{true, true}).caption, "2/3/2024");
    // A day without energy shows the grey circle.
    store.days[0].meals.clear();
    EXPECT_TRUE(model.DayPie(lunchtime, {}).slices.empty());

    EXPECT_EQ(model.GoalPie(), (CPieContent{"Goal", {}}));  // goals not set
    SetGoal(kPercentProtein, 20);
    SetGoal(kPercentCarb, 50);
    SetGoal(kPercentFat, 30);
    EXPECT_EQ(Sweeps(model.GoalPie()), (std::vector<int>{72, 180, 108}));
}

TEST_F(MacroDisplaysTest, DetailsListTheChosenNutrientsOfTheAmount)
{
    // A new user lists no nutrients: only the food's name shows, as the heading.
    EXPECT_EQ(model.DetailsForFood(1, 1), (CDetailsList{"Butter", {}}));

    // Shares are the food's own, anything else is of the amount; a number
    // may come twice, and one without a definition has no name.
    store.profile.detailNutrients = {kSodium, kPercentProtein, kAmountGrams, kSodium, 999};
    // For 1.5 portions sodium is 0.5 * 1.5 = 0.75, shown as 0.8, and the weight is 150 g. The
    // protein share stays at 10 * 4 / 250 = 16 percent whatever the amount.
    const CDetailsList bread = model.DetailsForFood(2, 1.5);
    EXPECT_EQ(bread.heading, "Bread");
    const CListRows expected = {
        {kSodium, {"Sodium", "0.8"}},
        {kPercentProtein, {"% Protein", "16.0"}},
        {kAmountGrams, {"Amount (g)", "150.0"}},
        {kSodium, {"Sodium", "0.8"}},
        {999, {"", "0.0"}},
    };
    EXPECT_EQ(bread.rows, expected);

    // Two portions double the sodium to 2.4 and the 350 g to 700, while the protein share stays at
    // 25 * 4 / 500 = 20 percent.
    const CDetailsList lunch = model.DetailsForEntry(CFoodEntry{70000, 2});
    EXPECT_EQ(lunch.heading, "Lunch");
    EXPECT_EQ(lunch.rows[0].cells[1], "2.4");
    EXPECT_EQ(lunch.rows[1].cells[1], "20.0");
    EXPECT_EQ(lunch.rows[2].cells[1], "700.0");

    EXPECT_EQ(model.DetailsForEntry(CFoodEntry{70001, 2}), CMacroDisplaysModel::EmptyDetails());
    EXPECT_EQ(CMacroDisplaysModel::EmptyDetails(), (CDetailsList{"Nutrient", {}}));
}

TEST_F(MacroDisplaysTest, ConfigureDisplaysEditsACopyUntilApplied)
{
    store.profile.detailNutrients = {kSodium};
    CConfigureDisplaysModel config(store);
    EXPECT_EQ(config.Source(0), pie::kSelectedItem);
    EXPECT_EQ(config.Source(1), pie::kMeal);
    // The first flag is on when a row is highlighted, the second when that row can move up, the
    // third when it can move down. With a single row neither move is possible.
    EXPECT_EQ(config.Buttons(-1), (CDetailButtons{false, false, false}));
    EXPECT_EQ(config.Buttons(0), (CDetailButtons{true, false, false}));

    // The menu offers every nutrient in name order, derived ones included.
    const CChoices menu = config.MenuChoices();
    ASSERT_EQ(menu.size(), store.nutrientDefs.size());
    EXPECT_EQ(menu[0], (CChoice{kPercentCarb, "% Carb"}));
    EXPECT_TRUE(std::is_sorted(menu.begin(), menu.end(), [](auto& a, auto& b) { return a.text < b.text; }));

    // The result is the row to highlight, here the new last one. After the three calls the list is
    // sodium, protein, protein, energy.
    EXPECT_EQ(config.Add(kProtein), 1);
    EXPECT_EQ(config.Add(kProtein), 2);  // twice is listed twice
    EXPECT_EQ(config.Add(kEnergy), 3);
    EXPECT_EQ(config.Buttons(3), (CDetailButtons{true, true, false}));
    EXPECT_EQ(config.Buttons(1), (CDetailButtons{true, true, true}));
    // Energy changes places with the second protein. A move past either end changes nothing and
    // returns the same row.
    EXPECT_EQ(config.MoveUp(3), 2);
    EXPECT_EQ(config.MoveUp(0), 0);
    EXPECT_EQ(config.MoveDown(0), 1);
    EXPECT_EQ(config.MoveDown(3), 3);
    EXPECT_EQ(config.Numbers(), (std::vector<int32_t>{kProtein, kSodium, kEnergy, kProtein}));
    EXPECT_EQ(config.Remove(3), 2);  // the last goes: the one before is highlighted
    EXPECT_EQ(config.Remove(0), 0);  // the next one takes the place
    // A row outside the list removes nothing, and -1 leaves no row highlighted.
    EXPECT_EQ(config.Remove(5), -1);
    const CListRows rows = {{0, {"Sodium"}}, {1, {"Energy"}}};
    EXPECT_EQ(config.Rows(), rows);

    config.SetSource(0, pie::kGoals);
    // The unknown source is ignored, so the second pie still has its earlier source after Apply.
    config.SetSource(1, 7);                                                   // no such source
    EXPECT_EQ(store.profile.detailNutrients, std::vector<int32_t>{kSodium});  // nothing written yet
    CUserProfile& profile = store.profile;
    config.Apply(profile);
    EXPECT_EQ(profile.detailNutrients, (std::vector<int32_t>{kSodium, kEnergy}));
    EXPECT_EQ(profile.pie1Source, pie::kGoals);
    EXPECT_EQ(profile.pie2Source, pie::kMeal);
}

}  // namespace
