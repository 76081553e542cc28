// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the USDA sources into the records of foods.db. Every choice about
// the data lives here, in fixed tables, so the result never depends on the
// order in which files or maps happen to be visited.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/records.h"
#include "usda_sources.h"

struct FoodDatabaseContent {
    std::vector<CFood> foods;  // ascending id
    std::vector<CNutrientDef> nutrientDefs;
    std::vector<CFoodGroup> groups;
    std::vector<CIntakeRef> intakeRefs;
    std::vector<std::string> notes;  // what was left out or filled in, for the summary
};

// NDB numbers at or above 50000 would read as non-USDA foods; they get the
// fixed ids of the unused 49xxx block. Other numbers are kept.
int32_t FoodIdForNdb(int32_t ndb);

// The group of a food: SR28's code when SR28 knows the food, else a fixed
// table, else the group its NDB prefix stands for; 0 when none applies.
int32_t FoodGroupFor(int32_t ndb, const std::map<int32_t, int32_t>& sr28Codes);

// "1 cup", "0.5 fillet": the source amount without a trailing ".0".
std::string ServingName(const SourceMeasure& m);

// The life-stage group (0 to 21) an intake row stands for, or -1.
int LifeStageGroupFor(const SourceIntake& row);

// Throws CSourceError when the sources do not fit the tables.
FoodDatabaseContent BuildFoodDatabase(const std::vector<SourceFood>& foods,
                                      const std::vector<SourceNutrient>& nutrients,
                                      const std::map<int32_t, int32_t>& sr28Codes);
