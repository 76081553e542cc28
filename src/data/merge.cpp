// SPDX-License-Identifier: GPL-3.0-or-later
// The three-way merge of qbd.db and of a user's file. Every level follows one
// rule: a record changed on one side only is taken from that side, a record
// both changed alike once, one deleted on one side and unchanged on the other
// goes, and everything else is a conflict that keeps what it can of both.
#include "data/merge.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <tuple>
#include <utility>

#include "data/backups.h"
#include "data/datafolders.h"
#include "data/datastore.h"
#include "data/datetext.h"
#include "data/daykey.h"
#include "data/dbfiles.h"
#include "data/fileio.h"
#include "data/healthvalues.h"
#include "data/strings.h"

namespace {

// std::to_chars writes the shortest text that reads back as the same float and ignores the locale,
// so 0.1f gives "0.1" everywhere. It adds no terminating zero, so the string is built from the
// range up to end.
std::string NumberText(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string TimeText(Time t)
{
    return FormatTime(CDateTextStyle{}, t);
}

std::string DateTimeText(Time t)
{
    const CDateTextStyle style;
    return FormatDate(style, t, true, false) + " " + FormatTime(style, t);
}

// A record's key within its list, with the count of earlier records of the
// same key, so that two records alike in key are matched in order.
template <class K>
using Keyed = std::pair<K, int>;

// Returns a lookup map and the keys in list order. The map holds pointers into list, so the list
// must outlive it and not be resized while it is used.
template <class T, class KeyFn>
auto IndexByKey(const std::vector<T>& list, KeyFn key)
{
    using K = decltype(key(list.front()));
    // decltype doesn't evaluate list.front(), so an empty list is fine here and gives an empty
    // index.
    std::map<Keyed<K>, const T*> index;
    std::map<K, int> seen;
    std::vector<Keyed<K>> order;
    for (const T& item : list) {
        // The counter makes repeated keys distinct: two meals of kind 1 at the same time become
        // (key, 0) and (key, 1). Without it emplace would ignore the second and that record would
        // vanish from the merge.
        Keyed<K> k{key(item), seen[key(item)]++};
        index.emplace(k, &item);
        order.push_back(k);
    }
    return std::make_pair(std::move(index), std::move(order));
}

// Calls visit(base, mine, theirs) for every key of mine (in mine's order),
// then for every key only theirs has (in theirs' order); a side without the
// key passes nullptr. A base of nullptr lists nothing.
template <class T, class KeyFn, class Visit>
void ForEachKey(const std::vector<T>* base, const std::vector<T>& mine, const std::vector<T>& theirs, KeyFn key,
                Visit visit)
{
    // Static, so that a missing base still has a list to be indexed, one that lives as long as the
    // pointers taken from it.
    static const std::vector<T> kNone;
    auto [b, bOrder] = IndexByKey(base ? *base : kNone, key);
    auto [m, mOrder] = IndexByKey(mine, key);
    auto [t, tOrder] = IndexByKey(theirs, key);
    const auto find = [](const auto& index, const auto& k) -> const T* {
        const auto it = index.find(k);
        return it == index.end() ? nullptr : it->second;
    };
    // A key found only in the base is never visited: both sides dropped that record, so nothing is
    // left to decide. That is also why each visit has at least one of mine and theirs.
    for (const auto& k : mOrder)
        visit(find(b, k), find(m, k), find(t, k));
    for (const auto& k : tOrder)
        if (!m.count(k))
            visit(find(b, k), nullptr, find(t, k));
}

// Both means that mine and theirs exist and differ, so either may be dereferenced. Conflict and
// Deleted mean that just one of them exists; callers test mine for null to learn which side
// removed the record. Mine guarantees a non-null mine, Theirs a non-null theirs.
enum class Outcome { Mine, Theirs, Both, Deleted, Conflict };

// The rule every level shares, for records present on at least one side.
template <class T>
Outcome Decide(const T* b, const T* m, const T* t)
{
    // With a base of 5: mine 5 and theirs 7 gives Theirs, mine 6 and theirs 5 gives Mine, mine 6
    // and theirs 7 gives Both. Equal sides are tested first, so the same change made twice is
    // never reported as a conflict.
    if (m && t) {
        if (*m == *t)
            return Outcome::Mine;
        if (b && *m == *b)
            return Outcome::Theirs;
        if (b && *t == *b)
            return Outcome::Mine;
        return Outcome::Both;  // changed on both sides, or made on both differently
    }
    // Only one side has the record. Without a base record it was newly made there and stays; equal
    // to the base, the other side's removal stands; changed since the base, the removal and the
    // change contradict each other.
    if (m)
        return !b ? Outcome::Mine : *m == *b ? Outcome::Deleted : Outcome::Conflict;
    return !b ? Outcome::Theirs : *t == *b ? Outcome::Deleted : Outcome::Conflict;
}

// ---- the shared definitions

std::string NameOf(const CFood& r)
{
    return StringResource(str::kMergeCustomFood, {r.name});
}
std::string NameOf(const CExerciseField& r)
{
    return StringResource(str::kMergeField, {r.name});
}
std::string NameOf(const CExercise& r)
{
    return StringResource(str::kMergeExercise, {r.name});
}
std::string NameOf(const CRoutine& r)
{
    return StringResource(str::kMergeRoutine, {r.name});
}
std::string NameOf(const CVariableDef& r)
{
    return StringResource(str::kMergeVariable, {r.name});
}

// The first argument is a copy so that its id can be overwritten, which lets the type's own
// equality compare all the other fields.
template <class T>
bool SameApartFromId(T a, const T& b)
{
    a.id = b.id;
    return a == b;
}

// A name not held by any of mine: "Oat bar (2)", "Oat bar (3)" ...
template <class T>
std::string FreeName(const std::vector<T>& mine, const std::vector<T>& theirs, const std::string& name)
{
    // Both lists are searched, so a new name can't clash with another record of the other side
    // either. Renumber passes the list it is changing, so names it gave earlier in the same pass
    // count as taken too.
    const auto taken = [&](const std::string& n) {
        return std::any_of(mine.begin(), mine.end(), [&](const T& r) { return r.name == n; }) ||
               std::any_of(theirs.begin(), theirs.end(), [&](const T& r) { return r.name == n; });
    };
    for (int n = 2;; ++n) {
        const std::string candidate = name + " (" + std::to_string(n) + ")";
        if (!taken(candidate))
            return candidate;
    }
}

// Gives the other side's records made since the base that clash with this
// side's a new id (past both counters, from *next) or, when this side made
// the same record, this side's id. Returns the list with the new ids.
template <class T>
std::vector<T> Renumber(const std::vector<T>* base, int32_t baseCounter, const std::vector<T>& mine,
                        int32_t mineCounter, std::vector<T> theirs, int32_t& next, std::map<int32_t, int32_t>& ids,
                        CMergeReport& report)
{
    // Without a base, inBase stays empty and every record of the other side is treated as newly
    // made: it is matched by content first and gets a new id only if its own clashes.
    std::set<int32_t> inBase, inMine;
    if (base)
        for (const T& r : *base)
            inBase.insert(r.id);
    for (const T& r : mine)
        inMine.insert(r.id);
    // Say the base counter is 10, mine made id 10 (counter 11), theirs made 10 and 11 (counter
    // 12), all different, and next starts at 12. Their 10 is taken and becomes 12; their 11 is
    // neither in mine nor in the range 10 to 10, so it stays. ids ends as {10: 12}.
    for (T& r : theirs) {
        if (inBase.count(r.id))
            continue;  // not new: merged by id
        // The comparison covers the ids a record lists, such as an exercise's fields. Those must
        // already be mapped to this side's ids, or two identical exercises would look different
        // and both be kept.
        const auto same = std::find_if(mine.begin(), mine.end(), [&](const T& m) { return SameApartFromId(r, m); });
        if (same != mine.end()) {
            // Only real changes go into ids, so an empty map means that no reference has to be
            // rewritten. Once the id matches this side's, MergeById finds two equal records and
            // keeps one.
            if (same->id != r.id)
                ids[r.id] = same->id;
            r.id = same->id;
            continue;
        }
        // Ids this side gave since the base are taken even when their records
        // are gone: an id is never given twice.
        const bool taken = inMine.count(r.id) || (base && r.id >= baseCounter && r.id < mineCounter);
        const bool nameTaken = std::any_of(mine.begin(), mine.end(), [&](const T& m) { return m.name == r.name; });
        // Taken before a possible rename, so the conflict shows the name the user knows; the new
        // name goes into the text of what was kept.
        const std::string before = NameOf(r);
        if (nameTaken) {
            r.name = FreeName(mine, theirs, r.name);
            report.conflicts.push_back({0, before, StringResource(str::kMergeMadeHere),
                                        StringResource(str::kMergeMadeThere),
                                        StringResource(str::kMergeKeptRenamed, {r.name})});
        }
        // Separate from the name check, because a record can clash in name, in id or in both. The
        // map entry and the report need the old id, so r.id is overwritten last.
        if (taken) {
            const int32_t id = next++;
            ids[r.id] = id;
            report.sharedTaken.push_back(
                StringResource(str::kMergeRenumbered, {NameOf(r), std::to_string(r.id), std::to_string(id)}));
            r.id = id;
        }
    }
    return theirs;
}

// Both lists must use one id for one definition, which Renumber sees to for records made since the
// base. The result keeps this side's order, with records only the other side has after it.
template <class T>
std::vector<T> MergeById(const std::vector<T>* base, const std::vector<T>& mine, const std::vector<T>& theirs,
                         CMergeReport& report)
{
    std::vector<T> out;
    out.reserve(mine.size());
    ForEachKey(
        base, mine, theirs, [](const T& r) { return r.id; },
        [&](const T* b, const T* m, const T* t) {
            switch (Decide(b, m, t)) {
            case Outcome::Mine: out.push_back(*m); break;
            case Outcome::Theirs:
                out.push_back(*t);
                report.sharedTaken.push_back(StringResource(str::kMergeTaken, {NameOf(*t)}));
                break;
            case Outcome::Both:
                // One id holds one definition: this side's stays, the other is listed.
                out.push_back(*m);
                report.conflicts.push_back({0, NameOf(*m), StringResource(str::kMergeChanged),
                                            StringResource(str::kMergeChanged), StringResource(str::kMergeKeptMine)});
                break;
            case Outcome::Deleted:
                report.sharedTaken.push_back(StringResource(str::kMergeDeletedThere, {NameOf(m ? *m : *t)}));
                break;
            case Outcome::Conflict:
                // Deleted on one side, changed on the other: the changed one stays.
                out.push_back(m ? *m : *t);
                report.conflicts.push_back({0, NameOf(m ? *m : *t),
                                            StringResource(m ? str::kMergeChanged : str::kMergeDeleted),
                                            StringResource(m ? str::kMergeDeleted : str::kMergeChanged),
                                            StringResource(str::kMergeKeptChanged)});
                break;
            }
        });
    return out;
}

// Each id is looked up once and replaced at most once; one not in the map stays. With {10: 12},
// the list 10, 11 becomes 12, 11.
void MapIds(const std::map<int32_t, int32_t>& ids, std::vector<int32_t>& list)
{
    for (int32_t& id : list)
        if (const auto it = ids.find(id); it != ids.end())
            id = it->second;
}

void MapId(const std::map<int32_t, int32_t>& ids, int32_t& id)
{
    if (const auto it = ids.find(id); it != ids.end())
        id = it->second;
}

// ---- a user's days

struct CDayMerge {
    // Merges one day. MergeUser makes a new one for each pair of days, so date and taken belong to
    // that day alone, while the report is shared by the whole merge. The references must outlive
    // the object.
    const CMergeSides& sides;
    // Used just to turn ids into names for the report; what is merged doesn't depend on it.
    const CDataStore& names;
    CMergeReport& report;
    // Stamped on each conflict of this day. Conflicts about shared definitions or the profile
    // carry 0 instead.
    Time date = 0;
    // Set as soon as something of the other side changes this side's day, be it an addition, a new
    // value or a removal. MergeUser reads it at the end to list the day as taken.
    bool taken = false;

    void Conflict(std::string record, std::string mine, std::string theirs, std::string kept)
    {
        report.conflicts.push_back({date, std::move(record), std::move(mine), std::move(theirs), std::move(kept)});
    }

    std::string MealName(const CMeal& meal) const
    {
        // The modulo keeps a stored kind beyond the known ones inside the run of meal names,
        // instead of picking an unrelated string.
        return StringResource(str::kMergeAt,
                              {StringResource(str::kFirstMealKind + (meal.kind % kMealKinds)), TimeText(meal.time)});
    }
    std::string WorkoutName(const CWorkout& w) const
    {
        // The routine may be gone from names, so its id stands in for the name; FoodName does the
        // same.
        const CRoutine* routine = names.FindRoutine(w.routine);
        return StringResource(
            str::kMergeAt, {routine ? routine->name : StringResource(str::kMergeRoutine, {std::to_string(w.routine)}),
                            TimeText(w.time)});
    }
    std::string FoodName(int32_t id) const
    {
        const CFood* food = names.FindFood(id);
        return food ? food->name : StringResource(str::kMergeFood, {std::to_string(id)});
    }

    // A value both sides hold once: one side's change wins, two different
    // changes keep this side's and are listed.
    template <class V, class Text>
    V Value(const V& b, const V& m, const V& t, const std::string& record, Text text)
    {
        // For a base of 70: mine 71 and theirs 70 returns 71; mine 70 and theirs 72 returns 72 and
        // sets taken; mine 71 and theirs 72 returns 71 and lists a conflict. There is no notion of
        // deletion here, as the field exists on both sides.
        if (m == t || t == b)
            return m;
        if (m == b) {
            taken = true;
            return t;
        }
        Conflict(record, text(m), text(t), StringResource(str::kMergeKeptMine));
        return m;
    }

    CHealthEntry Health(const CHealthEntry& b, const CHealthEntry& m, const CHealthEntry& t)
    {
        // Starts from this side's entry, so whatever isn't merged below keeps this side's value.
        CHealthEntry out = m;
        for (const CHealthValueDef& def : kHealthValues) {
            const std::string record = StringResource(str::kFirstHealthVariable + def.index);
            // An entry without a float member stands for the wake time, which has another type and
            // is shown as a time, not a number.
            if (def.member)
                out.*def.member = Value(b.*def.member, m.*def.member, t.*def.member, record, NumberText);
            else
                out.wakeTime = Value(b.wakeTime, m.wakeTime, t.wakeTime, record, TimeText);
        }
        out.mood = Value(b.mood, m.mood, t.mood, StringResource(str::kMergeMood),
                         [](uint8_t mood) { return std::to_string(mood); });
        // The copied values must go first, because Keep appends to the list; otherwise this side's
        // values would be there twice.
        out.values.clear();
        ForEachKey(
            &b.values, m.values, t.values, [](const CVariableValue& v) { return v.variable; },
            [&](const CVariableValue* bv, const CVariableValue* mv, const CVariableValue* tv) {
                const CVariableValue& any = mv ? *mv : *tv;
                const CVariableDef* def = names.FindVariableDef(any.variable);
                const std::string record =
                    StringResource(str::kMergeVariable, {def ? def->name : std::to_string(any.variable)});
                const auto text = [](const CVariableValue& v) {
                    return v.text.empty() ? NumberText(v.number) : NumberText(v.number) + " " + v.text;
                };
                // A variable has one value a day, so bothKept is false: with two different values
                // this side's stays and the other is only listed.
                Keep(Decide(bv, mv, tv), mv, tv, out.values, record, text, false);
            });
        return out;
    }

    // Applies a decision to a record of a list. bothKept: two different
    // versions are both kept (two workouts); otherwise this side's stays.
    template <class T, class Text>
    void Keep(Outcome outcome, const T* m, const T* t, std::vector<T>& out, const std::string& record, Text text,
              bool bothKept)
    {
        // Stands in for the text of the side that has no record, since text can't be called on a
        // null pointer.
        const std::string deleted = StringResource(str::kMergeDeleted);
        switch (outcome) {
        case Outcome::Mine: out.push_back(*m); break;
        case Outcome::Theirs:
            out.push_back(*t);
            taken = true;
            break;
        case Outcome::Deleted:
            // With mine present it was the other side that deleted the record, so this side's day
            // changes and counts as taken. Nothing is appended in either case, which is what
            // removes it.
            if (!m)
                break;  // this side deleted it
            taken = true;
            break;
        case Outcome::Both:
            out.push_back(*m);
            if (bothKept) {
                out.push_back(*t);
                taken = true;
            }
            Conflict(record, text(*m), text(*t), StringResource(bothKept ? str::kMergeKeptBoth : str::kMergeKeptMine));
            break;
        case Outcome::Conflict:
            out.push_back(m ? *m : *t);
            // Taken only if the surviving record came from the other side. Keeping one's own
            // changed record against a deletion alters nothing here.
            taken |= !m;
            Conflict(record, m ? text(*m) : deleted, m ? deleted : text(*t), StringResource(str::kMergeKeptChanged));
            break;
        }
    }

    // All amounts of one food in a list, joined by commas. With no entry of that food the text
    // says deleted, so a conflict reads properly when one side removed the food and the other
    // changed it.
    std::string EntriesText(const std::vector<CFoodEntry>& entries, int32_t food) const
    {
        std::string text;
        for (const CFoodEntry& e : entries)
            if (e.food == food)
                text += (text.empty() ? "" : ", ") + NumberText(e.amount);
        return text.empty() ? StringResource(str::kMergeDeleted) : text;
    }

    // Entries by food and amount, counted: each side's additions and
    // removals apply, and an entry both added is there once.
    std::vector<CFoodEntry> Entries(const CMeal& b, const CMeal& m, const CMeal& t)
    {
        // Amounts by their bits: a stored value not a number still orders.
        using Key = std::pair<int32_t, uint32_t>;
        // Entries have no identity of their own, so equal ones are counted: 100 of food 5 logged
        // twice is one key with a count of 2. Changing an amount thus looks like removing one key
        // and adding another.
        const auto count = [](const std::vector<CFoodEntry>& list) {
            std::map<Key, int> n;
            for (const CFoodEntry& e : list)
                ++n[{e.food, std::bit_cast<uint32_t>(e.amount)}];
            return n;
        };
        const auto cb = count(b.entries), cm = count(m.entries), ct = count(t.entries);
        const auto of = [](const std::map<Key, int>& n, const Key& k) {
            const auto it = n.find(k);
            return it == n.end() ? 0 : it->second;
        };
        std::map<Key, int> want;
        // Keys of both sides are enough: one only the base has was removed by both and needs no
        // count.
        for (const auto* side : {&cm, &ct})
            for (const auto& [k, n] : *side) {
                const int nb = of(cb, k), nm = of(cm, k), nt = of(ct, k);
                // With counts as base, mine, theirs: 1, 2, 1 gives 2, as only mine added; 1, 1, 0
                // gives 0, as theirs removed it; 0, 2, 1 gives 2 and 2, 1, 0 gives 1, as the
                // larger wins when both changed it differently.
                want[k] = nm == nt ? nm : nm == nb ? nt : nt == nb ? nm : std::max(nm, nt);
            }
        // A food whose entries both sides changed differently is listed.
        std::set<int32_t> foods;
        for (const CFoodEntry& e : m.entries)
            foods.insert(e.food);
        for (const CFoodEntry& e : t.entries)
            foods.insert(e.food);
        // The counts alone can't show that two edits collide. If a food had 100 in the base, 150
        // in mine and 200 in theirs, each key changed on one side only, so 150 and 200 both stay.
        // Comparing the amounts food by food finds this and lists it.
        for (int32_t food : foods) {
            const auto of_food = [food](const std::vector<CFoodEntry>& list) {
                std::vector<uint32_t> amounts;
                for (const CFoodEntry& e : list)
                    if (e.food == food)
                        amounts.push_back(std::bit_cast<uint32_t>(e.amount));
                // Sorted, so that entries merely in another order don't count as a change.
                std::sort(amounts.begin(), amounts.end());
                return amounts;
            };
            const auto fb = of_food(b.entries), fm = of_food(m.entries), ft = of_food(t.entries);
            if (fm != fb && ft != fb && fm != ft)
                Conflict(StringResource(str::kMergeIn, {FoodName(food), MealName(m)}), EntriesText(m.entries, food),
                         EntriesText(t.entries, food), StringResource(str::kMergeKeptBoth));
        }
        for (const auto& [k, n] : cm)
            taken |= want[k] < n;  // the other side removed it
        std::vector<CFoodEntry> out;
        std::map<Key, int> placed;
        // This side's entries are placed first, in their order, and the other side's then fill
        // what is still wanted. For a wanted count of 2 with one copy in mine, the second comes
        // from theirs and sets taken. A wanted count below mine's drops this side's later copies.
        for (const auto* list : {&m.entries, &t.entries})
            for (const CFoodEntry& e : *list) {
                const Key k{e.food, std::bit_cast<uint32_t>(e.amount)};
                if (placed[k] < want[k]) {
                    ++placed[k];
                    out.push_back(e);
                    taken |= list == &t.entries && placed[k] > of(cm, k);
                }
            }
        return out;
    }

    void Meals(const CDayRecord& b, const CDayRecord& m, const CDayRecord& t, std::vector<CMeal>& out)
    {
        // A meal is matched by kind and time, so one moved to another time since the base is seen
        // as a deletion and a new meal.
        ForEachKey(
            &b.meals, m.meals, t.meals, [](const CMeal& meal) { return std::make_pair(meal.kind, meal.time); },
            [&](const CMeal* bm, const CMeal* mm, const CMeal* tm) {
                const Outcome outcome = Decide(bm, mm, tm);
                // Two versions of the same meal are merged entry by entry here; Keep would store
                // the meal twice. What a meal holds besides its entries stays as on this side.
                if (outcome == Outcome::Both) {
                    static const CMeal kEmpty;
                    CMeal merged = *mm;
                    merged.entries = Entries(bm ? *bm : kEmpty, *mm, *tm);
                    // If the base had foods A and B, mine removed A and theirs removed B, no entry
                    // is left and the meal goes too.
                    if (!merged.entries.empty())
                        out.push_back(std::move(merged));
                    return;
                }
                const auto text = [&](const CMeal& meal) {
                    std::string s;
                    for (const CFoodEntry& e : meal.entries)
                        s += (s.empty() ? "" : ", ") + FoodName(e.food) + " " + NumberText(e.amount);
                    return s;
                };
                Keep(outcome, mm, tm, out, MealName(mm ? *mm : *tm), text, true);
            });
    }

    void Workouts(const CDayRecord& b, const CDayRecord& m, const CDayRecord& t, std::vector<CWorkout>& out)
    {
        // Matched by routine and start time. If both sides changed the same workout differently,
        // both versions stay in the day, since the sets aren't merged one by one.
        ForEachKey(
            &b.workouts, m.workouts, t.workouts, [](const CWorkout& w) { return std::make_pair(w.routine, w.time); },
            [&](const CWorkout* bw, const CWorkout* mw, const CWorkout* tw) {
                const auto text = [](const CWorkout& w) {
                    return StringResource(str::kMergeSets, {std::to_string(w.sets.size()), std::to_string(w.calories)});
                };
                Keep(Decide(bw, mw, tw), mw, tw, out, WorkoutName(mw ? *mw : *tw), text, true);
            });
    }

    std::string Journal(const std::string& b, const std::string& m, const std::string& t, int category)
    {
        if (m == t || t == b)
            return m;
        if (m == b) {
            taken = true;
            return t;
        }
        // Texts aren't merged line by line: both are kept whole, this side's first, then a blank
        // line, a line naming the other side and its time, and the other text. A passage they
        // share therefore appears twice.
        taken = true;
        const std::string record =
            StringResource(str::kMergeJournal, {StringResource(str::kFirstJournalCategory + category)});
        Conflict(record, m, t, StringResource(str::kMergeKeptBoth));
        return m + "\n\n" + StringResource(str::kMergeJournalLine, {sides.theirsName, DateTimeText(sides.theirsTime)}) +
               "\n" + t;
    }

    CDayRecord Day(const CDayRecord& b, const CDayRecord& m, const CDayRecord& t)
    {
        // Built from an empty record, so each part of a day has to be merged here; a field added
        // to CDayRecord would otherwise be lost on days both sides changed.
        CDayRecord out;
        out.date = m.date;
        out.health = Health(b.health, m.health, t.health);
        Meals(b, m, t, out.meals);
        Workouts(b, m, t, out.workouts);
        for (int c = 0; c < kJournalCategories; ++c)
            out.journal[c] = Journal(b.journal[c], m.journal[c], t.journal[c], c);
        return out;
    }
};

// The profile less the recent foods, which both sides change as they log.
bool SameProfile(CUserProfile a, const CUserProfile& b)
{
    // a is a copy, so giving it b's recent foods leaves the caller's profile alone and takes them
    // out of the comparison.
    a.recentFoods = b.recentFoods;
    return a == b;
}

}  // namespace

// Copies field by field, leaving everything else in the target store as it was. A field added to
// the shared file has to be added here as well, or it is lost whenever MergeShared takes one side
// whole.
void CopySharedPart(const CDataStore& from, CDataStore& to)
{
    to.sharedVersion = from.sharedVersion;
    to.reserved[0] = from.reserved[0];
    to.reserved[1] = from.reserved[1];
    to.spareCounter = from.spareCounter;
    to.nextCustomFoodId = from.nextCustomFoodId;
    to.nextFieldId = from.nextFieldId;
    to.nextExerciseId = from.nextExerciseId;
    to.nextRoutineId = from.nextRoutineId;
    to.nextVariableId = from.nextVariableId;
    to.userNames = from.userNames;
    to.userCount = from.userCount;
    to.currentUser = from.currentUser;
    to.customFoods = from.customFoods;
    to.fields = from.fields;
    to.exercises = from.exercises;
    to.routines = from.routines;
    to.variableDefs = from.variableDefs;
}

void MergeShared(const CDataStore* base, const CDataStore& mine, const CDataStore& theirs, CDataStore& result,
                 CIdRenumbering& renumbered, CMergeReport& report)
{
    // Cleared before the early returns, so a merge that takes one side whole hands back no
    // renumbering left from an earlier call.
    renumbered = {};
    // The whole file unchanged on one side: the other side's, as it is.
    const std::string mineBytes = EncodeSharedFile(mine), theirBytes = EncodeSharedFile(theirs);
    // An empty string when there is no base; the tests below check base as well, so it is never
    // compared as if it were a real file.
    const std::string baseBytes = base ? EncodeSharedFile(*base) : std::string();
    if (mineBytes == theirBytes || (base && baseBytes == theirBytes)) {
        CopySharedPart(mine, result);
        return;
    }
    if (base && baseBytes == mineBytes) {
        CopySharedPart(theirs, result);
        report.sharedTaken.push_back(StringResource(str::kMergeTaken, {"qbd.db"}));
        return;
    }
    result.sharedVersion = mine.sharedVersion;
    result.reserved[0] = mine.reserved[0];
    result.reserved[1] = mine.reserved[1];
    result.spareCounter = std::max(mine.spareCounter, theirs.spareCounter);

    // Counters take the larger; ids given anew start past both.
    int32_t foods = std::max(mine.nextCustomFoodId, theirs.nextCustomFoodId);
    int32_t fields = std::max(mine.nextFieldId, theirs.nextFieldId);
    int32_t exercises = std::max(mine.nextExerciseId, theirs.nextExerciseId);
    int32_t routines = std::max(mine.nextRoutineId, theirs.nextRoutineId);
    int32_t variables = std::max(mine.nextVariableId, theirs.nextVariableId);

    // Fields before the exercises that list them, exercises before routines.
    const auto theirFields = Renumber(base ? &base->fields : nullptr, base ? base->nextFieldId : 0, mine.fields,
                                      mine.nextFieldId, theirs.fields, fields, renumbered.fields, report);
    // A copy, since references are rewritten before the records are compared. An exercise that
    // lists field 10 has to list 12 if the other side's field 10 just became 12; otherwise it
    // would point at this side's field 10.
    std::vector<CExercise> theirExercises = theirs.exercises;
    for (CExercise& e : theirExercises)
        MapIds(renumbered.fields, e.fields);
    theirExercises = Renumber(base ? &base->exercises : nullptr, base ? base->nextExerciseId : 0, mine.exercises,
                              mine.nextExerciseId, std::move(theirExercises), exercises, renumbered.exercises, report);
    std::vector<CRoutine> theirRoutines = theirs.routines;
    for (CRoutine& r : theirRoutines)
        MapIds(renumbered.exercises, r.exercises);
    theirRoutines = Renumber(base ? &base->routines : nullptr, base ? base->nextRoutineId : 0, mine.routines,
                             mine.nextRoutineId, std::move(theirRoutines), routines, renumbered.routines, report);
    const auto theirFoods =
        Renumber(base ? &base->customFoods : nullptr, base ? base->nextCustomFoodId : 0, mine.customFoods,
                 mine.nextCustomFoodId, theirs.customFoods, foods, renumbered.foods, report);
    const auto theirVariables =
        Renumber(base ? &base->variableDefs : nullptr, base ? base->nextVariableId : 0, mine.variableDefs,
                 mine.nextVariableId, theirs.variableDefs, variables, renumbered.variables, report);

    // From here each id stands for one definition on both sides, so the lists can be merged by id.
    result.fields = MergeById(base ? &base->fields : nullptr, mine.fields, theirFields, report);
    result.exercises = MergeById(base ? &base->exercises : nullptr, mine.exercises, theirExercises, report);
    result.routines = MergeById(base ? &base->routines : nullptr, mine.routines, theirRoutines, report);
    result.customFoods = MergeById(base ? &base->customFoods : nullptr, mine.customFoods, theirFoods, report);
    std::vector<CVariableDef> defs =
        MergeById(base ? &base->variableDefs : nullptr, mine.variableDefs, theirVariables, report);
    // The store keeps the variables sorted by name; a list only of this
    // side's keeps its order (and its bytes).
    if (defs.size() != mine.variableDefs.size() || !std::equal(defs.begin(), defs.end(), mine.variableDefs.begin()))
        std::stable_sort(defs.begin(), defs.end(),
                         [](const CVariableDef& a, const CVariableDef& b) { return a.name < b.name; });
    result.variableDefs = std::move(defs);

    // Stored only now, because Renumber has moved each counter past every id it gave.
    result.nextCustomFoodId = foods;
    result.nextFieldId = fields;
    result.nextExerciseId = exercises;
    result.nextRoutineId = routines;
    result.nextVariableId = variables;

    // Users by name: every user of either side stays (a user's file is not
    // given up by a merge), in this side's order, the other side's new ones after.
    const std::string active = mine.currentUser < mine.userNames.size() ? mine.userNames[mine.currentUser] : "";
    std::vector<std::string> users = mine.userNames;
    for (const std::string& name : theirs.userNames)
        if (std::find(users.begin(), users.end(), name) == users.end() && users.size() < size_t{kMaxUsers}) {
            users.push_back(name);
            report.sharedTaken.push_back(StringResource(str::kMergeUser, {name}));
        }
    result.userNames = std::move(users);
    result.userCount = static_cast<uint8_t>(result.userNames.size());
    const auto at = std::find(result.userNames.begin(), result.userNames.end(), active);
    result.currentUser = at == result.userNames.end() ? 0 : static_cast<uint8_t>(at - result.userNames.begin());
}

namespace {

// Adds to list, from the first source that has it, each id of wanted that
// list lacks; each one added is listed.
template <class T>
void PutBack(const std::set<int32_t>& wanted, std::vector<T> CDataStore::*list,
             const std::vector<const CDataStore*>& sources, CDataStore& result, CMergeReport& report)
{
    // One template serves all five lists through the pointer to member. The order of sources is
    // the priority, as the first that has the id supplies the definition. An id that no source has
    // is left out without a report.
    for (int32_t id : wanted) {
        auto& into = result.*list;
        if (std::any_of(into.begin(), into.end(), [id](const T& r) { return r.id == id; }))
            continue;
        for (const CDataStore* source : sources) {
            const auto& from = source->*list;
            const auto it = std::find_if(from.begin(), from.end(), [id](const T& r) { return r.id == id; });
            if (it == from.end())
                continue;
            into.push_back(*it);
            report.conflicts.push_back({0, NameOf(*it), StringResource(str::kMergeDeleted),
                                        StringResource(str::kMergeInUse), StringResource(str::kMergeKeptInUse)});
            break;
        }
    }
}

}  // namespace

// Makes sure that what the given days refer to is still defined after a merge. A day may log
// routine 3, which the merge deleted: routine 3 comes back, then the exercises it lists, then
// their fields.
void KeepReferencedDefinitions(const std::vector<const CDataStore*>& sources,
                               const std::vector<const std::vector<CDayRecord>*>& days, CDataStore& result,
                               CMergeReport& report)
{
    std::set<int32_t> foods, routines, exercises, fields, variables;
    for (const auto* list : days)
        for (const CDayRecord& day : *list) {
            for (const CVariableValue& v : day.health.values)
                variables.insert(v.variable);
            // Only foods from kFirstCustomFoodId up are looked for in customFoods; smaller ids
            // aren't in that list, so they are no missing definitions.
            for (const CMeal& meal : day.meals)
                for (const CFoodEntry& e : meal.entries)
                    if (e.food >= kFirstCustomFoodId)
                        foods.insert(e.food);
            for (const CWorkout& w : day.workouts) {
                routines.insert(w.routine);
                for (const CExerciseSet& set : w.sets) {
                    exercises.insert(set.exercise);
                    for (const CFieldValue& f : set.values)
                        fields.insert(f.field);
                }
            }
        }
    PutBack(foods, &CDataStore::customFoods, sources, result, report);
    PutBack(variables, &CDataStore::variableDefs, sources, result, report);
    // Routines list exercises, which list fields.
    PutBack(routines, &CDataStore::routines, sources, result, report);
    // Run after the routines are put back and over all of the result's routines. This also catches
    // a routine one side changed to use an exercise that the other side deleted, even if no day
    // mentions it.
    for (const CRoutine& r : result.routines)
        exercises.insert(r.exercises.begin(), r.exercises.end());
    PutBack(exercises, &CDataStore::exercises, sources, result, report);
    // Same step one level down; it has to follow the exercises, so that the fields of those just
    // put back are included.
    for (const CExercise& e : result.exercises)
        fields.insert(e.fields.begin(), e.fields.end());
    PutBack(fields, &CDataStore::fields, sources, result, report);
}

// Rewrites the other side's ids to those MergeShared gave. Apply it once to the same data: if both
// sides made the same two foods in opposite order, the map is {10: 11, 11: 10}, and a second pass
// would swap them back.
void RenumberReferences(const CIdRenumbering& ids, CUserProfile& profile, std::vector<CDayRecord>& days)
{
    if (ids.Empty())
        return;
    for (int32_t& food : profile.recentFoods)
        MapId(ids.foods, food);
    for (int32_t& field : profile.fitnessColumns.columns)
        MapId(ids.fields, field);
    for (CDayRecord& day : days) {
        for (CVariableValue& v : day.health.values)
            MapId(ids.variables, v.variable);
        for (CMeal& meal : day.meals)
            for (CFoodEntry& e : meal.entries)
                MapId(ids.foods, e.food);
        for (CWorkout& w : day.workouts) {
            MapId(ids.routines, w.routine);
            for (CExerciseSet& s : w.sets) {
                MapId(ids.exercises, s.exercise);
                for (CFieldValue& f : s.values)
                    MapId(ids.fields, f.field);
            }
        }
    }
}

// Ids are compared as they stand, so a renumbering by MergeShared must already be applied to
// theirs with RenumberReferences. Otherwise an entry of their food 10 would be matched with this
// side's different food 10.
void MergeUser(const CUserData* base, const CUserData& mine, const CUserData& theirs, const CMergeSides& sides,
               const CDataStore& names, CUserData& result, CMergeReport& report)
{
    // The whole file unchanged on one side: the other side's, as it is. The
    // bytes tell, since a value not a number is unequal even to itself.
    const std::string mineBytes = EncodeUserFile(mine.profile, mine.days);
    const std::string theirBytes = EncodeUserFile(theirs.profile, theirs.days);
    const std::string baseBytes = base ? EncodeUserFile(base->profile, base->days) : std::string();
    if (theirBytes == mineBytes || (base && theirBytes == baseBytes)) {
        result = mine;
        return;
    }
    if (base && mineBytes == baseBytes) {
        // mine is still read below to list the differences, so result must not be the same object
        // as mine.
        result = theirs;
        report.profileTaken = !SameProfile(theirs.profile, mine.profile);
        // The days the other side changed, made or deleted.
        std::map<Time, const CDayRecord*> mineByKey;
        for (const CDayRecord& day : mine.days)
            mineByKey.emplace(DayKey(day.date), &day);
        std::set<Time> theirKeys;
        for (const CDayRecord& day : theirs.days) {
            theirKeys.insert(DayKey(day.date));
            const auto it = mineByKey.find(DayKey(day.date));
            if (it == mineByKey.end() || !(*it->second == day))
                report.daysTaken.push_back(day.date);
        }
        for (const CDayRecord& day : mine.days)
            if (!theirKeys.count(DayKey(day.date)))
                report.daysTaken.push_back(day.date);
        return;
    }

    // The profile as one record, the recent foods apart.
    const CUserProfile* bp = base ? &base->profile : nullptr;
    // Built apart and moved into result at the end, so the inputs can be read throughout.
    CUserData out;
    if (SameProfile(mine.profile, theirs.profile) || (bp && SameProfile(theirs.profile, *bp))) {
        out.profile = mine.profile;
    } else if (bp && SameProfile(mine.profile, *bp)) {
        out.profile = theirs.profile;
        report.profileTaken = true;
    } else {
        out.profile = mine.profile;
        report.conflicts.push_back({0, StringResource(str::kMergeProfile), StringResource(str::kMergeChanged),
                                    StringResource(str::kMergeChanged), StringResource(str::kMergeKeptMine)});
    }
    // Set from this side even if the rest of the profile came from the other one, because
    // SameProfile left the recent foods out of that choice.
    out.profile.recentFoods = mine.profile.recentFoods;
    if (mine.profile.recentFoods != theirs.profile.recentFoods &&
        !(bp && theirs.profile.recentFoods == bp->recentFoods)) {
        // This side's recent foods first, then the other's not among them.
        std::vector<int32_t> recent;
        // A 0 is an empty slot and is skipped. Mine 5, 7, 0 and theirs 7, 9, 0 give 5, 7, 9, with
        // this side's order first.
        for (const auto* list : {&mine.profile.recentFoods, &theirs.profile.recentFoods})
            for (int32_t food : *list)
                if (food != 0 && std::find(recent.begin(), recent.end(), food) == recent.end())
                    recent.push_back(food);
        // Cuts a longer list, which drops the other side's last foods first, and fills a shorter
        // one with 0, so that exactly kRecentFoodSlots values are copied.
        recent.resize(kRecentFoodSlots, 0);
        std::copy(recent.begin(), recent.end(), out.profile.recentFoods.begin());
    }

    // Against this empty day, a value only one side filled in differs from the base on that side
    // alone and is taken without a conflict. Only values both sides filled in differently are
    // listed.
    static const CDayRecord kNoDay;
    // Days match by DayKey, not by the stored date itself, and the index of days in the branch
    // above uses the same key.
    const auto key = [](const CDayRecord& d) { return DayKey(d.date); };
    // Days made on both sides since the base meet an empty base day.
    ForEachKey(base ? &base->days : nullptr, mine.days, theirs.days, key,
               [&](const CDayRecord* b, const CDayRecord* m, const CDayRecord* t) {
                   CDayMerge merge{sides, names, report, (m ? m : t)->date};
                   const Outcome outcome = Decide(b, m, t);
                   switch (outcome) {
                   case Outcome::Mine: out.days.push_back(*m); break;
                   case Outcome::Theirs:
                       out.days.push_back(*t);
                       merge.taken = true;
                       break;
                   // If this side deleted the day, it is already gone here and isn't listed as
                   // taken.
                   case Outcome::Deleted: merge.taken = m != nullptr; break;
                   // taken isn't assigned in this case: Day sets it through the merge methods, if
                   // anything of the other side was used.
                   case Outcome::Both: {
                       CDayRecord day = merge.Day(b ? *b : kNoDay, *m, *t);
                       day.date = m->date;
                       out.days.push_back(std::move(day));
                       break;
                   }
                   case Outcome::Conflict: {
                       // Deleted on one side and changed on the other: the
                       // changed day stays whole.
                       out.days.push_back(m ? *m : *t);
                       merge.taken = !m;
                       const std::string changed = StringResource(str::kMergeChanged);
                       const std::string deleted = StringResource(str::kMergeDeleted);
                       merge.Conflict(StringResource(str::kMergeDay), m ? changed : deleted, m ? deleted : changed,
                                      StringResource(str::kMergeKeptChanged));
                       break;
                   }
                   }
                   // Tested once after the switch, so a day is listed once however many of its
                   // parts came from the other side.
                   if (merge.taken)
                       report.daysTaken.push_back(merge.date);
               });
    result = std::move(out);
}

// Finds whose file a sync tool's conflict copy belongs to: "NAME (conflicted copy).db" and
// "NAME.sync-conflict-X.db" both give NAME. When it returns false, owner is left as it was.
bool ConflictCopyOwner(const std::string& fileName, std::string& owner)
{
    const std::string ext = ".db";
    // The extension must match exactly, in lower case, and a file named just ".db" is refused
    // because no name is left before it.
    if (fileName.size() <= ext.size() || fileName.compare(fileName.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    const std::string stem = fileName.substr(0, fileName.size() - ext.size());
    size_t at = std::string::npos;
    if (!stem.empty() && stem.back() == ')') {
        // "NAME (conflict ...)", "NAME (conflicted copy ...)", "NAME (Bo's conflicted copy ...)"
        at = stem.rfind(" (");
        // Leaving out the first letter matches both "conflict" and "Conflict". The search starts
        // at the last parenthesis, so "NAME (2).db" is no conflict copy, and the same word within
        // the name itself doesn't count.
        if (at != std::string::npos && stem.find("onflict", at) == std::string::npos)
            at = std::string::npos;
    } else {
        for (const char* mark : {".sync-conflict-", "_conflict-"})
            if (at == std::string::npos)
                at = stem.find(mark);
    }
    // A mark at the very start leaves no owner's name, so the file isn't taken for a copy.
    if (at == std::string::npos || at == 0)
        return false;
    owner = stem.substr(0, at);
    return true;
}

std::string MergeBaseFolder(const std::string& dataDir)
{
    namespace fs = std::filesystem;
    // Without a state folder the result is an empty path, which KeepMergeBase turns into an error.
    const std::string state = MachineStateFolder();
    if (state.empty())
        return {};
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts don't exist yet. Different spellings
    // of one folder, such as with "..", lead to the same name.
    fs::path folder = fs::weakly_canonical(fs::absolute(dataDir, ec), ec);
    if (ec)
        folder = fs::path(dataDir);
    std::string name = folder.filename().string();
    // A root folder, for one, has no last part to use as a name.
    if (name.empty() || name == "." || name == "..")
        name = "data";
    // Two data folders can have the same last part, so the name alone would mix up their bases;
    // the key of the data folder is added to it.
    return (fs::path(state) / "merge-base" / (name + "-" + DataFolderKey(dataDir))).generic_string();
}

std::string MergeBasePath(const std::string& baseFolder, const std::string& fileName)
{
    return (std::filesystem::path(baseFolder) / fileName).generic_string();
}

bool KeepMergeBase(const std::string& baseFolder, const std::string& fileName, const std::string& bytes,
                   std::string& error)
{
    if (baseFolder.empty()) {
        error = "there is no folder for it";
        return false;
    }
    const std::string path = MergeBasePath(baseFolder, fileName);
    std::string held;
    // Writing the same bytes again would push a useful older version out of the history. A file
    // that can't be read or isn't there yet simply goes on to be written.
    if (ReadFileBytes(path, held, error) == ReadStatus::Ok && held == bytes)
        return true;
    std::error_code ec;
    // Folders that already exist are no error here, so this works for the first base and for later
    // ones.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The versions before it move down one: NAME.db.1 is the one before.
    for (int n = kMergeBaseHistory - 1; n >= 1; --n) {
        // Goes from the oldest down, so each file moves to a place already vacated. With a history
        // of 3, NAME.db.1 becomes NAME.db.2, replacing the oldest, then NAME.db becomes NAME.db.1.
        // The other direction would overwrite versions before they had moved.
        const std::string from = n == 1 ? path : path + "." + std::to_string(n - 1);
        if (FileExists(from))
            std::filesystem::rename(from, path + "." + std::to_string(n), ec);
    }
    // Mode 0600 lets only the owner read and write the file, as it holds a full copy of the user's
    // data.
    return WriteFileAtomically(path, bytes, error, 0600);
}
