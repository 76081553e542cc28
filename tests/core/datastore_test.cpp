// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "data/datastore.h"
#include "data/datetext.h"

namespace {

// Checks CDataStore's lookups, sorting, validation and history queries on small stores built in
// memory. Tests fill the public lists directly, so they also call the step that derives data from
// them: IndexFoods after the database foods change, BuildNutrientList before nutrients are looked
// up by name order. Deletions are made by erasing from a definition list and running a validation
// pass, which then has to carry the loss into exercises, routines, meals, sets and columns. The
// narrower passes are tested alone first, then ValidateAll is held to the same results.
Time LocalTime(int year, int month, int day, int hour, int minute)
{
    return LocalDateTime(year, month, day, hour, minute, 0);
}

// Members other than id and name keep their defaults; the tests that use these foods look at
// nothing else in them.
CFood Food(int32_t id, const std::string& name)
{
    CFood f;
    f.id = id;
    f.name = name;
    return f;
}

// Works on any list whose items have a name, here routines, fields and custom foods, and keeps the
// list's order so that sorting can be checked.
template <typename T>
std::vector<std::string> Names(const std::vector<T>& list)
{
    std::vector<std::string> names;
    for (const T& item : list)
        names.push_back(item.name);
    return names;
}

// A store with two fields, an exercise using both, one using only the second,
// a routine of both exercises and a day with one workout of each exercise.
struct FitnessFixture : ::testing::Test {
    CDataStore store;
    void SetUp() override
    {
        store.fields = {{1, "Reps", kFieldNumber}, {2, "Weight", kFieldNumber}};
        store.exercises = {{10, "Bench", {1, 2}}, {11, "Curl", {2}}, {12, "Squat", {1, 2}}};
        store.routines = {{5, 300, "Push", {10, 11, 12}}};
        CWorkout w;
        w.routine = 5;
        // Each set holds values for exactly the fields its exercise lists, so whatever a test
        // finds added or removed comes from its own change.
        w.sets = {{10, 0, 0, {{1, "8"}, {2, "60"}}}, {11, 0, 0, {{2, "12"}}}, {12, 0, 0, {{1, "5"}, {2, "100"}}}};
        CDayRecord day;
        day.workouts.push_back(w);
        store.days.push_back(day);
        // Columns hold field ids, and -1 marks an unused one.
        store.profile.fitnessColumns.columns = {1, 2, -1, -1, -1, -1, -1, -1, -1, -1};
    }
};

}  // namespace

TEST(DataStoreLookup, FoodIdsAtOrAbove70000AreCustomFoodsOnly)
{
    CDataStore store;
    // Each list carries a decoy with an id from the other's range. A lookup that searched both
    // lists, in either order, would return a decoy for one of the two ids.
    store.foods = {Food(70000, "database food with a custom id"), Food(1001, "Butter")};
    store.customFoods = {Food(1001, "custom food with a database id"), Food(70000, "My stew")};
    store.IndexFoods();
    ASSERT_NE(store.FindFood(70000), nullptr);
    EXPECT_EQ(store.FindFood(70000)->name, "My stew");
    ASSERT_NE(store.FindFood(1001), nullptr);
    EXPECT_EQ(store.FindFood(1001)->name, "Butter");
    EXPECT_EQ(store.FindFood(1002), nullptr);
}

TEST(DataStoreLookup, LaterDatabaseFoodWithTheSameIdWins)
{
    CDataStore store;
    store.foods = {Food(5, "first"), Food(-3, "negative"), Food(5, "second")};
    // Id 5 occurs at positions 0 and 2. Comparing addresses proves both that the later one wins
    // and that no copy is handed out; id -3 shows that negative ids are found too.
    store.IndexFoods();
    // The list's own record, which callers edit in place.
    EXPECT_EQ(store.FindFood(5), &store.foods[2]);
    EXPECT_EQ(store.FindFood(-3), &store.foods[1]);
}

TEST(DataStoreLookup, MissingIdsGiveNothing)
{
    // On an empty store the pointer lookups give null, names come back empty, positions are -1 and
    // a goal is 0. A caller therefore cannot tell a goal of 0 from one that was never set.
    CDataStore store;
    EXPECT_EQ(store.FindExercise(1), nullptr);
    EXPECT_EQ(store.FindRoutine(1), nullptr);
    EXPECT_EQ(store.FindVariableDef(1000), nullptr);
    EXPECT_EQ(store.FindIntakeRef(203), nullptr);
    EXPECT_EQ(store.FieldName(4), "");
    EXPECT_EQ(store.NutrientIndex(CDataStore::NutrientOrder::Stored, 203), -1);
    EXPECT_EQ(store.NutrientName(CDataStore::NutrientOrder::ByName, 203), "");
    EXPECT_EQ(store.GetGoal(203), 0.0f);
}

TEST(DataStoreLookup, FindDayMatchesAnyTimeOfTheSameLocalDate)
{
    CDataStore store;
    CDayRecord day;
    // On a day of 23 hours, a match made by adding 24 hours to a start time could run into the
    // next date.
    day.date = DayKey(LocalTime(2026, 3, 8, 12, 0));  // the day clocks go forward
    store.days.push_back(CDayRecord{});
    store.days[0].date = DayKey(LocalTime(2026, 3, 7, 12, 0));
    store.days.push_back(day);
    int position = -1;
    EXPECT_EQ(store.FindDay(LocalTime(2026, 3, 8, 23, 59), &position), &store.days[1]);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(store.FindDay(LocalTime(2026, 3, 8, 0, 0)), &store.days[1]);
    // The position still holds 1 from the hit above, so this shows that a miss writes -1 and does
    // not leave the old value behind.
    EXPECT_EQ(store.FindDay(LocalTime(2026, 3, 9, 0, 0), &position), nullptr);
    EXPECT_EQ(position, -1);
    // A date stored at another hour of that day (saved in another zone) still matches.
    store.days[1].date = LocalTime(2026, 3, 8, 20, 0);
    EXPECT_EQ(store.FindDay(LocalTime(2026, 3, 8, 9, 0)), &store.days[1]);
}

TEST(DataStoreNutrients, ListIsSortedByNameWithDerivedNutrientsAppended)
{
    CDataStore store;
    store.nutrientDefs = {{208, "kcal", "Energy"}, {203, "g", "Protein"}, {204, "g", "Fat"}};
    store.BuildNutrientList();
    // Three given nutrients plus six derived ones. The derived ones are appended, so the stored
    // nutrients keep positions 0 to 2 in nutrientDefs.
    ASSERT_EQ(store.nutrientDefs.size(), 9u);
    EXPECT_EQ(store.nutrientDefs[3].number, 100);
    EXPECT_EQ(store.nutrientDefs[8].name, "Carbs, Net (g)");
    std::vector<std::string> listed;
    // nutrientList holds the name order on the side, and ListedNutrient goes through it to the
    // definitions, which are not rearranged.
    for (size_t i = 0; i < store.nutrientList.size(); ++i)
        listed.push_back(store.ListedNutrient(static_cast<int>(i)).name);
    EXPECT_EQ(listed, (std::vector<std::string>{"% Carb", "% Fat", "% Protein", "Amount (g)", "Carbs, Net (g)",
                                                "Energy", "Fat", "Points", "Protein"}));
    // Protein is last of nine by name, position 8, but sits in slot 1 of the stored values. Mixing
    // up the two numbers would read another nutrient's value.
    EXPECT_EQ(store.NutrientIndex(CDataStore::NutrientOrder::ByName, 203), 8);
    EXPECT_EQ(store.NutrientSlot(203), 1);
    EXPECT_EQ(store.NutrientSlot(100), -1);  // derived nutrients are computed, never stored
}

TEST(DataStoreNutrients, GoalsFollowTheNameSortedList)
{
    CDataStore store;
    store.nutrientDefs = {{208, "kcal", "Energy"}, {203, "g", "Protein"}};
    store.BuildNutrientList();
    // Goals are matched by position in the name order: % Carb is at 0 and gets 60, Energy is at 5
    // and gets 2000. Protein comes at 7, past the six goals given, and so reads as 0.
    store.profile.goals = {60, 30, 10, 0, 0, 2000};  // up to "Energy" only
    EXPECT_EQ(store.GetGoal(101), 60.0f);
    EXPECT_EQ(store.GetGoal(208), 2000.0f);
    EXPECT_EQ(store.GetGoal(203), 0.0f);  // position beyond the stored goals
}

TEST(DataStoreRecentFoods, KnownIdsStayPutAndNewOnesPushTheOldestOut)
{
    CDataStore store;
    // Fills the list exactly. New ids go in at the front, so slot 0 holds 100, slot 2 holds 98 and
    // the last slot holds 1.
    for (int32_t id = 1; id <= kRecentFoodSlots; ++id)
        store.AddRecentFood(id);
    EXPECT_EQ(store.profile.recentFoods[0], 100);
    EXPECT_EQ(store.profile.recentFoods[2], 98);
    // An id already listed is not moved to the front.
    store.AddRecentFood(98);
    EXPECT_EQ(store.profile.recentFoods[0], 100);
    EXPECT_EQ(store.profile.recentFoods[2], 98);
    // An unknown id shifts all slots by one: 2 moves from slot 98 to 99, and 1 falls off the end.
    store.AddRecentFood(500);
    EXPECT_EQ(store.profile.recentFoods[0], 500);
    EXPECT_EQ(store.profile.recentFoods[99], 2);  // 1 dropped
}

TEST(DataStoreSorting, NamesSortByUnsignedBytes)
{
    CDataStore store;
    store.routines = {{1, 0, "apple", {}}, {2, 0, "Banana", {}}, {3, 0, "Apple", {}}};
    // The UTF-8 name begins with byte C3, which sorts after "a" only when bytes are compared as
    // unsigned; as signed chars it would be negative and come first. Capitals sort before small
    // letters, and "Z" before the longer "Zed".
    store.fields = {{1, "Zed", 0}, {2, "Z", 0}, {3, "\xC3\x84pfel", 0}, {4, "a", 0}};
    store.SortLists();
    EXPECT_EQ(Names(store.routines), (std::vector<std::string>{"Apple", "Banana", "apple"}));
    EXPECT_EQ(Names(store.fields), (std::vector<std::string>{"Z", "Zed", "a", "\xC3\x84pfel"}));
}

TEST(DataStoreSorting, ExchangeOrderOfEqualNames)
{
    // The exchange procedure is not stable; equal names come out in the order
    // it leaves them, which the lists have always shown.
    CDataStore store;
    store.exercises = {{1, "b", {1}}, {2, "a", {1}}, {3, "b", {1}}, {4, "a", {1}}};
    store.SortLists();
    std::vector<int32_t> ids;
    for (const auto& ex : store.exercises)
        ids.push_back(ex.id);
    // A stable sort would give 2, 4, 1, 3. Exchanging 1 with the smaller 4 carries it behind its
    // equal, 3.
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 4, 3, 1}));
}

TEST(DataStoreSorting, DaysSortBothWays)
{
    CDataStore store;
    for (Time t : {300, 100, 200})
        store.days.push_back(CDayRecord{t, {}, {}, {}, {}});
    // True sorts the oldest day first, false the newest first. The middle day is checked as well,
    // since the two ends alone would not prove the whole order.
    store.SortDays(true);
    EXPECT_EQ(store.days.front().date, 100);
    EXPECT_EQ(store.days.back().date, 300);
    store.SortDays(false);
    EXPECT_EQ(store.days.front().date, 300);
    EXPECT_EQ(store.days[1].date, 200);
}

TEST_F(FitnessFixture, DeletingAFieldCascades)
{
    store.fields.erase(store.fields.begin());  // Reps
    // This one call has to carry the deletion through the exercises, the sets and the columns.
    store.ValidateWorkouts();
    EXPECT_EQ(store.FindExercise(10)->fields, (std::vector<int32_t>{2}));
    const CWorkout& w = store.days[0].workouts[0];
    // All three exercises still have Weight, so no set goes; the sets only lose their Reps values.
    ASSERT_EQ(w.sets.size(), 3u);
    EXPECT_EQ(w.sets[0].values, (std::vector<CFieldValue>{{2, "60"}}));
    // The first column names a deleted field: it and all after it are cleared.
    EXPECT_EQ(store.profile.fitnessColumns.columns[0], -1);
    // Weight still exists, yet its column is cleared because it stands after the deleted one.
    EXPECT_EQ(store.profile.fitnessColumns.columns[1], -1);
}

TEST_F(FitnessFixture, AnExerciseLeftWithoutFieldsDisappearsWithItsSets)
{
    store.fields.erase(store.fields.begin() + 1);  // Weight: Curl used only this one
    // Looks only at references to fields. Curl disappears here, but its set and its place in the
    // routine are left to the workout pass.
    store.ValidateFieldRefs();
    EXPECT_EQ(store.FindExercise(11), nullptr);
    // Before the workout pass the set of the vanished exercise stays, without values.
    EXPECT_TRUE(store.days[0].workouts[0].sets[1].values.empty());
    store.ValidateWorkouts();
    EXPECT_EQ(store.days[0].workouts[0].sets.size(), 2u);
    EXPECT_EQ(store.FindRoutine(5)->exercises, (std::vector<int32_t>{10, 12}));
}

TEST_F(FitnessFixture, DeletingConsecutiveExercisesRemovesBothFromRoutines)
{
    // Bench and Curl stand next to each other in the routine. A loop that erases an element and
    // then steps on would skip Curl.
    store.exercises.erase(store.exercises.begin(), store.exercises.begin() + 2);
    store.ValidateExerciseRefs();
    EXPECT_EQ(store.FindRoutine(5)->exercises, (std::vector<int32_t>{12}));
}

TEST_F(FitnessFixture, SetsGainMissingFieldValuesInExerciseOrder)
{
    // Curl now wants Reps before Weight, while its set has Weight and a value of a field it does
    // not use.
    store.FindExercise(11)->fields = {1, 2};
    store.days[0].workouts[0].sets[1].values.push_back({7, "foreign"});
    store.ValidateFieldRefs();
    // The value of field 7 is dropped, "12" stays where it was, and the missing Reps is appended
    // as an empty value. Values already there are not rearranged to the exercise's order.
    EXPECT_EQ(store.days[0].workouts[0].sets[1].values, (std::vector<CFieldValue>{{2, "12"}, {1, ""}}));
}

TEST_F(FitnessFixture, DeletingARoutineDeletesItsWorkouts)
{
    store.routines.clear();
    store.ValidateAll();
    EXPECT_TRUE(store.days[0].workouts.empty());
}

// The whole pass walks the days once; the cascades come out as the
// separate passes give them.
TEST_F(FitnessFixture, TheWholePassCascadesADeletedField)
{
    CWorkout orphan;
    orphan.routine = 99;  // no such routine: goes with its sets
    orphan.sets = {{10, 0, 0, {{1, "1"}}}};
    store.days[0].workouts.push_back(orphan);
    store.fields.erase(store.fields.begin() + 1);  // Weight: Curl used only this one
    store.ValidateAll();
    EXPECT_EQ(store.FindExercise(11), nullptr);
    EXPECT_EQ(store.FindRoutine(5)->exercises, (std::vector<int32_t>{10, 12}));
    ASSERT_EQ(store.days[0].workouts.size(), 1u);
    const std::vector<CExerciseSet>& sets = store.days[0].workouts[0].sets;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].values, (std::vector<CFieldValue>{{1, "8"}}));
    EXPECT_EQ(sets[1].values, (std::vector<CFieldValue>{{1, "5"}}));
    // Only the second column names the deleted field here, so the one before it survives; clearing
    // works from the deleted column onwards.
    EXPECT_EQ(store.profile.fitnessColumns.columns[0], 1);
    EXPECT_EQ(store.profile.fitnessColumns.columns[1], -1);
}

// Two exercises of one id: a set is fitted to the first, and stays while
// either keeps a field, even when the first is dropped for having none.
TEST_F(FitnessFixture, SetsFollowTheFirstExerciseOfTheirId)
{
    // Once Weight is gone the first Curl has no fields and is dropped, while this one keeps Reps
    // and takes over the id.
    store.exercises.push_back({11, "Curl, seated", {1}});
    store.fields.erase(store.fields.begin() + 1);  // Weight
    store.ValidateAll();
    ASSERT_NE(store.FindExercise(11), nullptr);
    EXPECT_EQ(store.FindExercise(11)->name, "Curl, seated");
    const std::vector<CExerciseSet>& sets = store.days[0].workouts[0].sets;
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[1].exercise, 11);
    // The set was fitted to the first Curl, whose field list is empty by then: it loses "12" and
    // gains no empty Reps value from the second.
    EXPECT_TRUE(sets[1].values.empty());
}

// Entries of database foods by every kind of id, against what FindFood
// finds: later duplicates win, a stale index slot finds nothing, ids
// outside the dense index go through the slow lookup.
TEST(DataStoreValidate, FoodEntriesStayExactlyWhenTheirFoodIsFound)
{
    CDataStore store;
    // Lets validation remove entries of unknown database foods; while this is false they are kept.
    store.foodDatabaseLoaded = true;
    store.foods = {Food(5, "first"), Food(-3, "negative"), Food(5, "second"), Food(64, "sixty-four"),
                   Food(100, "renamed later")};
    store.IndexFoods();
    // Neither id is found now: the slot for 100 leads to a food that calls itself 101, and 101 was
    // never indexed.
    store.foods[4].id = 101;  // the index still says 100
    store.customFoods = {Food(70002, "Stew")};
    // Among the misses are the neighbours of 64, the id just below the custom range, a custom id
    // that no food has and one far beyond it.
    const std::vector<int32_t> ids = {5, -3, 64, 63, 65, 100, 101, 4, 69999, -1, 70002, 70003, 250000};
    CDayRecord day;
    day.meals.resize(1);
    for (int32_t id : ids)
        day.meals[0].entries.push_back({id, 1});
    store.days.push_back(day);
    // Worked out with FindFood before validation runs, so the two ways of deciding whether a food
    // exists are held to the same answer.
    std::vector<CFoodEntry> expected;
    for (int32_t id : ids)
        if (store.FindFood(id))
            expected.push_back({id, 1});
    // Without a fixed count the comparison would also pass if both ways found nothing.
    ASSERT_EQ(expected.size(), 4u);  // 5, -3, 64 and the stew
    store.ValidateAll();
    ASSERT_EQ(store.days[0].meals.size(), 1u);
    EXPECT_EQ(store.days[0].meals[0].entries, expected);
}

TEST(DataStoreValidate, MealsOfADeletedCustomFoodGoInOnePass)
{
    CDataStore store;
    store.foodDatabaseLoaded = true;
    store.foods = {Food(1001, "Butter")};
    store.IndexFoods();
    store.customFoods = {Food(70000, "Stew"), Food(70001, "Pie")};
    store.variableDefs.resize(1);
    store.variableDefs[0].id = 1000;
    CDayRecord day;
    // The first two meals hold only the stew, so two meals in a row must go in the same pass. In
    // the third it is the middle entry, and the other two must keep their order.
    day.meals = {{0, 0, {{70000, 1}}}, {0, 2, {{70000, 2}}}, {0, 3, {{70001, 1}, {70000, 1}, {1001, 0.1f}}}};
    day.health.values.resize(2);
    day.health.values[0].variable = 1000;
    day.health.values[1].variable = 1001;
    store.days.push_back(day);
    // Erases the stew, 70000, directly from the list, leaving its entries for validation to find.
    store.customFoods.erase(store.customFoods.begin());
    store.ValidateAll();
    ASSERT_EQ(store.days[0].meals.size(), 1u);
    EXPECT_EQ(store.days[0].meals[0].entries, (std::vector<CFoodEntry>{{70001, 1}, {1001, 0.1f}}));
    // Value 1001 goes because no variable has that id, although a food does: foods and variables
    // number their ids separately.
    ASSERT_EQ(store.days[0].health.values.size(), 1u);
    EXPECT_EQ(store.days[0].health.values[0].variable, 1000);
}

TEST(DataStoreValidate, PurgeTakesEveryValueOfADeletedVariableAndNothingElse)
{
    CDataStore store;
    store.variableDefs.resize(2);
    store.variableDefs[0].id = 1000;
    store.variableDefs[1].id = 1002;
    const auto values = [](std::vector<int32_t> ids) {
        std::vector<CVariableValue> list;
        // Each value is its position in the list, which lets a test see which ones survived: 1002,
        // fourth in the first day, must still carry 3 after the purge.
        for (int32_t id : ids)
            list.push_back(CVariableValue{id, static_cast<float>(list.size()), "mg", 0});
        return list;
    };
    store.days.resize(3);
    // Two adjacent values of the deleted 1001, one at the end, and a day with none of it.
    store.days[0].health.values = values({1000, 1001, 1001, 1002, 1001});
    store.days[1].health.values = values({1002});
    // A day that loses its last value stays in the store with an empty list.
    store.days[2].health.values = values({1001});
    store.days[0].health.weight = 150;
    store.PurgeVariableValues();
    EXPECT_EQ(store.days[0].health.values, (std::vector<CVariableValue>{{1000, 0, "mg", 0}, {1002, 3, "mg", 0}}));
    EXPECT_EQ(store.days[0].health.weight, 150);
    EXPECT_EQ(store.days[1].health.values, values({1002}));
    EXPECT_TRUE(store.days[2].health.values.empty());

    // While qbd.db could not be read, its variables are stand-ins: the pages
    // purge after every store, and nothing of the user's may go.
    store.days[2].health.values = values({1001});
    // With this flag off the same call must remove nothing, even a value whose variable has no
    // definition.
    store.sharedDefinitionsKnown = false;
    store.PurgeVariableValues();
    EXPECT_EQ(store.days[2].health.values, values({1001}));
}

TEST(DataStoreValidate, DatabaseFoodsSurviveWhileTheFoodDatabaseIsMissing)
{
    CDataStore store;
    CDayRecord day;
    // The food database counts as not loaded by default, so a missing 1001 proves nothing and its
    // entry stays. Custom foods do not depend on that database, so the entry of the unknown 70005
    // goes.
    day.meals = {{0, 0, {{1001, 1}, {70005, 1}}}};
    store.days.push_back(day);
    store.ValidateAll();
    ASSERT_EQ(store.days[0].meals.size(), 1u);
    EXPECT_EQ(store.days[0].meals[0].entries, (std::vector<CFoodEntry>{{1001, 1}}));
}

TEST(DataStoreValidate, DuplicateCustomFoodsKeepTheFirst)
{
    CDataStore store;
    // The first of an id wins, unlike database foods, where the last does. Had the list been
    // sorted by name before duplicates were dropped, "a" would have been kept in place of "b".
    store.customFoods = {Food(70001, "b"), Food(70001, "a"), Food(70002, "c"), Food(70001, "d")};
    store.ValidateAll();
    EXPECT_EQ(Names(store.customFoods), (std::vector<std::string>{"b", "c"}));
}

TEST(DataStoreHistory, LastFieldValueTakesTheLatestNonEmptyValue)
{
    CDataStore store;
    auto workout = [](int32_t routine, Time time, const std::string& reps) {
        CWorkout w;
        w.routine = routine;
        w.time = time;
        w.sets = {{1, 0, time, {{1, reps}}}};
        return w;
    };
    CDayRecord day1, day2;
    day1.workouts = {workout(1, 1000, "8"), workout(2, 1500, "9")};
    // The workout of time 900 is stored last, in the later day, so a search that trusted list
    // order instead of the times would return "5".
    day2.workouts = {workout(1, 2000, ""), workout(1, 900, "5")};
    store.days = {day1, day2};
    // With -1 any routine counts: the newest value, at 2000, is empty, and the next is "9" from
    // routine 2 at 1500. Limited to routine 1, the answer is "8" from 1000.
    EXPECT_EQ(store.LastFieldValue(1, 1, 0, -1), "9");
    EXPECT_EQ(store.LastFieldValue(1, 1, 0, 1), "8");  // the later empty value is skipped
    EXPECT_EQ(store.LastFieldValue(1, 1, 1, -1), "");
    store.days[1].workouts[0].notes = "";
    store.days[0].workouts[0].notes = "felt strong";
    // Notes differ from values here: the workout at 2000 is the latest of routine 1, and its empty
    // notes are returned instead of the older "felt strong". Routine 3 has no workouts at all.
    EXPECT_EQ(store.LastRoutineNotes(1), "");  // the latest workout's notes, even when empty
    EXPECT_EQ(store.LastRoutineNotes(3), "");
}

TEST(DataStoreDefaults, ExampleUserWithTheStarterExercises)
{
    CDataStore store;
    store.CreateExampleUser();
    EXPECT_EQ(store.userNames, (std::vector<std::string>{"Example User"}));
    EXPECT_EQ(store.currentUser, 0);
    ASSERT_EQ(store.fields.size(), 9u);
    ASSERT_EQ(store.exercises.size(), 32u);
    // Ids run from 1 to 32 in the order of creation, checked before ValidateAll sorts the
    // exercises by name.
    EXPECT_EQ(store.exercises[0].id, 1);
    EXPECT_EQ(store.exercises[31].id, 32);
    EXPECT_TRUE(store.routines.empty());
    store.ValidateAll();
    EXPECT_EQ(store.exercises.front().name, "Alt. Calf Raise");
    EXPECT_EQ(store.exercises.back().name, "Tricep Kickback");
    // Names the fields in the exercise's own order. The search result is used unchecked, so the
    // name passed must be one of the starter exercises.
    auto fieldNames = [&](const std::string& exercise) {
        std::vector<std::string> names;
        auto it = std::find_if(store.exercises.begin(), store.exercises.end(),
                               [&](const CExercise& e) { return e.name == exercise; });
        for (int32_t id : it->fields)
            names.push_back(store.FieldName(id));
        return names;
    };
    EXPECT_EQ(fieldNames("Running"),
              (std::vector<std::string>{"Pace", "Comment", "Time", "Level", "Location", "Max. HR", "Ave. HR"}));
    EXPECT_EQ(fieldNames("Bench Press"), (std::vector<std::string>{"Reps", "Weight", "Pace", "Comment"}));
}

TEST(DataStoreDefaults, ASecondSetUsesItsOwnFields)
{
    CDataStore store;
    store.AddDefaultExercises();
    // Sorting moves the fields away from their order of creation, so the second call cannot take a
    // field's position for its id.
    store.ValidateAll();  // sorts the first fields by name
    store.AddDefaultExercises();
    ASSERT_EQ(store.fields.size(), 18u);
    ASSERT_EQ(store.exercises.size(), 64u);
    // The second set continues the numbering: its first exercise is 32 + 1 = 33, and its first
    // field is 9 + 1 = 10. Bench Press must point to 10 to 13, not to the first set's fields of
    // the same names.
    const CExercise* bench = store.FindExercise(33);
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->name, "Bench Press");
    EXPECT_EQ(bench->fields, (std::vector<int32_t>{10, 11, 12, 13}));
}
