// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/dietplanner.h"

#include <cmath>
#include <cstdio>

#include "data/daykey.h"
#include "data/strings.h"

namespace {

// Works out what a weight change between two dates asks for per day and puts an accepted plan into
// the profile. CalculatePlan does the sums and the checks; PlanProblem and AcceptPlan run it too,
// so a plan is stored exactly when it can be described. The caller says whether the weights are
// metric, except in AcceptPlan, which takes that from the profile.
std::string PlanText(const CDietPlan& plan, int days, int dailyChange, bool metric)
{
    const std::string& format = StringResource(metric ? str::kPlanTextMetric : str::kPlanTextImperial);
    char text[400];
    std::snprintf(text, sizeof text, format.c_str(), plan.startWeight, plan.endWeight, days, dailyChange);
    return text;
}

}  // namespace

CDietPlan StoredPlan(const CUserProfile& profile)
{
    return {profile.planStart, profile.planEnd, profile.planStartWeight, profile.planEndWeight};
}

int DifficultyTextId(int dailyChange, bool metric)
{
    const int base = metric ? str::kEasyDietMetric : str::kEasyDiet;
    // The three texts of a unit system have consecutive ids. Exactly 500 kcal still gets the first
    // text, 501 the second.
    if (dailyChange > kCrashDailyChange)
        return base + 2;
    if (dailyChange > kModerateDailyChange)
        return base + 1;
    return base;
}

std::optional<CPlanDetails> CalculatePlan(const CDietPlan& plan, bool metric)
{
    // Counted by local date: seconds / 86400 loses a day across the spring
    // change and UTC day numbers of local dates can coincide.
    const int days = LocalDayNumber(plan.end) - LocalDayNumber(plan.start);
    if (days <= 0)
        return std::nullopt;
    const double difference = plan.startWeight - plan.endWeight;
    // Going from 180 to 170 pounds in 70 days is 10 * 3500 / 70 = 500 kcal a day, kept as
    // dailyCalories -500.
    const double energy = difference * kCaloriesPerPound * (metric ? kPoundsPerKilogram : 1.0);
    const double perDay = energy / days;
    // Must come before the cast to int below, which is undefined for a value out of range.
    if (!std::isfinite(perDay) || std::fabs(perDay) >= 2147483647.0)
        return std::nullopt;
    CPlanDetails details;
    details.days = days;
    // Avoids a negative zero when the weights are equal.
    details.dailyCalories = perDay == 0 ? 0.0 : -perDay;
    details.dailyChange = static_cast<int>(std::fabs(std::trunc(perDay)));
    details.planText = PlanText(plan, days, details.dailyChange, metric);
    details.difficultyText = StringResource(DifficultyTextId(details.dailyChange, metric));
    return details;
}

int PlanProblem(const CDietPlan& plan, bool metric)
{
    if (LocalDayNumber(plan.end) <= LocalDayNumber(plan.start))
        return str::kEndBeforeStart;
    return CalculatePlan(plan, metric) ? 0 : str::kPlanChangeTooLarge;
}

bool AcceptPlan(CUserProfile& profile, const CDietPlan& plan)
{
    // Nothing in the profile is written before the plan has passed.
    const auto details = CalculatePlan(plan, profile.useMetric != 0);
    if (!details)
        return false;
    profile.planStart = plan.start;
    profile.planEnd = plan.end;
    profile.planStartWeight = static_cast<float>(plan.startWeight);
    profile.planEndWeight = static_cast<float>(plan.endWeight);
    profile.changeWeight = 1;
    profile.planCalories = static_cast<float>(details->dailyCalories);
    return true;
}
