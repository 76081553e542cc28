// SPDX-License-Identifier: GPL-3.0-or-later
// Nutrient values of foods, entries, meals and days, the derived nutrients,
// protein quality and serving texts. Nothing is cached.
#pragma once

#include <string>
#include <vector>

#include "data/datastore.h"
#include "data/records.h"

// 100, 101 and 102: percent of energy, which does not scale with an amount.
bool IsEnergyShare(int number);

double NutrientValue(const CDataStore& store, const CFood& food, int number);
// An entry whose food no longer exists gives 0.
double NutrientValue(const CDataStore& store, const CFoodEntry& entry, int number);
double NutrientValue(const CDataStore& store, const CMeal& meal, int number);
double NutrientValue(const CDataStore& store, const CDayRecord& day, int number);

// The day's total of every nutrient of store.nutrientDefs (stored and
// derived), index-aligned with it: what NutrientValue(store, day, number)
// gives for each, in one pass over the entries. totals keeps its capacity.
void DayNutrientTotals(const CDataStore& store, const CDayRecord& day, std::vector<double>& totals);

// The reference pattern of protein quality: mg of each essential amino acid
// per g of protein, in scoring order.
struct CAminoAcidReference {
    int number;
    double milligramsPerGram;
};
inline constexpr CAminoAcidReference kAminoAcidReferences[] = {
    {nutrient::kTryptophan, 7},  {nutrient::kHistidine, 18},     {nutrient::kMethionine, 25},
    {nutrient::kIsoleucine, 25}, {nutrient::kThreonine, 27},     {nutrient::kValine, 32},
    {nutrient::kLysine, 51},     {nutrient::kPhenylalanine, 47}, {nutrient::kLeucine, 55},
};

// Amino-acid score between 0 and 1 against the reference pattern.
double ProteinQuality(const CDataStore& store, const CFood& food);

// "2 x 1 cup", "1 cup" or "150.00g" for the entry's amount.
std::string ServingText(const CDataStore& store, const CFoodEntry& entry);
// The serving as the meal list shows it: ServingText of a database food, and
// for a custom food its count of items and its name ("1.50 x Lunch salad").
std::string EntryServingText(const CDataStore& store, const CFoodEntry& entry);
