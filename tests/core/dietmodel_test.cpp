// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/usernames.h"
#include "diet/dietmodel.h"
#include "diet/foodsearch.h"
#include "diet/nutrients.h"
#include "dietfixture.h"

using namespace dietfixture;

namespace {
// Drives the diet page model over the fixture's store and checks both what the page shows and what
// ends up stored. Page gives a CDietModel opened at a date, Pick chooses a food, a unit and an
// amount, and the model's own calls then add, remove, copy or switch meals. The page edits a
// working meal, so tests compare WorkingMeal and MealRows with what StoredMeal reads back. An
// entry keeps one number, the typed amount times the unit factor: one cup of milk is 2.44. Days a
// test needs go into the store before Page is called.
constexpr int kBreakfast = 0;
constexpr int kLunch = 2;

// Takes one column of the rows, in row order, so a test can compare a whole list at once. A row
// with too few cells makes at() throw, which fails the test instead of reading past the end.
std::vector<std::string> Cells(const CListRows& rows, size_t column = 0)
{
    std::vector<std::string> cells;
    for (const CListRow& row : rows)
        cells.push_back(row.cells.at(column));
    return cells;
}

class DietModelTest : public CDietPageTest {
protected:
    // Looks in the store, not in the page's working meal. Gives null when the date has no day
    // record or the day has no meal of that kind. The pointer leads into the day's meals vector,
    // so look the meal up again after a call that may change the store.
    const CMeal* StoredMeal(Time date, int kind) const
    {
        const CDayRecord* day = store.FindDay(date);
        if (!day)
            return nullptr;
        for (const CMeal& meal : day->meals)
            if (meal.kind == kind)
                return &meal;
        return nullptr;
    }
};
}  // namespace

// The cases show that the typed text is trimmed and upper-cased in the box and may match anywhere
// in a name. A group filters database foods only: with kDairy the candies drop out, yet the custom
// milkshake stays. An empty text matches the whole group.
TEST_F(DietModelTest, SearchMatchesNamesInAnyCaseWithCustomFoodsWhateverTheGroup)
{
    struct Case {
        const char* typed;
        int32_t group;
        const char* shown;  // the search box afterwards
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"milk",
         CDietModel::kAllGroups,
         "MILK",
         {"Buttermilk", "Candies, MILK chocolate", "Milk, whole", "Milkshake, homemade"}},
        {"  Milk\t", kDairy, "MILK", {"Buttermilk", "Milk, whole", "Milkshake, homemade"}},
        {"", kBaked, "", {"Bread, wheat", "Lunch salad", "Milkshake, homemade"}},
        {"",
         CDietModel::kAllGroups,
         "",
         {"Bread, wheat", "Butter, salted", "Buttermilk", "Candies, MILK chocolate", "Lunch salad", "Milk, whole",
          "Milkshake, homemade"}},
        {"k, w", CDietModel::kAllGroups, "K, W", {"Milk, whole"}},
        {"zebra", CDietModel::kAllGroups, "ZEBRA", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CDietModel& page = Page(May(5));
        page.SetGroup(c.group);
        page.SetSearchText(c.typed);
        // Search tells whether it found a row, so "zebra" must give false and leave no food
        // highlighted.
        EXPECT_EQ(page.Search(), !c.names.empty());
        EXPECT_EQ(page.SearchText(), c.shown);
        EXPECT_EQ(Cells(page.FoodRows()), c.names);
        // The first row is highlighted, which fills its serving units.
        EXPECT_EQ(page.HighlightedFood(), c.names.empty() ? 0 : page.FoodRows().front().key);
    }
}

TEST_F(DietModelTest, FoodSourcesListByNameAndOfferTheSearchOnlyForAllFoods)
{
    CDietModel& page = Page(May(5));
    page.SetSearchText("milk");
    page.ShowCustomFoods();
    EXPECT_EQ(page.SearchText(), "");
    EXPECT_EQ(Cells(page.FoodRows()), (std::vector<std::string>{"Lunch salad", "Milkshake, homemade"}));
    EXPECT_FALSE(page.Controls().search);

    // A deleted food is passed over without counting; free slots hold 0.
    store.profile.recentFoods.fill(0);
    // The latest food goes to the front, so with a count of 2 the list takes Buttermilk and Bread
    // and leaves out the milk used before them. The rows are then sorted by name, not by use.
    for (int32_t id : {70005, kMilk, kBread, kButtermilk})
        store.AddRecentFood(id);
    store.profile.recentCount = 2;
    page.ShowRecentFoods();
    EXPECT_EQ(Cells(page.FoodRows()), (std::vector<std::string>{"Bread, wheat", "Buttermilk"}));

    // "All Foods" with an empty search box lists nothing until a search.
    EXPECT_TRUE(page.ShowAllFoods());
    EXPECT_TRUE(page.FoodRows().empty());
    EXPECT_TRUE(page.Controls().search);
    // "quart" is the name of a milk serving unit and occurs in no food name, so this time the call
    // finds nothing and gives false.
    page.SetSearchText("quart");
    EXPECT_FALSE(page.ShowAllFoods());
}

// The factor turns an amount into units of 100 g: a cup is 2.44 and a quart four times that, 9.76.
// A food with no serving units has the factor 1. Moving to another food keeps the typed 2.5;
// highlighting none puts the amount back to 1.
TEST_F(DietModelTest, ServingUnitsSetTheFactorAndTheAmountStaysUntilNoFoodIsHighlighted)
{
    CDietModel& page = Page(May(5));
    Pick(kMilk, 0, "2.5");
    EXPECT_EQ(page.ServingUnits(), (CChoices{{1, "1 cup"}, {2, "1 quart"}}));
    EXPECT_EQ(page.SelectedUnit(), 1);
    EXPECT_DOUBLE_EQ(page.UnitFactor(), 2.44);
    page.SelectUnit(2);
    EXPECT_DOUBLE_EQ(page.UnitFactor(), 9.76);
    page.HighlightFood(kBread);
    EXPECT_TRUE(page.ServingUnits().empty());
    EXPECT_DOUBLE_EQ(page.UnitFactor(), 1.0);
    EXPECT_EQ(page.AmountText(), "2.5");
    EXPECT_EQ(page.Controls(), (CDietControls{.add = true, .search = true}));
    page.HighlightFood(0);
    EXPECT_EQ(page.AmountText(), "1");
    EXPECT_EQ(page.Controls(), (CDietControls{.search = true}));
}

// The lower bound is one quarter: 0.3 less 0.25 would be 0.05, so it stops at 0.25. Spinning reads
// the leading number of the text, so "2x" counts as 2 and "abc" as 0, while Add refuses "abc".
TEST_F(DietModelTest, SpinArrowsStepAQuarterAndNeverGoBelowOne)
{
    const std::vector<std::tuple<const char*, int, const char*>> cases = {
        {"1", 1, "1.25"},     {"1", -1, "0.75"}, {"0.3", -1, "0.25"},
        {"0.25", -1, "0.25"}, {"2x", 1, "2.25"}, {"abc", 1, "0.25"},
    };
    CDietModel& page = Page(May(5));
    Pick(kMilk, 0, "1");
    for (const auto& [typed, step, shown] : cases) {
        page.SetAmountText(typed);
        page.Spin(step);
        EXPECT_EQ(page.AmountText(), shown) << typed << " " << step;
    }
}

TEST_F(DietModelTest, AddingMergesIntoOneEntryAndStoresAtOnce)
{
    CDietModel& page = Page(May(5));
    Pick(kButter, 1, "1");  // 1 x 100 g
    EXPECT_EQ(page.Add(), AddOutcome::Added);
    // Butter and its 100 g unit are still picked after Add, so changing the amount alone is enough
    // to add to the same entry: 1 + 2 = 3.
    page.SetAmountText("2");
    EXPECT_EQ(page.Add(), AddOutcome::Added);
    ASSERT_EQ(page.WorkingMeal().entries.size(), 1u);
    EXPECT_FLOAT_EQ(page.WorkingMeal().entries[0].amount, 3.0f);
    EXPECT_EQ(Cells(page.MealRows()), std::vector<std::string>{"3 x 100 g - Butter, salted"});
    const CMeal* stored = StoredMeal(May(5), kBreakfast);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->entries, page.WorkingMeal().entries);
    EXPECT_EQ(store.profile.recentFoods[0], kButter);

    // No serving unit: an amount of 1 is 100 g. The newest entry shows first.
    Pick(kBread, 0, "1");
    page.Add();
    Pick(kSalad, 0, "1.5");
    page.Add();
    EXPECT_EQ(Cells(page.MealRows()),
              (std::vector<std::string>{"1.50 x Lunch salad", "100.00g - Bread, wheat", "3 x 100 g - Butter, salted"}));
    // A row's key is the entry's index in the working meal, not its place in the list. The salad
    // was added third, so it is shown first with key 2.
    EXPECT_EQ(page.MealRows().front().key, 2);
    EXPECT_EQ(StoredMeal(May(5), kBreakfast)->entries.size(), 3u);
}

// Entry amounts are floats, which decides the extreme cases: 1e39 is above the largest float,
// about 3.4e38, and 1e-50 becomes 0. An empty box counts as 0, not as a text that is no number.
TEST_F(DietModelTest, AnAmountThatIsNoPositiveNumberAddsNothing)
{
    const std::vector<std::pair<const char*, AddOutcome>> cases = {
        {"abc", AddOutcome::NotANumber}, {"1e39", AddOutcome::TooLarge}, {"0", AddOutcome::NotPositive},
        {"-2", AddOutcome::NotPositive}, {"", AddOutcome::NotPositive},  {"1e-50", AddOutcome::NotPositive},
    };
    CDietModel& page = Page(May(5));
    for (const auto& [typed, outcome] : cases) {
        Pick(kMilk, 1, typed);
        EXPECT_EQ(page.Add(), outcome) << typed;
    }
    page.HighlightFood(0);
    EXPECT_EQ(page.Add(), AddOutcome::NoFood);
    EXPECT_TRUE(page.WorkingMeal().entries.empty());
    // A refused amount must not leave an empty day or a recent food behind.
    EXPECT_TRUE(store.days.empty());
    EXPECT_EQ(store.profile.recentFoods[0], 0);
}

TEST_F(DietModelTest, RemovingTheLastEntryRemovesTheMealButKeepsTheDay)
{
    store.days.push_back(Day(May(5), {Meal(kBreakfast, May(5, 7), {{kMilk, 2.44f}})}));
    CDietModel& page = Page(May(5, 20));
    EXPECT_EQ(page.PageTime(), May(5, 7));  // the stored meal's time
    // A stored meal opens with no entry highlighted, so there is nothing to remove until
    // HighlightEntry is called.
    EXPECT_FALSE(page.RemoveHighlightedEntry());
    page.HighlightEntry(0);
    EXPECT_TRUE(page.Controls().remove);
    EXPECT_TRUE(page.RemoveHighlightedEntry());
    ASSERT_EQ(store.days.size(), 1u);
    EXPECT_TRUE(store.days[0].meals.empty());
    // With the last entry gone, the remove and save buttons must be off again, which comparing the
    // whole struct checks.
    EXPECT_EQ(page.Controls(), (CDietControls{.search = true}));
}

TEST_F(DietModelTest, ChangingTheDateLeavesEachDateItsOwnMeal)
{
    store.days.push_back(Day(May(6), {Meal(kBreakfast, May(6, 9), {{kBread, 0.5f}})}));
    CDietModel& page = Page(May(5));
    Pick(kMilk, 1, "1");
    page.Add();
    // The noon passed in gives way to the time of the breakfast stored on May 6, so the page shows
    // 9:00.
    page.ChangeDate(May(6, 12));
    EXPECT_EQ(StoredMeal(May(5), kBreakfast)->entries, (std::vector<CFoodEntry>{{kMilk, 2.44f}}));
    EXPECT_EQ(page.WorkingMeal().entries, (std::vector<CFoodEntry>{{kBread, 0.5f}}));
    EXPECT_EQ(page.PageTime(), May(6, 9));

    // A date with no meal of that name shows an empty one and makes no day.
    page.ChangeDate(May(7));
    EXPECT_TRUE(page.WorkingMeal().entries.empty());
    page.ChangeMealKind(kLunch);
    page.ChangeTime(May(7, 13));
    // The two days are May 5 and May 6. Changing the kind and the time of an empty meal must not
    // add May 7.
    EXPECT_EQ(store.days.size(), 2u);
    EXPECT_EQ(StoredMeal(May(6), kBreakfast)->entries, (std::vector<CFoodEntry>{{kBread, 0.5f}}));
}

TEST_F(DietModelTest, TheStoredTimeIsThePageTimeOnTheMealsOwnDay)
{
    CDietModel& page = Page(May(5, 8));
    Pick(kMilk, 1, "1");
    page.Add();
    page.ChangeTime(May(5, 12));
    EXPECT_EQ(StoredMeal(May(5), kBreakfast)->time, May(5, 12));
    // The time picker keeps its date; the meal goes under the page date.
    page.ChangeDate(May(9));
    // Milk and its amount are still picked after the date change, so this creates the May 9 meal
    // whose time is set next.
    page.Add();
    page.ChangeTime(May(1, 18));
    EXPECT_EQ(StoredMeal(May(9), kBreakfast)->time, May(9, 18));
}

// Switching kinds and dates, and even calling StoreMeal, must not rewrite a meal nobody edited.
// The lunch stored under May 6 with a time on May 7 would show it, since its date would be moved
// to May 6.
TEST_F(DietModelTest, AMealOnlyLookedAtIsLeftAsItIs)
{
    // Written in another zone, the lunch's time falls on the next date.
    store.days.push_back(
        Day(May(6), {Meal(kBreakfast, May(6, 8), {{kBread, 0.5f}}), Meal(kLunch, May(7, 2), {{kMilk, 2.44f}})}));
    const std::vector<CDayRecord> before = store.days;
    CDietModel& page = Page(May(6));
    page.ChangeMealKind(kLunch);
    page.ChangeMealKind(kBreakfast);
    page.ChangeDate(May(9));
    page.ChangeDate(May(6));
    page.StoreMeal();
    EXPECT_EQ(store.days, before);
    // A time the person sets goes under the meal's own date.
    page.ChangeMealKind(kLunch);
    page.ChangeTime(May(7, 13));
    EXPECT_EQ(StoredMeal(May(6), kLunch)->time, May(6, 13));
}

TEST_F(DietModelTest, ResetDropsTheListsAndShowsBreakfast)
{
    store.days.push_back(Day(May(5), {Meal(kBreakfast, May(5, 7), {{kMilk, 2.44f}}), Meal(kLunch, May(5, 12), {})}));
    CDietModel& page = Page(May(5));
    page.ChangeMealKind(kLunch);
    page.ShowCustomFoods();
    page.HighlightFood(kSalad);
    page.Reset();
    EXPECT_EQ(page.MealKind(), kBreakfast);
    EXPECT_EQ(page.Source(), FoodSource::All);
    EXPECT_TRUE(page.FoodRows().empty());
    EXPECT_EQ(page.HighlightedFood(), 0);
    // The stored 2.44 is divided by the cup's factor again, which gives 1 cup.
    EXPECT_EQ(Cells(page.MealRows()), std::vector<std::string>{"1 cup - Milk, whole"});
    EXPECT_TRUE(page.Controls().saveAsCustomFood);
}

TEST_F(DietModelTest, EntriesOfFoodsThatAreGoneAreNotListed)
{
    store.days.push_back(Day(May(5), {Meal(kBreakfast, May(5, 7), {{kMilk, 2.44f}, {70009, 1}})}));
    CDietModel& page = Page(May(5));
    EXPECT_EQ(Cells(page.MealRows()), std::vector<std::string>{"1 cup - Milk, whole"});
    // The argument is an index into the stored entries. Entry 1 exists but its food does not, so
    // the highlight stays at -1.
    page.HighlightEntry(1);
    EXPECT_EQ(page.HighlightedEntry(), -1);
}

// The days are stored out of order on purpose: the list must come newest first and leave out the
// page's own date, later dates and meals with no food left to copy.
TEST_F(DietModelTest, CopyingAnEarlierMealAddsItsEntriesAsAddWould)
{
    store.days = {Day(May(1), {Meal(kBreakfast, May(1), {{kMilk, 2.44f}})}),
                  Day(May(6), {Meal(kBreakfast, May(6), {{kBread, 1}})}),  // later: not offered
                  Day(May(3), {Meal(kLunch, May(3, 12), {{kButter, 1}}),
                               Meal(kBreakfast, May(3), {{kBread, 1}, {kMilk, 4.88f}, {70009, 1}})}),
                  Day(May(2), {Meal(kBreakfast, May(2), {{70009, 1}})}),  // only a food that is gone
                  Day(May(5), {Meal(kBreakfast, May(5), {{kMilk, 2.44f}})})};
    CDietModel& page = Page(May(5, 9));
    const CListRows rows = page.EarlierMeals(CDateTextStyle{});
    EXPECT_EQ(Cells(rows), (std::vector<std::string>{"Friday, May 03, 2024", "Wednesday, May 01, 2024"}));
    EXPECT_EQ(Cells(rows, 1), (std::vector<std::string>{"572", "149"}));
    EXPECT_EQ(Cells(rows, 2), (std::vector<std::string>{"Bread, wheat, Milk, whole", "Milk, whole"}));
    EXPECT_EQ(Cells(page.EarlierMealEntries(DayKey(May(3)))),
              (std::vector<std::string>{"100.00g - Bread, wheat", "2 x 1 cup - Milk, whole"}));
    EXPECT_TRUE(page.EarlierMealEntries(DayKey(May(6))).empty());

    // Three entries are stored but 70009 has no food, so two are copied. The milk merges with the
    // cup already there, 2.44 + 4.88 = 7.32 or 3 cups, and the bread becomes a new entry, shown
    // first.
    EXPECT_EQ(page.CopyEarlierMeal(DayKey(May(3))), 2);
    EXPECT_EQ(Cells(page.MealRows()), (std::vector<std::string>{"100.00g - Bread, wheat", "3 x 1 cup - Milk, whole"}));
    EXPECT_EQ(StoredMeal(May(5), kBreakfast)->entries, page.WorkingMeal().entries);
    // The entries are copied in stored order, bread then milk, so milk ends up as the most recent
    // food.
    EXPECT_EQ(store.profile.recentFoods[0], kMilk);
    EXPECT_EQ(store.profile.recentFoods[1], kBread);
    EXPECT_EQ(StoredMeal(May(3), kBreakfast)->entries.size(), 3u);  // the earlier meal is left as it was

    // Nothing to copy from a later day or a day without that meal.
    EXPECT_EQ(page.CopyEarlierMeal(DayKey(May(6))), 0);
    page.ChangeMealKind(kLunch);
    EXPECT_EQ(Cells(page.EarlierMeals(CDateTextStyle{})), std::vector<std::string>{"Friday, May 03, 2024"});
}

TEST(FoodSearch, UpperCaseAndTrimmedNames)
{
    // Upper-casing has to cover accented letters too; changing only a to z would leave è, û and é
    // as they are.
    EXPECT_EQ(UpperCaseName("Crème brûlée, 2%"), "CRÈME BRÛLÉE, 2%");
    EXPECT_EQ(TrimmedName(" \t milk  \n"), "milk");
    EXPECT_EQ(TrimmedName("   "), "");
}

TEST_F(DietModelTest, TheDisplayChoiceIsKeptInTheProfile)
{
    CDietModel& page = Page(May(5));
    page.SetDisplayMode(1);
    EXPECT_EQ(store.profile.dietDisplay, 1);
    EXPECT_EQ(page.DisplayMode(), 1);
    page.SetDisplayMode(0);
    EXPECT_EQ(store.profile.dietDisplay, 0);
}
