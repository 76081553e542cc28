// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet Goals dialog without its widgets: the personal data, the life-stage
// group and energy estimate made from it, and the goal of every nutrient.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// The reference-intake group (0 to 21) of an age, gender and Variables choice.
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
};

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
// when a field is not a number.
std::optional<CDietGoalsProblem> EstimateGoals(const CDataStore& store, CDietGoalsForm& form);
// "OK": the personal data, the weight-change choice, the life-stage group and
// the goals stored in the profile; nothing stored when there is a problem.
std::optional<CDietGoalsProblem> StoreDietGoals(CDataStore& store, const CDietGoalsForm& form);
