// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/strings.h"
#include "diet/fooddetails.h"
#include "dietstore.h"

namespace {

using namespace nutrient;
using diettest::DietStore;

// The order of the bars in the chart. The lists here and in the cases below match by position:
// tryptophan has the ideal bar 7, leucine 55.
const std::vector<std::string> kCategories = {"Tryptophan", "Histidine", "Methionine",    "Isoleucine", "Threonine",
                                              "Valine",     "Lysine",    "Phenylalanine", "Leucine"};
const std::vector<int> kIdeal = {7, 18, 25, 25, 27, 32, 51, 47, 55};

// The store comes from the base class, and each test adds the foods it needs. Bars are milligrams
// of an amino acid per gram of protein, so they do not depend on how much protein a food has.
class FoodDetailsTest : public ::testing::Test, protected DietStore {
protected:
    // Every amino acid at `factor` times its reference, for `protein` grams.
    void SetAminoAcids(CFood& food, float protein, double factor)
    {
        // The amounts are stored in grams, hence the division by 1000. A reference of 7 mg per
        // gram at 1.5 times for 10 g of protein gives 7 * 1.5 * 10 / 1000 = 0.105 g.
        food.nutrients[store.NutrientSlot(kProtein)] = protein;
        for (const CAminoAcidReference& r : kAminoAcidReferences)
            food.nutrients[store.NutrientSlot(r.number)] =
                static_cast<float>(r.milligramsPerGram * factor * protein / 1000.0);
    }
};

TEST_F(FoodDetailsTest, ComparisonAndCompleteness)
{
    struct Case {
        const char* what;
        float protein;
        double factor;  // of the reference, for every amino acid; 0: no amino-acid data
        std::string completeness;
        std::vector<int> foodBars;
    };
    // With a factor of 2.5 the reference 7 becomes 17.5 and is drawn as 17, and 25 becomes 62.5
    // and is drawn as 62. The sentence stops at 100 % however large the surplus. With 0.05 g of
    // protein there is neither a chart nor a sentence.
    const Case cases[] = {
        // No bars of 0 and no "0.0 % complete": the data is missing, not the protein's worth.
        {"protein without amino-acid data",
         10,
         0,
         "This food has no amino-acid data, so how complete its protein is cannot be told.",
         {}},
        {"a surplus of every amino acid, bars truncated",
         100,
         2.5,
         "This food's protein is 100.0 % complete.",
         {17, 45, 62, 62, 67, 80, 127, 117, 137}},
        {"too little protein for a comparison", 0.05f, 2, "", {}},
    };
    int32_t id = 1;
    for (const Case& c : cases) {
        CFood& food = AddFood(id++, c.what, {});
        SetAminoAcids(food, c.protein, c.factor);
        const CFoodDetails details = FoodDetails(store, food.id);
        EXPECT_EQ(details.completeness, c.completeness) << c.what;
        EXPECT_EQ(details.foodBars, c.foodBars) << c.what;
        // The chart comes whole or not at all: without bars for the food there are no categories
        // and no ideal bars either.
        EXPECT_EQ(details.categories, c.foodBars.empty() ? std::vector<std::string>{} : kCategories) << c.what;
        EXPECT_EQ(details.idealBars, c.foodBars.empty() ? std::vector<int>{} : kIdeal) << c.what;
    }

    // Bars are truncated (6.9 mg shows as 6); the sentence uses the exact ratio.
    CFood& shortOfTryptophan = AddFood(id++, "short", {});
    // All the others stay at 1.5 times their reference, so tryptophan alone sets the result: 0.069
    // g in 10 g of protein is 6.9 mg per gram, and 6.9 / 7 = 98.6 %. Working from the truncated
    // bar would give 6 / 7 = 85.7 %.
    SetAminoAcids(shortOfTryptophan, 10, 1.5);
    shortOfTryptophan.nutrients[store.NutrientSlot(kTryptophan)] = 0.069f;
    const CFoodDetails details = FoodDetails(store, shortOfTryptophan.id);
    EXPECT_EQ(details.foodBars[0], 6);
    EXPECT_EQ(details.completeness, "This food's protein is 98.6 % complete.");
}

// The id alone decides the source: 49999 is the last that counts as a USDA food and 50000 the
// first that counts as the user's, even when it is added like a database food.
TEST_F(FoodDetailsTest, NameSourceAndEveryNutrient)
{
    AddFood(1, "Butter, salted", {{kEnergy, 717}, {kProtein, 0.85f}, {kFat, 81.11f}});
    AddFood(49999, "Snail", {});
    AddFood(50000, "Frog legs", {});
    AddCustomFood(70000, "Lunch", 350, {{kEnergy, 500}});
    const std::string usda = StringResource(str::kSourceUsda);
    const std::string user = StringResource(str::kSourceUser);
    EXPECT_EQ(user, "Source: User defined");
    const std::pair<int32_t, std::string> sources[] = {{1, usda}, {49999, usda}, {50000, user}, {70000, user}};
    for (const auto& [id, source] : sources)
        EXPECT_EQ(FoodDetails(store, id).source, source) << id;

    const CFoodDetails butter = FoodDetails(store, 1);
    EXPECT_EQ(butter.name, "Butter, salted");
    ASSERT_EQ(butter.nutrients.size(), store.nutrientDefs.size());  // derived ones included, stored order
    // A row is keyed by the nutrient's number and shows its amount with one decimal, so 81.11 g of
    // fat reads 81.1.
    EXPECT_EQ(butter.nutrients[0], (CListRow{kEnergy, {"Energy", "717.0"}}));
    EXPECT_EQ(butter.nutrients[2], (CListRow{kFat, {"Fat", "81.1"}}));
    // Looks the row up by its place in the stored order, the order in which the details list the
    // nutrients.
    const auto amount = [&](const CFoodDetails& d) {
        return d.nutrients[store.NutrientIndex(CDataStore::NutrientOrder::Stored, kAmountGrams)];
    };
    EXPECT_EQ(amount(butter), (CListRow{kAmountGrams, {"Amount (g)", "100.0"}}));
    // A custom food is shown for its own weight, here 350 g, where a database food is shown for
    // 100 g.
    EXPECT_EQ(amount(FoodDetails(store, 70000)).cells[1], "350.0");

    // An unknown id gives empty details, not an error.
    EXPECT_EQ(FoodDetails(store, 12345), CFoodDetails{});
}

// The hue is 240 * index / count on a circle of 240. One of two gives 120, cyan; one of three
// gives 80, green; one of four gives 60, halfway between yellow at 40 and green at 80, so red is
// at half strength.
TEST(FoodDetailsChart, SeriesHuesGoEvenlyRoundTheCircle)
{
    EXPECT_EQ(SeriesColour(0, 2), (CRgb{255, 0, 0}));    // "Food"
    EXPECT_EQ(SeriesColour(1, 2), (CRgb{0, 255, 255}));  // "Ideal Protein"
    EXPECT_EQ(SeriesColour(1, 3), (CRgb{0, 255, 0}));
    EXPECT_EQ(SeriesColour(2, 3), (CRgb{0, 0, 255}));
    EXPECT_EQ(SeriesColour(1, 4), (CRgb{128, 255, 0}));  // hue 60 of 240
}

}  // namespace
