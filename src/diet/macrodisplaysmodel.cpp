// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/macrodisplaysmodel.h"

#include <cmath>
#include <cstdio>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "diet/nutrients.h"

namespace {

// Turns foods, meals, days and goals into pie content, and foods and entries into detail rows, all
// read from the store at the time of the call. Each pie source is first reduced to three numbers,
// which MacroPie scales to shares and pairs with colours and labels. A source that is missing
// becomes three zeros and so ends as a pie with a caption and no slices. Both kinds of details go
// through Details, which differs only in the function that gives a row's value.
struct MacroSlice {
    CRgb fill;
    int label;
};
// In the order of the MacroShares array, since MacroPie pairs the two by index.
constexpr MacroSlice kMacroSlices[] = {
    {{0, 0, 255}, str::kProteinSlice},
    {{0, 255, 0}, str::kCarbohydrateSlice},
    {{255, 0, 0}, str::kFatSlice},
};

double AtLeastZero(double value)
{
    return value > 0 ? value : 0;  // also a value that is no number
}

// Works for a food, a meal or a day, as NutrientValue has an overload for each.
template <typename Source>
CMacroNumbers Macros(const CDataStore& store, const Source& source)
{
    return CMacroNumbers{NutrientValue(store, source, nutrient::kPercentProtein),
                         NutrientValue(store, source, nutrient::kPercentCarb),
                         NutrientValue(store, source, nutrient::kPercentFat)};
}

}  // namespace

// The numbers need not add up to 100: protein 20, carbohydrate 50 and fat 10 have the sum 80 and
// give 25, 62.5 and 12.5.
std::optional<std::array<double, 3>> MacroShares(const CMacroNumbers& numbers)
{
    const double p = AtLeastZero(numbers.protein);
    const double c = AtLeastZero(numbers.carb);
    const double f = AtLeastZero(numbers.fat);
    const double sum = p + c + f;
    // An infinite number passes AtLeastZero, and dividing by an infinite sum would give no usable
    // shares.
    if (!(sum > 0) || !std::isfinite(sum))
        return std::nullopt;
    return std::array<double, 3>{p / sum * 100, c / sum * 100, f / sum * 100};
}

CPieContent MacroPie(const CMacroNumbers& numbers, std::string caption)
{
    CPieContent pie{std::move(caption), {}};
    // With shares there are always three slices, even when one of them is 0 percent.
    if (const auto shares = MacroShares(numbers))
        for (size_t i = 0; i < shares->size(); ++i)
            pie.slices.push_back(MakeSlice(kMacroSlices[i].fill, ContrastingText(kMacroSlices[i].fill), (*shares)[i],
                                           StringResource(kMacroSlices[i].label), true));
    return pie;
}

std::vector<int> CMacroDisplaysModel::SlotsShowing(int source) const
{
    std::vector<int> slots;
    if (store_.profile.pie1Source == source)
        slots.push_back(0);
    if (store_.profile.pie2Source == source)
        slots.push_back(1);
    return slots;
}

CPieContent CMacroDisplaysModel::HighlightedFoodPie(int32_t foodId) const
{
    const CFood* food = store_.FindFood(foodId);
    return MacroPie(food ? Macros(store_, *food) : CMacroNumbers{}, StringResource(str::kHighlightedFoodCaption));
}

CPieContent CMacroDisplaysModel::MealPie(const CMeal& meal) const
{
    return MacroPie(Macros(store_, meal), StringResource(str::kMealCaption));
}

// The caption comes from the page date, not from the record, so it is there without a day too.
CPieContent CMacroDisplaysModel::DayPie(Time pageDate, const CDateTextStyle& style) const
{
    const CDayRecord* day = store_.FindDay(pageDate);
    return MacroPie(day ? Macros(store_, *day) : CMacroNumbers{}, FormatDate(style, DayKey(pageDate), false, false));
}

CPieContent CMacroDisplaysModel::GoalPie() const
{
    const CMacroNumbers goals{store_.GetGoal(nutrient::kPercentProtein), store_.GetGoal(nutrient::kPercentCarb),
                              store_.GetGoal(nutrient::kPercentFat)};
    return MacroPie(goals, StringResource(str::kGoalCaption));
}

// valueOf is called only once `food` is known to exist; the function DetailsForFood passes in
// relies on that, as it dereferences the pointer unchecked. Rows follow the order of the profile's
// detailNutrients.
template <typename ValueOf>
CDetailsList CMacroDisplaysModel::Details(const CFood* food, ValueOf valueOf) const
{
    if (!food)
        return EmptyDetails();
    CDetailsList list{food->name, {}};
    const std::vector<int32_t>& numbers = store_.profile.detailNutrients;
    list.rows.reserve(numbers.size());
    for (int32_t number : numbers) {
        // A share of energy is the same for any amount, so it skips valueOf, which would scale it:
        // 30 percent stays 30 for 250 g, not 75.
        const double value = IsEnergyShare(number) ? NutrientValue(store_, *food, number) : valueOf(number);
        list.rows.push_back(
            CListRow{number, {store_.NutrientName(CDataStore::NutrientOrder::Stored, number), FormatFixed(value, 1)}});
    }
    return list;
}

// A nutrient of 8 per 100 g with an amount of 1.5 shows as 12.0.
CDetailsList CMacroDisplaysModel::DetailsForFood(int32_t foodId, double amount) const
{
    const CFood* food = store_.FindFood(foodId);
    return Details(food, [&](int number) { return NutrientValue(store_, *food, number) * amount; });
}

// No amount is applied here, as NutrientValue for an entry already multiplies by the entry's own.
CDetailsList CMacroDisplaysModel::DetailsForEntry(const CFoodEntry& entry) const
{
    return Details(store_.FindFood(entry.food), [&](int number) { return NutrientValue(store_, entry, number); });
}

CDetailsList CMacroDisplaysModel::EmptyDetails()
{
    return CDetailsList{StringResource(str::kNutrientHeading), {}};
}
