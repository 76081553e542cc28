// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/goalreport.h"

#include <cstdio>
#include <vector>

#include "data/datastore.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "diet/nutrients.h"

namespace {

// Averages the intake of the days with meals in a date range and sets it against the goals.
// FillGoalReport first adds up the days, then stops with a status when there are no meals, no
// matching goals or no energy, and only then makes the rows; GoalReportMessage turns that status
// into words. Exercise is taken off the energy total before the averages are formed.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CGoalReport FillGoalReport(const CDataStore& store, Time from, Time to)
{
    CGoalReport report;
    const int first = LocalDayNumber(from);
    const int last = LocalDayNumber(to);
    const size_t defs = store.nutrientDefs.size();
    std::vector<double> totals(defs, 0.0);
    std::vector<double> day;
    const int energyDef = store.NutrientIndex(CDataStore::NutrientOrder::Stored, nutrient::kEnergy);
    double exerciseCalories = 0;
    for (const CDayRecord& d : store.days) {
        // A day without meals counts in neither the intake nor the exercise, so it does not lower
        // the averages.
        if (d.meals.empty())
            continue;
        const int number = LocalDayNumber(d.date);
        if (number < first || number > last)
            continue;
        ++report.days;
        DayNutrientTotals(store, d, day);
        // Bounded by both sizes, so a shorter result for the day is not read past its end.
        for (size_t i = 0; i < defs && i < day.size(); ++i)
            totals[i] += day[i];
        exerciseCalories += d.ExerciseCalories();
    }
    if (report.days == 0) {
        report.status = CGoalReport::Status::NoMeals;
        return report;
    }
    const CUserProfile& profile = store.profile;
    // Goals are matched to nutrientList by position, so differing lengths leave no way to pair
    // them.
    if (profile.goals.size() != store.nutrientList.size()) {
        report.status = CGoalReport::Status::NoGoals;
        return report;
    }
    if (energyDef >= 0) {
        totals[energyDef] -= exerciseCalories;
        bool listed = false;
        for (int position : store.nutrientList)
            listed = listed || position == energyDef;
        // Matters only when the list shows energy; a report without that row is filled even at
        // zero.
        if (listed && totals[energyDef] == 0) {
            report.status = CGoalReport::Status::NoEnergy;
            return report;
        }
    }

    const double n = report.days;
    const bool plan = profile.changeWeight == 1;
    const bool metric = profile.useMetric != 0;
    for (size_t i = 0; i < store.nutrientList.size(); ++i) {
        const int position = store.nutrientList[i];
        const CNutrientDef& def = store.nutrientDefs[position];
        const double total = totals[position];
        const double goal = profile.goals[i];
        const double average = total / n;
        std::string net;
        if (IsEnergyShare(def.number) || (def.number == nutrient::kEnergy && goal == 0)) {
            // No energy goal: nothing to weigh the intake against.
            net.push_back('-');
        } else if (def.number == nutrient::kEnergy) {
            // The factor is 1 / 3500, the inverse of kCaloriesPerPound. With a plan of -500 kcal,
            // a goal of 1500 and 7 days that meet it, this is (10500 - 3500 - 10500) / 3500 = -1
            // pound.
            const double change = (total + (plan ? n * static_cast<double>(profile.planCalories) : 0.0) - n * goal) *
                                  0.00028571428571428574;
            net = metric ? Format("%.1f kg. *", change * 0.4535970244035199) : Format("%.1f lbs *", change);
        } else {
            net = Format("%.1f", average - goal);
        }
        report.rows.push_back(
            {static_cast<int64_t>(i), {def.name, Format("%.1f", average), Format("%.1f", goal), std::move(net)}});
    }
    report.status = CGoalReport::Status::Filled;
    return report;
}

std::string GoalReportMessage(CGoalReport::Status status)
{
    switch (status) {
    case CGoalReport::Status::NoMeals: return StringResource(str::kReportNoMeals);
    case CGoalReport::Status::NoGoals: return StringResource(str::kNoGoalsForReport);
    case CGoalReport::Status::NoEnergy: return StringResource(str::kReportNoEnergy);
    case CGoalReport::Status::Filled: break;
    }
    return {};
}
