// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/dietgoals.h"

#include <cmath>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/strings.h"
#include "goals/bodygoals.h"

namespace {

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
    constexpr double kAllowance[kPregnancyStateCount] = {0, 0, 340, 452, 330, 400};
    return variables >= 0 && variables < kPregnancyStateCount ? kAllowance[variables] : 0;
}

std::string OneDecimal(double value)
{
    return FormatFixed(value, 1);
}

// The whole height the profile keeps: inches, or centimetres in metric.
double HeightOf(const CPersonalInfo& info, bool metric)
{
    return metric ? info.height : info.height * 12 + info.inches;
}

}  // namespace

int LifeStageGroup(double age, int gender, int variables)
{
    if (age < 19) {
        if (age <= 0.5)
            return 0;
        if (age <= 1)
            return 1;
        if (age <= 3)
            return 2;
        if (age <= 8)
            return 3;
    }
    const auto band = [age](int first) {
        if (age <= 13)
            return first;
        if (age <= 18)
            return first + 1;
        if (age <= 30)
            return first + 2;
        if (age < 50)
            return first + 3;
        if (age < 70)
            return first + 4;
        return first + 5;
    };
    if (gender == 0)
        return band(4);
    const auto motherBand = [age](int first) { return age <= 18 ? first : age <= 30 ? first + 1 : first + 2; };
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
    if (info.age <= 18) {
        struct Row {
            double age, male, female;
        };
        constexpr Row kChildren[] = {
            {0.5, 570, 520}, {1, 743, 676}, {3, 1046, 992}, {8, 1742, 1642}, {13, 2279, 2071}, {18, 3152, 2368},
        };
        for (const Row& row : kChildren)
            if (info.age <= row.age)
                return male ? row.male : allowance + row.female;
    }
    constexpr double kMaleActivity[kActivityLevelCount] = {1.0, 1.11, 1.25, 1.48};
    constexpr double kFemaleActivity[kActivityLevelCount] = {1.0, 1.12, 1.27, 1.45};
    const int level = info.activityLevel >= 0 && info.activityLevel < kActivityLevelCount ? info.activityLevel : 0;
    const double activity = male ? kMaleActivity[level] : kFemaleActivity[level];
    const double metres = metric ? info.height * 0.01 : HeightOf(info, false) * kMetresPerInch;
    const double kilograms = metric ? info.weight : info.weight * kKilogramsPerPound;
    if (male)
        return (metres * 539.6 + kilograms * 15.91) * activity + (662 - 9.53 * info.age);
    return (metres * 726 + kilograms * 9.36) * activity + (allowance + 354 - 6.91 * info.age);
}

int AllowedVariables(int gender, int variables)
{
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
        form.height = FormatNumber(profile.height / 12);
        form.inches = FormatNumber(profile.height % 12);
    }
    form.gender = profile.gender < kGenderCount ? profile.gender : 0;
    form.activityLevel = profile.activityLevel < kActivityLevelCount ? profile.activityLevel : 0;
    form.variables = AllowedVariables(form.gender, variables);
    form.changeWeight = profile.changeWeight == 1;
    form.goals.resize(store.nutrientList.size());
    for (size_t i = 0; i < form.goals.size() && i < profile.goals.size(); ++i)
        form.goals[i] = OneDecimal(profile.goals[i]);
    return form;
}

std::optional<CDietGoalsProblem> ReadPersonalInfo(const CDietGoalsForm& form, bool metric, CPersonalInfo& info)
{
    using Field = CDietGoalsProblem::Field;
    const auto read = [](const std::string& text, Field field, double& value) -> std::optional<CDietGoalsProblem> {
        const std::optional<double> number = ReadGoalNumber(text);
        if (!number)
            return CDietGoalsProblem{field, -1, str::kEnterANumber};
        value = *number;
        return std::nullopt;
    };
    CPersonalInfo values{};
    if (auto problem = read(form.age, Field::Age, values.age))
        return problem;
    if (auto problem = read(form.weight, Field::Weight, values.weight))
        return problem;
    if (auto problem = read(form.height, Field::Height, values.height))
        return problem;
    if (!metric)
        if (auto problem = read(form.inches, Field::Inches, values.inches))
            return problem;
    values.gender = form.gender == kFemale ? kFemale : 0;
    values.activityLevel = form.activityLevel >= 0 && form.activityLevel < kActivityLevelCount ? form.activityLevel : 0;
    values.variables = AllowedVariables(values.gender, form.variables);
    info = values;
    return std::nullopt;
}

std::optional<CDietGoalsProblem> EstimateGoals(const CDataStore& store, CDietGoalsForm& form)
{
    CPersonalInfo info;
    if (auto problem = ReadPersonalInfo(form, store.profile.useMetric != 0, info))
        return problem;
    const double energy = EstimateEnergy(info, store.profile.useMetric != 0);
    const int group = LifeStageGroup(info.age, info.gender, info.variables);
    const auto reference = [&](int32_t number) -> double {
        const CIntakeRef* intake = store.FindIntakeRef(number);
        return intake ? intake->recommended[group] : 0.0;
    };
    form.goals.assign(store.nutrientList.size(), std::string());
    for (size_t i = 0; i < form.goals.size(); ++i) {
        const int32_t number = store.ListedNutrient(static_cast<int>(i)).number;
        std::string& text = form.goals[i];
        switch (number) {
        case nutrient::kEnergy:
            text = OneDecimal(energy + (form.changeWeight ? store.profile.planCalories : 0.0));
            break;
        case nutrient::kProtein: text = OneDecimal(energy * 0.1 * 0.25); break;
        case nutrient::kFat: text = OneDecimal(energy * 0.3 * 0.1111111111111111); break;
        case nutrient::kCarbohydrate: text = OneDecimal(energy * 0.6 * 0.25); break;
        case nutrient::kFibre: text = OneDecimal(energy * 0.001 * 14); break;
        case nutrient::kPercentFat: text = "30"; break;
        case nutrient::kPercentCarb: text = "60"; break;
        case nutrient::kPercentProtein: text = "10"; break;
        case nutrient::kPotassium: text = OneDecimal(2000); break;
        case nutrient::kSodium: text = OneDecimal(500); break;
        case nutrient::kCholesterol: text = OneDecimal(300); break;
        case nutrient::kVitaminD: text = OneDecimal(reference(number) * 40); break;  // µg to IU
        default: text = OneDecimal(reference(number)); break;
        }
    }
    return std::nullopt;
}

std::optional<CDietGoalsProblem> StoreDietGoals(CDataStore& store, const CDietGoalsForm& form)
{
    CUserProfile& profile = store.profile;
    const bool metric = profile.useMetric != 0;
    CPersonalInfo info;
    if (auto problem = ReadPersonalInfo(form, metric, info))
        return problem;
    const double height = std::trunc(HeightOf(info, metric));
    if (height > 255)
        return CDietGoalsProblem{CDietGoalsProblem::Field::Height, -1,
                                 metric ? str::kHeightTooLargeMetric : str::kHeightTooLargeImperial};
    std::vector<float> goals(store.nutrientList.size());
    for (size_t i = 0; i < goals.size(); ++i) {
        const std::optional<double> value = i < form.goals.size() ? ReadGoalNumber(form.goals[i]) : 0.0;
        if (!value)
            return CDietGoalsProblem{CDietGoalsProblem::Field::Goal, static_cast<int>(i), str::kEnterANumber};
        goals[i] = static_cast<float>(*value);
    }
    profile.goals = std::move(goals);
    profile.height = static_cast<uint8_t>(height);
    profile.activityLevel = static_cast<uint8_t>(info.activityLevel);
    profile.gender = static_cast<uint8_t>(info.gender);
    profile.weight = static_cast<float>(info.weight);
    profile.age = static_cast<float>(info.age);
    profile.pregnancyState = static_cast<uint8_t>(info.variables);
    profile.lifeStage = static_cast<uint8_t>(LifeStageGroup(info.age, info.gender, info.variables));
    profile.changeWeight = form.changeWeight ? 1 : 0;
    return std::nullopt;
}
