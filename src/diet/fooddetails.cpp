// SPDX-License-Identifier: GPL-3.0-or-later
#include "diet/fooddetails.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/strings.h"
#include "diet/nutrients.h"

namespace {

// Turns one food of the store into texts, nutrient rows and protein bars that a view can show as
// they are, and computes the colours of chart series. FoodDetails looks the food up, fills in its
// name, source and nutrients, and then takes one of three ways by its protein: too little, no
// amino-acid data, or a full comparison. The small helpers cut values to the range of a bar,
// format the percentage and turn a hue into colour bytes. Nothing is kept between calls.
std::string Formatted(const std::string& format, double value)
{
    char text[160];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

// Toward zero, and within what a bar can hold.
int TruncatedBar(double value)
{
    // fmin returns its other argument when one is NaN, so without this check a NaN would become
    // the longest possible bar.
    if (!std::isfinite(value))
        return 0;
    constexpr double kLimit = 2147483647.0;
    // The limits come before the cast, because converting a double outside the range of int is
    // undefined. 812.9 gives 812.
    return static_cast<int>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, value))));
}

// One channel of a colour given by hue, luminance and saturation (0 to 1).
double HueChannel(double low, double high, double hue)
{
    // Wraps the hue into 0 to 1, so callers may pass a third more or less: -1/3 becomes 2/3.
    hue -= std::floor(hue);
    if (hue < 1.0 / 6)
        return low + (high - low) * 6 * hue;
    if (hue < 1.0 / 2)
        return high;
    if (hue < 2.0 / 3)
        return low + (high - low) * (2.0 / 3 - hue) * 6;
    return low;
}

uint8_t Channel(double value)
{
    return static_cast<uint8_t>(std::lround(std::fmax(0.0, std::fmin(1.0, value)) * 255));
}

}  // namespace

CFoodDetails FoodDetails(const CDataStore& store, int32_t foodId)
{
    CFoodDetails details;
    const CFood* food = store.FindFood(foodId);
    if (!food)
        return details;
    details.name = food->name;
    details.source = StringResource(food->id < kFirstNonUsdaFoodId ? str::kSourceUsda : str::kSourceUser);

    details.nutrients.reserve(store.nutrientDefs.size());
    for (const CNutrientDef& def : store.nutrientDefs)
        details.nutrients.push_back(
            CListRow{def.number, {def.name, FormatFixed(NutrientValue(store, *food, def.number), 1)}});

    const double protein = NutrientValue(store, *food, nutrient::kProtein);
    // One value other than 0 counts as data; the remaining amino acids then get bars of 0.
    const bool aminoAcidData = std::any_of(
        std::begin(kAminoAcidReferences), std::end(kAminoAcidReferences),
        [&](const CAminoAcidReference& reference) { return NutrientValue(store, *food, reference.number) != 0; });
    if (protein >= fooddetails::kMinProtein && !aminoAcidData) {
        // Bars of 0 and "0.0 % complete" would say the protein is worthless.
        details.completeness = StringResource(str::kNoAminoAcidData);
    } else if (protein >= fooddetails::kMinProtein) {
        // The label ids must run on without gaps, in the order of kAminoAcidReferences, since each
        // turn takes the next one.
        int label = str::kFirstAminoAcidLabel;
        for (const CAminoAcidReference& reference : kAminoAcidReferences) {
            details.categories.push_back(StringResource(label++));
            details.foodBars.push_back(TruncatedBar(NutrientValue(store, *food, reference.number) / protein * 1000));
            details.idealBars.push_back(static_cast<int>(reference.milligramsPerGram));
        }
        details.completeness = Formatted(StringResource(str::kProteinCompleteness), ProteinQuality(store, *food) * 100);
    }
    return details;
}

// The division is of whole numbers, so hues fall on whole steps: index 1 of 7 gives 34, not 34.3.
// A count of 0 gives hue 0.
CRgb SeriesColour(int index, int count)
{
    // Hue index × 240 / count on a scale of 240, luminance 120 and
    // saturation 240 of 240: the middle luminance at full saturation.
    const double hue = count > 0 ? static_cast<double>(index * 240 / count) / 240 : 0;
    constexpr double luminance = 0.5;
    constexpr double saturation = 1.0;
    const double high =
        luminance <= 0.5 ? luminance * (1 + saturation) : luminance + saturation - luminance * saturation;
    const double low = 2 * luminance - high;
    // For index 1 of 2 the hue is 0.5: red is read at 5/6 and gives 0, green at 1/2 and blue at
    // 1/6 give 255, which is cyan.
    return CRgb{Channel(HueChannel(low, high, hue + 1.0 / 3)), Channel(HueChannel(low, high, hue)),
                Channel(HueChannel(low, high, hue - 1.0 / 3))};
}
