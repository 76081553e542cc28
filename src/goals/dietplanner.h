// SPDX-License-Identifier: GPL-3.0-or-later
// The Diet Planner without its widgets: a weight change from one date to
// another, the daily calorie change it asks for, and how hard that is.
#pragma once

#include <optional>
#include <string>

#include "data/records.h"

constexpr double kCaloriesPerPound = 3500;
constexpr double kPoundsPerKilogram = 2.2046;
// Daily changes above these (whole kcal) are challenging, then a crash diet.
constexpr int kModerateDailyChange = 500;
constexpr int kCrashDailyChange = 1000;

// What the planner's four fields hold.
struct CDietPlan {
    Time start = 0;
    Time end = 0;
    double startWeight = 0;  // pounds, or kilograms in metric
    double endWeight = 0;
    bool operator==(const CDietPlan&) const = default;
};

// The plan stored in the profile.
CDietPlan StoredPlan(const CUserProfile& profile);

// A plan worked out: its length, the daily change it asks for and the two
// texts the planner shows.
struct CPlanDetails {
    int days = 0;              // local calendar dates from start to end
    double dailyCalories = 0;  // kcal per day; negative for a loss
    int dailyChange = 0;       // |dailyCalories| truncated, as the texts show it
    std::string planText;
    std::string difficultyText;
};

// The string id of the difficulty text for a whole daily change.
int DifficultyTextId(int dailyChange, bool metric);
// Nothing when the end's local date is not after the start's (the planner
// then says the end must be later). Equal weights ask for 0 calories a day.
std::optional<CPlanDetails> CalculatePlan(const CDietPlan& plan, bool metric);
// Why CalculatePlan gives nothing: str::kEndBeforeStart when the end's local
// date is not after the start's, str::kPlanChangeTooLarge when the weights
// ask for a daily change no whole number holds; 0 when it gives a plan.
int PlanProblem(const CDietPlan& plan, bool metric);
// "Accept Diet": stores the plan, the change-weight flag and the daily
// change; false, storing nothing, whenever CalculatePlan gives nothing.
bool AcceptPlan(CUserProfile& profile, const CDietPlan& plan);
