// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet Goals dialog without its widgets: the personal data, the life-stage
// group and energy estimate made from it, and the goal of every nutrient.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls/numbertext.h"
#include "data/records.h"

class CDataStore;

constexpr int kActivityLevelCount = 4;   // names from str::kFirstActivityLevel
constexpr int kGenderCount = 2;          // 0 male, 1 female; names from str::kFirstGender
constexpr int kPregnancyStateCount = 6;  // names from str::kFirstPregnancyState
constexpr int kFemale = 1;

// The personal data as numbers.
struct CPersonalInfo {
    double age = 0;  // years
    int gender = 0;
    double weight = 0;  // pounds, or kilograms in metric
    double height = 0;  // feet, or centimetres in metric
    double inches = 0;  // imperial only
    int activityLevel = 0;
    int variables = 0;  // the pregnancy or lactation state
};

// The oldest age the estimate takes, in years.
constexpr double kOldestEstimateAge = 120;
// The heaviest weight the estimate takes: pounds, and kilograms in metric.
constexpr double kHeaviestEstimateWeight = 1500;
constexpr double kHeaviestEstimateWeightMetric = 680;

// The reference-intake group (0 to 21) of an age, gender and Variables choice.
// A band runs from its first birthday to the day before the birthday after
// its last year: 50.9 is in 31 to 50, 3.5 in 1 to 3.
int LifeStageGroup(double age, int gender, int variables);
// The estimated daily energy requirement in kcal.
double EstimateEnergy(const CPersonalInfo& info, bool metric);
// The Variables choice a gender allows: only a female can be pregnant or
// lactating.
int AllowedVariables(int gender, int variables);

// What the dialog's fields hold: the number fields as typed, the lists as
// indexes, the weight-change choice and one goal text per entry of the
// store's name-sorted nutrient list.
struct CDietGoalsForm {
    std::string age;
    std::string weight;
    std::string height;  // feet, or centimetres in metric
    std::string inches;
    int gender = 0;
    int activityLevel = 0;
    int variables = 0;
    bool changeWeight = false;
    std::vector<std::string> goals;
    // What each goal row showed when it was filled (at opening or by the
    // estimate): a row still showing that text keeps the value to the last
    // digit, so a goal only looked at is never rounded.
    std::vector<CShownNumber> shown;
    // False while the food database is not loaded: nobody can tell which
    // nutrient a stored goal belongs to, so no row is shown, the estimate
    // fills none and OK keeps every stored goal.
    bool goalsKnown = true;
};

// How a goal shows in the grid: one decimal, and as many more as a goal
// below 1 needs for two significant digits (0.25, 0.003).
std::string GoalText(double value);

// The active user's data as the dialog opens, with this Variables choice
// (the profile does not keep it from one start to the next).
CDietGoalsForm OpenDietGoals(const CDataStore& store, int variables);

// A field the dialog cannot take, and the message that says so.
struct CDietGoalsProblem {
    enum class Field { Age, Weight, Height, Inches, Goal };
    Field field;
    int row = -1;  // the goal's row
    int message = 0;
};

// The number fields read; a problem when one is not a number.
std::optional<CDietGoalsProblem> ReadPersonalInfo(const CDietGoalsForm& form, bool metric, CPersonalInfo& info);
// "Estimate >>": every goal text rewritten from the estimate of the form's
// personal data and its weight-change choice; a problem, changing nothing,
// when a field is not a number, the age is not above 0 and up to
// kOldestEstimateAge, the weight or height is not above 0 or too large, or
// the figures give no positive energy need.
std::optional<CDietGoalsProblem> EstimateGoals(const CDataStore& store, CDietGoalsForm& form);
// "OK": the personal data, the weight-change choice, the life-stage group and
// the goals stored in the profile; nothing stored when there is a problem.
// The goal list is never shortened: goals beyond the rows are kept.
std::optional<CDietGoalsProblem> StoreDietGoals(CDataStore& store, const CDietGoalsForm& form);
