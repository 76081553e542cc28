// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/references.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "data/datastore.h"
#include "data/strings.h"

namespace {

// Checks by id how a user's days and the shared definitions fit together, changing neither.
// Counting first indexes the definitions into hash sets and maps, then walks the records and
// tallies references that lead nowhere. Comparing two stores instead searches their lists for an
// id and compares the names found, either for the definitions some days use or for whole kinds of
// definition. Counts and collisions stay plain data until the describing functions turn them into
// text from string resources.
std::string CountOf(size_t n, int oneId, int manyId)
{
    return n == 1 ? StringResource(oneId) : StringResource(manyId, {std::to_string(n)});
}

// "a", "a and b", "a, b and c".
std::string JoinedList(const std::vector<std::string>& parts)
{
    // Stays empty when there are no parts, so counts that are all zero are described by an empty
    // text.
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += i + 1 == parts.size() ? StringResource(str::kListAnd) : ", ";
        text += parts[i];
    }
    return text;
}

// The fields each exercise id keeps once the fields that are gone are
// dropped: those of the first exercise of the id, as FindExercise finds it,
// and whether any exercise of the id keeps one (else its sets go).
struct CKeptExercise {
    std::vector<int32_t> fields;
    bool kept = false;
};

// Exercises sharing an id are merged unevenly. If the first of id 5 lists only a field that is
// gone and the second lists one that exists, the result has no fields but is kept: sets of
// exercise 5 stay, while each of their non-empty values counts as dropped.
std::unordered_map<int32_t, CKeptExercise> KeptExercises(const CDataStore& store)
{
    std::unordered_set<int32_t> fieldIds;
    for (const CExerciseField& f : store.fields)
        fieldIds.insert(f.id);
    std::unordered_map<int32_t, CKeptExercise> byId;
    for (const CExercise& ex : store.exercises) {
        std::vector<int32_t> fields;
        for (int32_t f : ex.fields)
            if (fieldIds.count(f))
                fields.push_back(f);
        // Inserts only when the id is new, so a later exercise of the same id cannot replace the
        // first one's fields.
        auto [it, first] = byId.try_emplace(ex.id);
        if (first)
            it->second.fields = fields;
        it->second.kept = it->second.kept || !fields.empty();
    }
    return byId;
}

template <typename List>
std::unordered_set<int32_t> IdsOf(const List& list)
{
    std::unordered_set<int32_t> ids;
    for (const auto& item : list)
        ids.insert(item.id);
    return ids;
}

// Builds the id lookups once so that many days can be checked against them. They are a snapshot,
// while the store itself is held by reference: it must outlive the counter, and its definitions
// must not change in between.
class CDanglingCounter {
public:
    explicit CDanglingCounter(const CDataStore& store)
        : store_(store),
          exercises_(KeptExercises(store)),
          routines_(IdsOf(store.routines)),
          variables_(IdsOf(store.variableDefs)),
          customFoods_(IdsOf(store.customFoods))
    {
    }

    // Adds to the totals without resetting them, so one result can gather several days. A record
    // that goes hides what it contains: a workout of an unknown routine with five sets adds 1 to
    // workouts and nothing to sets.
    void Count(const CDayRecord& day, CDanglingCounts& into) const
    {
        // Foods come before the early return because database foods depend on a different flag;
        // UnknownFood tests the right one for each id.
        for (const CMeal& meal : day.meals)
            for (const CFoodEntry& e : meal.entries)
                into.foodEntries += UnknownFood(e.food) ? 1 : 0;
        // While the definitions are stand-ins the passes keep the rest.
        if (!store_.sharedDefinitionsKnown)
            return;
        for (const CVariableValue& v : day.health.values)
            into.variableValues += variables_.count(v.variable) ? 0 : 1;
        for (const CWorkout& w : day.workouts) {
            if (!routines_.count(w.routine)) {
                ++into.workouts;
                continue;
            }
            for (const CExerciseSet& s : w.sets) {
                const auto ex = exercises_.find(s.exercise);
                // An exercise left with no existing field is treated like one that does not exist,
                // so its sets go whole and their values are not counted separately.
                if (ex == exercises_.end() || !ex->second.kept) {
                    ++into.sets;
                    continue;
                }
                const std::vector<int32_t>& fields = ex->second.fields;
                for (const CFieldValue& v : s.values)
                    if (!v.text.empty() && std::find(fields.begin(), fields.end(), v.field) == fields.end())
                        ++into.fieldValues;
            }
        }
    }

private:
    // Ids from 70000 up are looked up among the custom foods, lower ones in the food database.
    // When the source for an id has not been loaded or is not known, the food is not reported,
    // since its absence proves nothing.
    bool UnknownFood(int32_t id) const
    {
        if (id >= kFirstCustomFoodId)
            return store_.sharedDefinitionsKnown && !customFoods_.count(id);
        return store_.foodDatabaseLoaded && store_.FindFood(id) == nullptr;
    }

    const CDataStore& store_;
    std::unordered_map<int32_t, CKeptExercise> exercises_;
    std::unordered_set<int32_t> routines_, variables_, customFoods_;
};

}  // namespace

// A count added to the struct must be added here too, or totals built by summing would lack it.
CDanglingCounts& CDanglingCounts::operator+=(const CDanglingCounts& other)
{
    workouts += other.workouts;
    sets += other.sets;
    fieldValues += other.fieldValues;
    variableValues += other.variableValues;
    foodEntries += other.foodEntries;
    return *this;
}

// One counter serves the whole list, so the definitions are indexed once however many days there
// are.
CDanglingCounts CountDangling(const CDataStore& definitions, const std::vector<CDayRecord>& days)
{
    const CDanglingCounter counter(definitions);
    CDanglingCounts counts;
    for (const CDayRecord& day : days)
        counter.Count(day, counts);
    return counts;
}

// Indexes the definitions again on each call; for many days the overload taking a list is cheaper.
CDanglingCounts CountDangling(const CDataStore& definitions, const CDayRecord& day)
{
    CDanglingCounts counts;
    CDanglingCounter(definitions).Count(day, counts);
    return counts;
}

std::string DescribeDangling(const CDanglingCounts& counts)
{
    std::vector<std::string> parts;
    if (counts.workouts)
        parts.push_back(CountOf(counts.workouts, str::kOneWorkout, str::kWorkouts));
    if (counts.sets)
        parts.push_back(CountOf(counts.sets, str::kOneExerciseSet, str::kExerciseSets));
    if (counts.fieldValues)
        parts.push_back(CountOf(counts.fieldValues, str::kOneFieldValue, str::kFieldValues));
    if (counts.variableValues)
        parts.push_back(CountOf(counts.variableValues, str::kOneVariableValue, str::kVariableValues));
    if (counts.foodEntries)
        parts.push_back(CountOf(counts.foodEntries, str::kOneFoodEntry, str::kFoodEntries));
    return JoinedList(parts);
}

// Works in the order fields, exercises, routines, because each loss causes the next. If exercise 5
// lists two fields and neither exists, that gives 2 missing fields and 1 fieldless exercise, and
// each routine entry naming 5 then counts as a missing exercise, unless another exercise with id 5
// keeps a field.
CSharedDanglingCounts CountSharedDangling(const CDataStore& definitions)
{
    CSharedDanglingCounts counts;
    const std::unordered_set<int32_t> fieldIds = IdsOf(definitions.fields);
    std::unordered_set<int32_t> keptExercises;
    for (const CExercise& ex : definitions.exercises) {
        size_t known = 0;
        for (int32_t f : ex.fields)
            known += fieldIds.count(f) ? 1 : 0;
        counts.missingFields += ex.fields.size() - known;
        // Also true for an exercise whose list was empty from the start; it adds nothing to the
        // missing fields.
        if (known == 0)
            ++counts.fieldlessExercises;
        else
            keptExercises.insert(ex.id);
    }
    for (const CRoutine& r : definitions.routines)
        for (int32_t e : r.exercises)
            counts.missingExercises += keptExercises.count(e) ? 0 : 1;
    std::unordered_set<int32_t> foodIds;
    // The insertion fails for an id already seen, so three foods sharing one id count as 2
    // duplicates.
    for (const CFood& food : definitions.customFoods)
        counts.duplicateFoods += foodIds.insert(food.id).second ? 0 : 1;
    return counts;
}

std::string DescribeSharedDangling(const CSharedDanglingCounts& counts)
{
    std::vector<std::string> parts;
    if (counts.missingFields)
        parts.push_back(CountOf(counts.missingFields, str::kOneMissingFieldListed, str::kMissingFieldsListed));
    if (counts.fieldlessExercises)
        parts.push_back(CountOf(counts.fieldlessExercises, str::kOneFieldlessExercise, str::kFieldlessExercises));
    if (counts.missingExercises)
        parts.push_back(CountOf(counts.missingExercises, str::kOneMissingExerciseListed, str::kMissingExercisesListed));
    if (counts.duplicateFoods)
        parts.push_back(CountOf(counts.duplicateFoods, str::kOneDuplicateCustomFood, str::kDuplicateCustomFoods));
    return JoinedList(parts);
}

namespace {

// Returns the first match, or null if there is none. The pointer leads into the list itself and is
// valid only while that list is unchanged.
template <typename List>
const auto* WithId(const List& list, int32_t id)
{
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& item) { return item.id == id; });
    return it == list.end() ? nullptr : &*it;
}

// Whether `other` reads the id as `mine` does. A reference to nothing in
// `mine` was not made against it, so `other` cannot read it otherwise.
template <typename List>
bool SameNameIn(const List& mine, const List& other, int32_t id)
{
    const auto* a = WithId(mine, id);
    if (a == nullptr)
        return true;
    const auto* b = WithId(other, id);
    // Only names are compared: two custom foods with the same id and name but different nutrients
    // pass as the same.
    return b != nullptr && a->name == b->name;
}

}  // namespace

// Stops at the first reference that would read differently. The direction matters: ids unknown to
// `mine` are ignored, while ids `mine` knows must exist in `other` under the same name.
bool DaysNeedDefinitionsOf(const CDataStore& mine, const CDataStore& other, const std::vector<CDayRecord>& days)
{
    for (const CDayRecord& day : days) {
        for (const CVariableValue& v : day.health.values)
            if (!SameNameIn(mine.variableDefs, other.variableDefs, v.variable))
                return true;
        // Database foods are skipped; only ids in the custom range are compared by name.
        for (const CMeal& meal : day.meals)
            for (const CFoodEntry& e : meal.entries)
                if (e.food >= kFirstCustomFoodId && !SameNameIn(mine.customFoods, other.customFoods, e.food))
                    return true;
        for (const CWorkout& w : day.workouts) {
            if (!SameNameIn(mine.routines, other.routines, w.routine))
                return true;
            for (const CExerciseSet& s : w.sets) {
                if (!SameNameIn(mine.exercises, other.exercises, s.exercise))
                    return true;
                // The name check also passes when `mine` lacks the exercise, so either pointer may
                // be null here. Without both exercises there are no field lists to compare.
                const CExercise* mineEx = WithId(mine.exercises, s.exercise);
                const CExercise* ex = WithId(other.exercises, s.exercise);
                if (!mineEx || !ex)
                    continue;
                for (const CFieldValue& v : s.values) {
                    if (v.text.empty() ||
                        std::find(mineEx->fields.begin(), mineEx->fields.end(), v.field) == mineEx->fields.end())
                        continue;  // not a value the exercise records here either
                    // Both conditions are needed: `other` may have field 3 under the same name
                    // while its version of the exercise does not list it, and the set's text for
                    // field 3 would then be lost.
                    if (!SameNameIn(mine.fields, other.fields, v.field) ||
                        std::find(ex->fields.begin(), ex->fields.end(), v.field) == ex->fields.end())
                        return true;
                }
            }
        }
    }
    return false;
}

namespace {

// An id found in only one list is no collision, nor is one with equal names in both.
template <typename List>
void AddCollisions(const List& mine, const List& other, int kindNoun, std::vector<CIdCollision>& into)
{
    for (const auto& a : mine)
        if (const auto* b = WithId(other, a.id); b && b->name != a.name)
            into.push_back({kindNoun, a.id, a.name, b->name});
}

}  // namespace

// Swapping the arguments swaps the two names in each result. The order of kinds here is also the
// order in which the collisions are described.
std::vector<CIdCollision> CollidingIds(const CDataStore& mine, const CDataStore& other)
{
    std::vector<CIdCollision> found;
    AddCollisions(mine.routines, other.routines, str::kKindRoutine, found);
    AddCollisions(mine.exercises, other.exercises, str::kKindExercise, found);
    AddCollisions(mine.fields, other.fields, str::kKindField, found);
    AddCollisions(mine.variableDefs, other.variableDefs, str::kKindVariable, found);
    AddCollisions(mine.customFoods, other.customFoods, str::kKindCustomFood, found);
    return found;
}

std::string DescribeCollisions(const std::vector<CIdCollision>& collisions)
{
    std::vector<std::string> parts;
    for (const CIdCollision& c : collisions)
        parts.push_back(
            StringResource(str::kIdCollision, {StringResource(c.kindNoun), std::to_string(c.id), c.mine, c.other}));
    return JoinedList(parts);
}
