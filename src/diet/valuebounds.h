// SPDX-License-Identifier: GPL-3.0-or-later
// How large a stored amount, weight or nutrient value may be: nothing a
// person eats at once weighs more than 100 kg, and no nutrient exceeds what
// 100 kg of any food could hold. Values beyond these, or not finite, are
// refused when typed and reported by the file check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"

class CDataStore;

// The heaviest food entry, and the heaviest custom food, in grams.
constexpr double kMaxEntryGrams = 100000;
// The most items of a custom food one entry may count (a food of 0 g too).
constexpr double kMaxEntryItems = 100000;

// The largest value of a nutrient in this unit that 100 kg of food can hold:
// 100 kg of it in grams, a million kcal (lard has 902,000), and so on; the loosest bound
// for a unit not known.
double MaxNutrientValue(const std::string& unit);

// Whether an entry of `amount` (100 g units, or items of a custom food) of
// this food may be stored: finite, not below 0, at most 100 kg.
bool IsSaneAmount(const CDataStore& store, int32_t foodId, double amount);

// The first value of a custom food that may not be stored: -1 for the weight,
// the nutrient slot otherwise; -2 when every value may be stored.
constexpr int kWeightValue = -1;
constexpr int kNoInsaneValue = -2;
int FirstInsaneValue(const CDataStore& store, const CFood& food);
// The same for one value: finite, not below 0, within the bound of its unit
// (slot kWeightValue: the weight, at most 100 kg).
bool IsSaneFoodValue(const CDataStore& store, int slot, double value);

// Lines naming every custom food with a value that may not be stored.
std::vector<std::string> InsaneCustomFoods(const CDataStore& store);
// Lines naming every food entry of the day whose amount may not be stored.
std::vector<std::string> InsaneEntries(const CDataStore& store, const CDayRecord& day);
// Leaves those custom foods out of the store's list; a line for each.
std::vector<std::string> RemoveInsaneCustomFoods(CDataStore& store);
// Leaves those entries out of the days (a meal left empty goes too); a line
// for each.
std::vector<std::string> RemoveInsaneEntries(const CDataStore& store, std::vector<CDayRecord>& days);
