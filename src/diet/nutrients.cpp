// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/nutrients.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kAminoAcidCount = static_cast<int>(std::size(kAminoAcidReferences));

// The nutrient whose energy a share measures, and its kcal per gram.
int ShareSource(int number)
{
    switch (number) {
    case nutrient::kPercentFat: return nutrient::kFat;
    case nutrient::kPercentCarb: return nutrient::kCarbohydrate;
    default: return nutrient::kProtein;
    }
}

double KcalPerGram(int number)
{
    return number == nutrient::kPercentFat ? 9.0 : 4.0;
}

// Percent of energy, capped at 100; no energy at all gives 0.
double EnergyShare(double sourceKcal, double energy)
{
    if (energy == 0)
        return 0;
    const double ratio = sourceKcal / energy;
    return ratio > 1.0 ? 100.0 : ratio * 100.0;
}

double Stored(const CDataStore& store, const CFood& food, int number)
{
    const int slot = store.NutrientSlot(number);
    return slot >= 0 ? static_cast<double>(food.nutrients[slot]) : 0.0;
}

// Points, weight and net carbohydrate of a food, shared by the per-nutrient
// and the whole-day sums so that both give the same bits.
double FoodPoints(double energy, double fat, double fibre)
{
    return energy * 0.02 + fat * (1.0 / 12.0) - std::min(fibre, 4.0) * 0.2;
}

double FoodGrams(const CFood& food)
{
    return food.IsCustom() ? static_cast<double>(food.grams) : 100.0;
}

double NetCarbs(double carbohydrate, double fibre)
{
    const double net = carbohydrate - fibre;
    return net > 0 ? net : 0.0;
}

// Amino-acid score of a protein total and its amino acids. Without protein
// every ratio is infinite or not a number, no comparison holds and the score
// stays 1.
template <typename AminoAcidAmount>
double AminoAcidScore(double protein, AminoAcidAmount amount)
{
    double score = 1.0;
    for (int i = 0; i < kAminoAcidCount; ++i) {
        const double reference = kAminoAcidReferences[i].milligramsPerGram;
        const double r = amount(i) / protein * 1000.0;
        if (r < reference) {
            const double s = r * (1.0 / reference);
            if (s < score)
                score = s;
        }
    }
    return score;
}

}  // namespace

bool IsEnergyShare(int number)
{
    return number >= nutrient::kPercentFat && number <= nutrient::kPercentProtein;
}

double NutrientValue(const CDataStore& store, const CFood& food, int number)
{
    using namespace nutrient;
    switch (number) {
    case kPercentFat:
    case kPercentCarb:
    case kPercentProtein:
        return EnergyShare(Stored(store, food, ShareSource(number)) * KcalPerGram(number),
                           Stored(store, food, kEnergy));
    case kPoints:
        return FoodPoints(Stored(store, food, kEnergy), Stored(store, food, kFat), Stored(store, food, kFibre));
    case kAmountGrams: return FoodGrams(food);
    case kNetCarbs: return NetCarbs(Stored(store, food, kCarbohydrate), Stored(store, food, kFibre));
    case kProteinQuality: return ProteinQuality(store, food);
    default: return Stored(store, food, number);
    }
}

double ProteinQuality(const CDataStore& store, const CFood& food)
{
    const double protein = Stored(store, food, nutrient::kProtein);
    return AminoAcidScore(protein, [&](int i) { return Stored(store, food, kAminoAcidReferences[i].number); });
}

double NutrientValue(const CDataStore& store, const CFoodEntry& entry, int number)
{
    const CFood* food = store.FindFood(entry.food);
    if (!food)
        return 0;
    if (IsEnergyShare(number))
        return NutrientValue(store, *food, number);  // a share does not grow with the amount
    const double amount = entry.amount;
    if (number == nutrient::kProteinQuality)
        return ProteinQuality(store, *food) * Stored(store, *food, nutrient::kProtein) * amount;
    return NutrientValue(store, *food, number) * amount;
}

namespace {

bool IsStoredOrUnknown(int number)
{
    return !nutrient::IsDerived(number) && number != nutrient::kProteinQuality;
}

// The meal total of a stored nutrient: the entry rule with the slot looked up
// once instead of once per entry. Gives what summing the entries gives.
double StoredMealTotal(const CDataStore& store, const CMeal& meal, int slot)
{
    double sum = 0;
    if (slot < 0)
        return sum;
    for (const CFoodEntry& e : meal.entries)
        if (const CFood* food = store.FindFood(e.food))
            sum += static_cast<double>(food->nutrients[slot]) * static_cast<double>(e.amount);
    return sum;
}

// The slots points, weight and net carbohydrate are made of, looked up once
// per sum rather than once per entry.
struct CSourceSlots {
    int energy, fat, carbohydrate, fibre;
    explicit CSourceSlots(const CDataStore& store)
        : energy(store.NutrientSlot(nutrient::kEnergy)),
          fat(store.NutrientSlot(nutrient::kFat)),
          carbohydrate(store.NutrientSlot(nutrient::kCarbohydrate)),
          fibre(store.NutrientSlot(nutrient::kFibre))
    {
    }
};

double SlotValue(const CFood& food, int slot)
{
    return slot >= 0 ? static_cast<double>(food.nutrients[slot]) : 0.0;
}

bool IsMadeUpOfSlots(int number)
{
    return number == nutrient::kPoints || number == nutrient::kAmountGrams || number == nutrient::kNetCarbs;
}

// The meal total of points, weight or net carbohydrate: the sum of the
// entries' values, each what NutrientValue gives for the entry.
double MadeUpMealTotal(const CDataStore& store, const CMeal& meal, int number, const CSourceSlots& s)
{
    double sum = 0;
    for (const CFoodEntry& e : meal.entries) {
        const CFood* food = store.FindFood(e.food);
        if (!food)
            continue;  // a missing food gives 0, and the sum is never -0
        double value;
        switch (number) {
        case nutrient::kPoints:
            value = FoodPoints(SlotValue(*food, s.energy), SlotValue(*food, s.fat), SlotValue(*food, s.fibre));
            break;
        case nutrient::kAmountGrams: value = FoodGrams(*food); break;
        default: value = NetCarbs(SlotValue(*food, s.carbohydrate), SlotValue(*food, s.fibre)); break;
        }
        sum += value * static_cast<double>(e.amount);
    }
    return sum;
}

}  // namespace

double NutrientValue(const CDataStore& store, const CMeal& meal, int number)
{
    auto total = [&](int n) {
        if (IsStoredOrUnknown(n))
            return StoredMealTotal(store, meal, store.NutrientSlot(n));
        return MadeUpMealTotal(store, meal, n, CSourceSlots(store));  // shares and protein quality are below
    };
    if (IsEnergyShare(number)) {
        // The meal's energy, as its total gives it, and the entries' energy
        // of the source nutrient, as NutrientValue gives each, in one pass.
        const int energySlot = store.NutrientSlot(nutrient::kEnergy);
        const int sourceSlot = store.NutrientSlot(ShareSource(number));
        const double factor = KcalPerGram(number);
        double energy = 0, sourceKcal = 0;
        for (const CFoodEntry& e : meal.entries) {
            const CFood* food = store.FindFood(e.food);
            if (food && energySlot >= 0)
                energy += static_cast<double>(food->nutrients[energySlot]) * static_cast<double>(e.amount);
            sourceKcal += (food ? SlotValue(*food, sourceSlot) * static_cast<double>(e.amount) : 0.0) * factor;
        }
        if (energy == 0)
            return 0;
        return EnergyShare(sourceKcal, energy);
    }
    if (number == nutrient::kProteinQuality) {
        // Complete protein of the meal: its protein weighted by the score of
        // the meal's amino acids taken together.
        const double protein = total(nutrient::kProtein);
        double aminoAcids[kAminoAcidCount];
        for (int i = 0; i < kAminoAcidCount; ++i)
            aminoAcids[i] = total(kAminoAcidReferences[i].number);
        return protein * AminoAcidScore(protein, [&](int i) { return aminoAcids[i]; });
    }
    return total(number);
}

double NutrientValue(const CDataStore& store, const CDayRecord& day, int number)
{
    if (IsEnergyShare(number)) {
        // Each meal's totals of energy and of the source nutrient, in one
        // pass over its entries.
        const int energySlot = store.NutrientSlot(nutrient::kEnergy);
        const int sourceSlot = store.NutrientSlot(ShareSource(number));
        const double factor = KcalPerGram(number);
        double energy = 0, sourceKcal = 0;
        for (const CMeal& m : day.meals) {
            double mealEnergy = 0, mealSource = 0;
            for (const CFoodEntry& e : m.entries) {
                const CFood* food = store.FindFood(e.food);
                if (!food)
                    continue;
                const double amount = e.amount;
                if (energySlot >= 0)
                    mealEnergy += static_cast<double>(food->nutrients[energySlot]) * amount;
                if (sourceSlot >= 0)
                    mealSource += static_cast<double>(food->nutrients[sourceSlot]) * amount;
            }
            energy += mealEnergy;
            sourceKcal += mealSource * factor;
        }
        if (energy == 0)
            return 0;
        return EnergyShare(sourceKcal, energy);
    }
    double sum = 0;
    if (IsStoredOrUnknown(number)) {
        const int slot = store.NutrientSlot(number);
        for (const CMeal& m : day.meals)
            sum += StoredMealTotal(store, m, slot);
        return sum;
    }
    if (IsMadeUpOfSlots(number)) {
        const CSourceSlots slots(store);
        for (const CMeal& m : day.meals)
            sum += MadeUpMealTotal(store, m, number, slots);
        return sum;
    }
    for (const CMeal& m : day.meals)
        sum += NutrientValue(store, m, number);
    return sum;
}

void DayNutrientTotals(const CDataStore& store, const CDayRecord& day, std::vector<double>& totals)
{
    using namespace nutrient;
    const int energySlot = store.NutrientSlot(kEnergy);
    const int fatSlot = store.NutrientSlot(kFat);
    const int carbSlot = store.NutrientSlot(kCarbohydrate);
    const int proteinSlot = store.NutrientSlot(kProtein);
    const int fibreSlot = store.NutrientSlot(kFibre);
    const auto slotValue = [](const std::array<double, kNutrientSlots>& values, int slot) {
        return slot >= 0 ? values[slot] : 0.0;
    };
    const auto foodValue = [](const CFood& food, int slot) {
        return slot >= 0 ? static_cast<double>(food.nutrients[slot]) : 0.0;
    };

    // Every sum is taken entry by entry within a meal, then meal by meal, as
    // the per-nutrient functions take it.
    std::array<double, kNutrientSlots> dayStored{};
    double dayPoints = 0, dayGrams = 0, dayNetCarbs = 0;
    double dayEnergy = 0, dayFatKcal = 0, dayCarbKcal = 0, dayProteinKcal = 0;
    for (const CMeal& meal : day.meals) {
        std::array<double, kNutrientSlots> mealStored{};
        double mealPoints = 0, mealGrams = 0, mealNetCarbs = 0;
        for (const CFoodEntry& e : meal.entries) {
            const CFood* food = store.FindFood(e.food);
            if (!food)
                continue;
            const double amount = e.amount;
            for (int slot = 0; slot < kNutrientSlots; ++slot)
                mealStored[slot] += static_cast<double>(food->nutrients[slot]) * amount;
            mealPoints +=
                FoodPoints(foodValue(*food, energySlot), foodValue(*food, fatSlot), foodValue(*food, fibreSlot)) *
                amount;
            mealGrams += FoodGrams(*food) * amount;
            mealNetCarbs += NetCarbs(foodValue(*food, carbSlot), foodValue(*food, fibreSlot)) * amount;
        }
        for (int slot = 0; slot < kNutrientSlots; ++slot)
            dayStored[slot] += mealStored[slot];
        dayPoints += mealPoints;
        dayGrams += mealGrams;
        dayNetCarbs += mealNetCarbs;
        dayEnergy += slotValue(mealStored, energySlot);
        dayFatKcal += slotValue(mealStored, fatSlot) * KcalPerGram(kPercentFat);
        dayCarbKcal += slotValue(mealStored, carbSlot) * KcalPerGram(kPercentCarb);
        dayProteinKcal += slotValue(mealStored, proteinSlot) * KcalPerGram(kPercentProtein);
    }

    totals.resize(store.nutrientDefs.size());
    for (size_t i = 0; i < store.nutrientDefs.size(); ++i) {
        const int number = store.nutrientDefs[i].number;
        switch (number) {
        case kPercentFat: totals[i] = EnergyShare(dayFatKcal, dayEnergy); break;
        case kPercentCarb: totals[i] = EnergyShare(dayCarbKcal, dayEnergy); break;
        case kPercentProtein: totals[i] = EnergyShare(dayProteinKcal, dayEnergy); break;
        case kPoints: totals[i] = dayPoints; break;
        case kAmountGrams: totals[i] = dayGrams; break;
        case kNetCarbs: totals[i] = dayNetCarbs; break;
        case kProteinQuality: totals[i] = NutrientValue(store, day, number); break;
        default: totals[i] = slotValue(dayStored, store.NutrientSlot(number)); break;
        }
    }
}

std::string ServingText(const CDataStore& store, const CFoodEntry& entry)
{
    const CFood* food = store.FindFood(entry.food);
    if (food && !food->IsCustom()) {
        // Of the servings that give a text, the one the amount fits exactly (a
        // whole count within rounding) with the fewest of it, then the closest
        // to one serving; the file's order only breaks ties. So 126 g of
        // banana is "1 NLEA serving" (126 g), not "1 large" (136 g).
        const CServing* best = nullptr;
        double bestCount = 0;
        bool bestExact = false;
        double bestMiss = 0;
        // Weights and ratios are single precision, as stored; the remainders
        // and comparisons are taken in double.
        const float grams = entry.amount * 100.0f;
        for (const CServing& serving : food->servings) {
            const float w = serving.grams;
            const float r = grams / w;
            const double fraction = std::fmod(static_cast<double>(r), 1.0);
            const bool whole = std::fabs(fraction - 1.0) < 0.001 || fraction <= 0.001;
            // Remainders keep the dividend's sign, so any amount below one
            // serving passes as a quarter fit.
            const float beyondOne = grams - w;
            const bool quarterFit = std::fmod(static_cast<double>(beyondOne), static_cast<double>(w) * 0.25) < 0.0001;
            if (!whole && !quarterFit)
                continue;
            const float rounded = static_cast<float>(static_cast<double>(r) + 0.0005);
            if (rounded < 0.25)
                continue;
            const bool alone = rounded > 0.9 && rounded < 1.1;
            if (!alone && !whole)
                continue;
            const double count = alone ? 1.0 : std::trunc(static_cast<double>(rounded));
            const double miss = std::fabs(static_cast<double>(r) - count);
            const bool better =
                !best || (whole && !bestExact) || (whole == bestExact && (whole ? count < bestCount : miss < bestMiss));
            if (better) {
                best = &serving;
                bestCount = count;
                bestExact = whole;
                bestMiss = miss;
            }
        }
        if (best && bestCount == 1.0)
            return best->name;
        if (best) {
            // The whole count printed as a number, not through an int that a
            // huge amount from a damaged file would overflow.
            char count[64];
            std::snprintf(count, sizeof count, "%.0f", bestCount);
            return std::string(count) + " x " + best->name;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2fg", static_cast<double>(entry.amount) * 100.0);
    return text;
}

std::string EntryServingText(const CDataStore& store, const CFoodEntry& entry)
{
    const CFood* food = store.FindFood(entry.food);
    if (!food || !food->IsCustom())
        return ServingText(store, entry);
    char amount[64];
    std::snprintf(amount, sizeof amount, "%.2f x ", static_cast<double>(entry.amount));
    return amount + food->name;
}
