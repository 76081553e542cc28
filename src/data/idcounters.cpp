// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/idcounters.h"

#include <algorithm>
#include <limits>

#include "data/datastore.h"
#include "data/strings.h"

namespace {

// Doubles as the mark of a used-up counter, so the id 2147483647 itself is never handed out.
constexpr int32_t kLastId = std::numeric_limits<int32_t>::max();

// Returns a reference into the store, so that TakeNextId moves the stored counter itself. Variable
// leaves the switch and shares the final return.
int32_t& CounterOf(CDataStore& store, IdKind kind)
{
    switch (kind) {
    case IdKind::CustomFood: return store.nextCustomFoodId;
    case IdKind::Field: return store.nextFieldId;
    case IdKind::Exercise: return store.nextExerciseId;
    case IdKind::Routine: return store.nextRoutineId;
    case IdKind::Variable: break;
    }
    return store.nextVariableId;
}

int KindNoun(IdKind kind)
{
    switch (kind) {
    case IdKind::CustomFood: return str::kKindCustomFood;
    case IdKind::Field: return str::kKindField;
    case IdKind::Exercise: return str::kKindExercise;
    case IdKind::Routine: return str::kKindRoutine;
    case IdKind::Variable: break;
    }
    return str::kKindVariable;
}

template <typename List>
void RaiseAboveList(int32_t& counter, const List& list)
{
    for (const auto& item : list)
        RaiseCounterAbove(counter, item.id);
}

}  // namespace

bool IdLeft(const CDataStore& store, IdKind kind)
{
    // The cast only lets CounterOf serve a const store; the counter is read, not changed.
    return CounterOf(const_cast<CDataStore&>(store), kind) < kLastId;
}

bool TakeNextId(CDataStore& store, IdKind kind, int32_t& id, std::string* refusal)
{
    int32_t& counter = CounterOf(store, kind);
    // The largest id is never given: a counter that holds it has no next.
    if (counter >= kLastId) {
        // On refusal both id and the counter stay as they were.
        if (refusal)
            *refusal = StringResource(str::kNoIdLeft, {StringResource(KindNoun(kind))});
        return false;
    }
    // Cannot overflow after the check above: a counter at 2147483646 gives that id, stops at
    // kLastId, and the next call is refused.
    id = counter++;
    return true;
}

// Only ever raises: with the counter at 5, id 9 makes it 10 and id 3 leaves it at 5. The largest
// id is handled apart because id + 1 would overflow; it uses up the counter.
void RaiseCounterAbove(int32_t& counter, int32_t id)
{
    if (id >= kLastId)
        counter = kLastId;
    else
        counter = std::max(counter, id + 1);
}

void RaiseCountersAboveIdsInUse(CDataStore& store)
{
    store.nextCustomFoodId = std::max(store.nextCustomFoodId, kFirstCustomFoodId);
    store.nextFieldId = std::max(store.nextFieldId, int32_t{1});
    store.nextExerciseId = std::max(store.nextExerciseId, int32_t{1});
    store.nextRoutineId = std::max(store.nextRoutineId, int32_t{1});
    store.nextVariableId = std::max(store.nextVariableId, int32_t{1000});
    RaiseAboveList(store.nextCustomFoodId, store.customFoods);
    RaiseAboveList(store.nextFieldId, store.fields);
    RaiseAboveList(store.nextExerciseId, store.exercises);
    RaiseAboveList(store.nextRoutineId, store.routines);
    RaiseAboveList(store.nextVariableId, store.variableDefs);
    // Days can refer to ids whose definitions are no longer in the lists. Giving such an id to a
    // new definition would tie the old entries to it.
    for (const CDayRecord& day : store.days) {
        for (const CVariableValue& v : day.health.values)
            RaiseCounterAbove(store.nextVariableId, v.variable);
        // Food ids below kFirstCustomFoodId don't come from this counter, so they are passed over.
        for (const CMeal& meal : day.meals)
            for (const CFoodEntry& e : meal.entries)
                if (e.food >= kFirstCustomFoodId)
                    RaiseCounterAbove(store.nextCustomFoodId, e.food);
        for (const CWorkout& w : day.workouts) {
            // A routine of 0 or less changes nothing, as the counter is already at least 1.
            RaiseCounterAbove(store.nextRoutineId, w.routine);
            for (const CExerciseSet& s : w.sets) {
                RaiseCounterAbove(store.nextExerciseId, s.exercise);
                for (const CFieldValue& f : s.values)
                    RaiseCounterAbove(store.nextFieldId, f.field);
            }
        }
    }
}
