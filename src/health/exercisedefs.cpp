// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/exercisedefs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/datastore.h"
#include "data/idcounters.h"
#include "data/strings.h"
#include "data/usernames.h"
#include "health/doroutine.h"

namespace {

// How names are stored: without blanks around them, the first letter capital.
std::string StoredName(const std::string& typed)
{
    // Trimming comes first, so the letter made capital is the name's own and not a blank: " bench
    // press " gives "Bench press". Lookups by name compare with stored names exactly, so typed
    // text has to pass through here before them.
    return CapitalizeFirst(TrimmedName(typed));
}

// Works on copies of the ids and names, so sorting the drop-down leaves the store's own order
// alone.
template <typename Record>
CChoices SortedChoices(const std::vector<Record>& records)
{
    CChoices choices;
    choices.reserve(records.size());
    for (const Record& r : records)
        choices.push_back({r.id, r.name});
    SortByText(choices);
    return choices;
}

// Puts one item in its place by text without refilling the list. An item whose text equals
// existing ones lands after them.
void InsertSorted(CChoices& items, CChoice item)
{
    const auto at = std::upper_bound(items.begin(), items.end(), item,
                                     [](const CChoice& a, const CChoice& b) { return a.text < b.text; });
    items.insert(at, std::move(item));
}

void EraseItem(CChoices& items, int32_t id)
{
    std::erase_if(items, [id](const CChoice& c) { return c.id == id; });
}

// Gives null when no item has the id, as with -1 for no selection. The pointer is into the list,
// so it must be used before the list changes.
const std::string* ItemText(const CChoices& items, int32_t id)
{
    for (const CChoice& c : items)
        if (c.id == id)
            return &c.text;
    return nullptr;
}

// Compares the whole name exactly, capitals included. The pointer given back is into the vector
// and lasts until a record is added or erased there.
template <typename Record>
Record* NamedIn(std::vector<Record>& records, const std::string& name)
{
    for (Record& r : records)
        if (r.name == name)
            return &r;
    return nullptr;
}

// The active user's sets, workouts and dates a rule picks sets from; a
// workout counts when it has such a set, or when `wholeWorkout` takes it.
template <typename SetRule, typename WorkoutRule>
CRecordedCount Count(const CDataStore& store, SetRule setRule, WorkoutRule wholeWorkout)
{
    CRecordedCount count;
    for (const CDayRecord& day : store.days) {
        bool dayCounts = false;
        for (const CWorkout& w : day.workouts) {
            // Asked once per workout: when it is true, each of its sets counts whatever the set
            // rule says, and the workout counts even with no sets at all.
            const bool whole = wholeWorkout(w);
            int64_t sets = 0;
            for (const CExerciseSet& s : w.sets)
                if (whole || setRule(s))
                    ++sets;
            // A day whose first workout has 2 matching sets out of 5 and whose second has none
            // adds 2 sets, 1 workout and 1 date. The date is added after the loop, so two matching
            // workouts on a day still make one date.
            if (whole || sets > 0) {
                count.sets += sets;
                ++count.workouts;
                dayCounts = true;
            }
        }
        if (dayCounts)
            ++count.dates;
    }
    return count;
}

// " 6 sets in 2 workouts on 2 dates will be deleted with it." and the like.
std::string SetsSentence(int id, const CRecordedCount& count)
{
    return " " + StringResource(id, {CountText(count.sets, str::kOneSet, str::kSets),
                                     CountText(count.workouts, str::kOneWorkout, str::kWorkouts),
                                     CountText(count.dates, str::kOneDate, str::kDates)});
}

std::string OtherUsersSentence(const CDataStore& store)
{
    // The counts in the questions cover the active user's days alone, so with more than one user
    // name this sentence adds that the others' records go too.
    return store.userNames.size() > 1 ? " " + StringResource(str::kOtherUsersRecordsGoToo) : std::string();
}

// A name typed for a new record that another record has: refused, as a
// rename to it is, rather than taken for that record.
std::string NameTaken(const std::string& name)
{
    return StringResource(str::kNameInUse, {name});
}

std::string ExerciseName(const CDataStore& store, int32_t id)
{
    const CExercise* ex = store.FindExercise(id);
    return ex ? ex->name : StringResource(str::kUnknownExercise);
}

}  // namespace

std::string CountText(int64_t count, int oneId, int manyId)
{
    // One has its own text without a number to fill in. Zero takes the plural form, as "0 sets".
    return count == 1 ? StringResource(oneId) : StringResource(manyId, {std::to_string(count)});
}

// ---- Define Fields

CDefineFieldsModel::CDefineFieldsModel(CDataStore& store) : store_(store) {}

void CDefineFieldsModel::FillItems()
{
    items_ = SortedChoices(store_.fields);
}

// Starts from a known state: the list comes first because the selection is its first item, and the
// form is reset because ShowSelected leaves it untouched when there is no field to show.
void CDefineFieldsModel::Open()
{
    FillItems();
    newMode_ = false;
    form_ = CFieldForm{};
    selected_ = items_.empty() ? -1 : items_.front().id;
    ShowSelected();
}

void CDefineFieldsModel::ShowSelected()
{
    if (selected_ == -1)
        return;
    if (const CExerciseField* field = store_.FindField(selected_))
        form_ = {field->name, field->type};
}

// Writes the form into the store under its name, not under selected_: a name already there gets
// the form's type, an unknown one becomes a new field. Select, New and Done call this before they
// move on, and stop when it gives false.
bool CDefineFieldsModel::StoreShown()
{
    refusal_.clear();
    const std::string name = StoredName(form_.name);
    CExerciseField* field = name.empty() ? nullptr : NamedIn(store_.fields, name);
    // This test comes before newMode_ is cleared, so after a taken name the dialog is still in new
    // mode and the name can be corrected.
    if (newMode_ && field) {
        refusal_ = NameTaken(name);
        return false;
    }
    newMode_ = false;
    // No name means there is nothing to store. After "New" this drops the unfinished field and
    // lets the caller go on; otherwise the selected field is shown again.
    if (name.empty()) {
        ShowSelected();
        return true;
    }
    if (field) {
        field->type = form_.type;
    } else {
        CExerciseField created;
        std::string refusal;
        // The id is taken before anything is added, so a refused id leaves both the store's fields
        // and the drop-down without a half-made entry.
        if (!TakeNextId(store_, IdKind::Field, created.id, &refusal)) {
            refusal_ = refusal;
            return false;
        }
        created.name = name;
        created.type = form_.type;
        store_.fields.push_back(created);
        InsertSorted(items_, {created.id, created.name});
    }
    // Brings the form back to the selected item's text. After "New" selected_ is -1, no item is
    // found and the typed name stays.
    if (const std::string* text = ItemText(items_, selected_))
        form_.name = *text;
    return true;
}

bool CDefineFieldsModel::Select(int32_t id)
{
    if (!StoreShown())
        return false;
    selected_ = id;
    ShowSelected();
    return true;
}

bool CDefineFieldsModel::New()
{
    if (!StoreShown())
        return false;
    // Set after the store has succeeded, since StoreShown clears it. The type is kept from the
    // field shown before; the name alone is emptied.
    newMode_ = true;
    form_.name.clear();
    selected_ = -1;
    return true;
}

std::string CDefineFieldsModel::DeleteQuestion() const
{
    const std::string name = StoredName(form_.name);
    const auto it = std::find_if(store_.fields.begin(), store_.fields.end(),
                                 [&name](const CExerciseField& f) { return f.name == name; });
    if (name.empty() || it == store_.fields.end())
        return {};
    const int32_t id = it->id;
    // Exercises that record this field alone go with it, and all their sets.
    std::vector<int32_t> orphans;
    std::vector<std::string> orphanNames;
    for (const CExercise& ex : store_.exercises)
        if (ex.fields.size() == 1 && ex.fields.front() == id) {
            orphans.push_back(ex.id);
            orphanNames.push_back(ex.name);
        }
    const auto orphaned = [&orphans](int32_t exercise) {
        return std::find(orphans.begin(), orphans.end(), exercise) != orphans.end();
    };
    // A set of an orphaned exercise counts even without a value of this field, because the whole
    // exercise goes. If "Run" records this field alone and "Row" records two, all of Run's sets
    // count, but of Row's just those with a value here.
    const CRecordedCount count = Count(
        store_, [&](const CExerciseSet& s) { return orphaned(s.exercise) || !s.ValueOf(id).empty(); },
        [](const CWorkout&) { return false; });

    std::string question = StringResource(str::kConfirmDeleteFieldNamed, {name});
    if (count.sets > 0)
        question += SetsSentence(str::kFieldValuesGoToo, count);
    if (orphanNames.size() == 1) {
        question += " " + StringResource(str::kOneExerciseGoesToo, {orphanNames.front()});
    } else if (orphanNames.size() > 1) {
        std::string list;
        for (const std::string& n : orphanNames)
            list += (list.empty() ? "" : ", ") + n;
        question += " " + StringResource(str::kExercisesGoToo, {list});
    }
    return question + OtherUsersSentence(store_);
}

void CDefineFieldsModel::Delete()
{
    const std::string name = StoredName(form_.name);
    const auto it = std::find_if(store_.fields.begin(), store_.fields.end(),
                                 [&name](const CExerciseField& f) { return f.name == name; });
    if (!name.empty() && it != store_.fields.end()) {
        store_.fields.erase(it);
        // Runs once the field is out of the list, so the pass meets exercises and sets that still
        // name an id with no field behind it. The drop-down is refilled after that.
        store_.ValidateAll();
        FillItems();
    }
    newMode_ = false;
    form_.name.clear();
    selected_ = items_.empty() ? -1 : items_.front().id;
    ShowSelected();
}

bool CDefineFieldsModel::Done()
{
    // Storing comes before the reference check, so the check sees the list of fields with the
    // shown one in it.
    if (!StoreShown())
        return false;
    store_.ValidateFieldRefs();
    return true;
}

RenameResult CDefineFieldsModel::Rename(const std::string& typed)
{
    CExerciseField* field = newMode_ ? nullptr : store_.FindField(selected_);
    const std::string name = StoredName(typed);
    if (!field || name.empty())
        return RenameResult::Nothing;
    // Tested before the search for a taken name, which would otherwise find this very field and
    // report its own name as taken.
    if (name == field->name)
        return RenameResult::Unchanged;
    if (NamedIn(store_.fields, name))
        return RenameResult::Taken;
    field->name = name;
    // Taken out and put in again because the new text may sort elsewhere: "Weight" renamed to
    // "Load" moves up the list. The id stays the same, so selected_ still holds.
    EraseItem(items_, field->id);
    InsertSorted(items_, {field->id, name});
    // StoreShown finds the field by the form's name; with the old name left here, the next store
    // would find no such field and create one.
    form_.name = name;
    return RenameResult::Renamed;
}

// ---- Define Exercises

CDefineExercisesModel::CDefineExercisesModel(CDataStore& store) : store_(store) {}

void CDefineExercisesModel::FillItems()
{
    items_ = SortedChoices(store_.exercises);
}

CExercise* CDefineExercisesModel::Named(const std::string& name)
{
    return NamedIn(store_.exercises, name);
}

void CDefineExercisesModel::Open()
{
    // One row per field in the store's order, built here and kept until the next Open. SetTicked
    // and UntickQuestion take positions in this order; showing another exercise changes the ticks
    // alone.
    rows_.clear();
    for (const CExerciseField& f : store_.fields)
        rows_.push_back({f.id, f.name, false});
    FillItems();
    nameEditable_ = false;
    name_.clear();
    selected_ = items_.empty() ? -1 : items_.front().id;
    ShowSelected();
}

void CDefineExercisesModel::SetTicked(int row, bool ticked)
{
    if (row >= 0 && row < static_cast<int>(rows_.size()))
        rows_[static_cast<size_t>(row)].ticked = ticked;
}

void CDefineExercisesModel::ShowSelected()
{
    const std::string* text = ItemText(items_, selected_);
    name_ = text ? *text : std::string();
    // Cleared before the lookup, so no tick of the exercise shown before remains when nothing is
    // selected or no exercise has the name.
    for (CFieldRow& row : rows_)
        row.ticked = false;
    if (const CExercise* ex = text ? Named(name_) : nullptr)
        for (CFieldRow& row : rows_)
            row.ticked = ex->FieldIndex(row.field) != -1;
    nameEditable_ = false;
    deleteEnabled_ = !items_.empty();
}

bool CDefineExercisesModel::StoreShown()
{
    refusal_.clear();
    const std::string name = StoredName(name_);
    // Without a name the ticks belong to nothing and are ignored. This lets "New" followed by no
    // typing be left without a refusal.
    if (name.empty())
        return true;
    const bool anyTicked = std::any_of(rows_.begin(), rows_.end(), [](const CFieldRow& r) { return r.ticked; });
    CExercise* ex = Named(name);
    // After "New" the boxes are the new exercise's: taken for the exercise of
    // that name they would strip it of its fields and their values.
    if (nameEditable_ && ex) {
        refusal_ = NameTaken(name);
        return false;
    }
    if (ex) {
        // With no field left the consistency pass would delete the exercise
        // and every set of it.
        if (!anyTicked) {
            refusal_ = EmptyExerciseMessage();
            return false;
        }
        // Brings the stored exercise in line with the boxes, row by row. A field id that has no
        // row is neither added nor removed here.
        for (const CFieldRow& row : rows_) {
            if (row.ticked)
                ex->AddField(row.field);
            else
                ex->RemoveField(row.field);
        }
        return true;
    }
    if (!anyTicked) {
        // A typed name is not dropped unseen: it needs a field, or no name.
        refusal_ = StringResource(str::kNewExerciseNeedsAField, {name});
        return false;
    }
    CExercise created;
    std::string refusal;
    if (!TakeNextId(store_, IdKind::Exercise, created.id, &refusal)) {
        refusal_ = refusal;
        return false;
    }
    created.name = name;
    for (const CFieldRow& row : rows_)
        if (row.ticked)
            created.AddField(row.field);
    store_.exercises.push_back(created);
    InsertSorted(items_, {created.id, created.name});
    // From here the name belongs to a stored exercise; left set, another store of the same name
    // would be refused as taken.
    nameEditable_ = false;
    return true;
}

std::string CDefineExercisesModel::EmptyExerciseMessage() const
{
    return StringResource(str::kExerciseNeedsAField, {StoredName(name_)});
}

std::string CDefineExercisesModel::UntickQuestion(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return {};
    const std::string name = StoredName(name_);
    const auto it = std::find_if(store_.exercises.begin(), store_.exercises.end(),
                                 [&name](const CExercise& ex) { return ex.name == name; });
    // Read after the bounds check above. The tick itself is not looked at: what matters is whether
    // the stored exercise records the field, so a box ticked but not yet stored asks nothing.
    const int32_t field = rows_[static_cast<size_t>(row)].field;
    // After "New" the boxes belong to no stored exercise yet.
    if (nameEditable_ || name.empty() || it == store_.exercises.end() || it->FieldIndex(field) == -1)
        return {};
    const int32_t exercise = it->id;
    // Counts just the sets that hold a value of this field: with 10 sets of the exercise and 4
    // such values the question says 4 sets, and with none there is no question.
    const CRecordedCount count = Count(
        store_, [&](const CExerciseSet& s) { return s.exercise == exercise && !s.ValueOf(field).empty(); },
        [](const CWorkout&) { return false; });
    if (count.sets == 0)
        return {};
    return StringResource(str::kConfirmUntickField,
                          {name, rows_[static_cast<size_t>(row)].name, CountText(count.sets, str::kOneSet, str::kSets),
                           CountText(count.workouts, str::kOneWorkout, str::kWorkouts),
                           CountText(count.dates, str::kOneDate, str::kDates)}) +
           OtherUsersSentence(store_);
}

bool CDefineExercisesModel::Select(int32_t id)
{
    if (!StoreShown())
        return false;
    selected_ = id;
    ShowSelected();
    return true;
}

bool CDefineExercisesModel::New()
{
    // The shown exercise has to be stored first, because the lines below clear the very name and
    // ticks it would be stored from.
    if (!StoreShown())
        return false;
    name_.clear();
    for (CFieldRow& row : rows_)
        row.ticked = false;
    selected_ = -1;
    nameEditable_ = true;
    return true;
}

bool CDefineExercisesModel::Done()
{
    if (!StoreShown())
        return false;
    store_.ValidateWorkouts();
    return true;
}

std::string CDefineExercisesModel::DeleteQuestion() const
{
    const std::string name = StoredName(name_);
    const auto it = std::find_if(store_.exercises.begin(), store_.exercises.end(),
                                 [&name](const CExercise& ex) { return ex.name == name; });
    if (name.empty() || it == store_.exercises.end())
        return {};
    const int32_t id = it->id;
    // Here each set of the exercise counts, with or without values, since the sets go along with
    // the exercise.
    const CRecordedCount count = Count(
        store_, [id](const CExerciseSet& s) { return s.exercise == id; }, [](const CWorkout&) { return false; });
    std::string question = StringResource(str::kConfirmDeleteExerciseNamed, {name});
    if (count.sets > 0)
        question += SetsSentence(str::kExerciseSetsGoToo, count);
    return question + OtherUsersSentence(store_);
}

void CDefineExercisesModel::Delete()
{
    if (CExercise* ex = Named(StoredName(name_))) {
        // The id is copied because erasing shifts the later exercises down, after which ex no
        // longer points to this one. The distance from the start of the data turns the pointer
        // into a position: the third exercise gives 2.
        const int32_t id = ex->id;
        store_.exercises.erase(store_.exercises.begin() + (ex - store_.exercises.data()));
        store_.ValidateExerciseRefs();
        EraseItem(items_, id);
    }
    selected_ = items_.empty() ? -1 : items_.front().id;
    ShowSelected();
}

RenameResult CDefineExercisesModel::Rename(const std::string& typed)
{
    CExercise* ex = nameEditable_ ? nullptr : store_.FindExercise(selected_);
    const std::string name = StoredName(typed);
    if (!ex || name.empty())
        return RenameResult::Nothing;
    if (name == ex->name)
        return RenameResult::Unchanged;
    if (Named(name))
        return RenameResult::Taken;
    ex->name = name;
    EraseItem(items_, ex->id);
    InsertSorted(items_, {ex->id, name});
    // Keeps the shown name equal to the stored one, by which StoreShown, UntickQuestion and Delete
    // find the exercise.
    name_ = name;
    return RenameResult::Renamed;
}

// ---- Define Routines

bool CaloriesInRange(double calories)
{
    return CaloriesProblem(calories).empty();
}

CDefineRoutinesModel::CDefineRoutinesModel(CDataStore& store) : store_(store) {}

void CDefineRoutinesModel::FillItems()
{
    items_ = SortedChoices(store_.routines);
}

void CDefineRoutinesModel::Open()
{
    FillItems();
    newMode_ = false;
    form_ = CRoutineForm{};
    selected_ = items_.empty() ? -1 : items_.front().id;
    ShowSelected();
}

CChoices CDefineRoutinesModel::Defined() const
{
    return SortedChoices(store_.exercises);
}

void CDefineRoutinesModel::ShowSelected()
{
    // Emptied even when no routine is found, so the contents of the one shown before do not
    // linger. The form is not reset here; Open, New and Delete do that themselves.
    contents_.clear();
    const CRoutine* routine = selected_ == -1 ? nullptr : store_.FindRoutine(selected_);
    if (!routine)
        return;
    // One entry per position, so an exercise used twice appears twice. An exercise the store does
    // not know gets a substitute text but keeps its id, which StoreShown then writes back
    // unchanged.
    for (int32_t id : routine->exercises)
        contents_.push_back({id, ExerciseName(store_, id)});
    form_ = {routine->name, static_cast<double>(routine->calories)};
}

bool CDefineRoutinesModel::StoreShown()
{
    refusal_.clear();
    const std::string name = StoredName(form_.name);
    CRoutine* routine = name.empty() ? nullptr : NamedIn(store_.routines, name);
    if (newMode_ && routine) {
        refusal_ = NameTaken(name);
        return false;
    }
    newMode_ = false;
    if (name.empty()) {
        ShowSelected();
        return true;
    }
    // A new routine is filled in this local record and added at the end. Pointing routine at it
    // lets the same lines below serve both a new and a stored one.
    CRoutine created;
    if (!routine) {
        std::string refusal;
        if (!TakeNextId(store_, IdKind::Routine, created.id, &refusal)) {
            refusal_ = refusal;
            return false;
        }
        created.name = name;
        routine = &created;
    }
    // The list is replaced as a whole by what is shown, which carries over order, repeats and
    // removals at once.
    routine->exercises.clear();
    for (const CChoice& c : contents_)
        routine->exercises.push_back(c.id);
    // The fraction is dropped, so 250.9 is stored as 250. A value out of range is not converted,
    // and the routine keeps the calories it had.
    if (CaloriesInRange(form_.calories))
        routine->calories = static_cast<int32_t>(std::trunc(form_.calories));
    if (routine == &created) {
        store_.routines.push_back(created);
        InsertSorted(items_, {created.id, created.name});
    }
    if (const std::string* text = ItemText(items_, selected_))
        form_.name = *text;
    return true;
}

// Changes the shown contents alone; the routine itself gets them at the next store. The same
// exercise may be added again.
void CDefineRoutinesModel::Add(int32_t exerciseId)
{
    contents_.push_back({exerciseId, ExerciseName(store_, exerciseId)});
}

// Gives -1 whether or not something was erased, so no row is selected afterwards.
int CDefineRoutinesModel::Remove(int position)
{
    if (position >= 0 && position < static_cast<int>(contents_.size()))
        contents_.erase(contents_.begin() + position);
    return -1;
}

int CDefineRoutinesModel::Up(int position)
{
    // The first row and a position outside the list stay as they are, which also covers -1 for no
    // selection. Position 2 swaps with 1 and gives 1, so the selection follows the moved exercise.
    if (position <= 0 || position >= static_cast<int>(contents_.size()))
        return position;
    std::swap(contents_[static_cast<size_t>(position)], contents_[static_cast<size_t>(position - 1)]);
    return position - 1;
}

int CDefineRoutinesModel::Down(int position)
{
    // Adding one before comparing keeps the last row in place: with 3 exercises, position 2 gives
    // 3 >= 3 and comes back unchanged, while position 1 swaps with 2 and gives 2.
    if (position < 0 || position + 1 >= static_cast<int>(contents_.size()))
        return position;
    std::swap(contents_[static_cast<size_t>(position)], contents_[static_cast<size_t>(position + 1)]);
    return position + 1;
}

bool CDefineRoutinesModel::Select(int32_t id)
{
    if (!StoreShown())
        return false;
    selected_ = id;
    ShowSelected();
    return true;
}

bool CDefineRoutinesModel::New()
{
    if (!StoreShown())
        return false;
    newMode_ = true;
    // Both the name and the calories start afresh, and the contents are emptied below, after
    // StoreShown has saved the previous routine from them.
    form_ = CRoutineForm{};
    selected_ = -1;
    contents_.clear();
    return true;
}

std::string CDefineRoutinesModel::DeleteQuestion() const
{
    const std::string name = StoredName(form_.name);
    const auto it = std::find_if(store_.routines.begin(), store_.routines.end(),
                                 [&name](const CRoutine& r) { return r.name == name; });
    if (name.empty() || it == store_.routines.end())
        return {};
    const int32_t id = it->id;
    // Counts by the workout's routine and not by its sets, so a workout of this routine without
    // any set is included. The sets are totalled too, but the question does not give them.
    const CRecordedCount count = Count(
        store_, [](const CExerciseSet&) { return false; }, [id](const CWorkout& w) { return w.routine == id; });
    std::string question = StringResource(str::kConfirmDeleteRoutineNamed, {name});
    if (count.workouts > 0)
        question += " " + StringResource(str::kRoutineWorkoutsGoToo,
                                         {CountText(count.workouts, str::kOneWorkout, str::kWorkouts),
                                          CountText(count.dates, str::kOneDate, str::kDates)});
    return question + OtherUsersSentence(store_);
}

void CDefineRoutinesModel::Delete()
{
    const std::string name = StoredName(form_.name);
    const auto it = std::find_if(store_.routines.begin(), store_.routines.end(),
                                 [&name](const CRoutine& r) { return r.name == name; });
    // When no routine has the name nothing is erased, and what follows just leaves new mode and
    // shows the first routine again.
    if (!name.empty() && it != store_.routines.end()) {
        store_.routines.erase(it);
        store_.ValidateWorkouts();
        FillItems();
    }
    newMode_ = false;
    form_ = CRoutineForm{};
    selected_ = items_.empty() ? -1 : items_.front().id;
    ShowSelected();
    store_.ValidateAll();
}

RenameResult CDefineRoutinesModel::Rename(const std::string& typed)
{
    CRoutine* routine = newMode_ ? nullptr : store_.FindRoutine(selected_);
    const std::string name = StoredName(typed);
    if (!routine || name.empty())
        return RenameResult::Nothing;
    if (name == routine->name)
        return RenameResult::Unchanged;
    if (NamedIn(store_.routines, name))
        return RenameResult::Taken;
    routine->name = name;
    EraseItem(items_, routine->id);
    InsertSorted(items_, {routine->id, name});
    // Left with the old name, the next StoreShown would find no routine under it and make a second
    // one from the same contents.
    form_.name = name;
    return RenameResult::Renamed;
}

// ---- Muscle Chart

const std::array<CMuscleGroup, kMuscleGroupCount> kMuscleGroups = {{
    {"1: Front Deltoids", 900, "1: Triceps", 901},
    {"2: Upper Pectorals", 902, "2: Rear Deltoids", 903},
    {"3: Biceps", 904, "3: Upper Lats", 905},
    {"4: Middle Pectorals", 906, "4: Trapezius", 907},
    {"5: Upper Abdominals", 908, "5: Lateral Deltoids", 909},
    {"6: Obliques", 910, "6: Lower Lats", 911},
    {"7: Forearms", 912, "7: Lower Back", 913},
    {"8: Serratus", 914, "8: Middle Back", 915},
    {"9: Lower Abdominals", 916, "9: Glutes", 917},
    {"10: Quadriceps", 918, "10: Hamstrings", 919},
    {"", 0, "11: Calves", 921},
}};

// ---- Exercise Fields

CExerciseFieldModel::CExerciseFieldModel(const CDataStore& store, int32_t exerciseId)
{
    // An unknown exercise leaves the choices empty, and an id with no field in the store is passed
    // over. Text fields are left out because they cannot be graphed.
    if (const CExercise* ex = store.FindExercise(exerciseId))
        for (int32_t id : ex->fields)
            if (const CExerciseField* field = store.FindField(id); field && field->type != kFieldText)
                choices_.push_back({field->id, field->name});
    // FirstField gives the front item, so this order also decides which field is selected first.
    SortByText(choices_);
}
