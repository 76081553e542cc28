// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/doroutine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "data/datastore.h"
#include "data/datetext.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "health/fieldvalues.h"
#include "health/workoutdraft.h"

namespace {

// Carries one workout from entry to filing, and works out calories for activities. A model starts
// from a routine, a stored workout or a draft: working_ holds the sets, form_ the time, calories
// and notes being edited, and opening_ a snapshot that Changed compares with. Adding, removing or
// moving a set renumbers the sets and adjusts current_, which is -1 when no set is shown. Ok
// merges form_ into working_, files the workout under its day, validates the store and saves it.
CExerciseSet NewSet(const CDataStore& store, int32_t exerciseId, Time time)
{
    CExerciseSet set;
    set.exercise = exerciseId;
    set.time = time;
    if (const CExercise* ex = store.FindExercise(exerciseId))
        for (int32_t field : ex->fields)
            set.values.push_back({field, std::string()});
    return set;
}

std::string ExerciseName(const CDataStore& store, int32_t id)
{
    const CExercise* ex = store.FindExercise(id);
    return ex ? ex->name : StringResource(str::kUnknownExercise);
}

}  // namespace

// Replaces the sets with one for each entry of the routine, in its order. The routine and time
// must be set beforehand, as each set copies the workout's time. An unknown routine leaves the
// workout with no sets.
void FillSetsFromRoutine(const CDataStore& store, CWorkout& workout)
{
    workout.sets.clear();
    if (const CRoutine* routine = store.FindRoutine(workout.routine))
        for (int32_t exercise : routine->exercises)
            workout.sets.push_back(NewSet(store, exercise, workout.time));
}

// ---- Do Routine

CDoRoutineModel::CDoRoutineModel(CDataStore& store, int32_t routineId, Time now) : store_(store)
{
    working_.routine = routineId;
    working_.time = now;
    working_.calories = 0;
    FillSetsFromRoutine(store_, working_);
    Renumber();
    form_ = {now, 0, std::string()};
    current_ = working_.sets.empty() ? -1 : 0;
    // Taken after form_ is filled, because Shown lays form_ over working_; any earlier and an
    // untouched workout would look changed.
    opening_ = Shown();
}

CDoRoutineModel::CDoRoutineModel(CDataStore& store, const CWorkoutPlace& place, int setPosition) : store_(store)
{
    const CDayRecord* day = store_.FindDay(place.dayKey);
    // The place may no longer exist. The model then stays invalid: Ok refuses and DiscardQuestion
    // has nothing to ask.
    if (!day || place.position < 0 || place.position >= static_cast<int>(day->workouts.size())) {
        valid_ = false;
        return;
    }
    // A copy, so the stored workout is untouched until Ok.
    working_ = day->workouts[static_cast<size_t>(place.position)];
    original_ = {day->date, place.position};
    edited_ = working_;
    Renumber();
    form_ = {working_.time, working_.calories, working_.notes};
    const int sets = static_cast<int>(working_.sets.size());
    // A position out of range is pulled to the nearest set: 9 with three sets gives 2, and -4
    // gives 0. With no sets there is nothing to show, hence -1.
    current_ = sets == 0 ? -1 : std::clamp(setPosition, 0, sets - 1);
    opening_ = Shown();
}

CDoRoutineModel::CDoRoutineModel(CDataStore& store, const CWorkoutDraft& draft) : store_(store)
{
    working_ = draft.workout;
    // The workout the edit changes, wherever it is now; gone, the draft is a
    // new workout rather than a change to whatever took its place.
    if (const std::optional<CWorkoutPlace> place = FindEditedWorkout(store_, draft)) {
        original_ = *place;
        // Taken from the store as it stands now, not from the draft. The lookup relies on
        // FindEditedWorkout having just found this place.
        edited_ = store_.FindDay(place->dayKey)->workouts[static_cast<size_t>(place->position)];
    }
    Renumber();
    form_ = {working_.time, working_.calories, working_.notes};
    const int sets = static_cast<int>(working_.sets.size());
    current_ = sets == 0 ? -1 : std::clamp(draft.currentSet, 0, sets - 1);
    opening_ = Shown();
    // opening_ is a snapshot of the draft itself, so comparing would find no difference; this flag
    // makes Changed report the unsaved work.
    restored_ = true;
}

// The workout as it would be filed now: sets from working_, with time, calories and notes from
// form_, which working_ does not receive until Ok.
CWorkout CDoRoutineModel::Shown() const
{
    CWorkout shown = working_;
    shown.time = form_.time;
    shown.calories = form_.calories;
    shown.notes = form_.notes;
    return shown;
}

bool CDoRoutineModel::Changed() const
{
    if (restored_)
        return true;
    const CWorkout now = Shown();
    // The pickers show whole minutes; an empty value is no value.
    if (now.time / 60 != opening_.time / 60 || now.calories != opening_.calories || now.notes != opening_.notes ||
        now.sets.size() != opening_.sets.size())
        return true;
    // Sets are compared by position, so swapping two different exercises counts as a change. The
    // size test above keeps the index valid for both lists.
    for (size_t i = 0; i < now.sets.size(); ++i) {
        const CExerciseSet& a = now.sets[i];
        const CExerciseSet& b = opening_.sets[i];
        if (a.exercise != b.exercise)
            return true;
        // Both directions are needed: this pass misses a field that just the opening set holds,
        // and the next one finds it.
        for (const CFieldValue& v : a.values)
            if (v.text != b.ValueOf(v.field))
                return true;
        for (const CFieldValue& v : b.values)
            if (v.text != a.ValueOf(v.field))
                return true;
    }
    return false;
}

// Returns an empty string when closing loses nothing. For an edited workout the date and time come
// from opening_, so the question names the workout as it was opened, even if its time has been
// changed since.
std::string CDoRoutineModel::DiscardQuestion() const
{
    if (!valid_ || !Changed())
        return {};
    if (!Editing())
        return StringResource(str::kDiscardNewWorkout, {RoutineName()});
    const CDateTextStyle style = DateTextStyle(store_.profile);
    return StringResource(str::kDiscardWorkoutChanges, {RoutineName(), FormatDate(style, opening_.time, true, false),
                                                        FormatTime(style, opening_.time)});
}

CWorkoutDraft CDoRoutineModel::Draft(Time written) const
{
    CWorkoutDraft draft;
    draft.workout = working_;
    // The form's values go into the draft's workout because the draft constructor fills form_ from
    // there.
    draft.workout.time = form_.time;
    draft.workout.calories = form_.calories;
    draft.workout.notes = form_.notes;
    draft.routineName = RoutineName();
    draft.place = original_;
    draft.edited = edited_;
    draft.currentSet = current_;
    draft.written = written;
    return draft;
}

std::string CDoRoutineModel::RoutineName() const
{
    const CRoutine* routine = store_.FindRoutine(working_.routine);
    return routine ? routine->name : StringResource(str::kUnknownRoutine);
}

void CDoRoutineModel::Renumber()
{
    working_.RenumberSets();
}

CListRows CDoRoutineModel::SetRows() const
{
    CListRows rows;
    rows.reserve(working_.sets.size());
    for (size_t i = 0; i < working_.sets.size(); ++i) {
        const CExerciseSet& s = working_.sets[i];
        rows.push_back(
            {static_cast<int64_t>(i),
             {StringResource(str::kSetEntry, {ExerciseName(store_, s.exercise), std::to_string(s.setNumber + 1)})}});
    }
    return rows;
}

// Any position outside the list means no set is shown, so current_ can be used as an index
// whenever it is not negative.
void CDoRoutineModel::SelectSet(int position)
{
    current_ = position >= 0 && position < static_cast<int>(working_.sets.size()) ? position : -1;
}

std::string CDoRoutineModel::Caption() const
{
    if (current_ < 0)
        return {};
    const CExerciseSet& s = working_.sets[static_cast<size_t>(current_)];
    // setNumber counts from 0 and people count from 1, so setNumber 2 is shown as 3.
    return StringResource(str::kSetCaption, {ExerciseName(store_, s.exercise), std::to_string(s.setNumber + 1)});
}

// One row for each field the exercise has now, in the exercise's order rather than that of the
// stored values. SetValues and UseLastValues depend on this order. There are no rows when no set
// is shown or the exercise is gone.
std::vector<CSetGridRow> CDoRoutineModel::GridRows() const
{
    std::vector<CSetGridRow> rows;
    if (current_ < 0)
        return rows;
    const CExerciseSet& s = working_.sets[static_cast<size_t>(current_)];
    const CExercise* ex = store_.FindExercise(s.exercise);
    if (!ex)
        return rows;
    rows.reserve(ex->fields.size());
    for (int32_t id : ex->fields) {
        const CExerciseField* field = store_.FindField(id);
        // A field with no definition still gets a row, with an empty name and the text type, so
        // later rows keep their positions.
        rows.push_back({id, field ? field->name : std::string(), field ? field->type : kFieldText, s.ValueOf(id),
                        store_.LastFieldValue(s.exercise, id, s.setNumber, -1)});
    }
    return rows;
}

// Stores the grid's column of values in the shown set; values[i] belongs to the exercise's field
// i, as in GridRows. Surplus values are ignored, and a short list leaves the remaining fields as
// they were.
void CDoRoutineModel::SetValues(const std::vector<std::string>& values)
{
    if (current_ < 0)
        return;
    CExerciseSet& s = working_.sets[static_cast<size_t>(current_)];
    const CExercise* ex = store_.FindExercise(s.exercise);
    if (!ex)
        return;
    // Matched by field: a set that holds fewer values than its exercise has
    // fields gains the missing ones.
    const size_t n = std::min(values.size(), ex->fields.size());
    for (size_t i = 0; i < n; ++i) {
        const int32_t field = ex->fields[i];
        const CExerciseField* def = store_.FindField(field);
        // Text that does not fit the field's type is kept as typed instead of dropped, so
        // ValueProblem can find it and point to its row.
        const std::string text = StoredFieldValue(def ? def->type : kFieldText, values[i]).value_or(values[i]);
        auto it =
            std::find_if(s.values.begin(), s.values.end(), [field](const CFieldValue& v) { return v.field == field; });
        if (it != s.values.end())
            it->text = text;
        else
            s.values.push_back({field, text});
    }
}

// Finds the first value that does not fit its field's type, going by set and then by row. A
// negative argument checks all the sets, any other just the set at that position. Sets of unknown
// exercises and fields with no definition are passed over.
std::optional<CDoRoutineModel::CValueProblem> CDoRoutineModel::ValueProblem(int set) const
{
    for (int position = 0; position < static_cast<int>(working_.sets.size()); ++position) {
        if (set >= 0 && position != set)
            continue;
        const CExerciseSet& s = working_.sets[static_cast<size_t>(position)];
        const CExercise* ex = store_.FindExercise(s.exercise);
        if (!ex)
            continue;
        for (size_t row = 0; row < ex->fields.size(); ++row) {
            const CExerciseField* def = store_.FindField(ex->fields[row]);
            const std::string& text = s.ValueOf(ex->fields[row]);
            if (def && !StoredFieldValue(def->type, text))
                return CValueProblem{position, static_cast<int>(row), FieldValueProblem(def->type, def->name, text)};
        }
    }
    return std::nullopt;
}

std::vector<std::pair<int32_t, std::string>> CDoRoutineModel::AddChoices() const
{
    std::vector<std::pair<int32_t, std::string>> choices;
    for (const CExercise& ex : store_.exercises)
        choices.emplace_back(ex.id, ex.name);
    return choices;
}

// False means the workout is full. An unknown exercise adds nothing yet returns true, so the
// caller does not show the message about too many sets.
bool CDoRoutineModel::Add(int32_t exerciseId)
{
    if (!store_.FindExercise(exerciseId))
        return true;
    if (working_.sets.size() >= kMaxWorkoutSets)
        return false;
    working_.sets.push_back(NewSet(store_, exerciseId, working_.time));
    // With no set shown, the new one is.
    if (current_ < 0)
        current_ = static_cast<int>(working_.sets.size()) - 1;
    Renumber();
    return true;
}

bool CDoRoutineModel::AnotherSet()
{
    if (current_ < 0)
        return true;
    if (working_.sets.size() >= kMaxWorkoutSets)
        return false;
    const int32_t exercise = working_.sets[static_cast<size_t>(current_)].exercise;
    // Goes directly after the shown set, which then moves on to it: with current_ 1 of three sets,
    // the new set takes index 2, the old third becomes index 3 and current_ ends at 2.
    working_.sets.insert(working_.sets.begin() + current_ + 1, NewSet(store_, exercise, working_.time));
    ++current_;
    Renumber();
    return true;
}

std::string CDoRoutineModel::TooManySetsText()
{
    return StringResource(str::kTooManySets, {std::to_string(kMaxWorkoutSets)});
}

void CDoRoutineModel::Remove()
{
    if (current_ < 0)
        return;
    working_.sets.erase(working_.sets.begin() + current_);
    // No neighbour is chosen in its place, so a second Remove does nothing until a set is selected
    // again.
    current_ = -1;
    Renumber();
}

void CDoRoutineModel::MoveUp()
{
    if (!CanMoveUp())
        return;
    std::swap(working_.sets[static_cast<size_t>(current_)], working_.sets[static_cast<size_t>(current_ - 1)]);
    // The selection follows the set that moved, so repeated calls carry the same set further up.
    --current_;
    Renumber();
}

void CDoRoutineModel::MoveDown()
{
    if (!CanMoveDown())
        return;
    std::swap(working_.sets[static_cast<size_t>(current_)], working_.sets[static_cast<size_t>(current_ + 1)]);
    ++current_;
    Renumber();
}

// Fills the empty values of the shown set with the last recorded ones and keeps what is already
// entered. Values "" and "12" with last values "50" and "10" become "50" and "12". With no set
// shown the list is empty and SetValues does nothing.
void CDoRoutineModel::UseLastValues()
{
    std::vector<std::string> values;
    for (const CSetGridRow& row : GridRows())
        values.push_back(row.value.empty() ? row.last : row.value);
    SetValues(values);
}

std::string CDoRoutineModel::PreviousNotes() const
{
    return store_.LastRoutineNotes(working_.routine);
}

void CDoRoutineModel::TellSetsOfGoneExercises(size_t setsBefore)
{
    // The workout pass drops the sets of exercises deleted while the dialog
    // was open; the person is told rather than finding them gone.
    const CDayRecord* filedDay = store_.FindDay(filed_.dayKey);
    // Validation may have removed the day or the workout itself, leaving no sets to count.
    if (!filedDay || filed_.position < 0 || static_cast<size_t>(filed_.position) >= filedDay->workouts.size())
        return;
    const size_t setsAfter = filedDay->workouts[static_cast<size_t>(filed_.position)].sets.size();
    if (setsAfter >= setsBefore)
        return;
    // Five sets before and three after give 2 and the plural text; a difference of 1 takes the
    // singular one.
    const size_t dropped = setsBefore - setsAfter;
    store_.notices.push_back(StringResource(
        str::kSetsOfGoneExercises, {dropped == 1 ? StringResource(str::kOneExerciseSet)
                                                 : StringResource(str::kExerciseSets, {std::to_string(dropped)})}));
}

bool CDoRoutineModel::Ok()
{
    if (!valid_)
        return false;
    // The form is merged first, because the day key and the set times below are taken from
    // working_.
    working_.time = form_.time;
    working_.calories = form_.calories;
    working_.notes = form_.notes;
    // A new workout's sets were all made here: they take its time as set.
    if (!Editing())
        for (CExerciseSet& s : working_.sets)
            s.time = working_.time;
    working_.RenumberSets();

    // The edited time decides the day, so changing the date moves the workout to another day.
    const Time key = DayKey(working_.time);
    int stayAt = -1;
    if (Editing()) {
        int dayPosition = -1;
        if (CDayRecord* old = store_.FindDay(original_.dayKey, &dayPosition);
            old && original_.position < static_cast<int>(old->workouts.size())) {
            // On the same day the workout keeps its position and is overwritten below. On another
            // day it is taken out here and appended to the new day. If its old place is gone,
            // stayAt remains -1 and it is filed as an addition.
            if (old->date == key)
                stayAt = original_.position;
            else
                old->workouts.erase(old->workouts.begin() + original_.position);
        }
    }
    // DayOf may append a day, which moves the others: nothing is held across.
    CDayRecord& day = store_.DayOf(working_.time);
    if (stayAt >= 0) {
        day.workouts[static_cast<size_t>(stayAt)] = working_;
        filed_ = {day.date, stayAt};
    } else {
        day.workouts.push_back(working_);
        filed_ = {day.date, static_cast<int>(day.workouts.size()) - 1};
    }
    day.workouts[static_cast<size_t>(filed_.position)].RenumberSets();
    // Counted before ValidateWorkouts, which may drop sets. After that call the day is looked up
    // again through filed_ instead of using this reference.
    const size_t setsBefore = day.workouts[static_cast<size_t>(filed_.position)].sets.size();
    store_.ValidateWorkouts();
    TellSetsOfGoneExercises(setsBefore);
    if (const CDayRecord* filedDay = store_.FindDay(filed_.dayKey))
        filed_.position = std::min(filed_.position, static_cast<int>(filedDay->workouts.size()) - 1);
    // Renumbering and filing are done, so what is saved is what is shown.
    const bool shared = store_.SaveShared(false) == 1;
    // Kept apart from the shared save rather than joined with &&, so the user's data is saved even
    // when the shared save fails.
    const bool user = store_.SaveUser(false) == 1;
    return shared && user;
}

// ---- activity calories

std::string CaloriesProblem(double calories)
{
    // Non-finite values are caught first, since NaN would fail both comparisons and pass as good.
    // Truncating means a fraction above the maximum is let through, while any whole calorie above
    // it is refused.
    if (!std::isfinite(calories) || std::trunc(calories) > kMaxCalories)
        return StringResource(str::kTooManyCalories, {std::to_string(kMaxCalories)});
    if (calories < 0)
        return StringResource(str::kNegativeCount);
    return {};
}

// Gives calories per minute for a level and a weight in pounds. Rows follow the level, counted
// from kFirstActivityLevel, and columns the weight class, so a new level needs a new row. A level
// out of range gives 0.
double ActivityRate(int level, double pounds)
{
    static constexpr std::array<std::array<double, 4>, 4> kRates = {{
        {2.1, 2.5, 2.8, 3.2},
        {6.0, 6.9, 7.9, 8.9},
        {7.5, 8.8, 10.0, 11.3},
        {11.4, 13.2, 15.1, 17.0},
    }};
    if (level < kFirstActivityLevel || level > kLastActivityLevel)
        return 0;
    // A weight on a bound belongs to the lighter class.
    const int weightClass = pounds <= 140 ? 0 : pounds <= 160 ? 1 : pounds <= 180 ? 2 : 3;
    // At the first level, 160 pounds falls in class 1 and gives 2.5, while 161 falls in class 2
    // and gives 2.8.
    return kRates[static_cast<size_t>(level - kFirstActivityLevel)][static_cast<size_t>(weightClass)];
}

std::optional<int32_t> ActivityCalories(int64_t hours, int64_t minutes, int level, double weight, bool metric)
{
    constexpr int64_t kMaxBox = std::numeric_limits<int32_t>::max();
    // Holding both boxes to the int32 range keeps hours * 60 + minutes well inside 64 bits.
    if (hours < 0 || minutes < 0 || hours > kMaxBox || minutes > kMaxBox || level < kFirstActivityLevel ||
        level > kLastActivityLevel)
        return std::nullopt;
    if (!std::isfinite(weight))
        weight = 0;
    // The rates are for pounds.
    const double pounds = metric ? weight * 2.2046 : weight;
    const int64_t total = hours * 60 + minutes;
    // At the first level, 1 hour 30 minutes at 70 kg is 90 minutes at about 154.3 pounds, class 1,
    // so 2.5 * 90 = 225.
    const double calories = std::round(ActivityRate(level, pounds) * static_cast<double>(total));
    // Tested before the cast, because converting a double that does not fit int32_t is undefined.
    if (calories > static_cast<double>(kMaxCalories))
        return std::nullopt;
    return static_cast<int32_t>(calories);
}
