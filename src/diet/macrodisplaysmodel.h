// SPDX-License-Identifier: GPL-3.0-or-later
// What the macronutrient displays below the meal show, without the widgets:
// the three energy shares of each pie source, a pie's slices and caption, and
// the rows of the details list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/piechart.h"
#include "controls/rows.h"
#include "data/datetext.h"
#include "data/records.h"

class CDataStore;

// What a pie slot shows: CUserProfile::pie1Source and pie2Source.
namespace pie {
constexpr int kSelectedItem = 0;
constexpr int kMeal = 1;
constexpr int kDay = 2;
constexpr int kGoals = 3;
constexpr int kSourceCount = 4;
constexpr int kSlotCount = 2;  // 0 the left pie, 1 the right one (with the legend)
}  // namespace pie

// The percentages of energy a source gets from protein (102), carbohydrate
// (101) and fat (100).
struct CMacroNumbers {
    double protein = 0;
    double carb = 0;
    double fat = 0;
};

// Each number's share of their sum, in percent, in the order protein,
// carbohydrate, fat. A number below 0 or no number counts as 0; nothing
// when the sum is 0, as for an empty meal or goals not set.
std::optional<std::array<double, 3>> MacroShares(const CMacroNumbers& numbers);

struct CPieContent {
    std::string caption;
    std::vector<CPieSlice> slices;  // none: the grey circle alone
    bool operator==(const CPieContent&) const = default;
};

// "Protein" in blue, "Carbohydrates" in green and "Fat" in red, each its
// share of the pie, its percentage in black or white, whichever reads better.
CPieContent MacroPie(const CMacroNumbers& numbers, std::string caption);

struct CDetailsList {
    std::string heading;  // of the first column: the food's name
    CListRows rows;       // nutrient name, value "%.1f"; keyed by nutrient number
    bool operator==(const CDetailsList&) const = default;
};

class CMacroDisplaysModel {
public:
    explicit CMacroDisplaysModel(const CDataStore& store) : store_(store) {}

    // The slots (0 left, 1 right) whose configured source this is.
    std::vector<int> SlotsShowing(int source) const;

    // A food at food level; a food that does not exist shows an empty pie.
    CPieContent HighlightedFoodPie(int32_t foodId) const;
    CPieContent MealPie(const CMeal& meal) const;
    // A page date without a day shows the grey circle under its date, as a
    // day without energy does.
    CPieContent DayPie(Time pageDate, const CDateTextStyle& style) const;
    CPieContent GoalPie() const;

    // A highlighted food-list row: the values of `amount` (in entry units,
    // the typed amount times the unit factor); the three energy shares are
    // the food's own.
    CDetailsList DetailsForFood(int32_t foodId, double amount) const;
    // A highlighted meal-list row: the entry's values.
    CDetailsList DetailsForEntry(const CFoodEntry& entry) const;
    // Nothing highlighted: the plain heading and no rows.
    static CDetailsList EmptyDetails();

private:
    template <typename ValueOf>
    CDetailsList Details(const CFood* food, ValueOf valueOf) const;

    const CDataStore& store_;
};
