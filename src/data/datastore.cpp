// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/datastore.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "data/daykey.h"
#include "data/listorder.h"
#include "data/strings.h"

namespace {

// Unsigned byte order: upper case before lower case, a prefix before longer names.
bool NameGreater(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
    return c > 0 || (c == 0 && a.size() > b.size());
}

using listorder::ExchangeSort;

template <typename T>
void SortByName(std::vector<T>& list)
{
    ExchangeSort(list, [](const T& a, const T& b) { return NameGreater(a.name, b.name); });
}

template <typename List, typename Id>
auto FindById(List& list, Id id) -> decltype(&list[0])
{
    for (auto& item : list)
        if (item.id == id)
            return &item;
    return nullptr;
}

constexpr int32_t kDenseFoodIds = kFirstCustomFoodId;
constexpr int kSlotTableSize = 1024;  // nutrient numbers are below this
constexpr Time kDayMatchWindow = 26 * 3600;

}  // namespace

// ---- lookups

namespace {

// The food at an index position when it still has the id: the index is only
// as fresh as the last IndexFoods, so a slot is never trusted. A free slot
// (-1) becomes too large a position. The bound is checked in bytes, which
// spares the division of size(): the arithmetic asks this very often.
const CFood* FoodAtSlot(const std::vector<CFood>& foods, int32_t slot, int32_t id)
{
    const size_t offset = size_t{static_cast<uint32_t>(slot)} * sizeof(CFood);
    const auto* begin = reinterpret_cast<const char*>(foods.data());
    const auto* end = reinterpret_cast<const char*>(std::to_address(foods.end()));
    if (offset >= static_cast<size_t>(end - begin))
        return nullptr;
    const CFood* food = reinterpret_cast<const CFood*>(begin + offset);
    return food->id == id ? food : nullptr;
}

}  // namespace

const CFood* CDataStore::FindFood(int32_t id) const
{
    // The usual case first: an id of the dense index, which holds only ids
    // from 0 to 69999, so the comparison also rules out custom foods.
    if (static_cast<uint32_t>(id) < foodSlotById_.size())
        return FoodAtSlot(foods, foodSlotById_[static_cast<uint32_t>(id)], id);
    if (id >= kFirstCustomFoodId)
        return FindById(customFoods, id);
    auto it = foodSlotOther_.find(id);
    return it == foodSlotOther_.end() ? nullptr : FoodAtSlot(foods, it->second, id);
}

CFood* CDataStore::FindFood(int32_t id)
{
    return const_cast<CFood*>(std::as_const(*this).FindFood(id));
}

const CExercise* CDataStore::FindExercise(int32_t id) const
{
    return FindById(exercises, id);
}
CExercise* CDataStore::FindExercise(int32_t id)
{
    return FindById(exercises, id);
}
const CRoutine* CDataStore::FindRoutine(int32_t id) const
{
    return FindById(routines, id);
}
CRoutine* CDataStore::FindRoutine(int32_t id)
{
    return FindById(routines, id);
}
const CExerciseField* CDataStore::FindField(int32_t id) const
{
    return FindById(fields, id);
}
CExerciseField* CDataStore::FindField(int32_t id)
{
    return FindById(fields, id);
}
const CVariableDef* CDataStore::FindVariableDef(int32_t id) const
{
    return FindById(variableDefs, id);
}
CVariableDef* CDataStore::FindVariableDef(int32_t id)
{
    return FindById(variableDefs, id);
}

std::string CDataStore::FieldName(int32_t id) const
{
    const CExerciseField* f = FindField(id);
    return f ? f->name : std::string();
}

const CIntakeRef* CDataStore::FindIntakeRef(int32_t number) const
{
    for (const CIntakeRef& r : intakeRefs)
        if (r.number == number)
            return &r;
    return nullptr;
}

const CDayRecord* CDataStore::FindDay(Time t, int* position) const
{
    const Time key = DayKey(t);
    for (size_t i = 0; i < days.size(); ++i) {
        const Time date = days[i].date;
        // Stored dates are day keys, so equality is the usual hit. A date kept
        // from another time zone still matches by its own day key; only
        // dates within a day of the key can, which spares the clock calls.
        const bool match =
            date == key || (date > key - kDayMatchWindow && date < key + kDayMatchWindow && DayKey(date) == key);
        if (match) {
            if (position)
                *position = static_cast<int>(i);
            return &days[i];
        }
    }
    if (position)
        *position = -1;
    return nullptr;
}

CDayRecord* CDataStore::FindDay(Time t, int* position)
{
    return const_cast<CDayRecord*>(std::as_const(*this).FindDay(t, position));
}

CDayRecord& CDataStore::DayOf(Time t)
{
    if (CDayRecord* day = FindDay(t))
        return *day;
    CDayRecord& created = days.emplace_back();
    created.date = DayKey(t);
    return created;
}

int CDataStore::NutrientIndex(NutrientOrder order, int32_t number) const
{
    if (order == NutrientOrder::Stored) {
        for (size_t i = 0; i < nutrientDefs.size(); ++i)
            if (nutrientDefs[i].number == number)
                return static_cast<int>(i);
        return -1;
    }
    for (size_t i = 0; i < nutrientList.size(); ++i)
        if (nutrientDefs[nutrientList[i]].number == number)
            return static_cast<int>(i);
    return -1;
}

std::string CDataStore::NutrientName(NutrientOrder order, int32_t number) const
{
    const int i = NutrientIndex(order, number);
    if (i < 0)
        return {};
    return order == NutrientOrder::Stored ? nutrientDefs[i].name : ListedNutrient(i).name;
}

void CDataStore::RebuildNutrientSlots() const
{
    nutrientSlotByNumber_.assign(kSlotTableSize, -1);
    // Only the first kNutrientSlots definitions have a slot in a food; the
    // first definition of a number wins, as a linear search would find it.
    const size_t stored = std::min<size_t>(nutrientDefs.size(), kNutrientSlots);
    for (size_t i = stored; i-- > 0;) {
        const int32_t n = nutrientDefs[i].number;
        if (nutrient::IsDerived(n))
            continue;  // computed, never read from a slot
        if (n >= 0 && n < kSlotTableSize)
            nutrientSlotByNumber_[n] = static_cast<int16_t>(i);
    }
    nutrientSlotsFor_ = nutrientDefs.size();
}

int CDataStore::NutrientSlot(int32_t number) const
{
    if (nutrientSlotsFor_ != nutrientDefs.size())
        RebuildNutrientSlots();
    if (number >= 0 && number < kSlotTableSize)
        return nutrientSlotByNumber_[number];
    // Numbers outside the table are rare; find them the slow way.
    const int i = NutrientIndex(NutrientOrder::Stored, number);
    return i < kNutrientSlots ? i : -1;
}

float CDataStore::GetGoal(int32_t number) const
{
    const int p = NutrientIndex(NutrientOrder::ByName, number);
    if (p >= 0 && static_cast<size_t>(p) < profile.goals.size())
        return profile.goals[p];
    return 0;
}

// ---- updates and queries

void CDataStore::AddRecentFood(int32_t foodId)
{
    auto& recent = profile.recentFoods;
    if (std::find(recent.begin(), recent.end(), foodId) != recent.end())
        return;
    std::move_backward(recent.begin(), recent.end() - 1, recent.end());
    recent[0] = foodId;
}

std::string CDataStore::LastFieldValue(int32_t exercise, int32_t field, int32_t setNumber, int32_t routine) const
{
    std::string result;
    Time reference = 0;
    for (const CDayRecord& day : days) {
        for (const CWorkout& w : day.workouts) {
            if (w.time <= reference)
                continue;
            if (routine != -1 && w.routine != routine)
                continue;
            for (const CExerciseSet& s : w.sets) {
                if (s.exercise != exercise || s.setNumber != setNumber)
                    continue;
                const std::string& v = s.ValueOf(field);
                if (!v.empty()) {
                    result = v;
                    reference = w.time;
                }
            }
        }
    }
    return result;
}

std::string CDataStore::LastRoutineNotes(int32_t routine) const
{
    std::string result;
    Time reference = 0;
    for (const CDayRecord& day : days)
        for (const CWorkout& w : day.workouts)
            if (w.routine == routine && w.time > reference) {
                result = w.notes;
                reference = w.time;
            }
    return result;
}

void CDataStore::BuildNutrientList()
{
    for (int n = nutrient::kFirstDerived; n <= nutrient::kLastDerived; ++n)
        nutrientDefs.push_back(CNutrientDef{n, "", StringResource(500 + n)});
    nutrientList.resize(nutrientDefs.size());
    for (size_t i = 0; i < nutrientDefs.size(); ++i)
        nutrientList[i] = static_cast<int>(i);
    ExchangeSort(nutrientList,
                 [this](int a, int b) { return NameGreater(nutrientDefs[a].name, nutrientDefs[b].name); });
}

void CDataStore::SortLists()
{
    SortByName(routines);
    SortByName(exercises);
    SortByName(fields);
    SortByName(variableDefs);
    SortByName(customFoods);
}

void CDataStore::SortDays(bool ascending)
{
    ExchangeSort(days, [ascending](const CDayRecord& a, const CDayRecord& b) {
        return ascending ? a.date > b.date : a.date < b.date;
    });
}

void CDataStore::IndexFoods()
{
    foodSlotById_.clear();
    foodSlotOther_.clear();
    int32_t densest = -1;
    for (const CFood& f : foods)
        if (f.id >= 0 && f.id < kDenseFoodIds)
            densest = std::max(densest, f.id);
    foodSlotById_.assign(static_cast<size_t>(densest + 1), -1);
    // A later food with the same id replaces the earlier one in the index.
    for (size_t i = 0; i < foods.size(); ++i) {
        const int32_t id = foods[i].id;
        if (id >= 0 && id < kDenseFoodIds)
            foodSlotById_[id] = static_cast<int32_t>(i);
        else
            foodSlotOther_[id] = static_cast<int32_t>(i);
    }
}

// ---- consistency passes

namespace {

// The usual case, one value per field in the exercise's order, which needs nothing.
bool ValuesFitFields(const CExerciseSet& s, const CExercise& ex)
{
    const size_t n = s.values.size();
    if (n != ex.fields.size())
        return false;
    for (size_t i = 0; i < n; ++i)
        if (s.values[i].field != ex.fields[i])
            return false;
    return true;
}

// Fits a set's values to its exercise's fields: values of other fields go,
// missing fields get an empty value at the end, in the exercise's order.
// Through a sorted copy of the fields, so that an exercise of thousands of
// fields costs no more than its size.
void FitSetValuesSlowly(CExerciseSet& s, const CExercise& ex)
{
    std::vector<int32_t> known = ex.fields;
    std::sort(known.begin(), known.end());
    known.erase(std::unique(known.begin(), known.end()), known.end());
    const auto slotOf = [&known](int32_t field) {
        auto it = std::lower_bound(known.begin(), known.end(), field);
        return it != known.end() && *it == field ? static_cast<std::ptrdiff_t>(it - known.begin()) : -1;
    };
    std::erase_if(s.values, [&](const CFieldValue& v) { return slotOf(v.field) < 0; });
    std::vector<bool> present(known.size(), false);
    for (const CFieldValue& v : s.values)
        present[static_cast<size_t>(slotOf(v.field))] = true;
    for (int32_t fieldId : ex.fields) {
        const size_t slot = static_cast<size_t>(slotOf(fieldId));
        if (!present[slot]) {
            s.values.push_back(CFieldValue{fieldId, {}});
            present[slot] = true;
        }
    }
}

void FitSetValues(CExerciseSet& s, const CExercise& ex)
{
    if (!ValuesFitFields(s, ex))
        FitSetValuesSlowly(s, ex);
}

// The ids of a list, sorted, to ask whether a record of an id exists.
template <typename List>
std::vector<int32_t> SortedIds(const List& list)
{
    std::vector<int32_t> ids;
    ids.reserve(list.size());
    for (const auto& item : list)
        ids.push_back(item.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool Contains(const std::vector<int32_t>& sortedIds, int32_t id)
{
    return std::binary_search(sortedIds.begin(), sortedIds.end(), id);
}

// std::erase_if for the short lists of a day, which seldom lose anything:
// a plain scan finds that out with less work than the library's unrolled
// search. The predicate may be asked twice about an element.
template <typename T, typename Pred>
void EraseIfAny(std::vector<T>& list, Pred pred)
{
    for (const T& item : list) {
        if (pred(item)) {
            std::erase_if(list, pred);
            return;
        }
    }
}

// The exercises of each id: the first in list order, which FindExercise
// finds, and whether any of them has a field left.
struct CExerciseOfId {
    int32_t id;
    const CExercise* first;
    bool kept;
};

class CExercisesById {
public:
    explicit CExercisesById(const std::vector<CExercise>& exercises)
    {
        byId_.reserve(exercises.size());
        for (const CExercise& ex : exercises)
            byId_.push_back({ex.id, &ex, !ex.fields.empty()});
        std::stable_sort(byId_.begin(), byId_.end(),
                         [](const CExerciseOfId& a, const CExerciseOfId& b) { return a.id < b.id; });
        size_t out = 0;
        for (size_t i = 0; i < byId_.size();) {
            CExerciseOfId group = byId_[i];
            for (++i; i < byId_.size() && byId_[i].id == group.id; ++i)
                group.kept = group.kept || byId_[i].kept;
            byId_[out++] = group;
        }
        byId_.resize(out);
    }

    // Sets of one exercise follow one another, so a run is looked up once.
    const CExerciseOfId* Find(int32_t id)
    {
        if (!haveLast_ || id != lastId_) {
            auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                                       [](const CExerciseOfId& e, int32_t key) { return e.id < key; });
            last_ = it != byId_.end() && it->id == id ? &*it : nullptr;
            lastId_ = id;
            haveLast_ = true;
        }
        return last_;
    }

private:
    std::vector<CExerciseOfId> byId_;
    int32_t lastId_ = 0;
    const CExerciseOfId* last_ = nullptr;
    bool haveLast_ = false;
};

// Exercises lose the fields that are gone.
void DropUnknownFields(std::vector<CExercise>& exercises, const std::vector<CExerciseField>& fields)
{
    const std::vector<int32_t> fieldIds = SortedIds(fields);
    for (CExercise& ex : exercises)
        EraseIfAny(ex.fields, [&fieldIds](int32_t id) { return !Contains(fieldIds, id); });
}

// Routines lose the exercises that are gone.
void DropUnknownExercises(std::vector<CRoutine>& routines, const std::vector<CExercise>& exercises)
{
    const std::vector<int32_t> exerciseIds = SortedIds(exercises);
    for (CRoutine& r : routines)
        EraseIfAny(r.exercises, [&exerciseIds](int32_t id) { return !Contains(exerciseIds, id); });
}

// The first custom food of an id stays; later duplicates go.
void DropDuplicateFoods(std::vector<CFood>& foods)
{
    std::vector<int32_t> ids = SortedIds(foods);
    if (std::adjacent_find(ids.begin(), ids.end()) == ids.end())
        return;
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<bool> seen(ids.size(), false);
    size_t kept = 0;
    for (size_t i = 0; i < foods.size(); ++i) {
        const size_t slot = static_cast<size_t>(std::lower_bound(ids.begin(), ids.end(), foods[i].id) - ids.begin());
        if (seen[slot])
            continue;
        seen[slot] = true;
        if (kept != i)
            foods[kept] = std::move(foods[i]);
        ++kept;
    }
    foods.erase(foods.begin() + static_cast<std::ptrdiff_t>(kept), foods.end());
}

}  // namespace

void CDataStore::DropFieldlessExercises()
{
    std::erase_if(exercises, [](const CExercise& ex) { return ex.fields.empty(); });

    // The columns name fields of the definitions; while those could not be
    // read, the user's layout is kept.
    if (!sharedDefinitionsKnown)
        return;
    auto& columns = profile.fitnessColumns.columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (FieldName(columns[i]).empty()) {
            std::fill(columns.begin() + static_cast<std::ptrdiff_t>(i), columns.end(), -1);
            break;
        }
    }
}

void CDataStore::ValidateFieldRefs()
{
    DropUnknownFields(exercises, fields);
    if (sharedDefinitionsKnown) {
        CExercisesById byId(exercises);
        for (CDayRecord& day : days)
            for (CWorkout& w : day.workouts)
                for (CExerciseSet& s : w.sets)
                    if (const CExerciseOfId* ex = byId.Find(s.exercise))
                        FitSetValues(s, *ex->first);  // sets of unknown exercises go in the workout pass
    }
    DropFieldlessExercises();
}

void CDataStore::ValidateExerciseRefs()
{
    ValidateFieldRefs();
    DropUnknownExercises(routines, exercises);
}

void CDataStore::ValidateWorkouts()
{
    ValidateExerciseRefs();
    if (!sharedDefinitionsKnown)
        return;
    const std::vector<int32_t> routineIds = SortedIds(routines);
    CExercisesById byId(exercises);
    for (CDayRecord& day : days) {
        EraseIfAny(day.workouts, [&](const CWorkout& w) { return !Contains(routineIds, w.routine); });
        for (CWorkout& w : day.workouts)
            EraseIfAny(w.sets, [&](const CExerciseSet& s) { return byId.Find(s.exercise) == nullptr; });
    }
}

void CDataStore::PurgeVariableValues()
{
    // Stand-in definitions cannot tell a lost variable from a deleted one.
    if (!sharedDefinitionsKnown)
        return;
    const std::vector<int32_t> variableIds = SortedIds(variableDefs);
    for (CDayRecord& day : days)
        EraseIfAny(day.health.values, [&](const CVariableValue& v) { return !Contains(variableIds, v.variable); });
}

std::vector<uint64_t> CDataStore::KnownDenseFoodIds() const
{
    // What FindFood finds: the food a slot names, when it still has the id.
    std::vector<uint64_t> bits((foodSlotById_.size() + 63) / 64);
    for (size_t i = 0; i < foods.size(); ++i) {
        const int32_t id = foods[i].id;
        if (static_cast<uint32_t>(id) < foodSlotById_.size() &&
            foodSlotById_[static_cast<uint32_t>(id)] == static_cast<int32_t>(i))
            bits[static_cast<uint32_t>(id) / 64] |= uint64_t{1} << (id % 64);
    }
    return bits;
}

// The health values, workout, field and meal passes in one walk over the
// days, with what each asks of the shared lists worked out once: ten years
// of days are far more than the caches hold, so each walk costs.
void CDataStore::ValidateAll()
{
    // Exercises first lose the fields that are gone. The sets of an exercise
    // are fitted to the first exercise of its id, as the field pass does
    // before dropping exercises left without fields; a set stays when an
    // exercise of its id keeps some field, as the workout pass asks after.
    DropUnknownFields(exercises, fields);
    CExercisesById exercisesById(exercises);

    const std::vector<int32_t> variableIds = SortedIds(variableDefs);
    const std::vector<int32_t> routineIds = SortedIds(routines);
    const std::vector<int32_t> customFoodIds = SortedIds(customFoods);
    // Without the food database nobody can tell which database foods are
    // gone; dropping them all would empty every meal. So then every id of
    // the dense index counts as known. The same holds for custom foods and
    // the other shared definitions while qbd.db could not be read.
    std::vector<uint64_t> denseFoods = KnownDenseFoodIds();
    if (!foodDatabaseLoaded)
        std::fill(denseFoods.begin(), denseFoods.end(), ~uint64_t{0});
    const uint32_t denseFoodIds = static_cast<uint32_t>(foodSlotById_.size());
    const auto unknownOtherFood = [&](int32_t id) {
        if (id >= kFirstCustomFoodId)
            return sharedDefinitionsKnown && !Contains(customFoodIds, id);
        return foodDatabaseLoaded && FindFood(id) == nullptr;
    };
    const auto unknownFood = [&](const CFoodEntry& e) {
        const uint32_t id = static_cast<uint32_t>(e.food);  // negative ids become too large
        if (id < denseFoodIds)
            return (denseFoods[id / 64] >> (id % 64) & 1) == 0;
        return unknownOtherFood(e.food);
    };

    for (CDayRecord& day : days) {
        if (sharedDefinitionsKnown) {
            EraseIfAny(day.health.values, [&](const CVariableValue& v) { return !Contains(variableIds, v.variable); });

            EraseIfAny(day.workouts, [&](const CWorkout& w) { return !Contains(routineIds, w.routine); });
            for (CWorkout& w : day.workouts) {
                // Each set looked at once: dropped, or fitted and kept in order.
                std::vector<CExerciseSet>& sets = w.sets;
                size_t kept = 0;
                for (size_t i = 0; i < sets.size(); ++i) {
                    const CExerciseOfId* ex = exercisesById.Find(sets[i].exercise);
                    if (!ex || !ex->kept)
                        continue;
                    FitSetValues(sets[i], *ex->first);
                    if (kept != i)
                        sets[kept] = std::move(sets[i]);
                    ++kept;
                }
                sets.erase(sets.begin() + static_cast<std::ptrdiff_t>(kept), sets.end());
            }
        }

        bool emptyMeal = false;
        for (CMeal& meal : day.meals) {
            EraseIfAny(meal.entries, unknownFood);
            emptyMeal = emptyMeal || meal.entries.empty();
        }
        if (emptyMeal)
            std::erase_if(day.meals, [](const CMeal& m) { return m.entries.empty(); });
    }

    DropFieldlessExercises();
    DropUnknownExercises(routines, exercises);
    DropDuplicateFoods(customFoods);
    SortLists();
}
