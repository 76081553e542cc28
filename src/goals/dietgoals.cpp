// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/dietgoals.h"

#include <algorithm>
#include <cmath>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/strings.h"
#include "goals/bodygoals.h"

namespace {

// Turns the text fields of a diet goals form into checked numbers, estimates daily energy and
// nutrient goals from them, and writes the result to the active profile. OpenDietGoals fills a
// form from the store; EstimateGoals and StoreDietGoals both start with ReadPersonalInfo, so they
// read the personal fields by the same rules. Goal rows are matched by index with the store's
// nutrient list, and each text travels with the exact number behind it in the form's shown list.
// Both functions finish their checks before changing anything, so a reported problem leaves the
// form or the profile as it was.
constexpr double kMetresPerInch = 0.025400050800101603;     // 1 / 39.37
constexpr double kKilogramsPerPound = 0.45454545454545453;  // 1 / 2.2

bool Pregnant(int variables)
{
    return variables >= 1 && variables <= 3;
}

bool Lactating(int variables)
{
    return variables == 4 || variables == 5;
}

// The energy a pregnancy or lactation adds.
double PregnancyAllowance(int variables)
{
    // Indexed by the Variables choice. States 0 and 1 add nothing, 2 and 3 add 340 and 452 kcal, 4
    // and 5 add 330 and 400; an index outside the table also adds 0.
    constexpr double kAllowance[kPregnancyStateCount] = {0, 0, 340, 452, 330, 400};
    return variables >= 0 && variables < kPregnancyStateCount ? kAllowance[variables] : 0;
}

// A number field's text read: the message when it is no number, negative or
// beyond what a goal or a body can hold.
std::optional<int> NumberProblem(const std::optional<double>& value)
{
    if (!value)
        return str::kEnterANumber;
    // Minus zero passes this test, because -0.0 < 0 is false; the callers turn it into plain zero
    // themselves.
    if (*value < 0)
        return str::kNumberNegative;
    if (*value > kLargestGoalNumber)
        return str::kNumberTooLarge;
    return std::nullopt;
}

// The whole height the profile keeps: inches, or centimetres in metric.
double HeightOf(const CPersonalInfo& info, bool metric)
{
    // In imperial 5 ft 10 in gives 5 * 12 + 10 = 70. The result may still have a fraction, which
    // StoreDietGoals cuts off.
    return metric ? info.height : info.height * 12 + info.inches;
}

}  // namespace

// Tests run from the youngest band up, so each one relies on the earlier ones having failed.
// Infants and children under 9 share groups 0 to 3 whatever their gender. From 9 on, males take 4
// to 9, other females 10 to 15, pregnancy 16 to 18 and lactation 19 to 21.
int LifeStageGroup(double age, int gender, int variables)
{
    // The published bands count whole years: "1 to 3" ends the day before
    // the fourth birthday. The infants' first band ends at six months.
    if (age <= 0.5)
        return 0;
    if (age < 1)
        return 1;
    if (age < 4)
        return 2;
    if (age < 9)
        return 3;
    // Six consecutive groups starting at the given one. A man of 40 fails the tests for 14, 19 and
    // 31 and passes the one for 51, so band(4) gives 4 + 3 = 7.
    const auto band = [age](int first) {
        if (age < 14)
            return first;
        if (age < 19)
            return first + 1;
        if (age < 31)
            return first + 2;
        if (age < 51)
            return first + 3;
        if (age < 71)
            return first + 4;
        return first + 5;
    };
    if (gender == 0)
        return band(4);
    // Only three bands here: under 19, under 31 and older. A pregnant woman of 25 gets 16 + 1 =
    // 17.
    const auto motherBand = [age](int first) { return age < 19 ? first : age < 31 ? first + 1 : first + 2; };
    if (Pregnant(variables))
        return motherBand(16);
    if (Lactating(variables))
        return motherBand(19);
    return band(10);
}

double EstimateEnergy(const CPersonalInfo& info, bool metric)
{
    const bool male = info.gender == 0;
    const double allowance = PregnancyAllowance(info.variables);
    if (info.age < 3) {
        // Below three the reference child's need, whatever the weight.
        if (info.age <= 0.5)
            return male ? 570 : allowance + 520;
        if (info.age < 1)
            return male ? 743 : allowance + 676;
        return male ? 1046 : allowance + 992;
    }
    // The level indexes the activity tables below, so one out of range falls back to the first,
    // whose factor is 1.0.
    const int level = info.activityLevel >= 0 && info.activityLevel < kActivityLevelCount ? info.activityLevel : 0;
    const double metres = metric ? info.height * 0.01 : HeightOf(info, false) * kMetresPerInch;
    const double kilograms = metric ? info.weight : info.weight * kKilogramsPerPound;
    if (info.age < 19) {
        // The equations for 3 to 18 years, with the energy a growing body
        // deposits: 20 kcal a day up to 8 years, 25 from 9.
        constexpr double kBoyActivity[kActivityLevelCount] = {1.0, 1.13, 1.26, 1.42};
        constexpr double kGirlActivity[kActivityLevelCount] = {1.0, 1.16, 1.31, 1.56};
        const double deposit = info.age < 9 ? 20 : 25;
        if (male)
            return 88.5 - 61.9 * info.age + kBoyActivity[level] * (26.7 * kilograms + 903 * metres) + deposit;
        return 135.3 - 30.8 * info.age + kGirlActivity[level] * (10.0 * kilograms + 934 * metres) + deposit + allowance;
    }
    constexpr double kMaleActivity[kActivityLevelCount] = {1.0, 1.11, 1.25, 1.48};
    constexpr double kFemaleActivity[kActivityLevelCount] = {1.0, 1.12, 1.27, 1.45};
    const double activity = male ? kMaleActivity[level] : kFemaleActivity[level];
    if (male)
        return (metres * 539.6 + kilograms * 15.91) * activity + (662 - 9.53 * info.age);
    return (metres * 726 + kilograms * 9.36) * activity + (allowance + 354 - 6.91 * info.age);
}

std::string GoalText(double value)
{
    int decimals = 1;
    const double size = std::fabs(value);
    // Counts the zeros after the decimal point through the logarithm. For 0.003 the floor of log10
    // is -3, so 1 + 3 = 4 decimals give 0.0030, which the loop below trims to 0.003. Zero is kept
    // out because it has no logarithm, and 10 decimals is the ceiling.
    if (size > 0 && size < 1)
        decimals = std::min(10, std::max(1, 1 - static_cast<int>(std::floor(std::log10(size)))));
    std::string text = FormatFixed(value, decimals);
    // Two significant digits at most, but never fewer than one decimal.
    while (decimals > 1 && text.back() == '0') {
        text.pop_back();
        --decimals;
    }
    return text;
}

int AllowedVariables(int gender, int variables)
{
    // A male, or a state outside the list, gets 0. Opening, reading and storing all pass through
    // here, so no other combination reaches the tables.
    if (gender != kFemale || variables < 0 || variables >= kPregnancyStateCount)
        return 0;
    return variables;
}

CDietGoalsForm OpenDietGoals(const CDataStore& store, int variables)
{
    const CUserProfile& profile = store.profile;
    CDietGoalsForm form;
    form.age = FormatNumber(profile.age);
    form.weight = FormatNumber(profile.weight);
    if (profile.useMetric) {
        form.height = FormatNumber(profile.height);
    } else {
        // Whole-number division splits the stored inches: 70 becomes 5 feet and 10 inches.
        form.height = FormatNumber(profile.height / 12);
        form.inches = FormatNumber(profile.height % 12);
    }
    form.gender = profile.gender < kGenderCount ? profile.gender : 0;
    form.activityLevel = profile.activityLevel < kActivityLevelCount ? profile.activityLevel : 0;
    form.variables = AllowedVariables(form.gender, variables);
    form.changeWeight = profile.changeWeight == 1;
    form.goalsKnown = store.foodDatabaseLoaded;
    if (!form.goalsKnown)
        return form;
    // One row for each listed nutrient. Rows past the end of the profile's goal list keep an empty
    // text and a default shown entry.
    form.goals.resize(store.nutrientList.size());
    form.shown.resize(form.goals.size());
    for (size_t i = 0; i < form.goals.size() && i < profile.goals.size(); ++i) {
        form.goals[i] = GoalText(profile.goals[i]);
        form.shown[i] = {form.goals[i], profile.goals[i]};
    }
    return form;
}

std::optional<CDietGoalsProblem> ReadPersonalInfo(const CDietGoalsForm& form, bool metric, CPersonalInfo& info)
{
    using Field = CDietGoalsProblem::Field;
    // Converts one field or names it in the problem. Fields are read in the order age, weight,
    // height, inches, and the first bad one ends the reading.
    const auto read = [](const std::string& text, Field field, double& value) -> std::optional<CDietGoalsProblem> {
        const std::optional<double> number = ParseNumberText(text);
        if (const auto message = NumberProblem(number))
            return CDietGoalsProblem{field, -1, *message};
        value = *number == 0 ? 0.0 : *number;  // no "-0"
        return std::nullopt;
    };
    CPersonalInfo values{};
    if (auto problem = read(form.age, Field::Age, values.age))
        return problem;
    if (auto problem = read(form.weight, Field::Weight, values.weight))
        return problem;
    if (auto problem = read(form.height, Field::Height, values.height))
        return problem;
    // In metric the inches field is not read at all, so its text cannot cause a problem and the
    // value stays 0.
    if (!metric)
        if (auto problem = read(form.inches, Field::Inches, values.inches))
            return problem;
    values.gender = form.gender == kFemale ? kFemale : 0;
    values.activityLevel = form.activityLevel >= 0 && form.activityLevel < kActivityLevelCount ? form.activityLevel : 0;
    values.variables = AllowedVariables(values.gender, form.variables);
    // Assigned only after every field has passed, so the caller's info is untouched on a problem.
    info = values;
    return std::nullopt;
}

std::optional<CDietGoalsProblem> EstimateGoals(const CDataStore& store, CDietGoalsForm& form)
{
    using Field = CDietGoalsProblem::Field;
    const bool metric = store.profile.useMetric != 0;
    CPersonalInfo info;
    if (auto problem = ReadPersonalInfo(form, metric, info))
        return problem;
    // The range is written as a negated acceptance, so a value that is not a number would be
    // refused too.
    if (!(info.age > 0 && info.age <= kOldestEstimateAge))
        return CDietGoalsProblem{Field::Age, -1, str::kEstimateAge};
    if (!(info.weight > 0 && info.weight <= (metric ? kHeaviestEstimateWeightMetric : kHeaviestEstimateWeight)))
        return CDietGoalsProblem{Field::Weight, -1, metric ? str::kEstimateWeightMetric : str::kEstimateWeight};
    const double height = HeightOf(info, metric);
    if (!(height > 0))
        return CDietGoalsProblem{Field::Height, -1, str::kEstimateHeight};
    // StoreDietGoals drops the fraction before its limit of 255, so 255.9 is accepted by both and
    // 256 by neither.
    if (height >= 256)
        return CDietGoalsProblem{Field::Height, -1, metric ? str::kHeightTooLargeMetric : str::kHeightTooLargeImperial};
    const double energy = EstimateEnergy(info, metric);
    // The weight plan moves the energy row only; the protein, fat, carbohydrate and fibre rows
    // below are worked out from the estimate without it.
    const double energyGoal = energy + (form.changeWeight ? store.profile.planCalories : 0.0);
    if (!(energy > 0) || !(energyGoal > 0 && energyGoal <= kLargestGoalNumber))
        return CDietGoalsProblem{Field::Age, -1, str::kEstimateNoEnergy};
    if (!form.goalsKnown)
        return std::nullopt;
    const int group = LifeStageGroup(info.age, info.gender, info.variables);
    // A nutrient without an intake reference gets a goal of 0. The group must be one from
    // LifeStageGroup, as it indexes the recommended amounts directly.
    const auto reference = [&](int32_t number) -> double {
        const CIntakeRef* intake = store.FindIntakeRef(number);
        return intake ? intake->recommended[group] : 0.0;
    };
    std::vector<double> values(store.nutrientList.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const int32_t number = store.ListedNutrient(static_cast<int>(i)).number;
        double& value = values[i];
        // At 2000 kcal the shares give 50 g of protein, 66.7 g of fat and 300 g of carbohydrate,
        // at 4, 9 and 4 kcal a gram, and 28 g of fibre. The three percent rows state the same 10,
        // 30 and 60 split.
        switch (number) {
        case nutrient::kEnergy: value = energyGoal; break;
        // Ten percent of the energy, but never below the group's allowance.
        case nutrient::kProtein: value = std::max(energy * 0.1 * 0.25, reference(number)); break;
        case nutrient::kFat: value = energy * 0.3 * 0.1111111111111111; break;
        case nutrient::kCarbohydrate: value = energy * 0.6 * 0.25; break;
        case nutrient::kFibre: value = energy * 0.001 * 14; break;
        case nutrient::kPercentFat: value = 30; break;
        case nutrient::kPercentCarb: value = 60; break;
        case nutrient::kPercentProtein: value = 10; break;
        case nutrient::kCholesterol: value = 300; break;
        case nutrient::kVitaminD: value = reference(number) * 40; break;  // µg to IU
        default: value = reference(number); break;
        }
    }
    form.goals.assign(values.size(), std::string());
    form.shown.assign(values.size(), CShownNumber{});
    for (size_t i = 0; i < values.size(); ++i) {
        const int32_t number = store.ListedNutrient(static_cast<int>(i)).number;
        const bool percent =
            number == nutrient::kPercentFat || number == nutrient::kPercentCarb || number == nutrient::kPercentProtein;
        form.goals[i] = percent ? FormatNumber(values[i]) : GoalText(values[i]);
        // Text and exact value are replaced together. A fat goal of 66.67 shows as 66.7, and the
        // pair lets an untouched row be stored without that rounding.
        form.shown[i] = {form.goals[i], values[i]};
    }
    return std::nullopt;
}

// Accepts an age, weight or height of 0, which EstimateGoals refuses. Everything is read into
// locals first, and the profile is written only once nothing more can fail.
std::optional<CDietGoalsProblem> StoreDietGoals(CDataStore& store, const CDietGoalsForm& form)
{
    CUserProfile& profile = store.profile;
    const bool metric = profile.useMetric != 0;
    CPersonalInfo info;
    if (auto problem = ReadPersonalInfo(form, metric, info))
        return problem;
    // The fraction goes after feet and inches are joined, so 5.5 ft is kept as 66 inches. The
    // limit is what the profile's one-byte height can hold.
    const double height = std::trunc(HeightOf(info, metric));
    if (height > 255)
        return CDietGoalsProblem{CDietGoalsProblem::Field::Height, -1,
                                 metric ? str::kHeightTooLargeMetric : str::kHeightTooLargeImperial};
    // Goals beyond the rows, or all of them while the rows are unknown, stay.
    std::vector<float> goals = profile.goals;
    if (form.goalsKnown) {
        // Grows the list when there are more nutrients than stored goals, and never cuts it.
        goals.resize(std::max(goals.size(), store.nutrientList.size()));
        for (size_t i = 0; i < store.nutrientList.size(); ++i) {
            const CShownNumber shown = i < form.shown.size() ? form.shown[i] : CShownNumber{};
            // A row missing from the form counts as 0 and does not stop the storing.
            const std::optional<double> value = i < form.goals.size() ? ReadFieldNumber(form.goals[i], shown) : 0.0;
            if (const auto message = NumberProblem(value))
                return CDietGoalsProblem{CDietGoalsProblem::Field::Goal, static_cast<int>(i), *message};
            goals[i] = *value == 0 ? 0.0f : static_cast<float>(*value);
        }
    }
    profile.goals = std::move(goals);
    profile.height = static_cast<uint8_t>(height);
    // The narrowing casts lose nothing here: ReadPersonalInfo has already limited level, gender
    // and state to their lists.
    profile.activityLevel = static_cast<uint8_t>(info.activityLevel);
    profile.gender = static_cast<uint8_t>(info.gender);
    profile.weight = static_cast<float>(info.weight);
    profile.age = static_cast<float>(info.age);
    profile.pregnancyState = static_cast<uint8_t>(info.variables);
    profile.lifeStage = static_cast<uint8_t>(LifeStageGroup(info.age, info.gender, info.variables));
    profile.changeWeight = form.changeWeight ? 1 : 0;
    return std::nullopt;
}
