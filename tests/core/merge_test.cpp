// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/datastore.h"
#include "data/daykey.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/merge.h"

namespace {

// New York times (the test programs run in that zone).
constexpr Time kDay1 = 1772431200;  // 2026-03-02 01:00
// Plain additions of 86400 seconds work because no daylight saving change falls within these days;
// a date after the change on March 8 would be an hour off.
constexpr Time kDay2 = kDay1 + 86400;
constexpr Time kDay3 = kDay2 + 86400;
// 11.5 hours after 1:00 is 12:30 PM. The workout time below is 6:00 PM, which the test of conflict
// texts expects to read.
constexpr Time kLunch = kDay1 + 11 * 3600 + 1800;
constexpr Time kGym = kDay1 + 17 * 3600;
constexpr Time kOtherGym = kGym + 3600;

CDayRecord MakeDay(Time date)
{
    CDayRecord day;
    day.date = date;
    // The wake time hangs on the first day whatever the date, so a day made separately on two
    // sides starts out identical and adds no difference of its own.
    day.health.wakeTime = kDay1 + 6 * 3600;
    return day;
}

CMeal Meal(Time time, uint8_t kind, std::vector<CFoodEntry> entries)
{
    CMeal meal;
    meal.time = time;
    meal.kind = kind;
    meal.entries = std::move(entries);
    return meal;
}

// The single set uses exercise 1 and field 1, the ids that BaseShared defines, so a workout made
// here pulls in that whole chain of definitions where references are followed.
CWorkout Workout(int32_t routine, Time time, int32_t calories)
{
    CWorkout w;
    w.routine = routine;
    w.time = time;
    w.calories = calories;
    CExerciseSet set;
    set.exercise = 1;
    set.time = time;
    set.values.push_back({1, "10"});
    w.sets.push_back(set);
    return w;
}

// Two days: a lunch of two foods and a workout on the first, a weight on the second.
CUserData BaseUser()
{
    CUserData user;
    CDayRecord first = MakeDay(kDay1);
    first.meals.push_back(Meal(kLunch, 2, {{1001, 1.5f}, {1002, 1}}));
    first.workouts.push_back(Workout(1, kGym, 200));
    first.journal[0] = "Quiet day";
    CDayRecord second = MakeDay(kDay2);
    second.health.weight = 180;
    user.days = {first, second};
    return user;
}

// Gives the day for editing and appends a fresh one when the date is missing. Appending can move
// the vector's storage, so a reference from an earlier call must not be used after a call that
// adds a day. The new day goes last, so callers add later dates to keep the list in date order.
CDayRecord& Day(CUserData& user, Time date)
{
    for (CDayRecord& d : user.days)
        if (d.date == date)
            return d;
    return user.days.emplace_back(MakeDay(date));
}

// Returns null for a missing day. Most expectations dereference the result directly, so a merge
// that loses such a day crashes the test instead of reporting a failed check.
const CDayRecord* Find(const CUserData& user, Time date)
{
    for (const CDayRecord& d : user.days)
        if (d.date == date)
            return &d;
    return nullptr;
}

int Count(const CMeal& meal, int32_t food)
{
    int n = 0;
    for (const CFoodEntry& e : meal.entries)
        n += e.food == food;
    return n;
}

// Names routine 1 and nothing else; the merge takes this store to put readable names into its
// conflict entries.
CDataStore Names()
{
    CDataStore names;
    CRoutine routine;
    routine.id = 1;
    routine.name = "Legs";
    names.routines.push_back(routine);
    return names;
}

// The two edits are applied to separate copies of BaseUser. The expectation is written from this
// side's view, while the number of conflicts must hold whichever side does the merging.
struct CDayCase {
    const char* name;
    std::function<void(CUserData&)> mine, theirs;
    std::function<void(const CUserData&)> expect;
    size_t conflicts;
};

TEST(MergeUser, TakesEachSidesChangesAndKeepsBothWaysWhatBothChanged)
{
    // The cases cover the rule for each kind of record: a change on one side is taken, equal
    // changes count once, and differing changes are either kept both ways or settled for this side
    // and listed as a conflict.
    const CDayCase cases[] = {
        {"a day changed on one side only is taken from it", [](CUserData&) {},
         [](CUserData& u) { Day(u, kDay2).health.weight = 178; },
         [](const CUserData& r) { EXPECT_EQ(Find(r, kDay2)->health.weight, 178); }, 0},
        {"days made on each side are both kept", [](CUserData& u) { Day(u, kDay3).health.sleep = 7; },
         [](CUserData& u) { Day(u, kDay3 + 86400).journal[1] = "Deadline"; },
         [](const CUserData& r) {
             // Two base days and one new day from each side. The other side's day is the latest,
             // so it must stand last.
             ASSERT_EQ(r.days.size(), 4u);
             EXPECT_EQ(Find(r, kDay3)->health.sleep, 7);
             EXPECT_EQ(r.days[3].journal[1], "Deadline");
         },
         0},
        {"an entry both sides added is there once",
         [](CUserData& u) {
             // The same food in the same amount on both sides counts as one addition. The pulse
             // set on the other side shows that the rest of that day is still merged.
             Day(u, kDay1).meals[0].entries.push_back({1003, 2});
         },
         [](CUserData& u) {
             Day(u, kDay1).meals[0].entries.push_back({1003, 2});
             Day(u, kDay1).health.pulse = 60;
         },
         [](const CUserData& r) {
             EXPECT_EQ(Count(Find(r, kDay1)->meals[0], 1003), 1);
             EXPECT_EQ(Find(r, kDay1)->health.pulse, 60);
         },
         0},
        {"entries added on each side to one meal are all kept",
         [](CUserData& u) {
             Day(u, kDay1).meals[0].entries.push_back({1003, 2});
         },
         [](CUserData& u) {
             Day(u, kDay1).meals[0].entries.push_back({1004, 1});
         },
         [](const CUserData& r) {
             // The base entries stay in front, then come this side's additions, then the other
             // side's, so the two new foods have fixed places.
             const CMeal& lunch = Find(r, kDay1)->meals[0];
             ASSERT_EQ(lunch.entries.size(), 4u);
             EXPECT_EQ(lunch.entries[2].food, 1003);
             EXPECT_EQ(lunch.entries[3].food, 1004);
         },
         0},
        {"an amount changed and an entry removed on one side each",
         [](CUserData& u) { Day(u, kDay1).meals[0].entries[1].amount = 3; },
         [](CUserData& u) { Day(u, kDay1).meals[0].entries.erase(Day(u, kDay1).meals[0].entries.begin()); },
         [](const CUserData& r) {
             // The entries are merged one by one: 1002 takes its new amount from this side, while
             // 1001 goes because the other side removed it and it was unchanged here.
             const CMeal& lunch = Find(r, kDay1)->meals[0];
             ASSERT_EQ(lunch.entries.size(), 1u);
             EXPECT_EQ(lunch.entries[0].food, 1002);
             EXPECT_EQ(lunch.entries[0].amount, 3);
         },
         0},
        {"an amount both changed differently keeps both amounts",
         [](CUserData& u) { Day(u, kDay1).meals[0].entries[1].amount = 3; },
         [](CUserData& u) { Day(u, kDay1).meals[0].entries[1].amount = 4; },
         [](const CUserData& r) { EXPECT_EQ(Count(Find(r, kDay1)->meals[0], 1002), 2); }, 1},
        {"a health value both changed differently keeps this side's and is listed",
         [](CUserData& u) { Day(u, kDay2).health.weight = 179; },
         [](CUserData& u) {
             // Health values are merged singly. The weight differs from the base's 180 on both
             // sides and conflicts, while body fat was set on one side and is simply taken, which
             // leaves one conflict.
             Day(u, kDay2).health.weight = 177;
             Day(u, kDay2).health.bodyFat = 20;
         },
         [](const CUserData& r) {
             EXPECT_EQ(Find(r, kDay2)->health.weight, 179);
             EXPECT_EQ(Find(r, kDay2)->health.bodyFat, 20);
         },
         1},
        {"workouts made on each side are both kept",
         [](CUserData& u) { Day(u, kDay1).workouts.push_back(Workout(1, kOtherGym, 90)); },
         [](CUserData& u) { Day(u, kDay1).workouts.push_back(Workout(2, kOtherGym, 50)); },
         [](const CUserData& r) { EXPECT_EQ(Find(r, kDay1)->workouts.size(), 3u); }, 0},
        {"a workout both changed differently is kept twice",
         [](CUserData& u) { Day(u, kDay1).workouts[0].calories = 250; },
         [](CUserData& u) { Day(u, kDay1).workouts[0].notes = "Knee hurt"; },
         [](const CUserData& r) {
             // A workout is merged as a whole, unlike the health values: calories changed here and
             // notes changed there still make two workouts, this side's first.
             const CDayRecord& d = *Find(r, kDay1);
             ASSERT_EQ(d.workouts.size(), 2u);
             EXPECT_EQ(d.workouts[0].calories, 250);
             EXPECT_EQ(d.workouts[1].notes, "Knee hurt");
         },
         1},
        {"a journal text both changed keeps both texts, the other named",
         [](CUserData& u) { Day(u, kDay1).journal[0] = "Mine"; },
         [](CUserData& u) { Day(u, kDay1).journal[0] = "Theirs"; },
         [](const CUserData& r) {
             // With position 0, rfind matches at the very start or not at all, so this is a test
             // of the prefix. The last seven characters are checked next; the text between them is
             // left open.
             const std::string& text = Find(r, kDay1)->journal[0];
             EXPECT_EQ(text.rfind("Mine\n\n--- Also written in Laptop/Ann.db, ", 0), 0u) << text;
             EXPECT_EQ(text.substr(text.size() - 7), "\nTheirs");
         },
         1},
        {"a meal deleted on one side and unchanged on the other goes",
         [](CUserData& u) { Day(u, kDay1).meals.clear(); }, [](CUserData& u) { Day(u, kDay2).health.pulse = 50; },
         [](const CUserData& r) { EXPECT_TRUE(Find(r, kDay1)->meals.empty()); }, 0},
        {"a meal deleted on one side and changed on the other stays changed",
         [](CUserData& u) { Day(u, kDay1).meals[0].entries[0].amount = 2; },
         [](CUserData& u) { Day(u, kDay1).meals.clear(); },
         [](const CUserData& r) {
             // A change outweighs a deletion, so nothing typed is lost, but the disagreement is
             // listed as one conflict.
             ASSERT_EQ(Find(r, kDay1)->meals.size(), 1u);
             EXPECT_EQ(Find(r, kDay1)->meals[0].entries[0].amount, 2);
         },
         1},
        {"a day deleted on one side and unchanged on the other goes",
         [](CUserData& u) { Day(u, kDay1).health.pulse = 70; }, [](CUserData& u) { u.days.pop_back(); },
         [](const CUserData& r) {
             // The last day of the base is kDay2, the one that pop_back removed. The pulse set
             // here on the other day must survive beside that deletion.
             EXPECT_EQ(Find(r, kDay2), nullptr);
             EXPECT_EQ(Find(r, kDay1)->health.pulse, 70);
         },
         0},
        {"a day deleted on one side and changed on the other stays", [](CUserData& u) { u.days.pop_back(); },
         [](CUserData& u) { Day(u, kDay2).health.weight = 181; },
         [](const CUserData& r) { EXPECT_EQ(Find(r, kDay2)->health.weight, 181); }, 1},
    };
    const CDataStore names = Names();
    for (const CDayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CUserData base = BaseUser();
        // Both sides start as copies of the base, so a case's edits are the whole difference the
        // merge can find.
        CUserData mine = base, theirs = base, result;
        c.mine(mine);
        c.theirs(theirs);
        CMergeReport report;
        MergeUser(&base, mine, theirs, {"Laptop/Ann.db", kGym}, names, result, report);
        c.expect(result);
        EXPECT_EQ(report.conflicts.size(), c.conflicts);
        // The same merge from the other side holds the same records.
        CUserData back;
        CMergeReport backReport;
        // Just the counts are compared, because the contents may rightly differ: for a weight
        // changed to 179 and 177, each direction keeps the value of its own side.
        MergeUser(&base, theirs, mine, {"Desktop/Ann.db", kGym}, names, back, backReport);
        EXPECT_EQ(backReport.conflicts.size(), c.conflicts);
        EXPECT_EQ(back.days.size(), result.days.size());
    }
}

TEST(MergeUser, ConflictsNameTheDayTheRecordAndBothValues)
{
    const CUserData base = BaseUser();
    CUserData mine = base, theirs = base, result;
    Day(mine, kDay2).health.weight = 179;
    Day(theirs, kDay2).health.weight = 177.5f;
    Day(mine, kDay1).workouts[0].calories = 1;
    Day(theirs, kDay1).workouts[0].calories = 2;
    CMergeReport report;
    MergeUser(&base, mine, theirs, {"Ann.db", kGym}, Names(), result, report);
    // Asserted first, since the indexes below need both entries. The workout comes before the
    // weight although it was edited last: the entries follow the order of the days.
    ASSERT_EQ(report.conflicts.size(), 2u);
    const CMergeConflict& weight = report.conflicts[1];
    EXPECT_EQ(weight.date, kDay2);
    EXPECT_EQ(weight.record, "Weight");
    EXPECT_EQ(weight.mine, "179");
    EXPECT_EQ(weight.theirs, "177.5");
    EXPECT_EQ(weight.kept, "this side's");
    const CMergeConflict& workout = report.conflicts[0];
    EXPECT_EQ(workout.date, kDay1);
    EXPECT_EQ(workout.record, "Legs at 6:00 PM");
    EXPECT_EQ(workout.kept, "both");
    // The first day took the other side's workout beside this one. On the second day this side's
    // weight stood, so nothing was taken and the day is not listed.
    EXPECT_EQ(report.daysTaken, std::vector<Time>{kDay1});
}

// A file of every kind of record, for the merges that must change nothing.
CUserData RichUser()
{
    // Adds what BaseUser lacks: profile values, a recent food, a variable's value and a meal with
    // a custom food. A kind of record the merge dropped would then show in the encoded bytes.
    CUserData user = BaseUser();
    user.profile.weight = 181;
    user.profile.recentFoods[0] = 1001;
    CVariableValue v;
    v.variable = 1000;
    v.number = 3;
    v.text = "ok";
    user.days[1].health.values.push_back(v);
    user.days[0].meals.push_back(Meal(kLunch + 3600, 3, {{70000, 1}}));
    return user;
}

TEST(MergeUser, WithItselfOrItsBaseChangesNoByte)
{
    const CUserData base = BaseUser();
    CUserData changed = RichUser();
    // One expected result serves all four cases: merging the changed data with itself or with its
    // base, in either order, must give the changed data back. Comparing encoded bytes also catches
    // a changed order of records.
    const std::string bytes = EncodeUserFile(changed.profile, changed.days);
    const CDataStore names = Names();
    struct CCase {
        const char* name;
        // A pointer, because null stands for a merge without a base. The sides are references to
        // the locals above, which outlive the table.
        const CUserData* base;
        const CUserData &mine, &theirs;
    } cases[] = {
        {"with itself", &base, changed, changed},
        {"with itself, no base", nullptr, changed, changed},
        {"with its base as the other side", &base, changed, base},
        {"its base with it", &base, base, changed},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CUserData result;
        CMergeReport report;
        MergeUser(c.base, c.mine, c.theirs, {"x", 0}, names, result, report);
        EXPECT_EQ(EncodeUserFile(result.profile, result.days), bytes);
        EXPECT_TRUE(report.conflicts.empty());
    }
}

TEST(MergeUser, WithoutABaseKeepsEverythingOfBoth)
{
    CUserData mine = BaseUser(), theirs = BaseUser(), result;
    Day(mine, kDay1).meals[0].entries.push_back({1003, 1});
    Day(theirs, kDay1).meals[0].entries.push_back({1004, 1});
    // Without a base a deleted day cannot be told from one never made on that side, so the merge
    // has to keep it.
    theirs.days.erase(theirs.days.begin() + 1);
    CMergeReport report;
    MergeUser(nullptr, mine, theirs, {"x", 0}, Names(), result, report);
    ASSERT_EQ(result.days.size(), 2u);
    // Foods 1001 and 1002 are equal on both sides and count once; 1003 and 1004 were added on one
    // side each, which makes four.
    EXPECT_EQ(result.days[0].meals[0].entries.size(), 4u);
    EXPECT_TRUE(report.conflicts.empty());
}

// ---- qbd.db

CFood Food(int32_t id, const std::string& name, float energy)
{
    // Weight is the same for each food made here, so two foods with equal name and energy differ
    // in nothing but their id. The merge tests need that to tell the same food from another one.
    CFood food;
    food.id = id;
    food.name = name;
    food.nutrients[0] = energy;
    food.grams = 40;
    return food;
}

CDataStore BaseShared()
{
    // One definition of each kind, linked in a chain: routine 1 lists exercise 1, which lists
    // field 1. Each counter stands one above the highest id in use, so a record added by a test
    // must raise its counter too.
    CDataStore s;
    s.userNames = {"Ann", "Bo"};
    s.customFoods = {Food(70000, "Toast", 80)};
    s.nextCustomFoodId = 70001;
    s.fields = {{1, "Reps", kFieldNumber}};
    s.nextFieldId = 2;
    CExercise squat;
    squat.id = 1;
    squat.name = "Squat";
    squat.fields = {1};
    s.exercises = {squat};
    s.nextExerciseId = 2;
    s.variableDefs = {{1000, "Mood", 1, "", 5, 1, 1, 1}};
    s.nextVariableId = 1001;
    CRoutine legs;
    legs.id = 1;
    legs.name = "Legs";
    legs.exercises = {1};
    s.routines = {legs};
    s.nextRoutineId = 2;
    return s;
}

TEST(MergeShared, IdsMadeOnBothSidesAreRenumberedAndTheirReferencesFollow)
{
    const CDataStore base = BaseShared();
    CDataStore mine = base, theirs = base;
    mine.customFoods.push_back(Food(70001, "Oat bar", 200));
    mine.nextCustomFoodId = 70003;  // 70002 was made here and deleted
    theirs.customFoods.push_back(Food(70001, "Granola", 300));
    theirs.customFoods.push_back(Food(70002, "Soup", 90));
    theirs.nextCustomFoodId = 70003;
    // Their new exercise takes id 2, which this side gave too; their new
    // routine lists it.
    CExercise lunge;
    lunge.id = 2;
    lunge.name = "Lunge";
    lunge.fields = {1};
    // Copied before the name changes, so Press and Lunge share id 2 and the fields and differ by
    // name alone: two separate exercises that were given one id.
    CExercise press = lunge;
    press.name = "Press";
    mine.exercises.push_back(press);
    mine.nextExerciseId = 3;
    theirs.exercises.push_back(lunge);
    theirs.nextExerciseId = 3;
    CRoutine lunges;
    lunges.id = 2;
    lunges.name = "Lunges";
    lunges.exercises = {1, 2};
    theirs.routines.push_back(lunges);
    theirs.nextRoutineId = 3;
    theirs.userNames.push_back("Cy");
    mine.userNames.push_back("Di");
    // An index into the names, here Di. It stays right after the merge because this side's names
    // keep their places and the other side's new name goes behind them.
    mine.currentUser = 2;

    CDataStore result;
    CIdRenumbering ids;
    CMergeReport report;
    MergeShared(&base, mine, theirs, result, ids, report);

    ASSERT_EQ(result.customFoods.size(), 4u);
    EXPECT_EQ(result.customFoods[1].name, "Oat bar");
    EXPECT_EQ(result.customFoods[1].id, 70001);
    // Both of theirs move past both counters: 70002 is free on this side,
    // but was given here once.
    EXPECT_EQ(ids.foods, (std::map<int32_t, int32_t>{{70001, 70003}, {70002, 70004}}));
    EXPECT_EQ(result.customFoods[2].name, "Granola");
    EXPECT_EQ(result.customFoods[2].id, 70003);
    // Both counters stood at 70003 and two foods were moved, so the next free id is 70005.
    EXPECT_EQ(result.nextCustomFoodId, 70005);
    // Id 2 belongs to Press here, so their Lunge moves to 3, the value of both counters, and the
    // counter goes on to 4.
    EXPECT_EQ(ids.exercises, (std::map<int32_t, int32_t>{{2, 3}}));
    ASSERT_EQ(result.routines.size(), 2u);
    // The routine came from the other side listing 1 and 2. Its reference has to follow Lunge to
    // 3, or the routine would silently list Press.
    EXPECT_EQ(result.routines[1].exercises, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(result.nextExerciseId, 4);
    EXPECT_EQ(result.nextRoutineId, 3);
    // Their routine took id 2, which was never given here since this side's counter still stood at
    // 2, so it can keep it.
    EXPECT_TRUE(ids.routines.empty());
    EXPECT_EQ(result.userNames, (std::vector<std::string>{"Ann", "Bo", "Di", "Cy"}));
    EXPECT_EQ(result.currentUser, 2);

    // Their user file follows the new ids.
    CUserData user;
    CDayRecord day = MakeDay(kDay1);
    // Two moved foods with an unmoved one between them, so the check covers both a replaced
    // reference and one that must be left alone.
    day.meals.push_back(Meal(kLunch, 1, {{70001, 1}, {70000, 2}, {70002, 1}}));
    day.workouts.push_back(Workout(2, kGym, 10));
    // The helper fills in exercise 1, which was not renumbered; 2 is the id that moved.
    day.workouts[0].sets[0].exercise = 2;
    user.days.push_back(day);
    user.profile.recentFoods[3] = 70001;
    RenumberReferences(ids, user.profile, user.days);
    EXPECT_EQ(user.days[0].meals[0].entries[0].food, 70003);
    EXPECT_EQ(user.days[0].meals[0].entries[1].food, 70000);
    EXPECT_EQ(user.days[0].meals[0].entries[2].food, 70004);
    EXPECT_EQ(user.days[0].workouts[0].sets[0].exercise, 3);
    // Routine 2 and exercise 2 share a number but not a renumbering, so each kind of reference
    // must be looked up in its own map.
    EXPECT_EQ(user.days[0].workouts[0].routine, 2);
    EXPECT_EQ(user.profile.recentFoods[3], 70003);
}

TEST(MergeShared, TheSameRecordMadeOnBothSidesIsOneAndANameClashIsRenamed)
{
    const CDataStore base = BaseShared();
    CDataStore mine = base, theirs = base;
    mine.customFoods.push_back(Food(70001, "Oat bar", 200));
    mine.customFoods.push_back(Food(70002, "Stew", 100));
    mine.nextCustomFoodId = 70003;
    // The ids are crossed over on purpose: this side's Oat bar has the id of their Stew and the
    // other way round. A merge that matched new records by id alone would pair the wrong foods.
    theirs.customFoods.push_back(Food(70001, "Stew", 120));
    theirs.customFoods.push_back(Food(70002, "Oat bar", 200));
    theirs.nextCustomFoodId = 70003;
    CDataStore result;
    CIdRenumbering ids;
    CMergeReport report;
    MergeShared(&base, mine, theirs, result, ids, report);
    // Toast, Oat bar and both stews. The stews have different energy, 100 and 120, so neither may
    // replace the other, and the one from the other side is renamed.
    ASSERT_EQ(result.customFoods.size(), 4u);
    EXPECT_EQ(result.customFoods[3].name, "Stew (2)");
    // Their Stew must leave 70001 as well, so the map's targets can be old ids of other records. A
    // reference must be mapped once from its old id, not step by step.
    EXPECT_EQ(ids.foods.at(70002), 70001);  // their Oat bar is this side's
    ASSERT_EQ(report.conflicts.size(), 1u);
    EXPECT_EQ(report.conflicts[0].kept, "both, the other side's as Stew (2)");
}

TEST(MergeShared, DefinitionsByIdFollowTheUserFileRules)
{
    const CDataStore base = BaseShared();
    CDataStore mine = base, theirs = base;
    theirs.customFoods[0].nutrients[0] = 90;  // changed there only
    mine.routines[0].calories = 300;          // both changed
    theirs.routines[0].calories = 350;
    // A deletion here holds when the other side left the definition as it was. Where the other
    // side changed it, as with the exercise, the changed one comes back.
    mine.variableDefs.clear();  // deleted here, unchanged there
    mine.exercises.clear();     // deleted here, changed there
    theirs.exercises[0].name = "Back squat";
    CDataStore result;
    CIdRenumbering ids;
    CMergeReport report;
    MergeShared(&base, mine, theirs, result, ids, report);
    EXPECT_EQ(result.customFoods[0].nutrients[0], 90);
    EXPECT_EQ(result.routines[0].calories, 300);
    EXPECT_TRUE(result.variableDefs.empty());
    ASSERT_EQ(result.exercises.size(), 1u);
    EXPECT_EQ(result.exercises[0].name, "Back squat");
    // One conflict is the routine's calories, where this side's 300 stands, and the other is the
    // exercise deleted here and renamed there. The food and the variable were changed on one side
    // each and add none.
    EXPECT_EQ(report.conflicts.size(), 2u);
}

TEST(MergeShared, ADefinitionDeletedOnOneSideThatTheOtherStillUsesIsPutBack)
{
    const CDataStore base = BaseShared();
    CDataStore mine = base, theirs = base;
    // The other side still equals the base, so the merge rightly lets all four deletions through.
    // The conflict arises later, from the days that refer to what was deleted.
    mine.customFoods.clear();
    mine.routines.clear();
    mine.exercises.clear();
    mine.fields.clear();
    CDataStore result;
    CIdRenumbering ids;
    CMergeReport report;
    MergeShared(&base, mine, theirs, result, ids, report);
    ASSERT_TRUE(result.customFoods.empty());
    // The other side logged the food and the routine meanwhile.
    CDayRecord day = MakeDay(kDay1);
    // Food 1001 is in none of the three stores' custom foods, so it must not be put back; 70000
    // was deleted and must be.
    day.meals.push_back(Meal(kLunch, 1, {{1001, 1}, {70000, 2}}));
    day.workouts.push_back(Workout(1, kGym, 10));
    const std::vector<CDayRecord> days{day};
    report = {};
    // Runs after the merge, on its result. This side no longer has the definitions, so they must
    // come from the later stores in the list.
    KeepReferencedDefinitions({&mine, &theirs, &base}, {&days}, result, report);
    ASSERT_EQ(result.customFoods.size(), 1u);
    EXPECT_EQ(result.customFoods[0].name, "Toast");
    ASSERT_EQ(result.routines.size(), 1u);
    // The routine's exercise and that one's field come back with it.
    ASSERT_EQ(result.exercises.size(), 1u);
    ASSERT_EQ(result.fields.size(), 1u);
    // One entry for each definition put back: the food, the routine, the exercise and the field.
    EXPECT_EQ(report.conflicts.size(), 4u);
    // Nothing used is put back twice.
    report = {};
    // The report is cleared first, so an empty list shows that this second call found all the
    // references already met.
    KeepReferencedDefinitions({&mine, &theirs, &base}, {&days}, result, report);
    EXPECT_TRUE(report.conflicts.empty());
}

TEST(MergeShared, WithItselfOrItsBaseChangesNoByte)
{
    const CDataStore base = BaseShared();
    CDataStore changed = base;
    changed.customFoods.push_back(Food(70001, "Oat bar", 200));
    changed.nextCustomFoodId = 70002;
    changed.variableDefs.push_back({1001, "Zest", 1, "", 5, 1, 1, 1});
    // Zest stands before Aura, so a merge that sorted its result would give other bytes than the
    // input.
    changed.variableDefs.push_back({1002, "Aura", 1, "", 5, 1, 1, 1});  // not in name order
    changed.nextVariableId = 1003;
    const std::string bytes = EncodeSharedFile(changed);
    // The base is the common ancestor in each pair. In the first pair both sides added the same
    // records under the same ids, which must neither double them nor renumber them.
    const std::pair<const CDataStore*, const CDataStore*> sides[] = {
        {&changed, &changed}, {&changed, &base}, {&base, &changed}};
    for (const auto& [mine, theirs] : sides) {
        CDataStore result;
        CIdRenumbering ids;
        CMergeReport report;
        MergeShared(&base, *mine, *theirs, result, ids, report);
        EXPECT_EQ(EncodeSharedFile(result), bytes);
        EXPECT_TRUE(ids.Empty());
        EXPECT_TRUE(report.conflicts.empty());
    }
}

TEST(ConflictCopyOwner, KnowsFennicksAndTheSyncToolsNames)
{
    // An empty owner means that the name is not a conflict copy. The rejected names include a copy
    // marked as merged after its ending and a name with nothing before the bracket.
    const std::pair<const char*, const char*> cases[] = {
        {"Ann (conflict 2024-05-01 093000).db", "Ann"},
        {"Ann (conflict 2024-05-01 093000-2).db", "Ann"},
        {"qbd (conflict 2024-05-01 093000).db", "qbd"},
        {"Ann Lee.sync-conflict-20240501-093000-ABCDEFG.db", "Ann Lee"},
        {"Ann (conflicted copy 2024-05-01 093000).db", "Ann"},
        {"Ann (Bo's conflicted copy 2024-05-01).db", "Ann"},
        {"Ann_conflict-20240501-093000.db", "Ann"},
        {"Ann.db", ""},
        {"Ann (conflict 2024-05-01 093000).db.merged-20240502-101010", ""},
        {"Ann (emergency 2024-05-01 093000).db", ""},
        {" (conflict 2024).db", ""},
    };
    for (const auto& [file, owner] : cases) {
        std::string found;
        EXPECT_EQ(ConflictCopyOwner(file, found), *owner != 0) << file;
        // Checked for the rejected names too: the owner must then be left empty.
        EXPECT_EQ(found, owner) << file;
    }
}

TEST(MergeBase, KeepsTheLastVersionsOfAFileAndRewritesNoneForTheSameBytes)
{
    // The process id keeps test programs that run at the same time out of each other's folder. A
    // leftover folder is removed first, since older versions in it would shift the numbers checked
    // below.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fennick-merge-base-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::string error;
    // The second "two" must not take a place of its own. Four versions are held: "five" under the
    // plain name, then "four", "three" and "two" as .1 to .3, while "one" has dropped out.
    for (const char* version : {"one", "two", "two", "three", "four", "five"})
        ASSERT_TRUE(KeepMergeBase(folder.string(), "Ann.db", version, error)) << error;
    const auto held = [&](const std::string& name) {
        std::string bytes;
        ReadFileBytes(MergeBasePath(folder.string(), name), bytes, error);
        return bytes;
    };
    EXPECT_EQ(held("Ann.db"), "five");
    EXPECT_EQ(held("Ann.db.1"), "four");
    EXPECT_EQ(held("Ann.db.3"), "two");
    // With the repeat stored again, "two" would stand in .4 or have pushed another version out, so
    // this check and the one for .3 belong together.
    EXPECT_FALSE(std::filesystem::exists(MergeBasePath(folder.string(), "Ann.db.4")));
    EXPECT_FALSE(KeepMergeBase("", "Ann.db", "x", error));
    std::filesystem::remove_all(folder);
    // One folder per data folder, the same for the program and the tool.
    EXPECT_EQ(MergeBaseFolder("/a/Fennick"), MergeBaseFolder("/a/./Fennick"));
    EXPECT_NE(MergeBaseFolder("/a/Fennick"), MergeBaseFolder("/b/Fennick"));
}

}  // namespace
