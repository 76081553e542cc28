// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/strings.h"
#include "diet/customfoods.h"
#include "diet/nutrients.h"
#include "dietfixture.h"

using namespace dietfixture;

namespace {
// The value cells as the grid shows them.
std::vector<std::string> Values(const CCustomFoodsModel& model)
{
    // Cell 0 of a row is its label and cell 1 its value; at() throws if a row comes without a
    // value cell.
    std::vector<std::string> values;
    for (const CListRow& row : model.Rows())
        values.push_back(row.cells.at(1));
    return values;
}

// Gives null for a database food as well as for a missing one. The pointer leads into the store,
// so tests look the food up again after each change.
const CFood* Custom(const CDataStore& store, int32_t id)
{
    const CFood* food = store.FindFood(id);
    return food && food->IsCustom() ? food : nullptr;
}

// The test framework builds a new fixture for each test, so each starts from the same filled
// store: two custom foods, with 70002 as the next free id.
class CustomFoodsTest : public ::testing::Test {
protected:
    CustomFoodsTest() { FillStore(store); }
    CDataStore store;
};
}  // namespace

TEST_F(CustomFoodsTest, SavingAMealMakesOneItemOfItsTotals)
{
    const CMeal meal = Meal(0, May(5), {{kMilk, 1.5f}, {kShake, 1}});
    // Names are trimmed and get a capital first letter, and a name already taken still makes a
    // second food. A blank name returns 0 and uses up no id, which is why the counter stands at
    // 70004 after three calls.
    EXPECT_EQ(SaveMealAsCustomFood(store, meal, "  lunch "), 70002);
    EXPECT_EQ(SaveMealAsCustomFood(store, meal, "lunch"), 70003);
    EXPECT_EQ(SaveMealAsCustomFood(store, meal, " \t "), 0);
    EXPECT_EQ(store.nextCustomFoodId, 70004);
    ASSERT_EQ(store.customFoods.size(), 4u);
    const CFood& saved = store.customFoods[2];
    EXPECT_EQ(saved.name, "Lunch");
    EXPECT_EQ(saved.group, 0);
    EXPECT_TRUE(saved.servings.empty());
    EXPECT_FLOAT_EQ(saved.grams, 500.0f);
    EXPECT_FLOAT_EQ(saved.nutrients[0], static_cast<float>(NutrientValue(store, meal, nutrient::kEnergy)));
    // 1.5 of milk at 61 plus one shake at 700 gives 791.5. The literal sum guards against
    // NutrientValue and the saved food being wrong in the same way.
    EXPECT_FLOAT_EQ(saved.nutrients[0], 61 * 1.5f + 700);
    EXPECT_EQ(store.customFoods[3].name, "Lunch");
}

TEST_F(CustomFoodsTest, WithoutCustomFoodsTheNameBoxWaitsForNew)
{
    // Emptying the list leaves nextCustomFoodId alone, so the soup below still gets 70002.
    store.customFoods.clear();
    CCustomFoodsModel model(store);
    model.Open();
    EXPECT_FALSE(model.NameEditable());
    EXPECT_EQ(model.ShownFood(), 0);
    ASSERT_EQ(model.Rows().size(), 5u);  // the weight and the four stored nutrients
    EXPECT_EQ(model.Rows()[0].cells, (std::vector<std::string>{"Amount (g)", ""}));
    EXPECT_EQ(model.Rows()[1].cells, (std::vector<std::string>{"Energy", ""}));

    // With nothing typed, New only opens the name box. The second New first stores the typed soup
    // and then empties the box for the next food.
    model.New("", {});
    EXPECT_TRUE(model.NameEditable());
    // Cells read as their leading number; an empty cell stores 0.
    model.New("  soup", {"250", "120.5 kcal", "", "x", "3.25.7"});
    ASSERT_EQ(store.customFoods.size(), 1u);
    const CFood& soup = store.customFoods[0];
    EXPECT_EQ(soup.name, "Soup");
    EXPECT_EQ(soup.id, 70002);
    EXPECT_FLOAT_EQ(soup.grams, 250);
    // The first cell went to the weight, so the nutrients start at the second: "120.5 kcal" gives
    // 120.5, the empty cell and "x" give 0, and "3.25.7" stops at its second point. The fifth
    // nutrient has no cell and is 0.
    EXPECT_EQ((std::vector<float>(soup.nutrients.begin(), soup.nutrients.begin() + 5)),
              (std::vector<float>{120.5f, 0, 0, 3.25f, 0}));
    EXPECT_EQ(model.NameText(), "");

    // A name typed after "New" that is taken updates that food.
    model.Commit("Soup", {"300"});
    EXPECT_EQ(store.customFoods.size(), 1u);
    EXPECT_FLOAT_EQ(store.customFoods[0].grams, 300);
}

TEST_F(CustomFoodsTest, ACellLeftAsShownKeepsItsValueExactly)
{
    // 0.04 is shown as "0.0" with one decimal, so reading the cell back would turn it into 0.
    store.customFoods[1].nutrients[1] = 0.04f;
    CCustomFoodsModel model(store);
    model.Open();
    EXPECT_EQ(model.ShownFood(), kSalad);  // "Lunch salad" sorts first
    EXPECT_FALSE(model.NameEditable());
    std::vector<std::string> values = Values(model);
    EXPECT_EQ(values, (std::vector<std::string>{"200.0", "150.0", "0.0", "0.0", "0.0"}));
    values[0] = "210";
    // Choose stores the edits of the food being left before it shows the next one. Only the weight
    // differs from what was shown, so only the weight is written.
    model.Choose(kShake, model.NameText(), values);
    EXPECT_FLOAT_EQ(store.customFoods[1].grams, 210);
    EXPECT_FLOAT_EQ(store.customFoods[1].nutrients[1], 0.04f);
    EXPECT_EQ(model.ShownFood(), kShake);
    EXPECT_EQ(model.NameText(), "Milkshake, homemade");
}

TEST_F(CustomFoodsTest, TwoFoodsOfOneNameAreTreatedByTheOneShown)
{
    // This has to be a copy, since push_back below may move the list's elements. Advancing the
    // counter keeps the twin's id from being given out again.
    CFood twin = store.customFoods[1];  // a second "Lunch salad"
    twin.id = store.nextCustomFoodId++;
    twin.grams = 400;
    store.customFoods.push_back(twin);
    CCustomFoodsModel model(store);
    const CChoices names = model.Names();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], (CChoice{twin.id, "Lunch salad"}));

    model.Choose(twin.id, "", {});
    std::vector<std::string> values = Values(model);
    values[0] = "450";
    // The name alone would match the first salad too; the food shown decides, so 450 goes to the
    // twin and the first keeps 200.
    model.Commit("Lunch salad", values);
    EXPECT_FLOAT_EQ(Custom(store, kSalad)->grams, 200);
    EXPECT_FLOAT_EQ(Custom(store, twin.id)->grams, 450);

    // Again the shown twin goes, and the model moves on to the remaining food of that name.
    EXPECT_TRUE(model.Delete("Lunch salad"));
    EXPECT_TRUE(Custom(store, kSalad));
    EXPECT_FALSE(Custom(store, twin.id));
    EXPECT_EQ(model.ShownFood(), kSalad);

    // With no food shown, the first food of that exact name goes.
    model.New(model.NameText(), Values(model));
    EXPECT_FALSE(model.Delete("lunch salad"));
    EXPECT_FALSE(model.Delete(""));
    EXPECT_TRUE(model.Delete("Lunch salad"));
    EXPECT_FALSE(Custom(store, kSalad));
}

TEST_F(CustomFoodsTest, DeletingRemovesTheFoodFromEveryMealAndItsIdIsNotReused)
{
    // The shake is alone in the first and last meals and shares the middle one with milk. Deleting
    // it must remove the two emptied meals, keep the milk, and leave both day records in place.
    store.days = {Day(May(1), {Meal(0, May(1), {{kShake, 1}}), Meal(2, May(1, 12), {{kMilk, 1}, {kShake, 2}})}),
                  Day(May(2), {Meal(3, May(2, 19), {{kShake, 0.5f}})})};
    CCustomFoodsModel model(store);
    model.Choose(kShake, "", {});
    EXPECT_TRUE(model.Delete(model.NameText()));
    store.ValidateAll();
    ASSERT_EQ(store.days.size(), 2u);
    ASSERT_EQ(store.days[0].meals.size(), 1u);
    EXPECT_EQ(store.days[0].meals[0].entries, (std::vector<CFoodEntry>{{kMilk, 1}}));
    EXPECT_TRUE(store.days[1].meals.empty());

    model.New("", {});
    model.Commit("Pie", {"120"});
    EXPECT_EQ(store.customFoods.back().id, 70002);
    // Pie holds the highest id when it is deleted. An id taken as the highest present plus one
    // would give Tart 70002 again; the store's counter gives 70003.
    model.Choose(70002, "", {});
    EXPECT_TRUE(model.Delete("Pie"));
    model.New("", {});
    model.Commit("Tart", {"90"});
    EXPECT_EQ(store.customFoods.back().id, 70003);
}

TEST_F(CustomFoodsTest, TheDeleteQuestionNamesTheFoodAndWhatGoesWithIt)
{
    // The question counts entries, not amounts: the shake has two on May 1 and one on May 2, so 3
    // entries on 2 dates although the amounts are 1, 2 and 0.5.
    store.days = {Day(May(1), {Meal(0, May(1), {{kShake, 1}}), Meal(2, May(1, 12), {{kMilk, 1}, {kShake, 2}})}),
                  Day(May(2), {Meal(3, May(2, 19), {{kShake, 0.5f}})}), Day(May(3), {Meal(0, May(3), {{kSalad, 1}})})};
    store.userNames = {"Ann"};
    const std::string backups = "\n\n" + StringResource(str::kDailyBackupsKept);
    struct Case {
        int32_t food;
        size_t users;
        std::string question;
    };
    const std::vector<Case> cases = {
        {kShake, 1,
         "Are you sure you want to delete the custom food \"Milkshake, homemade\"? The 3 entries of it on 2 dates of "
         "your journal will be deleted with it, and a meal left without entries goes too." +
             backups},
        {kSalad, 2,
         "Are you sure you want to delete the custom food \"Lunch salad\"? The one entry of it on 1 date of your "
         "journal will be deleted with it, and a meal left without entries goes too. The entries other users "
         "recorded of it will be deleted too." +
             backups},
    };
    for (const Case& c : cases) {
        // One user leaves only Ann; two adds Bob, and with him the sentence about other users'
        // entries.
        store.userNames.resize(c.users, "Bob");
        CCustomFoodsModel model(store);
        model.Choose(c.food, "", {});
        EXPECT_EQ(model.DeleteQuestion(model.NameText()), c.question);
    }
    // Without entries the question says so instead of counting 0, and the sentence about backups
    // stays.
    store.days.clear();
    CCustomFoodsModel model(store);
    model.Choose(kShake, "", {});
    store.userNames = {"Ann"};
    EXPECT_EQ(model.DeleteQuestion(model.NameText()),
              "Are you sure you want to delete the custom food \"Milkshake, homemade\"? None of your meals holds it." +
                  backups);
    // With no food shown, a name that matches nothing gives an empty question.
    model.New("", {});
    EXPECT_EQ(model.DeleteQuestion("No such food"), "");
    EXPECT_EQ(model.DeleteQuestion(""), "");
}

TEST_F(CustomFoodsTest, NamesAreStoredOnOneLineWithinTheLengthTheListsFit)
{
    const std::string cyrillic200 = [] {
        std::string name;
        for (int i = 0; i < 250; ++i)
            name += "\u0449";  // щ, two bytes each
        return name;
    }();
    // Tabs and line breaks, U+0085 and U+2028 included, turn into spaces. The limit is 200
    // characters, not bytes: the Cyrillic name keeps 400 bytes, its capital letter plus the 398
    // that substr takes after skipping the first two-byte letter. A cut by bytes would keep only
    // 100 letters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  soup\twith\nbread\r\n", "Soup with bread"},
        {"\u0449\u0438", "\u0429\u0438"},  // щи
        {"a\u0085b\u2028c", "A b c"},
        {std::string(250, 'x'), "X" + std::string(199, 'x')},
        {cyrillic200, "\u0429" + cyrillic200.substr(2, 199 * 2)},
    };
    for (const auto& [typed, stored] : cases) {
        EXPECT_EQ(CustomFoodName(typed), stored) << typed;
        // The rule is checked directly and again through saving a meal, so the stored name cannot
        // differ from what CustomFoodName gives.
        const int32_t id = SaveMealAsCustomFood(store, Meal(0, May(5), {{kMilk, 1}}), typed);
        // Stops here on a refused name, since the lookup below is dereferenced.
        ASSERT_NE(id, 0);
        EXPECT_EQ(store.FindFood(id)->name, stored);
    }
    CCustomFoodsModel model(store);
    model.New("", {});
    // Names typed in the grid pass through the same rule.
    model.Commit("pie\tcrust", {"120"});
    EXPECT_EQ(store.customFoods.back().name, "Pie crust");
}
