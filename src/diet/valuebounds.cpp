// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/valuebounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/datastore.h"
#include "data/daykey.h"

namespace {
// 100 kg of lard holds 902,000 kcal; any unit not listed gets the bound
// of international units of vitamin D (0.025 micrograms each).
struct UnitBound {
    const char* unit;
    double max;
};
// Matched as exact text, so case counts and each spelling of the microgram needs its own row, both
// UTF-8 forms of its sign included. The mass rows all mean 100 kg: 1e5 g, 1e8 mg or 1e11
// micrograms.
constexpr UnitBound kUnitBounds[] = {
    {"g", 1e5},   {"mg", 1e8},   {"\xC2\xB5g", 1e11}, {"\xCE\xBCg", 1e11}, {"mcg", 1e11},
    {"ug", 1e11}, {"kcal", 1e6}, {"kJ", 4.2e6},       {"IU", 4e12},
};
// The same as the IU row: 100 kg is 1e11 micrograms, and 1e11 / 0.025 = 4e12.
constexpr double kLoosestBound = 4e12;
// Marks a meal whose every entry was left out, for removal.
constexpr uint8_t kEmptiedMeal = 0xFF;

// Both ends count as sane, so 0 and max itself pass. NaN and either infinity fail whatever the
// bound is.
bool IsSane(double value, double max)
{
    return std::isfinite(value) && value >= 0 && value <= max;
}

// Six significant digits: 1234567 reads "1.23457e+06". NaN and infinity print as words, which the
// reports need because those are among the values refused.
std::string ValueText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The id is always given, so the line still identifies an entry whose food the store does not
// find.
std::string FoodLabel(const CDataStore& store, int32_t id)
{
    const CFood* food = store.FindFood(id);
    return "food " + std::to_string(id) + (food ? " \"" + food->name + "\"" : std::string());
}

// `bad` must be kWeightValue or a valid index into food.nutrients, as FirstInsaneValue returns;
// kNoInsaneValue would index far out of range. The weight is tested before `slot` is used, since
// -1 turns into a huge size_t.
std::string CustomFoodLine(const CDataStore& store, const CFood& food, int bad)
{
    const bool weight = bad == kWeightValue;
    const auto slot = static_cast<size_t>(bad);
    const std::string what =
        weight ? "weight"
               : (slot < store.nutrientDefs.size() ? store.nutrientDefs[slot].name : "slot " + std::to_string(slot));
    const double value = weight ? food.grams : food.nutrients[slot];
    return "custom food " + std::to_string(food.id) + " \"" + food.name + "\": " + what + " " + ValueText(value);
}

// The amount is printed as stored, not in grams: 1500 of a database food stands for 150 kg.
std::string EntryLine(const CDataStore& store, const CDayRecord& day, const CFoodEntry& entry)
{
    return IsoDate(day.date) + ": entry of " + FoodLabel(store, entry.food) + ", amount " + ValueText(entry.amount);
}

}  // namespace

double MaxNutrientValue(const std::string& unit)
{
    for (const UnitBound& bound : kUnitBounds)
        if (unit == bound.unit)
            return bound.max;
    // This is the largest bound in the table, so an unlisted unit is refused only what every
    // listed unit would refuse too.
    return kLoosestBound;
}

// Two limits apply in turn. The cap on items comes first: it stops NaN and negative amounts, and
// it is the only limit for a custom food of 0 g, whose total weight stays 0 however many are
// counted.
bool IsSaneAmount(const CDataStore& store, int32_t foodId, double amount)
{
    if (!IsSane(amount, kMaxEntryItems))
        return false;
    const CFood* food = store.FindFood(foodId);
    if (!food)
        return true;  // a food not known: its weight cannot be told
    // A custom food of 250 g passes with 400 items (100,000 g) and fails with 401; a database food
    // passes up to an amount of 1000. If the food's weight is NaN, the comparison below is false
    // and the entry is refused.
    const double grams = food->IsCustom() ? amount * static_cast<double>(food->grams) : amount * 100.0;
    return grams <= kMaxEntryGrams;
}

bool IsSaneFoodValue(const CDataStore& store, int slot, double value)
{
    // Tested before the cast below, which would turn -1 into a huge slot and give the weight the
    // loosest bound.
    if (slot == kWeightValue)
        return IsSane(value, kMaxEntryGrams);
    const auto s = static_cast<size_t>(slot);
    return IsSane(value, s < store.nutrientDefs.size() ? MaxNutrientValue(store.nutrientDefs[s].unit) : kLoosestBound);
}

// Checks the weight, then the slots in ascending order, and stops at the first bad value, so a
// food with several bad values still gets one line.
int FirstInsaneValue(const CDataStore& store, const CFood& food)
{
    if (!IsSaneFoodValue(store, kWeightValue, food.grams))
        return kWeightValue;
    for (size_t i = 0; i < food.nutrients.size(); ++i)
        if (!IsSaneFoodValue(store, static_cast<int>(i), food.nutrients[i]))
            return static_cast<int>(i);
    return kNoInsaneValue;
}

std::vector<std::string> InsaneCustomFoods(const CDataStore& store)
{
    std::vector<std::string> lines;
    for (const CFood& food : store.customFoods)
        if (const int bad = FirstInsaneValue(store, food); bad != kNoInsaneValue)
            lines.push_back(CustomFoodLine(store, food, bad));
    return lines;
}

std::vector<std::string> InsaneEntries(const CDataStore& store, const CDayRecord& day)
{
    std::vector<std::string> lines;
    for (const CMeal& meal : day.meals)
        for (const CFoodEntry& entry : meal.entries)
            if (!IsSaneAmount(store, entry.food, entry.amount))
                lines.push_back(EntryLine(store, day, entry));
    return lines;
}

std::vector<std::string> RemoveInsaneCustomFoods(CDataStore& store)
{
    std::vector<std::string> lines;
    auto& foods = store.customFoods;
    // The line is built inside the predicate because remove_if moves kept foods over dropped ones,
    // after which the dropped values are gone. While it runs the list is partly moved, so the
    // predicate uses the store only for its nutrient definitions.
    foods.erase(std::remove_if(foods.begin(), foods.end(),
                               [&](const CFood& food) {
                                   const int bad = FirstInsaneValue(store, food);
                                   if (bad == kNoInsaneValue)
                                       return false;
                                   lines.push_back(CustomFoodLine(store, food, bad) + ": left out");
                                   return true;
                               }),
                foods.end());
    return lines;
}

std::vector<std::string> RemoveInsaneEntries(const CDataStore& store, std::vector<CDayRecord>& days)
{
    std::vector<std::string> lines;
    for (CDayRecord& day : days) {
        for (CMeal& meal : day.meals) {
            auto& entries = meal.entries;
            // Noted before the removal, so that a meal which was already empty is kept and only
            // one emptied here goes.
            const bool hadEntries = !entries.empty();
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [&](const CFoodEntry& entry) {
                                             if (IsSaneAmount(store, entry.food, entry.amount))
                                                 return false;
                                             lines.push_back(EntryLine(store, day, entry) + ": left out");
                                             return true;
                                         }),
                          entries.end());
            // Only marked here, because erasing from day.meals would invalidate the loop running
            // over it. Overwriting the kind loses nothing, as the meal is erased right after the
            // loop.
            if (hadEntries && entries.empty())
                meal.kind = kEmptiedMeal;
        }
        std::erase_if(day.meals, [](const CMeal& meal) { return meal.kind == kEmptiedMeal; });
    }
    return lines;
}
