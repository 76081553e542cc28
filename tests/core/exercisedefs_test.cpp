// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise definitions: the three editing dialogs' models on a plain store,
// the Muscle Chart's table and the Exercise Fields chooser.
#include <gtest/gtest.h>

#include <cmath>

#include "data/strings.h"
#include "exercisetestdata.h"
#include "health/doroutine.h"
#include "health/exercisedefs.h"

using namespace exercisetest;

namespace {

// Keeps the order of the choices, so comparing the result also checks the sorting.
std::vector<std::string> Texts(const CChoices& items)
{
    std::vector<std::string> texts;
    for (const CChoice& c : items)
        texts.push_back(c.text);
    return texts;
}

// Counts over all days and routines. The comparison adds 1 for a set of the exercise and 0 for any
// other.
size_t SetsOf(const CDataStore& store, int32_t exercise)
{
    size_t n = 0;
    for (const CDayRecord& day : store.days)
        for (const CWorkout& w : day.workouts)
            for (const CExerciseSet& s : w.sets)
                n += s.exercise == exercise;
    return n;
}

// Workouts without sets count too, which lets a test tell a workout that was emptied from one that
// was deleted.
size_t Workouts(const CDataStore& store)
{
    size_t n = 0;
    for (const CDayRecord& day : store.days)
        n += day.workouts.size();
    return n;
}

// Imitates typing: the current form is read, changed and handed back whole, so fields the change
// does not touch keep what is shown. Nothing reaches the store until the model is told to go on,
// by Select, New, Done or Ok.
template <typename Model, typename Change>
void Type(Model& model, Change change)
{
    auto form = model.Form();
    change(form);
    model.SetForm(form);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

// ---- Define Fields

TEST(DefineFields, OpensOnTheFirstNameWithItsTypeAndNameReadOnly)
{
    // The model keeps working on this store, so the test reads the results straight from it.
    CDataStore store = Store();
    CDefineFieldsModel model(store);
    model.Open();
    EXPECT_EQ(Texts(model.Items()), (std::vector<std::string>{"Duration", "Notes", "Reps", "Weight"}));
    EXPECT_EQ(model.Selected(), kDuration);
    EXPECT_EQ(model.Form(), (CFieldForm{"Duration", kFieldTime}));
    EXPECT_FALSE(model.NameEditable());
    EXPECT_TRUE(model.TypeEnabled());

    // The type of the shown field is stored when another is shown.
    Type(model, [](CFieldForm& f) { f.type = kFieldNumber; });
    model.Select(kNotes);
    // Select first stores what was shown and only then loads the next field, so a changed type
    // needs no separate save.
    EXPECT_EQ(store.FindField(kDuration)->type, kFieldNumber);
    EXPECT_EQ(model.Form(), (CFieldForm{"Notes", kFieldText}));
}

// A typed name is trimmed and its first letter made a capital before it is stored or compared. A
// refusal leaves both the store and the typed form as they were, and the model stays in new mode.
TEST(DefineFields, ANameTypedAfterNewMakesAFieldAndATakenOneIsRefused)
{
    CDataStore store = Store();
    CDefineFieldsModel model(store);
    model.Open();
    model.New();
    EXPECT_TRUE(model.NameEditable());
    EXPECT_EQ(model.Selected(), -1);
    Type(model, [](CFieldForm& f) { f = {"  pace ", kFieldTime}; });
    model.New();  // stores the shown one first
    // The fixture's fields leave 5 as the next id; it goes to Pace and the counter moves on to 6.
    const CExerciseField* pace = store.FindField(5);
    ASSERT_NE(pace, nullptr);
    EXPECT_EQ(pace->name, "Pace");
    EXPECT_EQ(pace->type, kFieldTime);
    EXPECT_EQ(store.nextFieldId, 6);
    EXPECT_EQ(Texts(model.Items()), (std::vector<std::string>{"Duration", "Notes", "Pace", "Reps", "Weight"}));

    // An existing name is refused: that field keeps its type, none is made,
    // and the typed name stays to be changed.
    Type(model, [](CFieldForm& f) { f = {"Reps", kFieldText}; });
    EXPECT_FALSE(model.Done());
    EXPECT_EQ(model.Refusal(), StringResource(str::kNameInUse, {"Reps"}));
    EXPECT_EQ(store.FindField(kReps)->type, kFieldNumber);
    EXPECT_EQ(store.fields.size(), 5u);
    // The refused name used up no id.
    EXPECT_EQ(store.nextFieldId, 6);
    EXPECT_TRUE(model.NewMode());
    EXPECT_EQ(model.Form().name, "Reps");

    // An empty name stores nothing.
    Type(model, [](CFieldForm& f) { f = {"", kFieldNumber}; });
    // An empty name counts as nothing typed, so New succeeds here where a taken name would be
    // refused.
    EXPECT_TRUE(model.New());
    Type(model, [](CFieldForm& f) { f = {"   ", kFieldNumber}; });
    model.Done();
    EXPECT_EQ(store.fields.size(), 5u);
}

// An exercise must record at least one field. Deleting its last one therefore removes the
// exercise, its recorded sets and its places in routines, while an exercise with other fields
// loses just the values.
TEST(DefineFields, DeletingTheOnlyFieldOfAnExerciseTakesItsSetsAndRoutinePlaces)
{
    CDataStore store = Store();
    // With a second user the question adds that the records of others go too.
    store.userNames = {"Ann", "Bob"};
    CDefineFieldsModel model(store);
    model.Open();  // Duration: Plank's only field
    const std::string question = model.DeleteQuestion();
    EXPECT_TRUE(Contains(question, "\"Duration\"")) << question;
    EXPECT_TRUE(Contains(question, "1 set of 1 workout on 1 date")) << question;
    EXPECT_TRUE(Contains(question, "The exercise \"Plank\" records no other field")) << question;
    EXPECT_TRUE(Contains(question, StringResource(str::kOtherUsersRecordsGoToo))) << question;

    model.Delete();
    EXPECT_EQ(store.FindField(kDuration), nullptr);
    EXPECT_EQ(store.FindExercise(kPlank), nullptr);
    EXPECT_EQ(SetsOf(store, kPlank), 0u);
    EXPECT_TRUE(store.FindRoutine(kCore)->exercises.empty());
    // The Core workout stays, without sets.
    EXPECT_EQ(Workouts(store), 3u);
    // After a delete the first remaining name is shown, here Notes.
    EXPECT_EQ(model.Selected(), kNotes);
    EXPECT_EQ(model.Form().name, "Notes");

    // A field of an exercise that has others: only its values go.
    model.Select(kWeight);
    // The two Upper workouts hold six sets with a weight field, but one of those weights was left
    // empty, so 5 are counted.
    EXPECT_TRUE(Contains(model.DeleteQuestion(), "Its values in 5 sets of 2 workouts on 2 dates"))
        << model.DeleteQuestion();
    model.Delete();
    EXPECT_EQ(store.FindExercise(kBench)->fields, (std::vector<int32_t>{kReps}));
    EXPECT_EQ(store.days[0].workouts[0].sets[0].values, (std::vector<CFieldValue>{{kReps, "10"}}));

    // A name nobody has asks nothing and only resets the display.
    model.New();
    Type(model, [](CFieldForm& f) { f.name = "Nothing"; });
    // An empty question means there is nothing to confirm. Delete then just leaves new mode and
    // shows the first field again; the count of 2 below is what the two real deletes left.
    EXPECT_EQ(model.DeleteQuestion(), "");
    model.Delete();
    EXPECT_FALSE(model.NewMode());
    EXPECT_EQ(model.Form().name, "Notes");
    EXPECT_EQ(store.fields.size(), 2u);
}

// ---- Define Exercises

TEST(DefineExercises, TicksFollowTheShownExerciseAndAreStoredOnASelection)
{
    CDataStore store = Store();
    CDefineExercisesModel model(store);
    model.Open();
    // Rows follow the store and not the alphabet or the exercise, so the row numbers used below
    // stay the same for each exercise: 0 Duration, 1 Notes, 2 Reps, 3 Weight.
    ASSERT_EQ(model.Rows().size(), 4u);  // the store's field order
    EXPECT_EQ(model.Rows()[0], (CFieldRow{kDuration, "Duration", false}));
    EXPECT_EQ(model.Name(), "Bench Press");
    EXPECT_TRUE(model.Rows()[2].ticked && model.Rows()[3].ticked);
    EXPECT_FALSE(model.NameEditable());

    // A field added goes to the end, one removed goes; the others keep their place.
    model.SetTicked(0, true);
    // Bench Press records Reps and Weight. Ticking Duration and clearing Reps leaves Weight first
    // and puts Duration after it, although Duration is the upper row.
    model.SetTicked(2, false);
    EXPECT_TRUE(model.Select(kSquat));
    EXPECT_EQ(store.FindExercise(kBench)->fields, (std::vector<int32_t>{kWeight, kDuration}));
    EXPECT_EQ(model.Name(), "Squat");
}

// The exercise shown after a delete must be fully loaded, or ticks made on it would be lost or
// stored under the deleted one.
TEST(DefineExercises, AfterADeleteTheShownExercisesChangesAreStored)
{
    CDataStore store = Store();
    store.userNames = {"Ann"};
    CDefineExercisesModel model(store);
    model.Open();
    const std::string question = model.DeleteQuestion();
    EXPECT_TRUE(Contains(question, "\"Bench Press\"")) << question;
    // Bench Press stands twice in the Upper routine, which was done on two days, hence 4 sets in 2
    // workouts.
    EXPECT_TRUE(Contains(question, "Its 4 sets in 2 workouts on 2 dates")) << question;
    EXPECT_FALSE(Contains(question, StringResource(str::kOtherUsersRecordsGoToo)));
    model.Delete();
    EXPECT_EQ(store.FindExercise(kBench), nullptr);
    // Both places of Bench Press leave the routine, not just the first.
    EXPECT_EQ(store.FindRoutine(kUpper)->exercises, (std::vector<int32_t>{kSquat}));
    EXPECT_EQ(model.Name(), "Diary");
    EXPECT_TRUE(model.DeleteEnabled());

    model.SetTicked(2, true);  // Reps for Diary
    EXPECT_TRUE(model.Select(kPlank));
    // Diary had only Notes; the newly ticked Reps is added behind it.
    EXPECT_EQ(store.FindExercise(kDiary)->fields, (std::vector<int32_t>{kNotes, kReps}));
    EXPECT_TRUE(model.Done());
    EXPECT_EQ(SetsOf(store, kBench), 0u);  // the sets go when the dialog is done
}

// With no box ticked every way on is refused and the exercise stays shown, so the user has to tick
// a field or delete it.
TEST(DefineExercises, AnExistingExerciseIsNeverStoredWithEveryBoxCleared)
{
    CDataStore store = Store();
    CDefineExercisesModel model(store);
    model.Open();
    for (int row = 0; row < 4; ++row)
        model.SetTicked(row, false);
    EXPECT_FALSE(model.Select(kSquat));
    EXPECT_FALSE(model.New());
    EXPECT_FALSE(model.Done());
    EXPECT_TRUE(Contains(model.EmptyExerciseMessage(), "\"Bench Press\""));
    EXPECT_EQ(model.Name(), "Bench Press");
    // Validation acts on the stored fields. Had the empty list been stored, the recorded sets
    // could not have been kept, so the count of 4 below also proves that nothing was written.
    store.ValidateWorkouts();
    EXPECT_EQ(store.FindExercise(kBench)->fields, (std::vector<int32_t>{kReps, kWeight}));
    EXPECT_EQ(SetsOf(store, kBench), 4u);
}

TEST(DefineExercises, NewMakesAnExerciseOnlyWithAFieldTicked)
{
    CDataStore store = Store();
    // The list is emptied to reach the case where the dialog opens with nothing to show. The days
    // go as well, since their sets refer to the exercises.
    store.exercises.clear();
    store.days.clear();
    CDefineExercisesModel model(store);
    model.Open();
    EXPECT_FALSE(model.DeleteEnabled());
    EXPECT_TRUE(model.New());
    EXPECT_TRUE(model.NameEditable());
    model.SetName(" row");
    // Nothing ticked: not made, and the name is not dropped unseen.
    EXPECT_FALSE(model.New());
    EXPECT_EQ(model.Refusal(), StringResource(str::kNewExerciseNeedsAField, {"Row"}));
    EXPECT_TRUE(store.exercises.empty());
    EXPECT_TRUE(model.NameEditable());
    // Ticked from the bottom up on purpose. The stored order is Reps, Weight all the same, because
    // a new exercise takes its fields in row order.
    model.SetTicked(3, true);
    model.SetTicked(2, true);
    EXPECT_TRUE(model.New());
    ASSERT_EQ(store.exercises.size(), 1u);
    EXPECT_EQ(store.exercises[0].name, "Row");
    EXPECT_EQ(store.exercises[0].fields, (std::vector<int32_t>{kReps, kWeight}));  // in list order
    EXPECT_EQ(Texts(model.Items()), std::vector<std::string>{"Row"});

    // Choosing from the list stores the exercise typed, even though the
    // dialog opened with none to show.
    model.SetName("pull");
    model.SetTicked(2, true);
    EXPECT_TRUE(model.Select(store.exercises[0].id));
    // The list is sorted by name, while the store keeps the order of creation. Row therefore
    // remains exercises[0] and can still be used by that index below.
    EXPECT_EQ(Texts(model.Items()), (std::vector<std::string>{"Pull", "Row"}));
    EXPECT_EQ(model.Name(), "Row");

    // A new name that is taken is refused: that exercise keeps its fields.
    EXPECT_TRUE(model.New());
    model.SetName("Row");
    model.SetTicked(1, true);
    EXPECT_FALSE(model.Done());
    EXPECT_EQ(model.Refusal(), StringResource(str::kNameInUse, {"Row"}));
    EXPECT_EQ(store.exercises.size(), 2u);
    EXPECT_EQ(store.exercises[0].fields, (std::vector<int32_t>{kReps, kWeight}));
}

// A question is asked only when clearing the box would lose recorded values; the counts are those
// of the shown exercise alone.
TEST(DefineExercises, UntickingAFieldWithRecordedValuesAsks)
{
    CDataStore store = Store();
    CDefineExercisesModel model(store);
    model.Open();
    EXPECT_TRUE(model.Select(kSquat));
    // Squat's notes were recorded once, its weight twice, Duration never.
    EXPECT_EQ(model.UntickQuestion(0), "");
    const std::string notes = model.UntickQuestion(1);
    EXPECT_TRUE(Contains(notes, "\"Squat\" should no longer record \"Notes\"")) << notes;
    EXPECT_TRUE(Contains(notes, "1 set of 1 workout on 1 date")) << notes;
    EXPECT_TRUE(Contains(model.UntickQuestion(3), "2 sets of 2 workouts on 2 dates"));
}

// ---- Define Routines

TEST(DefineRoutines, ContentsKeepAnExerciseTwiceInOrder)
{
    // The model shows two lists: the exercises that are defined, sorted by name, and the routine's
    // contents in the order they are done. An exercise may occur in the contents more than once.
    CDataStore store = Store();
    CDefineRoutinesModel model(store);
    model.Open();
    EXPECT_EQ(Texts(model.Items()), (std::vector<std::string>{"Core", "Empty", "Upper"}));
    EXPECT_EQ(Texts(model.Defined()), (std::vector<std::string>{"Bench Press", "Diary", "Plank", "Squat"}));
    model.Select(kUpper);
    EXPECT_EQ(Texts(model.Contents()), (std::vector<std::string>{"Bench Press", "Squat", "Bench Press"}));
    EXPECT_EQ(model.Form().calories, 300);

    // Up and Down return the index where the moved item now stands, so the dialog can keep it
    // selected. Up(2) gives Bench, Bench, Squat and Down(1) restores the first order. At either
    // end the index comes back unchanged.
    EXPECT_EQ(model.Up(2), 1);
    EXPECT_EQ(model.Down(1), 2);
    EXPECT_EQ(model.Up(0), 0);
    EXPECT_EQ(model.Down(2), 2);
    // Taking out the first Bench Press leaves Squat, Bench Press, and -1 says that no item is
    // selected any more.
    EXPECT_EQ(model.Remove(0), -1);
    model.Add(kPlank);
    model.Add(kPlank);
    Type(model, [](CRoutineForm& f) { f.calories = 350.7; });
    model.Ok();
    const CRoutine& upper = *store.FindRoutine(kUpper);
    EXPECT_EQ(upper.exercises, (std::vector<int32_t>{kSquat, kBench, kPlank, kPlank}));
    // The fraction is cut off and not rounded: 350.7 becomes 350.
    EXPECT_EQ(upper.calories, 350);

    // A workout of it gets two sets of Plank, numbered 1 and 2.
    CDoRoutineModel workout(store, kUpper, May(5, 9));
    EXPECT_EQ(workout.SetRows().back().cells[0], "Plank, set 2");
}

// The range is tested on the floating-point number before it is converted, since converting one
// that an integer cannot hold is undefined in C++.
TEST(DefineRoutines, CaloriesOutsideZeroTo20000AreNotStored)
{
    // 20000.9 passes because its whole part is 20000. 2147483648 is one more than a signed 32-bit
    // integer can hold, and not a number counts as out of range.
    const std::vector<std::pair<double, bool>> cases = {
        {0, true},   {350.7, true},  {20000.9, true},       {20001, false}, {2147483648.0, false},
        {-1, false}, {1e300, false}, {std::nan(""), false},
    };
    for (const auto& [calories, stored] : cases)
        EXPECT_EQ(CaloriesInRange(calories), stored) << calories;

    CDataStore store = Store();
    CDefineRoutinesModel model(store);
    model.Open();  // Core, 0 calories
    Type(model, [](CRoutineForm& f) { f.calories = 5e9; });
    model.Ok();
    // The old value stays; the number is not cut down to the limit.
    EXPECT_EQ(store.FindRoutine(kCore)->calories, 0);
}

// Routines follow the same rules as fields for new and taken names, but deleting one also deletes
// the workouts done with it.
TEST(DefineRoutines, NewNameMakesARoutineRefusesATakenOneAndDeleteTakesItsWorkouts)
{
    CDataStore store = Store();
    CDefineRoutinesModel model(store);
    model.Open();
    model.New();
    EXPECT_TRUE(model.NameEditable());
    EXPECT_TRUE(model.Contents().empty());
    Type(model, [](CRoutineForm& f) { f = {"legs", 120}; });
    model.Add(kSquat);
    // A second New stores the routine shown so far, including the exercise added to its contents.
    model.New();
    const CRoutine* legs = store.FindRoutine(4);
    ASSERT_NE(legs, nullptr);
    EXPECT_EQ(legs->name, "Legs");
    EXPECT_EQ(legs->exercises, std::vector<int32_t>{kSquat});
    EXPECT_EQ(legs->calories, 120);
    // A name that is taken is refused: that routine keeps its exercises.
    Type(model, [](CRoutineForm& f) { f = {"Legs", 90}; });
    EXPECT_FALSE(model.Ok());
    EXPECT_EQ(store.routines.size(), 4u);
    EXPECT_EQ(store.FindRoutine(4)->exercises, std::vector<int32_t>{kSquat});
    EXPECT_EQ(store.FindRoutine(4)->calories, 120);
    // Emptying the name gives up the refused routine, otherwise the Select that follows would be
    // refused as well.
    Type(model, [](CRoutineForm& f) { f = {"", 0}; });

    model.Select(kUpper);
    store.userNames = {"Ann", "Bob"};
    const std::string question = model.DeleteQuestion();
    EXPECT_TRUE(Contains(question, "\"Upper\"")) << question;
    EXPECT_TRUE(Contains(question, "Its 2 workouts on 2 dates")) << question;
    EXPECT_TRUE(Contains(question, StringResource(str::kOtherUsersRecordsGoToo)));
    model.Delete();
    EXPECT_EQ(store.FindRoutine(kUpper), nullptr);
    // Of the fixture's three workouts two belong to Upper, so the Core workout is left.
    EXPECT_EQ(Workouts(store), 1u);
    EXPECT_EQ(model.Form().name, "Core");
}

// "New" and the name of a stored record, then any way on (another item, New,
// Done/OK): refused as a rename to that name is, and the stored record, its
// fields and its recorded values stay as they were.
TEST(DefinitionDialogs, NewWithANameInUseIsRefusedAndTheRecordKeepsItsData)
{
    CDataStore store = Store();
    // An untouched second store to compare with, as the fixture gives the same data each time.
    const CDataStore before = Store();
    const std::string taken = StringResource(str::kNameInUse, {"Squat"});
    enum class Then { Select, New, Done };
    // All three rounds use one store, so each relies on the refusal before it having changed
    // nothing. The model is new each time because a refused one stays in new mode with its typed
    // name.
    for (Then then : {Then::Select, Then::New, Then::Done}) {
        CDefineExercisesModel exercises(store);
        exercises.Open();
        ASSERT_TRUE(exercises.New());
        exercises.SetName(" squat");                 // the last exercise, with notes and weights recorded
        exercises.SetTicked(0, true);                // Duration only
        EXPECT_EQ(exercises.UntickQuestion(3), "");  // no stored exercise is shown
        const bool stored = then == Then::Select ? exercises.Select(kBench)
                            : then == Then::New  ? exercises.New()
                                                 : exercises.Done();
        EXPECT_FALSE(stored);
        EXPECT_EQ(exercises.Refusal(), taken);
        EXPECT_TRUE(exercises.NameEditable());
        EXPECT_EQ(exercises.Selected(), -1);
    }
    // Validation comes before the comparison so that hidden damage would show: had Squat been left
    // with Duration only, its recorded reps, weights and notes would no longer match its fields.
    store.ValidateAll();
    EXPECT_EQ(store.FindExercise(kSquat)->fields, (std::vector<int32_t>{kReps, kWeight, kNotes}));
    EXPECT_EQ(store.days, before.days);

    CDefineRoutinesModel routines(store);
    routines.Open();
    ASSERT_TRUE(routines.New());
    Type(routines, [](CRoutineForm& f) { f = {"upper", 0}; });
    // Two ways on are tried with the same model. The first refusal keeps the typed name, so the
    // second meets the same conflict.
    EXPECT_FALSE(routines.Select(kCore));
    EXPECT_FALSE(routines.Ok());
    EXPECT_EQ(routines.Refusal(), StringResource(str::kNameInUse, {"Upper"}));
    // Nothing was added to the new routine, so the stored one would have lost its exercises if it
    // had been overwritten.
    EXPECT_EQ(store.FindRoutine(kUpper)->exercises, (std::vector<int32_t>{kBench, kSquat, kBench}));
    EXPECT_EQ(store.FindRoutine(kUpper)->calories, 300);

    CDefineFieldsModel fields(store);
    fields.Open();
    ASSERT_TRUE(fields.New());
    Type(fields, [](CFieldForm& f) { f = {"Weight", kFieldText}; });
    EXPECT_FALSE(fields.Select(kReps));
    EXPECT_EQ(fields.Refusal(), StringResource(str::kNameInUse, {"Weight"}));
    EXPECT_EQ(store.FindField(kWeight)->type, kFieldNumber);
    EXPECT_EQ(store.fields.size(), before.fields.size());
    EXPECT_EQ(store.nextFieldId, before.nextFieldId);
}

// Routines and recorded sets refer to definitions by id, so a rename changes just the name and
// needs no change to them.
TEST(DefinitionDialogs, RenameRefusesANameInUseAndKeepsTheId)
{
    CDataStore store = Store();
    CDefineFieldsModel fields(store);
    fields.Open();
    EXPECT_EQ(fields.Rename("Reps"), RenameResult::Taken);
    // The space at the end is trimmed before comparing, which leaves the field's own name. That is
    // reported as unchanged and not as taken.
    EXPECT_EQ(fields.Rename("Duration "), RenameResult::Unchanged);
    EXPECT_EQ(fields.Rename("time held"), RenameResult::Renamed);
    EXPECT_EQ(store.FindField(kDuration)->name, "Time held");
    EXPECT_EQ(fields.Form().name, "Time held");
    // The list is sorted again after a rename: Time held moves from the front to the place before
    // Weight.
    EXPECT_EQ(Texts(fields.Items()).back(), "Weight");
    fields.New();
    EXPECT_EQ(fields.Rename("Other"), RenameResult::Nothing);  // no stored field is shown

    CDefineExercisesModel exercises(store);
    exercises.Open();
    EXPECT_EQ(exercises.Rename("Squat"), RenameResult::Taken);
    EXPECT_EQ(exercises.Rename("flat bench"), RenameResult::Renamed);
    EXPECT_EQ(store.FindExercise(kBench)->name, "Flat bench");
    // The sets are still found under the old id.
    EXPECT_EQ(SetsOf(store, kBench), 4u);

    CDefineRoutinesModel routines(store);
    routines.Open();
    EXPECT_EQ(routines.Rename("Upper"), RenameResult::Taken);
    // An empty name renames nothing, just as in new mode where no stored record is shown.
    EXPECT_EQ(routines.Rename(""), RenameResult::Nothing);
    EXPECT_EQ(routines.Rename("Abs"), RenameResult::Renamed);
    EXPECT_EQ(store.FindRoutine(kCore)->name, "Abs");
    EXPECT_EQ(Texts(routines.Items()).front(), "Abs");
}

// ---- Muscle Chart and Exercise Fields

TEST(MuscleChart, ElevenButtonsWithTheEleventhOnlyInTheBackView)
{
    // Captions are plain C strings, hence the string comparison, while the texts are resource ids
    // that have to be looked up.
    EXPECT_STREQ(kMuscleGroups[0].frontCaption, "1: Front Deltoids");
    EXPECT_EQ(StringResource(kMuscleGroups[0].backText), "Dips, Tricep Extension, Overhead Tricep Press");
    EXPECT_STREQ(kMuscleGroups[10].frontCaption, "");
    EXPECT_STREQ(kMuscleGroups[10].backCaption, "11: Calves");
    EXPECT_EQ(StringResource(kMuscleGroups[10].backText), "Standing Calf Raise, Seated Calf Raise");
    for (const CMuscleGroup& g : kMuscleGroups) {
        EXPECT_FALSE(StringResource(g.backText).empty()) << g.backCaption;
        // An empty caption marks a group without a button in the front view; its first character
        // is the terminating zero, so the group's front text is not checked.
        if (*g.frontCaption) {
            EXPECT_FALSE(StringResource(g.frontText).empty()) << g.frontCaption;
        }
    }
}

// The model offers only the fields of the one exercise it is given, leaves out text fields and
// sorts the rest. FirstField is the first choice after sorting and not the first field of the
// exercise.
TEST(ExerciseFields, OffersNumberAndTimeFieldsSortedByName)
{
    CDataStore store = Store();
    // Weight comes first and a text field stands in the middle, so neither the sorting nor the
    // leaving out can pass by chance.
    store.exercises.push_back({9, "Run", {kWeight, kNotes, kDuration}});
    const CExerciseFieldModel run(store, 9);
    EXPECT_EQ(Texts(run.Choices()), (std::vector<std::string>{"Duration", "Weight"}));
    EXPECT_EQ(run.FirstField(), kDuration);
    // Only a text field: an empty list, and -1.
    const CExerciseFieldModel diary(store, kDiary);
    EXPECT_TRUE(diary.Choices().empty());
    EXPECT_EQ(diary.FirstField(), -1);
    // An exercise that does not exist is treated like one with nothing to offer.
    EXPECT_EQ(CExerciseFieldModel(store, 99).FirstField(), -1);
}
