// SPDX-License-Identifier: GPL-3.0-or-later
// The history list's and the Fitness page's models: which days are listed,
// their rows, the shared date sort, deletions and the column chooser.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <unistd.h>

#include "data/daykey.h"
#include "data/strings.h"
#include "dietstore.h"
#include "health/doroutine.h"
#include "health/fitness.h"
#include "health/history.h"

namespace fs = std::filesystem;

namespace {

Time May(int day, int hour, int minute = 30)
{
    return LocalDateTime(2024, 5, day, hour, minute, 0);
}

CMeal Meal(int kind, std::vector<CFoodEntry> entries)
{
    CMeal meal;
    meal.kind = static_cast<uint8_t>(kind);
    meal.entries = std::move(entries);
    return meal;
}

// The first cells of the rows, and of each row's children as the list makes
// them, "/" between levels.
template <typename Model>
std::vector<std::string> Texts(const Model& model, const CTreeRows& rows, bool children = false)
{
    std::vector<std::string> texts;
    for (const CTreeRow& row : rows) {
        texts.push_back(row.cells.at(0));
        if (children)
            for (const CTreeRow& child : model.Children(row.key)) {
                texts.push_back("/" + child.cells.at(0));
                for (const CTreeRow& grandchild : child.children)
                    texts.push_back("//" + grandchild.cells.at(0));
            }
    }
    return texts;
}

// A store with two foods, the derived nutrients and these days.
class HistoryListFixture : public ::testing::Test {
protected:
    HistoryListFixture()
    {
        diet.AddFood(1001, "Butter", {{nutrient::kEnergy, 750}, {nutrient::kFat, 80}, {nutrient::kProtein, 1}});
        diet.AddFood(1002, "Bread", {{nutrient::kEnergy, 250}, {nutrient::kFat, 3}, {nutrient::kCarbohydrate, 50}});
        store().profile.daysToShow = 1067;
    }
    CDataStore& store() { return diet.store; }
    CDayRecord& Day(Time t) { return store().DayOf(t); }

    diettest::DietStore diet;
    CDaySort sort;
    CHistoryModel model{diet.store, sort};
};

}  // namespace

TEST_F(HistoryListFixture, ListsDaysWithMealsOnlyWithinTheDaysToShow)
{
    Day(May(10, 9)).meals.push_back(Meal(0, {{1001, 1}}));
    Day(May(9, 9)).meals.push_back(Meal(2, {{1002, 1}}));
    Day(May(8, 9)).meals.push_back(Meal(3, {{1002, 1}}));
    Day(May(12, 9)).meals.push_back(Meal(3, {{1002, 1}}));  // ahead of now
    Day(May(7, 9)).health.weight = 150;                     // no meals
    Day(May(6, 9)).workouts.emplace_back();
    store().profile.daysToShow = 1;
    // Whole days count from each day's 01:00: just after midnight the day two
    // dates back is still within one day.
    const struct {
        Time now;
        std::vector<std::string> listed;
    } cases[] = {
        {May(10, 0, 30), {"5/12/2024", "5/10/2024", "5/9/2024", "5/8/2024"}},
        {May(10, 12), {"5/12/2024", "5/10/2024", "5/9/2024"}},
        {May(10, 1, 0), {"5/12/2024", "5/10/2024", "5/9/2024"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(model, model.Rows(c.now)), c.listed) << c.now;
}

TEST_F(HistoryListFixture, DaysMealsAndEntriesWithTheChosenNutrients)
{
    store().profile.historyColumns.columns[0] = nutrient::kEnergy;
    store().profile.historyColumns.columns[1] = nutrient::kPercentFat;
    store().profile.historyColumns.columns[3] = nutrient::kFat;  // after the first -1: not shown
    CDayRecord& day = Day(May(10, 9));
    day.meals.push_back(Meal(0, {{1001, 0.1f}, {4040, 1}, {1002, 0.4f}}));  // 4040: no such food
    day.meals.push_back(Meal(9, {{1002, 1}}));
    EXPECT_EQ(model.Headers(), (std::vector<std::string>{"Date", "Energy", "% Fat"}));

    const CTreeRows rows = model.Rows(May(10, 12));
    ASSERT_EQ(rows.size(), 1u);
    // % Fat: 9 kcal a gram of fat over the energy, to one decimal.
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"5/10/2024", "425.0", "25.8"}));
    EXPECT_EQ(rows[0].laterChildren, 2);
    const CTreeRows meals = model.Children(rows[0].key);
    ASSERT_EQ(meals.size(), 2u);
    EXPECT_EQ(meals[0].cells, (std::vector<std::string>{"Breakfast", "175.0", "47.3"}));
    EXPECT_EQ(meals[1].cells.at(0), "Meal 10");
    ASSERT_EQ(meals[0].children.size(), 2u);  // the entry of a missing food is left out
    EXPECT_EQ(meals[0].children[0].cells, (std::vector<std::string>{"Butter", "75.0", "96.0"}));
    EXPECT_EQ(meals[0].children[1].cells, (std::vector<std::string>{"Bread", "100.0", "10.8"}));
    // Keys are the day's key and positions in the stored lists.
    EXPECT_EQ(meals[0].children[1].key, (CTreeKey{day.date, 0, 2}));

    EXPECT_EQ(model.KindOf(rows[0].key), CHistoryModel::RowKind::Day);
    EXPECT_EQ(model.KindOf({day.date, 1, -1}), CHistoryModel::RowKind::Meal);
    EXPECT_EQ(model.KindOf({day.date, 0, 2}), CHistoryModel::RowKind::Entry);
    EXPECT_EQ(model.KindOf({day.date, 2, -1}), CHistoryModel::RowKind::None);
    EXPECT_EQ(model.StatusText({day.date, 0, 2}), "Bread");
    EXPECT_EQ(model.StatusText({day.date, 0, -1}), "");
    EXPECT_EQ(model.FoodOf({day.date, 0, 0}), 1001);
    EXPECT_EQ(model.FoodOf({day.date, 0, 1}), -1);
    EXPECT_EQ(model.FoodOf({day.date, 0, -1}), -1);

    // Without columns only "Date" is shown.
    store().profile.historyColumns.columns[0] = -1;
    EXPECT_EQ(model.Headers(), std::vector<std::string>{"Date"});
    EXPECT_EQ(model.Rows(May(10, 12)).at(0).cells, std::vector<std::string>{"5/10/2024"});
}

TEST_F(HistoryListFixture, DeletingEntriesAndMeals)
{
    CDayRecord& day = Day(May(10, 9));
    day.meals.push_back(Meal(0, {{1001, 1}}));
    day.meals.push_back(Meal(2, {{1001, 1}, {1002, 1}}));
    day.health.weight = 150;
    const Time key = day.date;
    EXPECT_FALSE(model.CanDelete({key, -1, -1}));
    EXPECT_EQ(model.DeleteQuestion({key, -1, -1}), 0);
    EXPECT_EQ(model.DeleteQuestion({key, 1, 0}), str::kConfirmDeleteFoodItem);
    EXPECT_EQ(model.DeleteQuestion({key, 1, -1}), str::kConfirmDeleteMeal);
    EXPECT_FALSE(model.Delete({key, -1, -1}));
    EXPECT_FALSE(model.Delete({key, 4, 0}));

    // The only entry of the breakfast: the meal goes with it, the day stays.
    ASSERT_TRUE(model.Delete({key, 0, 0}));
    const CDayRecord* kept = store().FindDay(key);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->meals.size(), 1u);
    EXPECT_EQ(kept->meals[0].kind, 2);
    ASSERT_TRUE(model.Delete({key, 0, 1}));
    EXPECT_EQ(store().FindDay(key)->meals[0].entries, (std::vector<CFoodEntry>{{1001, 1}}));
    // The last meal: the day stays with its health entry and leaves the list.
    ASSERT_TRUE(model.Delete({key, 0, -1}));
    ASSERT_NE(store().FindDay(key), nullptr);
    EXPECT_EQ(store().FindDay(key)->health.weight, 150);
    EXPECT_TRUE(model.Rows(May(10, 12)).empty());
}

namespace {

// The default exercises, two routines and days of workouts.
class FitnessListFixture : public ::testing::Test {
protected:
    FitnessListFixture()
    {
        store.AddDefaultExercises();
        store.profile.daysToShow = 1067;
        bench = store.exercises.at(0).id;
        curl = store.exercises.at(1).id;
        reps = store.exercises.at(0).fields.at(0);
        store.routines.push_back({store.nextRoutineId++, 300, "Arms", {bench, curl}});
        store.routines.push_back({store.nextRoutineId++, 250, "Legs", {curl}});
    }

    CWorkout& Workout(Time time, int32_t routine, std::vector<int32_t> exercises)
    {
        CWorkout workout;
        workout.routine = routine;
        workout.time = time;
        workout.calories = FindRoutineCalories(routine);
        for (int32_t e : exercises) {
            CExerciseSet set;
            set.exercise = e;
            set.time = time;
            set.values.push_back({reps, std::to_string(10 + workout.sets.size())});
            workout.sets.push_back(set);
        }
        workout.RenumberSets();
        CDayRecord& day = store.DayOf(time);
        day.workouts.push_back(workout);
        return day.workouts.back();
    }
    int32_t FindRoutineCalories(int32_t routine) const
    {
        const CRoutine* r = store.FindRoutine(routine);
        return r ? r->calories : 0;
    }
    std::string Name(int32_t exercise) const { return store.FindExercise(exercise)->name; }

    CDataStore store;
    CDaySort sort;
    CFitnessModel model{store, sort};
    int32_t bench = 0;
    int32_t curl = 0;
    int32_t reps = 0;
};

}  // namespace

TEST_F(FitnessListFixture, DaysWorkoutsAndSets)
{
    Workout(May(10, 7), 1, {bench, curl, bench});
    Workout(May(10, 18), 1, {curl});
    store.DayOf(May(11, 9)).meals.push_back(Meal(0, {{1001, 1}}));  // meals only
    store.DayOf(May(12, 9)).health.weight = 150;
    store.profile.fitnessColumns.columns[0] = reps;

    const CTreeRows rows = model.Rows(May(12, 12));
    ASSERT_EQ(rows.size(), 1u);
    // The day sums its workouts' calories.
    EXPECT_EQ(rows[0].cells, std::vector<std::string>{"5/10/2024 - 600 Calories"});
    const std::string b = Name(bench);
    const std::string c = Name(curl);
    EXPECT_EQ(Texts(model, rows, true),
              (std::vector<std::string>{"5/10/2024 - 600 Calories", "/Arms @ 7:30 AM", "//" + b + " [set 1]",
                                        "//" + c + " [set 1]", "//" + b + " [set 2]", "/Arms @ 6:30 PM",
                                        "//" + c + " [set 1]"}));
    const CTreeRows workouts = model.Children(rows[0].key);
    EXPECT_EQ(workouts[0].children[2].cells, (std::vector<std::string>{b + " [set 2]", "12"}));
    EXPECT_EQ(workouts[0].children[2].key, (CTreeKey{rows[0].key.top, 0, 2}));
    EXPECT_EQ(model.Headers(), (std::vector<std::string>{"Date", store.FieldName(reps)}));

    EXPECT_EQ(model.StatusText({rows[0].key.top, 0, 2}), "Arms @ 7:30 AM : " + b + " [set 2]");
    EXPECT_EQ(model.StatusText({rows[0].key.top, 1, -1}), "Arms @ 6:30 PM");
    EXPECT_EQ(model.StatusText(rows[0].key), "");
    // "Edit..." and "Delete" act on workouts and sets, never on a day.
    EXPECT_FALSE(model.CanEdit(rows[0].key));
    EXPECT_TRUE(model.CanEdit({rows[0].key.top, 1, -1}));
    EXPECT_TRUE(model.CanEdit({rows[0].key.top, 0, 2}));
    EXPECT_FALSE(model.CanEdit({rows[0].key.top, 0, 3}));
    EXPECT_EQ(model.SetOf({rows[0].key.top, 0, 2}), 2);
    EXPECT_EQ(model.SetOf({rows[0].key.top, 0, -1}), -1);

    // With no field columns only "Date" is shown, and sets have one cell.
    store.profile.fitnessColumns.columns[0] = -1;
    EXPECT_EQ(model.Headers(), std::vector<std::string>{"Date"});
    EXPECT_EQ(model.Children(rows[0].key)[0].children[0].cells.size(), 1u);
}

TEST_F(FitnessListFixture, AMissingRoutineOrExerciseIsListedUnderAStandIn)
{
    // While qbd.db cannot be read the passes keep such records: the rest of
    // the day must not vanish behind them.
    Workout(May(10, 7), 77, {bench});
    Workout(May(10, 8), 1, {bench, 88});
    const CTreeRows rows = model.Rows(May(10, 12));
    EXPECT_EQ(Texts(model, rows, true),
              (std::vector<std::string>{"5/10/2024 - 300 Calories", "/(routine no longer defined) @ 7:30 AM",
                                        "//" + Name(bench) + " [set 1]", "/Arms @ 8:30 AM",
                                        "//" + Name(bench) + " [set 1]", "//(exercise no longer defined) [set 1]"}));
}

TEST_F(FitnessListFixture, DateClicksAndDaysMadeSinceTheLastSort)
{
    Workout(May(10, 7), 1, {bench});
    Workout(May(8, 7), 1, {bench});
    Workout(May(12, 7), 2, {curl});
    const auto dates = [&] {
        std::vector<std::string> texts;
        for (const CTreeRow& row : model.Rows(May(12, 12)))
            texts.push_back(row.cells[0].substr(0, row.cells[0].find(' ')));
        return texts;
    };
    // Newest first until the first click; a click turns the order.
    EXPECT_EQ(dates(), (std::vector<std::string>{"5/12/2024", "5/10/2024", "5/8/2024"}));
    model.SortByDate();
    EXPECT_EQ(dates(), (std::vector<std::string>{"5/8/2024", "5/10/2024", "5/12/2024"}));
    EXPECT_EQ(store.days.front().date, DayKey(May(8, 7)));  // the store's own order
    model.SortByDate();
    EXPECT_EQ(dates(), (std::vector<std::string>{"5/12/2024", "5/10/2024", "5/8/2024"}));

    // A day made since shows in its place, not last; the history list shares
    // the direction.
    Workout(May(9, 7), 1, {bench});
    EXPECT_EQ(dates(), (std::vector<std::string>{"5/12/2024", "5/10/2024", "5/9/2024", "5/8/2024"}));
    CHistoryModel history(store, sort);
    history.SortByDate();
    EXPECT_TRUE(sort.ascending);
    EXPECT_EQ(dates(), (std::vector<std::string>{"5/8/2024", "5/9/2024", "5/10/2024", "5/12/2024"}));
}

TEST_F(FitnessListFixture, DeleteAsksNamingTheWorkoutAndTakesItWhole)
{
    Workout(May(10, 7), 1, {bench, curl});
    Workout(May(10, 18), 2, {curl});
    Workout(May(11, 7), 2, {});
    const Time key = DayKey(May(10, 7));
    EXPECT_EQ(model.DeleteQuestion({key, -1, -1}), "");
    EXPECT_EQ(model.DeleteQuestion({key, 0, 1}),
              "Are you sure you want to delete the workout \"Arms\" of 5/10/2024 at 7:30 AM and its 2 sets?");
    EXPECT_EQ(model.DeleteQuestion({key, 1, -1}),
              "Are you sure you want to delete the workout \"Legs\" of 5/10/2024 at 6:30 PM and its one set?");
    EXPECT_EQ(model.DeleteQuestion({DayKey(May(11, 7)), 0, -1}),
              "Are you sure you want to delete the workout \"Legs\" of 5/11/2024 at 7:30 AM? It holds no sets.");

    EXPECT_FALSE(model.Delete({key, -1, -1}));
    // From a set row: the whole workout goes.
    ASSERT_TRUE(model.Delete({key, 0, 1}));
    ASSERT_EQ(store.FindDay(key)->workouts.size(), 1u);
    EXPECT_EQ(store.FindDay(key)->workouts[0].routine, 2);
    ASSERT_TRUE(model.Delete({key, 0, -1}));
    // The day stays in the store and leaves the list.
    ASSERT_NE(store.FindDay(key), nullptr);
    EXPECT_EQ(Texts(model, model.Rows(May(12, 12))), std::vector<std::string>{"5/11/2024 - 250 Calories"});
}

TEST_F(FitnessListFixture, AWorkoutEditedToAnotherDateMovesAndItsEmptyDayLeaves)
{
    // "OK" in Do Routine saves: the store gets a folder of its own.
    std::random_device seed;
    const fs::path dir =
        fs::temp_directory_path() / ("fennick-daylists-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    fs::create_directories(dir);
    store.dataDir = dir.string();
    store.userNames = {"Ann"};
    Workout(May(10, 7), 1, {bench});
    Workout(May(11, 7), 2, {curl});
    const auto moveTo = [&](Time from, Time to) {
        CDoRoutineModel edit(store, CWorkoutPlace{DayKey(from), 0});
        CWorkoutForm form = edit.Form();
        form.time = to;
        edit.SetForm(form);
        edit.Ok();
    };
    moveTo(May(10, 7), May(11, 19));
    ASSERT_NE(store.FindDay(May(10, 7)), nullptr);  // the day stays in the store
    EXPECT_EQ(Texts(model, model.Rows(May(13, 12)), true),
              (std::vector<std::string>{"5/11/2024 - 550 Calories", "/Legs @ 7:30 AM", "//" + Name(curl) + " [set 1]",
                                        "/Arms @ 7:30 PM", "//" + Name(bench) + " [set 1]"}));
    moveTo(May(11, 7), May(13, 7));
    EXPECT_EQ(Texts(model, model.Rows(May(13, 12))),
              (std::vector<std::string>{"5/13/2024 - 250 Calories", "5/11/2024 - 300 Calories"}));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(ColumnChooser, ChoicesEnablingAndResult)
{
    diettest::DietStore diet;
    CDataStore& store = diet.store;
    std::array<int32_t, kLayoutColumns> columns;
    columns.fill(-1);
    columns = {nutrient::kEnergy, nutrient::kFat, nutrient::kProtein, nutrient::kPercentFat, -1, -1, -1, -1, -1, -1};
    CColumnChooser nutrients(store, CColumnChooser::Kind::Nutrients, columns);
    const CChoices& choices = nutrients.Choices();
    ASSERT_EQ(choices.size(), store.nutrientDefs.size() + 1);
    EXPECT_EQ(choices[0], (CChoice{1, " <No Column>"}));
    EXPECT_EQ(choices[1].text, "% Carb");  // sorted by text, derived ones among them
    EXPECT_TRUE(std::is_sorted(choices.begin() + 1, choices.end(),
                               [](const CChoice& a, const CChoice& b) { return a.text < b.text; }));
    EXPECT_EQ(nutrients.Chosen()[3], nutrient::kPercentFat);
    EXPECT_EQ(nutrients.Chosen()[4], 1);
    EXPECT_TRUE(nutrients.Enabled(4));
    EXPECT_FALSE(nutrients.Enabled(5));

    // " <No Column>" at 3 disables 4 to 10 and gives two columns, whatever
    // the later ones held.
    nutrients.Choose(2, 1);
    nutrients.Choose(5, nutrient::kFibre);
    EXPECT_TRUE(nutrients.Enabled(2));
    EXPECT_FALSE(nutrients.Enabled(3));
    EXPECT_FALSE(nutrients.Enabled(9));
    EXPECT_EQ(nutrients.Result(),
              (std::array<int32_t, kLayoutColumns>{nutrient::kEnergy, nutrient::kFat, -1, -1, -1, -1, -1, -1, -1, -1}));
    // A column no entry carries shows none and ends the columns.
    columns[1] = 999;
    CColumnChooser unknown(store, CColumnChooser::Kind::Nutrients, columns);
    EXPECT_EQ(unknown.Chosen()[1], CColumnChooser::kNothingChosen);
    EXPECT_FALSE(unknown.Enabled(2));
    EXPECT_EQ(unknown.Result()[1], -1);
    EXPECT_EQ(unknown.Result()[0], nutrient::kEnergy);
}

TEST(ColumnChooser, FieldsAreChosenByIdNotByName)
{
    CDataStore store;
    store.fields = {{4, "Reps", kFieldNumber}, {9, "Reps", kFieldNumber}, {2, "Pace", kFieldTime}};
    std::array<int32_t, kLayoutColumns> columns;
    columns.fill(-1);
    columns[0] = 9;
    columns[1] = 4;
    CColumnChooser chooser(store, CColumnChooser::Kind::Fields, columns);
    EXPECT_EQ(chooser.Choices(), (CChoices{{-1, " <No Column>"}, {2, "Pace"}, {4, "Reps"}, {9, "Reps"}}));
    EXPECT_EQ(chooser.Chosen()[0], 9);
    EXPECT_EQ(chooser.Chosen()[1], 4);
    EXPECT_EQ(chooser.Chosen()[2], -1);
    EXPECT_EQ(chooser.Result()[0], 9);
    EXPECT_EQ(chooser.Result()[1], 4);
    EXPECT_EQ(chooser.Result()[2], -1);
}

TEST(ColumnLayout, WidthsAndColumns)
{
    CColumnLayout layout;
    layout.columns = {208, 204, 203, -1, 205, -1, -1, -1, -1, -1};
    EXPECT_EQ(LayoutColumns(layout), (std::vector<int32_t>{208, 204, 203}));
    EXPECT_EQ(ColumnWidth(layout, 0, 30), 150);
    EXPECT_EQ(ColumnWidth(layout, 2, 30), 45);
    StoreColumnWidths(layout, {120, 60, 70, 80});
    EXPECT_EQ(ColumnWidth(layout, 0, 30), 120);
    EXPECT_EQ(ColumnWidth(layout, 3, 30), 80);
    EXPECT_EQ(layout.widths[4], -1);
    // A column that goes gets the default width back.
    SetLayoutColumns(layout, {208, 204, -1, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(layout.widths[2], 70);
    EXPECT_EQ(layout.widths[3], -1);
    EXPECT_EQ(ColumnWidth(layout, 3, 30), 45);
}
