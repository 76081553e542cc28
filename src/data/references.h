// SPDX-License-Identifier: GPL-3.0-or-later
// What a user's days refer to in the shared definitions: what the
// consistency pass would leave out for want of a definition, counted without
// changing anything, and definitions of one id that two copies of qbd.db
// give different names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"

class CDataStore;

// Records the consistency pass removes because what they refer to is gone.
// Field values count only when they hold text: an empty one carries nothing.
struct CDanglingCounts {
    size_t workouts = 0;        // of routines that do not exist, with their sets
    size_t sets = 0;            // of exercises that do not exist, in workouts that stay
    size_t fieldValues = 0;     // of fields their exercise no longer has
    size_t variableValues = 0;  // of variables that do not exist
    size_t foodEntries = 0;     // of foods that do not exist

    bool Any() const { return workouts + sets + fieldValues + variableValues + foodEntries > 0; }
    CDanglingCounts& operator+=(const CDanglingCounts& other);
    bool operator==(const CDanglingCounts&) const = default;
};

// What ValidateAll would remove from these days under the store's
// definitions (and its knowledge of them: nothing while they are
// stand-ins, no database food while foods.db was not read).
CDanglingCounts CountDangling(const CDataStore& definitions, const std::vector<CDayRecord>& days);
CDanglingCounts CountDangling(const CDataStore& definitions, const CDayRecord& day);
// "1 workout, 3 exercise sets and 2 food entries".
std::string DescribeDangling(const CDanglingCounts& counts);

// What the consistency pass removes from the definitions themselves.
struct CSharedDanglingCounts {
    size_t missingFields = 0;       // field ids exercises list that no field has
    size_t fieldlessExercises = 0;  // exercises left without fields
    size_t missingExercises = 0;    // exercise ids routines list that no exercise has (then)
    size_t duplicateFoods = 0;      // custom foods with the id of an earlier one

    bool Any() const { return missingFields + fieldlessExercises + missingExercises + duplicateFoods > 0; }
    bool operator==(const CSharedDanglingCounts&) const = default;
};
CSharedDanglingCounts CountSharedDangling(const CDataStore& definitions);
std::string DescribeSharedDangling(const CSharedDanglingCounts& counts);

// Whether the days refer to a definition that `other` lacks, gives another
// name, or whose exercise lacks a field a set holds text for: read against
// `other`, the days would lose records or read as something else.
bool DaysNeedDefinitionsOf(const CDataStore& mine, const CDataStore& other, const std::vector<CDayRecord>& days);

// One id that two sets of definitions give to different definitions.
struct CIdCollision {
    int kindNoun;  // string id of the kind's name ("routine")
    int32_t id;
    std::string mine, other;
};
std::vector<CIdCollision> CollidingIds(const CDataStore& mine, const CDataStore& other);
// "routine 7 is "Swim" in one and "Yoga" in the other; ..."
std::string DescribeCollisions(const std::vector<CIdCollision>& collisions);
