// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "data/daykey.h"
#include "data/strings.h"
#include "goals/goalreport.h"
#include "goals/graph.h"
#include "goals/listlayout.h"
#include "goalstestdata.h"

using goalstest::FillStore;
using goalstest::MealDay;

namespace {

Time At(int month, int day, int hour = 12)
{
    return LocalDateTime(2024, month, day, hour, 0, 0);
}

// Seven days of 2000 kcal from 1 May, goals for every nutrient, energy 2500.
void SevenDays(CDataStore& store)
{
    // Fills the nutrient list first, since the goals need one entry for each nutrient in it. Goals
    // are kept in name order, so the place for energy, number 208, is looked up in that order.
    FillStore(store);
    for (int d = 1; d <= 7; ++d)
        store.days.push_back(MealDay(At(5, d, 8), 2000));
    store.profile.goals.assign(store.nutrientList.size(), 10.0f);
    store.profile.goals[store.NutrientIndex(CDataStore::NutrientOrder::ByName, 208)] = 2500;
}

const CListRow& RowOf(const CDataStore& store, const CGoalReport& report, int number)
{
    // Report rows share the name order of the goals. at() throws when a report has too few rows,
    // so an unexpectedly empty one fails the test instead of reading past the end.
    return report.rows.at(store.NutrientIndex(CDataStore::NutrientOrder::ByName, number));
}

}  // namespace

// The estimate takes 3500 kcal for a pound. Seven days at 2000 against 2500 make 7 * -500 = -3500
// kcal, so -1.0 lbs, or -0.45 kg shown as -0.5. A plan of -500 a day, or 500 burnt in workouts,
// takes off another 3500 and gives -2.0; a plan of 1000 adds 7000 and turns the loss into a gain
// of 1.0.
TEST(GoalReport, EnergyBalanceGivesTheWeightChange)
{
    struct Case {
        const char* what;
        int metric;
        int changeWeight;
        float planCalories;
        int workoutCalories;  // on each of the seven days
        const char* net;
        float energyGoal = 2500;
    } cases[] = {
        {"7 x 2000 against 2500", 0, 0, 0, 0, "-1.0 lbs *"},
        {"metric", 1, 0, 0, 0, "-0.5 kg. *"},
        {"a plan lowers the net by 3500 kcal", 0, 1, -500, 0, "-2.0 lbs *"},
        {"a plan not in force counts nothing", 0, 0, -500, 0, "-1.0 lbs *"},
        {"exercise calories are subtracted", 0, 0, 0, 500, "-2.0 lbs *"},
        {"a gain", 0, 1, 1000, 0, "1.0 lbs *"},
        {"no energy goal: no estimate, with a plan or not", 0, 1, -500, 0, "-", 0},
        {"no energy goal, metric", 1, 0, 0, 0, "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataStore store;
        SevenDays(store);
        // The plan's calories count only while changeWeight is set, so the cases vary the two
        // separately.
        store.profile.useMetric = c.metric;
        store.profile.changeWeight = c.changeWeight;
        store.profile.planCalories = c.planCalories;
        store.profile.goals[store.NutrientIndex(CDataStore::NutrientOrder::ByName, 208)] = c.energyGoal;
        for (CDayRecord& day : store.days) {
            CWorkout w;
            w.calories = c.workoutCalories;
            day.workouts = {w};
        }
        const CGoalReport report = FillGoalReport(store, At(5, 1), At(5, 7));
        ASSERT_EQ(report.status, CGoalReport::Status::Filled);
        EXPECT_EQ(report.days, 7);
        ASSERT_EQ(report.rows.size(), store.nutrientList.size());
        const CListRow& energy = RowOf(store, report, 208);
        EXPECT_EQ(energy.cells[0], "Energy");
        // A missing goal still shows as 0.0 in its own column; only the net, which would otherwise
        // compare with nothing, becomes a dash.
        EXPECT_EQ(energy.cells[2], c.energyGoal == 0 ? "0.0" : "2500.0");
        EXPECT_EQ(energy.cells[3], c.net);
        if (c.workoutCalories == 0) {
            EXPECT_EQ(energy.cells[1], "2000.0");
        }
    }
}

// For an ordinary nutrient the net is the average less the goal, 100.0 - 10.0 = 90.0 for protein.
// The numbers 100 to 102 are shares, and their net is a dash.
TEST(GoalReport, OtherRowsShowAverageGoalAndNet)
{
    CDataStore store;
    SevenDays(store);
    const CGoalReport report = FillGoalReport(store, At(5, 1), At(5, 7));
    EXPECT_EQ(RowOf(store, report, 203).cells, (std::vector<std::string>{"Protein", "100.0", "10.0", "90.0"}));
    for (int share : {100, 101, 102})
        EXPECT_EQ(RowOf(store, report, share).cells[3], "-");
    EXPECT_NE(RowOf(store, report, 103).cells[3], "-");  // points are no share
    // Rows follow the name-sorted list and are keyed by their position.
    for (size_t i = 0; i < report.rows.size(); ++i) {
        EXPECT_EQ(report.rows[i].key, static_cast<int64_t>(i));
        EXPECT_EQ(report.rows[i].cells[0], store.ListedNutrient(static_cast<int>(i)).name);
    }
}

// Each status is reached by taking away one thing: a span without days, then the goals, then the
// energy of meals that do exist.
TEST(GoalReport, EmptyReportsSayWhy)
{
    CDataStore store;
    SevenDays(store);
    EXPECT_EQ(FillGoalReport(store, At(6, 1), At(6, 9)).status, CGoalReport::Status::NoMeals);
    store.profile.goals.clear();
    CGoalReport report = FillGoalReport(store, At(5, 1), At(5, 1));
    EXPECT_EQ(report.status, CGoalReport::Status::NoGoals);
    EXPECT_TRUE(report.rows.empty());
    EXPECT_EQ(GoalReportMessage(report.status), StringResource(str::kNoGoalsForReport));
    // Brings back the goals cleared above, without which the report would stop at NoGoals again.
    SevenDays(store);
    // The days keep their meals but the amounts are 0, which must be reported as missing energy
    // and not as missing meals.
    for (CDayRecord& day : store.days)
        day.meals[0].entries[0].amount = 0;
    report = FillGoalReport(store, At(5, 1), At(5, 7));
    EXPECT_EQ(report.status, CGoalReport::Status::NoEnergy);
    EXPECT_EQ(GoalReportMessage(report.status), StringResource(str::kReportNoEnergy));
    EXPECT_EQ(GoalReportMessage(CGoalReport::Status::NoMeals), StringResource(str::kReportNoMeals));
    EXPECT_EQ(GoalReportMessage(CGoalReport::Status::Filled), "");
}

// The same seven dates, picked at any hour, in every zone; a day number in
// UTC took an eighth day at 20:00 in New York and lost one in Berlin.
TEST(GoalReport, DaysAreCountedByLocalDate)
{
    // The two spans in Berlin contain the changes of the clock on 31 March and 27 October 2024, so
    // one day lasts 23 hours and another 25. Dividing the elapsed seconds by 86400 would not count
    // those reliably.
    struct Case {
        const char* zone;
        int fromMonth, fromDay, toMonth, toDay;
    } cases[] = {
        {"America/New_York", 5, 1, 5, 7},
        {"Europe/Berlin", 3, 28, 4, 3},
        {"Europe/Berlin", 10, 24, 10, 30},
        {"Asia/Tokyo", 5, 1, 5, 7},
    };
    for (const Case& c : cases)
        for (int hour : {0, 8, 20, 23}) {
            // The zone has to be in force before any time is built, because the store's days and
            // the picked hours are all made from local time.
            ScopedTimeZone zone(c.zone);
            SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(hour));
            CDataStore store;
            SevenDays(store);
            // Drops the days in May from SevenDays, but keeps its nutrients and goals.
            store.days.clear();
            // A day before and after, and the seven dates at 00:30 and 23:30.
            const Time first = LocalDateTime(2024, c.fromMonth, c.fromDay, 0, 30, 0);
            const int firstDay = LocalDayNumber(first);
            // The days alternate between late and early: 81000 s is 22.5 hours and 1800 s half an
            // hour, so from a key at 01:00 an ordinary day gets 23:30 or 00:30. In C++ -1 % 2 is
            // -1, which counts as true, so the day before the span is a late one, as close to its
            // start as it can be.
            for (int d = -1; d <= 7; ++d)
                store.days.push_back(MealDay(DayKeyOfLocalDay(firstDay + d) + (d % 2 ? 81000 : -1800), 2000));
            const CGoalReport report = FillGoalReport(store, LocalDateTime(2024, c.fromMonth, c.fromDay, hour, 0, 0),
                                                      LocalDateTime(2024, c.toMonth, c.toDay, hour, 0, 0));
            EXPECT_EQ(report.days, 7);
            // One day too many would show here as well: 8 * -500 = -4000 kcal rounds to -1.1 lbs.
            EXPECT_EQ(RowOf(store, report, 208).cells[3], "-1.0 lbs *");
        }
}

// The file repeats the rows of the report under a heading, with CRLF line ends. Searching with the
// line ends on both sides makes sure that the energy line holds these four cells and no more.
TEST(GoalReport, CsvOfTheRows)
{
    CDataStore store;
    SevenDays(store);
    const std::string csv = ReportCsv(FillGoalReport(store, At(5, 1), At(5, 7)));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Nutrient,Avg,Daily Goal,Net");
    // The net text is no number: marked as text, so no spreadsheet runs it.
    EXPECT_NE(csv.find("\r\nEnergy,2000.0,2500.0,'-1.0 lbs *\r\n"), std::string::npos);
    // A name that starts with "%" stays as it is; it gets no apostrophe, unlike the net text
    // above.
    EXPECT_NE(csv.find("\r\n% Fat,"), std::string::npos);
}

TEST(ListLayout, PagesHoldRowsPerPageRows)
{
    // 10 units a row and its gap: (1000 - 50 - 100) / 10 - 1 = 84 rows.
    EXPECT_EQ(RowsPerPage(100, 1000, 50, 9), 84);
    // Page counts round up, so row 85 opens a second page, while 84 and 168 rows fill their pages
    // exactly. An empty list has no page at all.
    struct Case {
        int items;
        int pages;
    } cases[] = {{1, 1}, {84, 1}, {85, 2}, {168, 2}, {169, 3}, {0, 0}};
    for (const Case& c : cases) {
        const CListLayout layout = LayoutList({100, 50, 50, 50}, 1000, c.items, 100, 1000, 50, 9);
        EXPECT_EQ(layout.PageCount(), c.pages) << c.items;
    }
    const CListLayout layout = LayoutList({100, 50, 50, 50}, 1000, 85, 100, 1000, 50, 9);
    // Pages count from 1 and rows from 0, and "last" is one past the last row: page 2 of 85 rows
    // holds row 84 alone. A page beyond the end gives a last of 0, so a loop over its rows does
    // nothing.
    EXPECT_EQ(layout.RowsOfPage(1).first, 0);
    EXPECT_EQ(layout.RowsOfPage(1).last, 84);
    EXPECT_EQ(layout.RowsOfPage(2).first, 84);
    EXPECT_EQ(layout.RowsOfPage(2).last, 85);
    EXPECT_EQ(layout.RowsOfPage(3).last, 0);
    // The screen's proportions across the page width.
    EXPECT_EQ(layout.columnEdges, (std::vector<int>{0, 400, 600, 800, 1000}));
    // Inner edges are cut to whole units, 33 and 66, but the last one is the full width, so
    // rounding leaves no strip unused at the right.
    EXPECT_EQ(ColumnEdges({1, 1, 1}, 100), (std::vector<int>{0, 33, 66, 100}));
    // A page too small for one row below the heading prints nothing.
    const CListLayout small = LayoutList({100}, 1000, 5, 100, 115, 5, 9);
    // The space left is (115 - 5 - 100) / 10 - 1 = 0 rows. The page count then has to be 0 without
    // dividing by the rows per page.
    EXPECT_LE(small.rowsPerPage, 0);
    EXPECT_FALSE(small.Printable());
    EXPECT_EQ(small.PageCount(), 0);
}
