// SPDX-License-Identifier: GPL-3.0-or-later
// Food Details without its widgets: the texts, the nutrient rows and the bars
// of the protein comparison of one food.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/piechart.h"
#include "controls/rows.h"

class CDataStore;

struct CFoodDetails {
    std::string name;
    std::string source;  // "Source: ..."
    // Empty when the food has too little protein; says so when it has no
    // amino-acid data (then there are no categories either).
    std::string completeness;
    CListRows nutrients;  // every definition in stored order: name, value "%.1f"; keyed by number
    // The comparison, one value per category; no categories below 0.1 g of protein.
    std::vector<std::string> categories;
    std::vector<int> foodBars;   // mg of amino acid per g of protein, truncated
    std::vector<int> idealBars;  // the reference pattern
    bool operator==(const CFoodDetails&) const = default;
};

namespace fooddetails {
// The comparison's axis of categories is labelled with blanks alone.
constexpr const char* kCategoryAxis = "  ";
// Below this much protein (g) a food gets no comparison.
constexpr double kMinProtein = 0.1;
}  // namespace fooddetails

// Everything shown for a food; all empty for an id no food has.
CFoodDetails FoodDetails(const CDataStore& store, int32_t foodId);

// The colour of series `index` of `count`: hues evenly around the circle at
// full saturation and middle luminance (of two series, red and cyan).
CRgb SeriesColour(int index, int count);
