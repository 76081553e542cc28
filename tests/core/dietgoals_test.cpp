// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "data/datastore.h"
#include "data/strings.h"
#include "goals/dietgoals.h"

namespace {

// Checks the Diet goals form from typed text to stored profile. GoalStore builds a small nutrient
// list with chosen reference intakes, and Form or OpenDietGoals supplies the fields.
// ReadPersonalInfo turns those fields into figures, from which EstimateEnergy and LifeStageGroup
// give the energy need and the column of the reference rows. EstimateGoals writes the results into
// the form as text, and StoreDietGoals moves the form into the store's profile. A refusal comes
// back as a problem naming the field, the goal row and a message, while an empty optional means
// success.
constexpr int kVitaminC = 401;
constexpr int kIron = 303;
constexpr int kCopper = 312;
constexpr int kManganese = 315;

// Nutrients the estimate treats each in its own way, one with a reference
// row, one without, and the derived ones.
CDataStore GoalStore()
{
    // Each test gets its own store by value, so changing the profile or adding reference rows in
    // one test cannot affect another.
    CDataStore store;
    using namespace nutrient;
    const std::pair<int, const char*> defs[] = {
        {kEnergy, "Energy"},       {kProtein, "Protein"},     {kFat, "Total Fat"}, {kCarbohydrate, "Carbohydrate"},
        {kFibre, "Fiber"},         {kPotassium, "Potassium"}, {kSodium, "Sodium"}, {kCholesterol, "Cholesterol"},
        {kVitaminD, "Vitamin D"},  {kVitaminC, "Vitamin C"},  {kIron, "Iron"},     {kCopper, "Copper"},
        {kManganese, "Manganese"},
    };
    for (auto [number, name] : defs)
        store.nutrientDefs.push_back(CNutrientDef{number, "g", name});
    // The list is built from nutrientDefs, so the definitions must be in place first. It also
    // gains derived rows such as the percentages, which have no definition here.
    store.BuildNutrientList();
    store.foodDatabaseLoaded = true;
    // Group 0 gets 10 and the other groups 15, so a wrong group shows up in the goal. The goal is
    // in IU at 40 to the microgram: 10 gives 400 and 15 gives 600.
    CIntakeRef vitaminD{kVitaminD, {}, {}};
    vitaminD.recommended.fill(15);
    vitaminD.recommended[0] = 10;
    CIntakeRef vitaminC{kVitaminC, {}, {}};
    // Each group gets its own value, 40 plus its number, so the vitamin C goal reveals which group
    // was used: 57.0 means group 17.
    for (int g = 0; g < kLifeStageGroups; ++g)
        vitaminC.recommended[g] = 40.0f + g;
    // A reference row must not be taken for the energy estimate's rows.
    CIntakeRef energy{kEnergy, {}, {}};
    energy.recommended.fill(9999);
    // Small infants' values that one decimal would round away or change.
    CIntakeRef manganese{kManganese, {}, {}};
    manganese.recommended[0] = 0.003f;
    CIntakeRef copper{kCopper, {}, {}};
    copper.recommended[0] = 0.2f;
    copper.recommended[2] = 0.34f;
    store.intakeRefs = {vitaminD, vitaminC, energy, manganese, copper};
    return store;
}

// Reads one row's text from the grid, whose rows follow the ByName order of the store's nutrient
// list. An index outside the grid makes at() throw, so a missing row fails the test instead of
// reading past the end. It overloads the one-argument GoalText, which formats a value.
std::string GoalText(const CDataStore& store, const CDietGoalsForm& form, int32_t number)
{
    return form.goals.at(store.NutrientIndex(CDataStore::NutrientOrder::ByName, number));
}

// Takes the fields as text, the way a user types them. Height is in feet with inches beside it, or
// in centimetres when the store is metric. The activity level and the weight-change choice keep
// their defaults, so a test that needs others sets them afterwards.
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
    // Groups 0 to 3 are shared by both genders. From 9 years males take 4 to 9 and females 10 to
    // 15, over the same age bands. Variables 1 to 3 lead to groups 16 to 18 and 4 to 5 to groups
    // 19 to 21, split at 19 and 31 years. Below 9 they change nothing, as the case of 8.9 years
    // with variables 1 shows: it stays in group 3.
    struct Case {
        double age;
        int gender, variables;
        int group;
    };
    // Every band from its first birthday to the day before the birthday
    // after its last year.
    const Case cases[] = {
        {0.5, 0, 0, 0},   {0.5, 1, 2, 0},   {0.6, 0, 0, 1},   {0.99, 1, 0, 1},  {1, 1, 0, 2},     {3.5, 0, 0, 2},
        {3.99, 1, 0, 2},  {4, 0, 0, 3},     {8.9, 1, 0, 3},   {9, 0, 0, 4},     {9, 1, 0, 10},    {13.9, 1, 0, 10},
        {14, 0, 0, 5},    {14, 1, 0, 11},   {18.5, 0, 0, 5},  {18.9, 1, 0, 11}, {19, 0, 0, 6},    {19, 1, 0, 12},
        {30.5, 0, 0, 6},  {30.9, 1, 0, 12}, {31, 0, 0, 7},    {31, 1, 0, 13},   {50.9, 0, 0, 7},  {50.9, 1, 0, 13},
        {51, 0, 0, 8},    {51, 1, 0, 14},   {70.9, 0, 0, 8},  {70.9, 1, 0, 14}, {71, 0, 0, 9},    {71, 1, 0, 15},
        {18.9, 1, 1, 16}, {19, 1, 3, 17},   {30.9, 1, 2, 17}, {31, 1, 2, 18},   {18.9, 1, 4, 19}, {19, 1, 5, 20},
        {30.9, 1, 4, 20}, {31, 1, 5, 21},   {45, 1, 4, 21},   {10, 1, 1, 16},   {45, 1, 0, 13},   {8.9, 1, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LifeStageGroup(c.age, c.gender, c.variables), c.group)
            << c.age << " " << c.gender << " " << c.variables;
}

TEST(DietGoals, OnlyAFemaleCanBePregnantOrLactating)
{
    // A male's value becomes 0 whatever was chosen. For a female 3 and 5 pass, while 6 and -1 lie
    // outside the range and also become 0.
    EXPECT_EQ(AllowedVariables(0, 3), 0);
    EXPECT_EQ(AllowedVariables(1, 3), 3);
    EXPECT_EQ(AllowedVariables(1, 5), 5);
    EXPECT_EQ(AllowedVariables(1, 6), 0);
    EXPECT_EQ(AllowedVariables(1, -1), 0);
    // The form a male reads stores no pregnancy.
    CDietGoalsForm form = Form("30", 0, "150", "5", "10", 3);
    CPersonalInfo info;
    // The second argument is the metric flag: false reads the height as feet and inches and the
    // weight as pounds. The result has to be asserted first, because info means nothing after a
    // refusal.
    ASSERT_EQ(ReadPersonalInfo(form, false, info), std::nullopt);
    EXPECT_EQ(info.variables, 0);
}

TEST(DietGoals, EnergyEstimate)
{
    // The values fill CPersonalInfo by position. Several neighbouring members are plain numbers,
    // so reordering them there could still compile and swap weight with height here.
    const auto info = [](double age, int gender, double weight, double height, double inches, int activity,
                         int variables) {
        return CPersonalInfo{age, gender, weight, height, inches, activity, variables};
    };
    // For these two infants the expected energy is a fixed figure, 570 for gender 0 and 520 for
    // gender 1.
    EXPECT_EQ(EstimateEnergy(info(0.5, 0, 15, 2, 0, 0, 0), false), 570);
    EXPECT_EQ(EstimateEnergy(info(0.5, 1, 15, 2, 0, 0, 0), false), 520);
    // 19 takes the adult equation, both genders.
    const double metres = 70 * 0.025400050800101603;
    // The factors are 1/39.37 metres to an inch and 1/2.2 kilograms to a pound. They are spelled
    // out to full precision because the comparisons below allow a difference of just a few units
    // in the last place. The 70 is 5 feet 10 inches.
    const double kilograms = 160 * 0.45454545454545453;
    // The activity factor multiplies the height and weight terms together but not the part that
    // depends on age. Activity 1 gives 1.11 here, activity 2 gives the woman below 1.27, and
    // activity 3 gives the metric man 1.48.
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(19, 0, 160, 5, 10, 1, 0), false),
                     (metres * 539.6 + kilograms * 15.91) * 1.11 + (662 - 9.53 * 19));
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(19, 1, 160, 5, 10, 2, 0), false),
                     (metres * 726 + kilograms * 9.36) * 1.27 + (354 - 6.91 * 19));
    // Metric: centimetres and kilograms as entered.
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(40, 0, 80, 180, 0, 3, 0), true),
                     (1.80 * 539.6 + 80 * 15.91) * 1.48 + (662 - 9.53 * 40));
    // The first trimester changes the group, not the energy; the third adds 452.
    const double none = EstimateEnergy(info(28, 1, 140, 5, 6, 0, 0), false);
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(28, 1, 140, 5, 6, 0, 1), false), none);
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(28, 1, 140, 5, 6, 0, 3), false), none + 452);
    // Variables 5 is the later of the two lactation values and adds 400. It is compared with the
    // same woman's plain requirement, so the addition is tested apart from the equation.
    EXPECT_DOUBLE_EQ(EstimateEnergy(info(28, 1, 140, 5, 6, 0, 5), false), none + 400);
}

TEST(DietGoals, ChildrensEnergyFollowsTheirWeightHeightAndActivity)
{
    // Worked out by hand from the published equations for 3 to 18 years:
    // boys 88.5 - 61.9 age + PA (26.7 kg + 903 m) + d, girls 135.3 - 30.8 age
    // + PA (10 kg + 934 m) + d, d = 20 up to 8 years and 25 from 9; below
    // three the reference child's fixed need.
    struct Case {
        // One traced case is the girl of 17 with 60 kg and 165 cm: 135.3 - 523.6 + 600 + 1541.1 +
        // 25 gives 1777.8, and the third trimester's 452 makes 2229.8. The two boys and girls of
        // 2.9 years have activity 3, yet the fixed need ignores it: 1046 for the boy, and 992 +
        // 340 = 1332 for the girl in her second trimester.
        double age;
        int gender;
        double kilograms, centimetres;
        int activity, variables;
        double energy;
    };
    const Case cases[] = {
        {15, 1, 53, 163, 0, 0, 1750.72},  {10, 0, 32, 140, 2, 0, 2163.936}, {5, 1, 18, 108, 3, 0, 1855.7032},
        {17, 1, 60, 165, 0, 3, 2229.8},   {3, 0, 14, 95, 0, 0, 1154.45},    {18.9, 0, 70, 178, 1, 0, 2871.8542},
        {8.9, 0, 30, 130, 0, 0, 1532.49}, {2.9, 0, 40, 120, 3, 0, 1046},    {2.9, 1, 40, 120, 3, 2, 1332},
        {0.7, 0, 9, 70, 0, 0, 743},       {0.7, 1, 9, 70, 0, 0, 676},       {16, 1, 55, 160, 1, 5, 2439.004},
    };
    for (const Case& c : cases) {
        const CPersonalInfo info{c.age, c.gender, c.kilograms, c.centimetres, 0, c.activity, c.variables};
        EXPECT_NEAR(EstimateEnergy(info, true), c.energy, 1e-9) << c.age << " " << c.gender;
    }
    // Imperial figures reach the same equation in metres and kilograms.
    const CPersonalInfo girl{15, 1, 53 * 2.2, 5, 163 / 2.54 - 60, 0, 0};
    EXPECT_NEAR(EstimateEnergy(girl, false), 1750.72, 0.01);
}

TEST(DietGoals, EstimateFillsEveryRow)
{
    CDataStore store = GoalStore();
    CDietGoalsForm form = Form("0.5", 0, "15", "2", "0");
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    // The estimate starts from a form with an empty grid and must size it to the list itself. The
    // lookups below rely on that size.
    ASSERT_EQ(form.goals.size(), store.nutrientList.size());
    using namespace nutrient;
    // The shares shown below divide these 570 kcal: 10 % protein at 4 kcal a gram is 14.25 g, 30 %
    // fat at 9 is 19 g and 60 % carbohydrate at 4 is 85.5 g. The 9999 in the energy reference row
    // must not appear.
    EXPECT_EQ(GoalText(store, form, kEnergy), "570.0");
    EXPECT_EQ(GoalText(store, form, kProtein), "14.2");  // 14.25 to one decimal, as printf rounds it
    EXPECT_EQ(GoalText(store, form, kFat), "19.0");
    EXPECT_EQ(GoalText(store, form, kCarbohydrate), "85.5");
    EXPECT_EQ(GoalText(store, form, kFibre), "8.0");
    EXPECT_EQ(GoalText(store, form, kPercentFat), "30");
    EXPECT_EQ(GoalText(store, form, kPercentCarb), "60");
    EXPECT_EQ(GoalText(store, form, kPercentProtein), "10");
    EXPECT_EQ(GoalText(store, form, kPotassium), "0.0");  // no reference row here
    EXPECT_EQ(GoalText(store, form, kSodium), "0.0");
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
    // A negative plan lowers the energy goal and a positive one raises it. The first estimate runs
    // without the weight-change choice and gives the figure to compare with.
    store.profile.planCalories = -500;
    CDietGoalsForm form = Form("40", 0, "180", "6", "0");
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    const double maintain = std::stod(GoalText(store, form, nutrient::kEnergy));
    const std::string protein = GoalText(store, form, nutrient::kProtein);
    form.changeWeight = true;
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    // Both figures are read back from text rounded to one decimal, so the comparison leaves room
    // for that rounding.
    EXPECT_NEAR(std::stod(GoalText(store, form, nutrient::kEnergy)), maintain - 500, 0.051);
    // Had protein followed the reduced energy, 500 kcal less would have taken 12.5 g off it.
    EXPECT_EQ(GoalText(store, form, nutrient::kProtein), protein);  // from the requirement itself
}

TEST(DietGoals, OkStoresTheFormAndTheGoals)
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
    EXPECT_EQ(p.goals[0], 1.26f);  // shown as 1.3, kept as it was
    EXPECT_EQ(p.goals[1], 2.5f);
    // An empty goal text is accepted and stored as 0, and the stored goals grow from three to the
    // length of the list.
    EXPECT_EQ(p.goals[3], 0.0f);
    // Feet and inches are stored as one number of inches: 5 * 12 + 11 = 71.
    EXPECT_EQ(p.height, 71);
    EXPECT_EQ(p.age, 31.5f);
    EXPECT_EQ(p.weight, 140.5f);
    EXPECT_EQ(p.gender, 1);
    EXPECT_EQ(p.activityLevel, 2);
    EXPECT_EQ(p.pregnancyState, 4);
    // The life stage is worked out again when storing. A female of 31.5 years with variables 4
    // falls in the lactation group from 31 years, which is 21.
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
    // Fractions are cut off, not rounded: 5 feet 11.9 inches is 71.9 and is stored as 71. The
    // largest height that can be stored is 255 in either unit, so 21 feet 3 inches passes and 21
    // feet 4 inches, 256, is refused.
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
        // A marker that none of the cases would store, so a refused height can be seen to leave
        // the old one in place.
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
            // The form said 44 while the profile still holds its initial 30. A refusal must come
            // before any field is written, even those that were read without trouble.
            EXPECT_EQ(store.profile.age, 30.0f) << "nothing stored";
        }
    }
}

TEST(DietGoals, AFieldOrGoalThatIsNoNumberStoresNothing)
{
    using Field = CDietGoalsProblem::Field;
    // The whole text has to be a number, so a trailing letter or a second point is refused, and so
    // is 1e999, which is beyond the range of a double. The row is -1 for fields outside the grid.
    struct Case {
        Field field;
        const char* text;
        int row;
    };
    const Case cases[] = {
        {Field::Age, "3o", -1},  {Field::Weight, "1.2.3", -1}, {Field::Height, "x", -1},
        {Field::Goal, "abc", 2}, {Field::Goal, "1e999", 5},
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
        // Goal rows are what the estimate writes, not what it reads, so a bad goal text is left
        // out here. A bad personal field must stop the estimate before it touches any row, hence
        // the copy taken first.
        if (c.field != Field::Goal) {
            const std::vector<std::string> goals = form.goals;
            EXPECT_TRUE(EstimateGoals(store, form)) << c.text;
            EXPECT_EQ(form.goals, goals) << "the estimate changed the grid";
        }
    }
}

TEST(DietGoals, NegativeOrAbsurdNumbersSayWhatIsWrong)
{
    using Field = CDietGoalsProblem::Field;
    // Unlike text that is no number, these are readable values outside the limits, each with its
    // own message. Ten million is still accepted and twenty million is not. A message of 0 marks a
    // case that must be stored.
    struct Case {
        Field field;
        const char* text;
        int row;
        int message;
    };
    const Case cases[] = {
        {Field::Inches, "-1", -1, str::kNumberNegative},
        {Field::Goal, "-5", 4, str::kNumberNegative},
        {Field::Goal, "20000000", 3, str::kNumberTooLarge},
        {Field::Weight, "1e8", -1, str::kNumberTooLarge},
        {Field::Goal, "-0.0", 2, 0},
        {Field::Goal, "10000000", 6, 0},
    };
    for (const Case& c : cases) {
        CDataStore store = GoalStore();
        const CUserProfile before = store.profile;
        CDietGoalsForm form = OpenDietGoals(store, 0);
        switch (c.field) {
        case Field::Weight: form.weight = c.text; break;
        case Field::Inches: form.inches = c.text; break;
        // The remaining cases are goals and need a real row. A new case for another field with row
        // -1 would index outside the grid unless it gets its own label above.
        default: form.goals[c.row] = c.text; break;
        }
        const auto problem = StoreDietGoals(store, form);
        if (c.message == 0) {
            EXPECT_EQ(problem, std::nullopt) << c.text;
            // Minus zero compares equal to zero, so an ordinary comparison would miss it. The sign
            // bit shows that the minus was dropped.
            EXPECT_FALSE(std::signbit(store.profile.goals[c.row])) << c.text;
            continue;
        }
        ASSERT_TRUE(problem) << c.text;
        EXPECT_EQ(problem->field, c.field) << c.text;
        EXPECT_EQ(problem->row, c.row) << c.text;
        EXPECT_EQ(problem->message, c.message) << c.text;
        EXPECT_EQ(store.profile, before) << c.text;
    }
}

TEST(DietGoals, GoalsShowAsManyDecimalsAsTheyNeed)
{
    // Larger values show one decimal, so 1.26 becomes 1.3. Below one, two significant digits are
    // kept, as 0.0456 becomes 0.046, without trailing zeros but with at least one decimal. The
    // last case is a float widened to double, whose extra digits must not appear.
    const std::pair<double, const char*> cases[] = {
        {0, "0.0"},   {0.25, "0.25"}, {0.003, "0.003"},       {0.34, "0.34"},    {1.26, "1.3"},     {2000.06, "2000.1"},
        {0.1, "0.1"}, {0.5, "0.5"},   {0.000001, "0.000001"}, {0.0456, "0.046"}, {0.003f, "0.003"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(GoalText(value), text) << value;
}

TEST(DietGoals, AGoalOnlyLookedAtIsKeptExactly)
{
    CDataStore store = GoalStore();
    const size_t rows = store.nutrientList.size();
    store.profile.goals.assign(rows, 0.0f);
    store.profile.goals[1] = 0.25f;
    store.profile.goals[2] = 0.003f;
    store.profile.goals[4] = 2000.06f;
    store.profile.goals[5] = 1.26f;
    CDietGoalsForm form = OpenDietGoals(store, 0);
    EXPECT_EQ(form.goals[1], "0.25");
    EXPECT_EQ(form.goals[2], "0.003");
    EXPECT_EQ(form.goals[4], "2000.1");
    form.goals[5] = "1.25";  // typed: the text is the value
    const std::vector<float> before = store.profile.goals;
    ASSERT_EQ(StoreDietGoals(store, form), std::nullopt);
    // Row 5 was shown as 1.3 and now takes the typed 1.25. The other rows keep their exact floats,
    // including row 4, whose text 2000.1 would otherwise have replaced 2000.06.
    for (size_t i = 0; i < rows; ++i)
        EXPECT_EQ(store.profile.goals[i], i == 5 ? 1.25f : before[i]) << i;

    // The estimate's values are kept as exactly: an infant's manganese and copper.
    form = Form("0.5", 0, "15", "2", "0");
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    EXPECT_EQ(GoalText(store, form, kManganese), "0.003");
    EXPECT_EQ(GoalText(store, form, kCopper), "0.2");
    ASSERT_EQ(StoreDietGoals(store, form), std::nullopt);
    EXPECT_EQ(store.GetGoal(kManganese), 0.003f);
    EXPECT_EQ(store.GetGoal(nutrient::kProtein), 14.25f);  // shown as 14.2
    // Two years is group 2, where the copper reference is 0.34. One decimal would have made it
    // 0.3.
    form = Form("2", 1, "25", "2", "10");
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    EXPECT_EQ(GoalText(store, form, kCopper), "0.34");
    ASSERT_EQ(StoreDietGoals(store, form), std::nullopt);
    EXPECT_EQ(store.GetGoal(kCopper), 0.34f);
}

TEST(DietGoals, WithoutTheFoodDatabaseEveryGoalIsKept)
{
    CDataStore store;  // foods.db unread: only the derived nutrients are listed
    store.BuildNutrientList();
    ASSERT_FALSE(store.nutrientList.empty());
    std::vector<float> goals(77);
    for (size_t i = 0; i < goals.size(); ++i)
        goals[i] = 0.5f + static_cast<float>(i);
    store.profile.goals = goals;
    CDietGoalsForm form = OpenDietGoals(store, 0);
    // Without the food database the rows cannot be matched to the stored goals, so the grid stays
    // empty. The estimate and the store must then still succeed, with the age saved and the 77
    // goals untouched.
    EXPECT_FALSE(form.goalsKnown);
    EXPECT_TRUE(form.goals.empty());
    form.age = "41";
    form.weight = "150";
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    EXPECT_TRUE(form.goals.empty()) << "the estimate filled rows nobody can name";
    ASSERT_EQ(StoreDietGoals(store, form), std::nullopt);
    EXPECT_EQ(store.profile.goals, goals);
    EXPECT_EQ(store.profile.age, 41.0f);

    // With the database, goals beyond the rows are kept as well.
    CDataStore loaded = GoalStore();
    loaded.profile.goals = goals;
    form = OpenDietGoals(loaded, 0);
    ASSERT_EQ(form.goals.size(), loaded.nutrientList.size());
    form.goals[3] = "7";
    ASSERT_EQ(StoreDietGoals(loaded, form), std::nullopt);
    // Storing must not shrink the goals to the number of rows. Row 3 takes the typed value and row
    // 40, past the grid, stays as it was.
    ASSERT_EQ(loaded.profile.goals.size(), goals.size());
    EXPECT_EQ(loaded.profile.goals[3], 7.0f);
    EXPECT_EQ(loaded.profile.goals[40], goals[40]);
}

TEST(DietGoals, TheEstimateAsksForFiguresItCanUse)
{
    using Field = CDietGoalsProblem::Field;
    // The limits are tested from both sides: age 120 passes and 130 does not, 1500 pounds pass and
    // 1501 do not. Someone of 120 years, 1 pound and 1 inch has valid fields, but 662 - 9.53 * 120
    // is about -482 and the small body terms cannot lift it above zero. That is reported on the
    // age field, as is a plan that pushes the energy out of range.
    struct Case {
        bool metric;
        const char *age, *weight, *height, *inches;
        int gender;
        float planCalories;
        Field field;
        int message;  // 0: estimated
    };
    const Case cases[] = {
        {false, "0", "150", "5", "10", 0, 0, Field::Age, str::kEstimateAge},
        {false, "130", "150", "5", "10", 1, 0, Field::Age, str::kEstimateAge},
        {false, "120", "150", "5", "10", 1, 0, Field::Age, 0},
        {false, "30", "0", "5", "10", 0, 0, Field::Weight, str::kEstimateWeight},
        {false, "30", "1501", "5", "10", 0, 0, Field::Weight, str::kEstimateWeight},
        {false, "30", "1500", "5", "10", 0, 0, Field::Weight, 0},
        {true, "30", "681", "170", "", 0, 0, Field::Weight, str::kEstimateWeightMetric},
        {false, "30", "150", "0", "0", 1, 0, Field::Height, str::kEstimateHeight},
        {true, "30", "70", "0", "", 1, 0, Field::Height, str::kEstimateHeight},
        {false, "30", "150", "0", "0.5", 1, 0, Field::Height, 0},
        {false, "30", "150", "21", "4", 1, 0, Field::Height, str::kHeightTooLargeImperial},
        {false, "120", "1", "0", "1", 0, 0, Field::Age, str::kEstimateNoEnergy},
        {false, "30", "150", "5", "10", 0, -3000, Field::Age, str::kEstimateNoEnergy},
        {false, "30", "150", "5", "10", 0, 2e7f, Field::Age, str::kEstimateNoEnergy},
        {false, "30", "150", "5", "10", 0, 5000, Field::Age, 0},
    };
    for (const Case& c : cases) {
        CDataStore store = GoalStore();
        store.profile.useMetric = c.metric;
        store.profile.planCalories = c.planCalories;
        CDietGoalsForm form = Form(c.age, c.gender, c.weight, c.height, c.inches);
        // The plan's calories count only with this choice on, so the last three cases depend on
        // it.
        form.changeWeight = true;
        // A grid filled with a known text shows that a refused estimate has written nothing.
        form.goals.assign(store.nutrientList.size(), "1");
        const auto problem = EstimateGoals(store, form);
        if (c.message == 0) {
            EXPECT_EQ(problem, std::nullopt) << c.age << " " << c.weight;
            // Whatever the estimate writes, OK takes.
            EXPECT_EQ(StoreDietGoals(store, form), std::nullopt) << c.age << " " << c.weight;
            continue;
        }
        ASSERT_TRUE(problem) << c.age << " " << c.weight << " " << c.height;
        EXPECT_EQ(problem->field, c.field) << c.age << " " << c.weight << " " << c.height;
        EXPECT_EQ(problem->message, c.message) << c.age << " " << c.weight << " " << c.height;
        EXPECT_EQ(form.goals, std::vector<std::string>(store.nutrientList.size(), "1")) << "the grid changed";
    }
}

TEST(DietGoals, ProteinPotassiumAndSodiumMeetTheReferenceIntakes)
{
    CDataStore store = GoalStore();
    CIntakeRef protein{nutrient::kProtein, {}, {}};
    protein.recommended.fill(46);
    protein.recommended[17] = 71;  // pregnant 19 to 30
    protein.recommended[9] = 56;   // men from 71
    CIntakeRef potassium{nutrient::kPotassium, {}, {}};
    potassium.recommended.fill(2600);
    potassium.recommended[9] = 3400;
    CIntakeRef sodium{nutrient::kSodium, {}, {}};
    sodium.recommended.fill(1500);
    sodium.recommended[0] = 110;
    // GoalStore has no reference rows for these three nutrients, so adding them creates no
    // duplicates.
    store.intakeRefs.insert(store.intakeRefs.end(), {protein, potassium, sodium});
    using namespace nutrient;

    // A pregnant woman: 10 % of her energy is below her allowance of 71 g.
    CDietGoalsForm form = Form("25", 1, "130", "5", "4", 2);
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    CPersonalInfo info;
    ASSERT_EQ(ReadPersonalInfo(form, false, info), std::nullopt);
    // The factor 0.025 is 10 % of the energy at 4 kcal a gram. This guards the case itself: from
    // 2840 kcal upwards the share would reach 71 g, and the next check would no longer show that
    // the allowance wins.
    ASSERT_LT(EstimateEnergy(info, false) * 0.025, 71);
    EXPECT_EQ(GoalText(store, form, kProtein), "71.0");
    EXPECT_EQ(GoalText(store, form, kPotassium), "2600.0");
    EXPECT_EQ(GoalText(store, form, kSodium), "1500.0");

    // A man of 75: 56 g and 3400 mg.
    form = Form("75", 0, "170", "5", "9");
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    EXPECT_EQ(GoalText(store, form, kProtein), "56.0");
    EXPECT_EQ(GoalText(store, form, kPotassium), "3400.0");

    // A very active young man: 10 % of his energy is above the allowance.
    form = Form("25", 0, "200", "6", "2");
    form.activityLevel = 3;
    ASSERT_EQ(EstimateGoals(store, form), std::nullopt);
    ASSERT_EQ(ReadPersonalInfo(form, false, info), std::nullopt);
    // The expected text comes from the same formatter the grid uses, so the comparison is about
    // the value and not its rounding. The check below confirms that it exceeds the 46 g allowance
    // of his group.
    EXPECT_EQ(GoalText(store, form, kProtein), ::GoalText(EstimateEnergy(info, false) * 0.1 * 0.25));
    EXPECT_GT(std::stod(GoalText(store, form, kProtein)), 46);
    EXPECT_EQ(GoalText(store, form, kSodium), "1500.0");
}
