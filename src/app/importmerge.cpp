// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/importmerge.h"

#include <algorithm>

#include "data/healthvalues.h"

namespace {

// Gives the first match or null. The pointer goes into the list and must not be used after the
// list has grown.
template <typename T, typename Same>
T* FindMatch(std::vector<T>& list, const T& wanted, Same same)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& item) { return same(item, wanted); });
    return it == list.end() ? nullptr : &*it;
}

// Adds each item of from that into lacks (by equality), keeping into's order.
template <typename T>
size_t AddMissing(std::vector<T>& into, const std::vector<T>& from)
{
    // The search covers what was just added, so repeats come over once: A joined by A, B, B gives
    // A, B and a count of 1.
    size_t added = 0;
    for (const T& item : from)
        if (std::find(into.begin(), into.end(), item) == into.end()) {
            into.push_back(item);
            ++added;
        }
    return added;
}

void MergeHealth(CHealthEntry& into, const CHealthEntry& from, const std::string& date, CImportMergeCounts& counts)
{
    // Noted before the loop, which may fill into and so hide that it was empty.
    const bool wasEmpty = into.IsEmpty();
    for (const CHealthValueDef& v : kHealthValues) {
        // A value of 0 counts as not recorded, so it neither replaces nor contradicts anything.
        if (!v.member || from.*v.member == 0 || into.*v.member == from.*v.member)
            continue;
        // Gaps are filled and conflicts stay: 0 against 70 becomes 70, while 72 against 70 remains
        // 72 and is listed in kept.
        if (into.*v.member == 0) {
            into.*v.member = from.*v.member;
            ++counts.recordsAdded;
        } else {
            counts.kept.push_back(date + ": " + v.key);
        }
    }
    if (wasEmpty && !from.IsEmpty()) {
        into.wakeTime = from.wakeTime;
        into.mood = from.mood;
    }
    counts.recordsAdded += AddMissing(into.values, from.values);
}

}  // namespace

void MergeImportedDay(CDayRecord& into, const CDayRecord& from, const std::string& dateText, CImportMergeCounts& counts)
{
    const std::string& date = dateText;
    for (const CMeal& meal : from.meals) {
        // Meals of the same kind and time are one meal, and its entries are joined; others are
        // added whole.
        CMeal* same = FindMatch(into.meals, meal,
                                [](const CMeal& a, const CMeal& b) { return a.kind == b.kind && a.time == b.time; });
        if (same) {
            counts.recordsAdded += AddMissing(same->entries, meal.entries);
        } else {
            into.meals.push_back(meal);
            ++counts.recordsAdded;
        }
    }
    MergeHealth(into.health, from.health, date, counts);
    for (const CWorkout& workout : from.workouts) {
        CWorkout* same = FindMatch(into.workouts, workout, [](const CWorkout& a, const CWorkout& b) {
            return a.routine == b.routine && a.time == b.time;
        });
        if (same) {
            counts.recordsAdded += AddMissing(same->sets, workout.sets);
            // Notes are filled in if there were none; existing ones are not replaced.
            if (same->notes.empty() && !workout.notes.empty())
                same->notes = workout.notes;
        } else {
            into.workouts.push_back(workout);
            ++counts.recordsAdded;
        }
    }
    for (int c = 0; c < kJournalCategories; ++c) {
        const std::string& text = from.journal[c];
        std::string& held = into.journal[c];
        // Text already contained in the held entry is skipped, so importing the same document
        // again does not repeat it.
        if (text.empty() || held.find(text) != std::string::npos)
            continue;
        held = held.empty() ? text : held + "\n\n" + text;
        ++counts.recordsAdded;
    }
}

std::vector<CHealthMeasurement> HealthMeasurements()
{
    std::vector<CHealthMeasurement> measurements;
    // Rows without a member have no place in CHealthEntry to store a value and are left out.
    for (const CHealthValueDef& v : kHealthValues)
        if (v.member)
            measurements.push_back({v.key, v.member});
    return measurements;
}
