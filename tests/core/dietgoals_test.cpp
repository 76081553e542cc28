// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/datastore.h"
#include "data/strings.h"
#include "goals/dietgoals.h"

namespace {

constexpr int kVitaminC = 401;
constexpr int kIron = 303;

// Nutrients the estimate treats each in its own way, one with a reference
// row, one without, and the derived ones.
CDataStore GoalStore()
{
    CDataStore store;
    using namespace nutrient;
    const std::pair<int, const char*> defs[] = {
        {kEnergy, "Energy"},      {kProtein, "Protein"},     {kFat, "Total Fat"}, {kCarbohydrate, "Carbohydrate"},
        {kFibre, "Fiber"},        {kPotassium, "Potassium"}, {kSodium, "Sodium"}, {kCholesterol, "Cholesterol"},
        {kVitaminD, "Vitamin D"}, {kVitaminC, "Vitamin C"},  {kIron, "Iron"},
    };
    for (auto [number, name] : defs)
        store.nutrientDefs.push_back(CNutrientDef{number, "g", name});
    store.BuildNutrientList();
    CIntakeRef vitaminD{kVitaminD, {}, {}};
    vitaminD.recommended.fill(15);
    vitaminD.recommended[0] = 10;
    CIntakeRef vitaminC{kVitaminC, {}, {}};
    for (int g = 0; g < kLifeStageGroups; ++g)
        vitaminC.recommended[g] = 40.0f + g;
    // A reference row must not be taken for the energy estimate's rows.
    CIntakeRef energy{kEnergy, {}, {}};
    energy.recommended.fill(9999);
    store.intakeRefs = {vitaminD, vitaminC, energy};
    return store;
}

std::string GoalText(const CDataStore& store, const CDietGoalsForm& form, int32_t number)
{
    return form.goals.at(store.NutrientIndex(CDataStore::NutrientOrder::ByName, number));
}

CDietGoalsForm Form(const char* age, int gender, const char* weight, const char* height, const char* inches,
                    int variables = 0)
{
    CDietGoalsForm form;
    form.age = age;
    form.gender = gender;
    form.weight = weight;
    form.height = height;
    form.inches = inches;
    form.variables = variables;
    return form;
}

}  // namespace

TEST(DietGoals, LifeStageGroups)
{
    struct Case {
        double age;
        int gender, variables;
        int group;
    };
    const Case cases[] = {
        {0.5, 0, 0, 0},  {0.5, 1, 2, 0}, {1, 1, 0, 1},    {3, 0, 0, 2},     {8, 1, 0, 3},   {8.5, 0, 0, 4},
        {13, 1, 0, 10},  {18, 0, 0, 5},  {18.5, 0, 0, 6}, {18.5, 1, 0, 12}, {30, 0, 0, 6},  {30, 1, 0, 12},
        {30.5, 0, 0, 7}, {50, 0, 0, 8},  {50, 1, 0, 14},  {49.9, 1, 0, 13}, {70, 0, 0, 9},  {70, 1, 0, 15},
        {18, 1, 1, 16},  {30, 1, 3, 17}, {31, 1, 2, 18},  {18, 1, 4, 19},   {30, 1, 5, 20}, {45, 1, 4, 21},
        {10, 1, 1, 16},  {45, 1, 0, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LifeStageGroup(c.age, c.gender, c.variables), c.group)
            << c.age << " " << c.gender << " " << c.variables;
}

TEST(DietGoals, OnlyAFemaleCanBePregnantOrLactating)
{
    EXPECT_EQ(AllowedVariables(0, 3), 0);
    EXPECT_EQ(AllowedVariables(1, 3), 3);
    EXPECT_EQ(AllowedVariables(1, 5), 5);
    EXPECT_EQ(AllowedVariables(1, 6), 0);
    EXPECT_EQ(AllowedVariables(1, -1), 0);
    // The form a male reads stores no pregnancy.
    CDietGoalsForm form = Form("30", 0, "150", "5", "10", 3);
    CPersonalInfo info;
    ASSERT_EQ(ReadPersonalInfo(form, false, info), std::nullopt);
    EXPECT_EQ(info.variables, 0);
}

TEST(DietGoals, EnergyEstimate)
{
    const auto info = [](double age, int gender, double weight, double height, double inches, int activity,
                         int variables) {
        return CPersonalInfo{age, gender, weight, height, inches, activity, variables};
    };
    EXPECT_EQ(EstimateEnergy(info(0.5, 0, 15, 2, 0, 0, 0), false), 570);
    EXPECT_EQ(EstimateEnergy(info(0.5, 1, 15, 2, 0, 0, 0), false), 520);
    EXPECT_EQ(EstimateEnergy(info(18, 1, 120, 5, 5, 0, 3), false), 452 + 2368);
    // 18.5 takes the adult equation, both genders.
    const double metres = 70 * 0.025400050800101603;
    const double kilograms = 160 * 0.45454545454545453;
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(18.5, 0, 160, 5, 10, 1, 0), false),
                     (metres * 539.6 + kilograms * 15.91) * 1.11 + (662 - 9.53 * 18.5));
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(18.5, 1, 160, 5, 10, 2, 0), false),
                     (metres * 726 + kilograms * 9.36) * 1.27 + (354 - 6.91 * 18.5));
    // Metric: centimetres and kilograms as entered.
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(40, 0, 80, 180, 0, 3, 0), true),
                     (1.80 * 539.6 + 80 * 15.91) * 1.48 + (662 - 9.53 * 40));
    // The first trimester changes the group, not the energy; the third adds 452.
    const double none = EstimateEnergy(info(28, 1, 140, 5, 6, 0, 0), false);
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(28, 1, 140, 5, 6, 0, 1), false), none);
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(28, 1, 140, 5, 6, 0, 3), false), none + 452);
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(28, 1, 140, 5, 6, 0, 5), false), none + 400);
}

TEST(DietGoals, EstimateFillsEveryRow)
{
    CDataStore store = GoalStore();
    CDietGoalsForm form = Form("0.5", 0, "15", "2", "0");
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    ASSERT_EQ(form.goals.size(), store.nutrientList.size());
    using namespace nutrient;
    EXPECT_EQ(GoalText(store, form, kEnergy), "570.0");
    EXPECT_EQ(GoalText(store, form, kProtein), "14.2");  // 14.25 to one decimal, as printf rounds it
    EXPECT_EQ(GoalText(store, form, kFat), "19.0");
    EXPECT_EQ(GoalText(store, form, kCarbohydrate), "85.5");
    EXPECT_EQ(GoalText(store, form, kFibre), "8.0");
    EXPECT_EQ(GoalText(store, form, kPercentFat), "30");
    EXPECT_EQ(GoalText(store, form, kPercentCarb), "60");
    EXPECT_EQ(GoalText(store, form, kPercentProtein), "10");
    EXPECT_EQ(GoalText(store, form, kPotassium), "2000.0");
    EXPECT_EQ(GoalText(store, form, kSodium), "500.0");
    EXPECT_EQ(GoalText(store, form, kCholesterol), "300.0");
    EXPECT_EQ(GoalText(store, form, kVitaminD), "400.0");  // 10 µg of group 0, in IU
    EXPECT_EQ(GoalText(store, form, kVitaminC), "40.0");
    EXPECT_EQ(GoalText(store, form, kIron), "0.0");  // no reference row
    EXPECT_EQ(GoalText(store, form, kPoints), "0.0");

    // The group of the fields as they stand: a pregnant 25-year-old is group 17.
    form = Form("25", 1, "130", "5", "4", 2);
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    EXPECT_EQ(GoalText(store, form, kVitaminC), "57.0");
    EXPECT_EQ(GoalText(store, form, kVitaminD), "600.0");
}

TEST(DietGoals, ThePlanChangesTheEnergyGoalWhileChangingWeightIsChosen)
{
    CDataStore store = GoalStore();
    store.profile.planCalories = -500;
    CDietGoalsForm form = Form("40", 0, "180", "6", "0");
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    const double maintain = std::stod(GoalText(store, form, nutrient::kEnergy));
    const std::string protein = GoalText(store, form, nutrient::kProtein);
    form.changeWeight = true;
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    EXPECT_NEAR(std::stod(GoalText(store, form, nutrient::kEnergy)), maintain - 500, 0.051);
    EXPECT_EQ(GoalText(store, form, nutrient::kProtein), protein);  // from the requirement itself
}

TEST(DietGoals, OkStoresTheFormAndTheGoalsAsShown)
{
    CDataStore store = GoalStore();
    store.profile.goals = {1.26f, 2.5f, 100};  // fewer than the list: the rest show empty
    CDietGoalsForm form = OpenDietGoals(store, 0);
    EXPECT_EQ(form.goals[0], "1.3");
    EXPECT_EQ(form.goals[3], "");
    form.age = "31.5";
    form.gender = 1;
    form.variables = 4;
    form.activityLevel = 2;
    form.weight = "140,5";  // a comma is the decimal point
    form.height = "5";
    form.inches = "11";
    form.changeWeight = true;
    ASSERT_EQ(StoreDietGoals(store, form), std::nullopt);
    const CUserProfile& p = store.profile;
    EXPECT_EQ(p.goals.size(), store.nutrientList.size());
    EXPECT_EQ(p.goals[0], 1.3f);
    EXPECT_EQ(p.goals[1], 2.5f);
    EXPECT_EQ(p.goals[3], 0.0f);
    EXPECT_EQ(p.height, 71);
    EXPECT_EQ(p.age, 31.5f);
    EXPECT_EQ(p.weight, 140.5f);
    EXPECT_EQ(p.gender, 1);
    EXPECT_EQ(p.activityLevel, 2);
    EXPECT_EQ(p.pregnancyState, 4);
    EXPECT_EQ(p.lifeStage, 21);
    EXPECT_EQ(p.changeWeight, 1);

    // Opening again shows what was stored.
    const CDietGoalsForm again = OpenDietGoals(store, 4);
    EXPECT_EQ(again.height, "5");
    EXPECT_EQ(again.inches, "11");
    EXPECT_EQ(again.weight, "140.5");
    EXPECT_EQ(again.variables, 4);
    EXPECT_TRUE(again.changeWeight);
}

TEST(DietGoals, HeightsAreStoredWhole)
{
    struct Case {
        bool metric;
        const char* height;
        const char* inches;
        int stored;  // -1: refused
    };
    const Case cases[] = {
        {false, "5", "11", 71},   {false, "5", "11.9", 71}, {false, "21", "3", 255}, {false, "21", "4", -1},
        {true, "180.6", "", 180}, {true, "255.9", "", 255}, {true, "256", "", -1},   {true, "99999", "", -1},
    };
    for (const Case& c : cases) {
        CDataStore store = GoalStore();
        store.profile.useMetric = c.metric;
        store.profile.height = 99;
        CDietGoalsForm form = OpenDietGoals(store, 0);
        form.height = c.height;
        form.inches = c.inches;
        form.age = "44";
        const auto problem = StoreDietGoals(store, form);
        if (c.stored >= 0) {
            EXPECT_EQ(problem, std::nullopt) << c.height;
            EXPECT_EQ(store.profile.height, c.stored) << c.height;
        } else {
            ASSERT_TRUE(problem) << c.height;
            EXPECT_EQ(problem->field, CDietGoalsProblem::Field::Height);
            EXPECT_EQ(problem->message, c.metric ? str::kHeightTooLargeMetric : str::kHeightTooLargeImperial);
            EXPECT_EQ(store.profile.height, 99) << c.height;
            EXPECT_EQ(store.profile.age, 30.0f) << "nothing stored";
        }
    }
}

TEST(DietGoals, AFieldOrGoalThatIsNoNumberStoresNothing)
{
    using Field = CDietGoalsProblem::Field;
    struct Case {
        Field field;
        const char* text;
        int row;
    };
    const Case cases[] = {
        {Field::Age, "3o", -1},    {Field::Weight, "1.2.3", -1}, {Field::Height, "x", -1},
        {Field::Inches, "-1", -1}, {Field::Goal, "abc", 2},      {Field::Goal, "1e999", 5},
    };
    for (const Case& c : cases) {
        CDataStore store = GoalStore();
        const CUserProfile before = store.profile;
        CDietGoalsForm form = OpenDietGoals(store, 0);
        form.changeWeight = true;
        switch (c.field) {
        case Field::Age: form.age = c.text; break;
        case Field::Weight: form.weight = c.text; break;
        case Field::Height: form.height = c.text; break;
        case Field::Inches: form.inches = c.text; break;
        case Field::Goal: form.goals[c.row] = c.text; break;
        }
        const auto problem = StoreDietGoals(store, form);
        ASSERT_TRUE(problem) << c.text;
        EXPECT_EQ(problem->field, c.field) << c.text;
        EXPECT_EQ(problem->row, c.row) << c.text;
        EXPECT_EQ(problem->message, str::kEnterANumber);
        EXPECT_EQ(store.profile, before) << c.text;
        if (c.field != Field::Goal) {
            const std::vector<std::string> goals = form.goals;
            EXPECT_TRUE(EstimateGoals(store, form)) << c.text;
            EXPECT_EQ(form.goals, goals) << "the estimate changed the grid";
        }
    }
}
