// SPDX-License-Identifier: GPL-3.0-or-later
// Do Routine: the workout's copy, its sets and their numbers, the values last
// recorded, filing the workout under its day on "OK", and the activity
// calorie estimate.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

#include "data/strings.h"
#include "exercisetestdata.h"
#include "health/doroutine.h"

using namespace exercisetest;
namespace fs = std::filesystem;

namespace {

// The first cell of a set row holds both the exercise's name and its set number, so one comparison
// checks the order and the numbering together. at(0) throws on a row without cells, which fails
// the test instead of reading past the end.
std::vector<std::string> Listed(const CDoRoutineModel& model)
{
    std::vector<std::string> texts;
    for (const CListRow& row : model.SetRows())
        texts.push_back(row.cells.at(0));
    return texts;
}

// The values come in the field order of the shown exercise, reps before weight for Bench Press.
// With no set shown the grid has no rows and the result is empty.
std::vector<std::string> Values(const CDoRoutineModel& model)
{
    std::vector<std::string> values;
    for (const CSetGridRow& row : model.GridRows())
        values.push_back(row.value);
    return values;
}

// Same row order as Values, so the two lists can be compared position by position.
std::vector<std::string> Lasts(const CDoRoutineModel& model)
{
    std::vector<std::string> lasts;
    for (const CSetGridRow& row : model.GridRows())
        lasts.push_back(row.last);
    return lasts;
}

// A store over a data folder of its own, so that "OK" can save.
class DoRoutineTest : public testing::Test {
protected:
    // The process id and a random number keep the folders of test runs going on at the same time
    // apart.
    void SetUp() override
    {
        std::random_device seed;
        dir_ = fs::temp_directory_path() /
               ("fennick-doroutine-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        fs::create_directories(dir_);
        store_ = Store();
        // Set after the assignment above, which replaces the whole store and would wipe out a
        // folder set before it.
        store_.dataDir = dir_.string();
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failure there instead of throwing, so a folder
        // that cannot be removed does not fail a test that has passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Ann's days as her file holds them.
    std::vector<CDayRecord> DaysOnDisk() const
    {
        // A fresh store shares no memory with store_, so what it returns can only have come from
        // the files. User 0 is the one whose days the tests save.
        CDataStore loaded;
        loaded.dataDir = dir_.string();
        loaded.LoadAll();
        loaded.LoadUser(0);
        return loaded.days;
    }

    fs::path dir_;
    CDataStore store_;
};

}  // namespace

// The routine decides the sets entirely: what the workout held before is replaced, and a routine
// that is empty or unknown leaves no sets.
TEST(FillSetsFromRoutine, OneEmptySetPerExerciseOfTheRoutine)
{
    const CDataStore store = Store();
    CWorkout workout;
    workout.routine = kUpper;
    workout.time = May(9, 7);
    // A leftover that is not part of the routine. The count of 3 below shows that it was dropped,
    // since appending would give 4.
    workout.sets.push_back(Set(kPlank, {}));
    FillSetsFromRoutine(store, workout);
    ASSERT_EQ(workout.sets.size(), 3u);
    EXPECT_EQ(workout.sets[0].exercise, kBench);
    EXPECT_EQ(workout.sets[2].exercise, kBench);
    // Squat gets one value for each of its fields, in the exercise's own field order, each an
    // empty string.
    EXPECT_EQ(workout.sets[1].values, (std::vector<CFieldValue>{{kReps, ""}, {kWeight, ""}, {kNotes, ""}}));
    EXPECT_EQ(workout.sets[2].setNumber, 0);  // numbered when the dialog opens
    EXPECT_EQ(workout.sets[2].time, workout.time);

    workout.routine = kEmpty;
    FillSetsFromRoutine(store, workout);
    EXPECT_TRUE(workout.sets.empty());
    workout.routine = 99;
    FillSetsFromRoutine(store, workout);
    EXPECT_TRUE(workout.sets.empty());
}

// Numbers belong to positions and not to sets: after every move, addition or removal the sets of
// one exercise count 1, 2 and so on from the top of the list.
TEST(DoRoutine, SetNumbersFollowTheOrderOfCompletion)
{
    CDataStore store = Store();
    CDoRoutineModel model(store, kUpper, May(9, 7));
    EXPECT_FALSE(model.Editing());
    EXPECT_EQ(model.Form(), (CWorkoutForm{May(9, 7), 0, ""}));  // the routine's calories are not copied
    EXPECT_EQ(Listed(model), (std::vector<std::string>{"Bench Press, set 1", "Squat, set 1", "Bench Press, set 2"}));
    EXPECT_EQ(model.Current(), 0);
    EXPECT_EQ(model.Caption(), "Bench Press, Set 1");
    model.SelectSet(2);
    EXPECT_EQ(model.Caption(), "Bench Press, Set 2");
    EXPECT_FALSE(model.CanMoveDown());
    // Bench, Squat, Bench becomes Bench, Bench, Squat and then swaps the two Bench sets. The shown
    // set travels with the move from index 2 to 0, and its caption changes from Set 2 to Set 1.
    model.MoveUp();
    model.MoveUp();
    EXPECT_EQ(model.Current(), 0);
    EXPECT_EQ(model.Caption(), "Bench Press, Set 1");
    EXPECT_FALSE(model.CanMoveUp());
    EXPECT_EQ(Listed(model), (std::vector<std::string>{"Bench Press, set 1", "Bench Press, set 2", "Squat, set 1"}));

    // Another set follows the shown one and is shown; Add appends.
    model.SelectSet(2);
    model.AnotherSet();
    EXPECT_EQ(model.Current(), 3);
    EXPECT_EQ(model.Caption(), "Squat, Set 2");
    // Add leaves the shown set alone when there is one: Plank lands at index 4 while index 3 stays
    // shown.
    model.Add(kPlank);
    EXPECT_EQ(model.Current(), 3);
    EXPECT_EQ(Listed(model).back(), "Plank, set 1");
    EXPECT_EQ(model.Working().sets.back().time, May(9, 7));
    // Removing takes away the shown Squat set and shows none in its place, so index -1 turns off
    // the actions that need a set. Four of the five sets are left.
    model.Remove();
    EXPECT_EQ(model.Current(), -1);
    EXPECT_FALSE(model.CanRemove() || model.CanMoveUp() || model.CanAddAnotherSet());
    EXPECT_EQ(model.Caption(), "");
    EXPECT_TRUE(model.GridRows().empty());
    EXPECT_EQ(Listed(model).size(), 4u);
    // Added with no set shown, the new set is shown.
    model.Add(kPlank);
    EXPECT_EQ(model.Current(), 4);
    EXPECT_EQ(model.Caption(), "Plank, Set 2");
}

// The last value is looked up for each field on its own. It is the newest non-empty one recorded
// for the same exercise and set number, so one row of the grid may come from a different day than
// the next.
TEST(DoRoutine, LastValuesComeFromTheSameSetNumberInAnyRoutine)
{
    CDataStore store = Store();
    // A later workout of another routine, with a bench set 2 whose weight is empty.
    CDayRecord d4;
    d4.date = DayKey(May(4, 12));
    d4.workouts.push_back(
        Workout(kCore, May(4, 8), {Set(kBench, {{kReps, "5"}}), Set(kBench, {{kReps, "6"}, {kWeight, ""}})}));
    store.days.push_back(d4);

    CDoRoutineModel model(store, kUpper, May(9, 7));
    // Set 1: May 4's reps, and May 1's weight (May 3's is empty).
    EXPECT_EQ(Lasts(model), (std::vector<std::string>{"5", "100"}));
    model.SelectSet(1);
    EXPECT_EQ(Lasts(model), (std::vector<std::string>{"8", "155", "deep"}));
    model.SelectSet(2);
    // Set 2 takes its reps from May 4, but the weight recorded there is empty, so the search goes
    // further back and finds 105.
    EXPECT_EQ(Lasts(model), (std::vector<std::string>{"6", "105"}));
    const std::vector<CSetGridRow> rows = model.GridRows();
    EXPECT_EQ(rows[0], (CSetGridRow{kReps, "Reps", kFieldNumber, "", "6"}));

    // Use Last Values fills only what is still empty.
    model.SetValues({"7", ""});
    model.UseLastValues();
    // The typed 7 stays although the last value is 6; only the empty weight is filled, with 105.
    EXPECT_EQ(Values(model), (std::vector<std::string>{"7", "105"}));
}

// The edited workout itself counts as a past one here. Being the latest, it supplies the last
// values and the previous notes, which therefore equal what the form and the grid already show.
TEST(DoRoutine, EditingTheLatestWorkoutShowsItsOwnValuesAsLast)
{
    CDataStore store = Store();
    CDoRoutineModel model(store, CWorkoutPlace{DayKey(May(3, 12)), 0}, 2);
    ASSERT_TRUE(model.Valid());
    EXPECT_TRUE(model.Editing());
    EXPECT_EQ(model.Current(), 2);
    EXPECT_EQ(model.Form(), (CWorkoutForm{May(3, 18), 0, "second"}));
    EXPECT_EQ(Values(model), (std::vector<std::string>{"11", "105"}));
    EXPECT_EQ(Lasts(model), (std::vector<std::string>{"11", "105"}));
    EXPECT_EQ(model.PreviousNotes(), "second");

    // May 3 has a single workout, so index 1 is past its end, and May 20 has no record at all.
    // Both give a model that is not valid, so callers must ask Valid() before they use one built
    // from a place.
    EXPECT_FALSE(CDoRoutineModel(store, CWorkoutPlace{DayKey(May(3, 12)), 1}).Valid());
    EXPECT_FALSE(CDoRoutineModel(store, CWorkoutPlace{DayKey(May(20, 12)), 0}).Valid());
}

TEST(DoRoutine, AMissingRoutineOrExerciseIsListedUnderAStandInName)
{
    // While the definitions cannot be read, the days keep what refers to them.
    CDataStore store = Store();
    // Ids that no definition has. They are written straight into the stored day, as the dialogs
    // would not offer them.
    store.days[0].workouts[0].routine = 77;
    store.days[0].workouts[0].sets[1].exercise = 88;
    CDoRoutineModel model(store, CWorkoutPlace{store.days[0].date, 0}, 1);
    EXPECT_EQ(model.RoutineName(), "(routine no longer defined)");
    EXPECT_EQ(Listed(model)[1], "(exercise no longer defined), set 1");
    EXPECT_EQ(model.Caption(), "(exercise no longer defined), Set 1");
    EXPECT_TRUE(model.GridRows().empty());
    model.SetValues({"1"});  // nothing to match: its values stay as they were
    EXPECT_EQ(model.Working().sets[1].values, store.days[0].workouts[0].sets[1].values);
}

// The grid follows the exercise's fields and not the stored values. Squat has three fields but
// this set holds only reps, so two empty rows are added, and SetValues then writes all three with
// their field ids.
TEST(DoRoutine, ASetWithFewerValuesThanFieldsShowsThemEmptyAndGainsThem)
{
    CDataStore store = Store();
    store.days[0].workouts[0].sets[1].values = {{kReps, "8"}};
    CDoRoutineModel model(store, CWorkoutPlace{store.days[0].date, 0}, 1);
    EXPECT_EQ(Values(model), (std::vector<std::string>{"8", "", ""}));
    model.SetValues({"8", "160", "ok"});
    EXPECT_EQ(model.Working().sets[1].values,
              (std::vector<CFieldValue>{{kReps, "8"}, {kWeight, "160"}, {kNotes, "ok"}}));
}

// The model works on its own copy until Ok. Values, sets and form are all changed here, and the
// comparison with the earlier copy of the days would show a change to any of them in the store.
TEST(DoRoutine, WithoutOkTheStoredWorkoutStaysAsItWas)
{
    CDataStore store = Store();
    const std::vector<CDayRecord> before = store.days;
    CDoRoutineModel model(store, CWorkoutPlace{store.days[0].date, 0});
    model.SetValues({"99", "999"});
    model.AnotherSet();
    model.SelectSet(3);
    model.Remove();
    model.SetForm({May(2, 9), 500, "changed"});
    EXPECT_EQ(store.days, before);
}

TEST_F(DoRoutineTest, OkFilesANewWorkoutUnderItsDayBeforeSaving)
{
    CDoRoutineModel model(store_, kCore, May(9, 7));
    model.SetValues({"00:02:00"});
    // The form is replaced as a whole, so the notes must be passed along; here they are those of
    // the last Core workout, "core".
    model.SetForm({May(9, 7, 30), 45, model.PreviousNotes()});
    EXPECT_TRUE(model.Ok());
    // FindDay goes by the calendar day: noon finds the day of a workout done at 7:30.
    const CDayRecord* day = store_.FindDay(May(9, 12));
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->workouts.size(), 1u);
    EXPECT_EQ(model.Filed(), (CWorkoutPlace{day->date, 0}));
    EXPECT_EQ(day->workouts[0].notes, "core");
    EXPECT_EQ(day->workouts[0].calories, 45);
    EXPECT_EQ(day->workouts[0].time, May(9, 7, 30));

    // The save right after OK holds it.
    const std::vector<CDayRecord> onDisk = DaysOnDisk();
    // Looked up by date because the file also holds the fixture's other days.
    const auto saved =
        std::find_if(onDisk.begin(), onDisk.end(), [&](const CDayRecord& d) { return d.date == day->date; });
    ASSERT_NE(saved, onDisk.end());
    EXPECT_EQ(saved->workouts, day->workouts);
}

// Ok decides by the form's date whether the workout is replaced where it is or taken out of its
// old day and added at the end of the new one. Filed() then tells the place where it can be found.
TEST_F(DoRoutineTest, OkMovesAnEditedWorkoutToTheDayOfItsNewDate)
{
    const Time may1 = store_.days[0].date;
    // On the same day the workout keeps its place.
    store_.days[0].workouts.push_back(Workout(kCore, May(1, 20), {}));
    // The second workout on May 1 makes a wrong move visible: had the edited one been removed and
    // appended, it would be at index 1.
    CDoRoutineModel same(store_, CWorkoutPlace{may1, 0});
    same.SetForm({May(1, 6), 10, "early"});
    EXPECT_TRUE(same.Ok());
    EXPECT_EQ(same.Filed(), (CWorkoutPlace{may1, 0}));
    EXPECT_EQ(store_.days[0].workouts[0].notes, "early");
    EXPECT_EQ(store_.days[0].workouts.size(), 2u);

    CDoRoutineModel moved(store_, CWorkoutPlace{may1, 0});
    moved.SetForm({May(2, 19), 10, "moved"});
    EXPECT_TRUE(moved.Ok());
    // The workout left May 1 and joined the one May 2 already had, so it is filed at index 1 with
    // its three sets.
    EXPECT_EQ(store_.days[0].workouts.size(), 1u);
    const CDayRecord& may2 = store_.days[1];
    ASSERT_EQ(may2.workouts.size(), 2u);
    EXPECT_EQ(moved.Filed(), (CWorkoutPlace{may2.date, 1}));
    EXPECT_EQ(may2.workouts[1].notes, "moved");
    EXPECT_EQ(may2.workouts[1].sets.size(), 3u);
    EXPECT_EQ(DaysOnDisk()[1].workouts, may2.workouts);
}

TEST_F(DoRoutineTest, AFailedSaveIsToldAndTheStoreKeepsTheWorkout)
{
    // A folder inside a file cannot be made, not even by root.
    {
        std::ofstream(dir_ / "file") << "x";
    }
    // The save has to create this folder and fails, as its parent is a plain file. TearDown still
    // removes everything, since it goes by dir_.
    store_.dataDir = (dir_ / "file" / "folder").string();
    CDoRoutineModel model(store_, kCore, May(9, 7));
    EXPECT_FALSE(model.Ok());
    EXPECT_FALSE(store_.TakeNotices().empty());
    // Filing comes before saving and is not undone by the failure, so nothing typed is lost from
    // memory.
    ASSERT_NE(store_.FindDay(May(9, 7)), nullptr);
    EXPECT_EQ(store_.FindDay(May(9, 7))->workouts.size(), 1u);
}

// Each level has a rate per minute for four weight classes, divided at 140, 160 and 180 pounds,
// and the rate is multiplied by the total minutes.
TEST(ActivityCalories, RatesByLevelAndWeightInPounds)
{
    struct Case {
        int64_t hours, minutes;
        int level;
        double weight;
        bool metric;
        int32_t calories;
    };
    // Level 2 shows all four steps but one: 2.1 a minute up to 140 pounds, 2.5 up to 160 and 3.2
    // above 180. One hour at 100 pounds is 60 times 2.1, or 126.
    const std::vector<Case> cases = {
        {0, 30, 3, 150, false, 207},  // 6.9 a minute, its fraction kept
        {0, 30, 3, 180, false, 237},  // a bound belongs to the lighter class
        {0, 30, 3, 181, false, 267},
        {1, 0, 2, 100, false, 126},
        {0, 10, 2, 140, false, 21},
        {0, 10, 2, 160, false, 25},
        {0, 10, 5, 160.5, false, 151},
        {0, 10, 4, 140.01, false, 88},
        // Kilograms become pounds first: 140, 160 and 180 kg are all heavy.
        {0, 10, 2, 140, true, 32},
        {0, 10, 2, 160, true, 32},
        {0, 10, 2, 180, true, 32},
        {0, 10, 2, 68, true, 25},    // 149.9 lb
        {0, 10, 2, 63.5, true, 21},  // 139.99 lb
        {0, 0, 5, 200, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActivityCalories(c.hours, c.minutes, c.level, c.weight, c.metric), c.calories)
            << c.hours << ":" << c.minutes << " level " << c.level << " weight " << c.weight
            << (c.metric ? " kg" : " lb");
}

// No estimate is given for a negative time, for level 1 or for a result above the limit of 20000,
// so the caller must check for an empty result.
TEST(ActivityCalories, NegativeOrTooLargeGivesNothing)
{
    EXPECT_EQ(ActivityCalories(-1, 0, 2, 150, false), std::nullopt);
    EXPECT_EQ(ActivityCalories(0, -30, 2, 150, false), std::nullopt);
    EXPECT_EQ(ActivityCalories(0, 30, 1, 150, false), std::nullopt);
    // Converted to minutes, these hours no longer fit 32 bits, so the product must be formed in a
    // wider type.
    EXPECT_EQ(ActivityCalories(2147483647, 59, 5, 300, false), std::nullopt);
    // Bounded as a workout's calories are: 99999 minutes is no real activity.
    EXPECT_EQ(ActivityCalories(0, 99999, 5, 300, false), std::nullopt);
    // At 17 a minute, 1176 minutes give 19992 and fit, while 1177 give 20009 and do not.
    EXPECT_EQ(ActivityCalories(0, 1176, 5, 300, false), 19992);
    EXPECT_EQ(ActivityCalories(0, 1177, 5, 300, false), std::nullopt);
    EXPECT_EQ(CaloriesProblem(-5), StringResource(str::kNegativeCount));
    EXPECT_EQ(CaloriesProblem(20001), StringResource(str::kTooManyCalories, {"20000"}));
    EXPECT_EQ(CaloriesProblem(20000), "");
    // Not a number still gives an estimate: 180 in 30 minutes is 6 a minute, less than the 6.9 of
    // a person of 150 pounds.
    EXPECT_EQ(ActivityCalories(0, 30, 3, std::nan(""), false), 180);
}

// The model holds exercise ids from the time it was opened, so Ok has to compare them with the
// definitions as they are now.
TEST_F(DoRoutineTest, OkSaysWhenSetsOfAnExerciseDeletedMeanwhileAreDropped)
{
    CDoRoutineModel model(store_, kUpper, May(9, 7));
    ASSERT_EQ(model.Working().sets.size(), 3u);
    // Squat, the second set, is deleted while the dialog is open.
    std::erase_if(store_.exercises, [](const CExercise& e) { return e.id == kSquat; });
    model.Ok();
    const CDayRecord* day = store_.FindDay(May(9, 7));
    ASSERT_NE(day, nullptr);
    // The two Bench Press sets remain; only the Squat set between them is dropped.
    EXPECT_EQ(day->workouts.back().sets.size(), 2u);
    const std::vector<std::string> notices = store_.TakeNotices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0], "1 exercise set of exercises that no longer exist could not be kept with the workout.");

    // Nothing dropped, nothing told.
    CDoRoutineModel again(store_, kUpper, May(10, 7));
    again.Ok();
    for (const std::string& n : store_.TakeNotices())
        EXPECT_EQ(n.find("no longer exist"), std::string::npos) << n;
}
