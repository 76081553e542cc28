// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/daykey.h"
#include "data/strings.h"
#include "goals/chart.h"
#include "goals/graph.h"
#include "goalstestdata.h"

using goalstest::FillStore;
using goalstest::MealDay;
using goalstest::WeightDay;

namespace {

Time At(int year, int month, int day, int hour = 8, int minute = 0)
{
    return LocalDateTime(year, month, day, hour, minute, 0);
}

CVariableDef Variable(int32_t id, const char* name)
{
    CVariableDef def;
    def.id = id;
    def.name = name;
    return def;
}

CVariableValue Value(int32_t id, float number)
{
    CVariableValue v;
    v.variable = id;
    v.number = number;
    return v;
}

CGraphModel Advanced(const CDataStore& store, Time from, Time to)
{
    CGraphModel model(store, to);
    model.SetRange(from, to);
    return model;
}

}  // namespace

TEST(Chart, SetDataKeepsCurvesAndAxesByValue)
{
    CChart chart;
    chart.SetData({{10, 1}}, 0, 0, 0, false);
    chart.SetData({{10, 2}, {20, 3}}, 2, 0, 3, true);
    ASSERT_EQ(chart.CurveCount(), 3);  // curve 1 made empty on the way
    EXPECT_TRUE(chart.GetCurve(1)->points.empty());
    EXPECT_EQ(chart.YAxisCount(), 4);
    EXPECT_EQ(chart.XAxisCount(), 1);
    EXPECT_FALSE(chart.GetYAxis(0)->autoscale);
    EXPECT_TRUE(chart.GetYAxis(3)->autoscale);
    // Colours by curve index from the fixed palette; y axes alternate sides.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(chart.GetCurve(k)->colour, CurveColour(k));
    EXPECT_NE(CurveColour(1), CurveColour(2));
    EXPECT_EQ(CurveColour(1), CurveColour(10));
    EXPECT_NE(CurveColour(1), kPlanColour);
    EXPECT_EQ(chart.GetYAxis(1)->placement, AxisPlacement::Left);
    EXPECT_EQ(chart.GetYAxis(2)->placement, AxisPlacement::Right);
    EXPECT_EQ(chart.GetYAxis(3)->placement, AxisPlacement::Left);
    // Replacing a curve keeps its colour and takes the new points.
    chart.GetCurve(2)->label = "x";
    chart.SetData({{5, 5}}, 2, 0, 2, true);
    EXPECT_EQ(chart.GetCurve(2)->points, (std::vector<CChartPoint>{{5, 5}}));
    EXPECT_EQ(chart.GetCurve(2)->yAxis, 2);
    EXPECT_EQ(chart.GetCurve(9), nullptr);
    EXPECT_EQ(chart.GetYAxis(-1), nullptr);
    chart.ResetAll();
    EXPECT_EQ(chart.CurveCount(), 0);
    EXPECT_EQ(chart.YAxisCount(), 0);
}

// The range counts local calendar dates: a day number in UTC reads 20:00 in
// New York as the next day, and makes Berlin's clock changes share or skip
// a number.
TEST(GraphModel, RangeAndDateAxisCountLocalDates)
{
    struct Case {
        const char* zone;
        int fromMonth, fromDay, fromHour, toMonth, toDay, toHour;
        bool valid;
        int axisPoints;
    } cases[] = {
        {"America/New_York", 5, 6, 8, 5, 6, 20, false, 0},  // same date
        {"America/New_York", 5, 6, 20, 5, 7, 8, true, 1},  {"America/New_York", 5, 6, 8, 5, 7, 20, true, 1},
        {"Europe/Berlin", 3, 31, 1, 4, 1, 1, true, 1},  // spring change
        {"Europe/Berlin", 10, 27, 1, 10, 28, 1, true, 1},  {"Europe/Berlin", 3, 30, 12, 4, 2, 12, true, 3},
        {"Asia/Tokyo", 5, 6, 8, 5, 6, 20, false, 0},       {"Asia/Tokyo", 5, 6, 8, 5, 7, 8, true, 1},
        {"Asia/Tokyo", 5, 7, 8, 5, 6, 8, false, 0},  // backwards
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.fromMonth) + "/" + std::to_string(c.fromDay));
        CDataStore store;
        FillStore(store);
        const Time to = At(2024, c.toMonth, c.toDay, c.toHour);
        CGraphModel model = Advanced(store, At(2024, c.fromMonth, c.fromDay, c.fromHour), to);
        EXPECT_EQ(model.RangeValid(), c.valid);
        if (!c.valid) {
            EXPECT_EQ(model.Message(), StringResource(str::kGraphRangeInvalid));
            EXPECT_EQ(model.AddNutrientCurve(208), CGraphModel::AddResult::BadRange);
            EXPECT_FALSE(model.Controls().chart);
            continue;
        }
        const CChartCurve* axis = model.Chart().GetCurve(0);
        ASSERT_NE(axis, nullptr);
        EXPECT_FALSE(axis->visible);
        ASSERT_EQ(static_cast<int>(axis->points.size()), c.axisPoints);
        // The axis runs to the last date, each point a day key.
        EXPECT_EQ(axis->points.back().x, DayKey(to));
        EXPECT_TRUE(model.Chart().GetXAxis(0)->dateTime);
        EXPECT_EQ(model.Chart().GetXAxis(0)->label, "Date");
    }
}

// Both ends are included, whichever hour of the day they are picked at.
TEST(GraphModel, NutrientCurveTakesTheDatesOfTheRangeInEveryZone)
{
    for (const char* name : {"America/New_York", "Europe/Berlin", "Asia/Tokyo"}) {
        for (int hour : {8, 20}) {
            ScopedTimeZone zone(name);
            SCOPED_TRACE(std::string(name) + " " + std::to_string(hour));
            CDataStore store;
            FillStore(store);
            // 30 March to 1 April spans Berlin's spring change.
            store.days = {MealDay(At(2024, 3, 29, 12), 100), MealDay(At(2024, 3, 30, 23, 30), 300),
                          MealDay(At(2024, 4, 1, 0, 30), 200), MealDay(At(2024, 4, 2, 0, 30), 900)};
            CGraphModel model = Advanced(store, At(2024, 3, 30, hour), At(2024, 4, 1, hour));
            ASSERT_EQ(model.AddNutrientCurve(208), CGraphModel::AddResult::Added);
            const CChartCurve& curve = *model.Chart().GetCurve(1);
            ASSERT_EQ(curve.points.size(), 2u);
            EXPECT_DOUBLE_EQ(curve.points[0].y, 300);
            EXPECT_DOUBLE_EQ(curve.points[1].y, 200);
            EXPECT_EQ(curve.label, "Energy");
        }
    }
}

TEST(GraphModel, ThreeCurvesOnThreeAxesHideAxisZero)
{
    CDataStore store;
    FillStore(store);
    store.days = {MealDay(At(2024, 5, 2), 500), MealDay(At(2024, 5, 3), 700)};
    store.days[0].health.weight = 180;
    CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
    EXPECT_TRUE(model.Chart().GetYAxis(0)->visible);
    EXPECT_EQ(model.AddNutrientCurve(208), CGraphModel::AddResult::Added);
    EXPECT_EQ(model.AddNutrientCurve(203), CGraphModel::AddResult::Added);
    EXPECT_EQ(model.AddHealthCurve(0), CGraphModel::AddResult::Added);
    const CChart& chart = model.Chart();
    ASSERT_EQ(chart.CurveCount(), 4);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(chart.GetCurve(k)->yAxis, k);
        EXPECT_EQ(chart.GetCurve(k)->xAxis, 0);
        EXPECT_EQ(chart.GetYAxis(k)->colour, chart.GetCurve(k)->colour);
        EXPECT_FALSE(chart.GetYAxis(k)->showGrid);
    }
    EXPECT_FALSE(chart.GetYAxis(0)->visible);
    EXPECT_EQ(model.ShownCurves(), 3);
    EXPECT_TRUE(model.Controls().chart);
    // Nothing to draw adds nothing; a change of range drops the curves.
    EXPECT_EQ(model.AddHealthCurve(7), CGraphModel::AddResult::NoData);
    EXPECT_EQ(model.Chart().CurveCount(), 4);
    model.SetRange(At(2024, 5, 1), At(2024, 5, 8));
    EXPECT_EQ(model.Chart().CurveCount(), 1);
}

// A day whose entry holds no weight gives no weight point, where drawing 0
// pulled the curve to the axis; the wake time is a time of day.
TEST(GraphModel, HealthCurvesPlotOnlyWhatWasRecorded)
{
    for (const char* name : {"America/New_York", "Europe/Berlin", "Asia/Tokyo"}) {
        ScopedTimeZone zone(name);
        SCOPED_TRACE(name);
        CDataStore store;
        FillStore(store);
        store.days = {WeightDay(At(2024, 5, 2), 180), WeightDay(At(2024, 5, 3), 0), WeightDay(At(2024, 5, 4), 179)};
        store.days[1].health.pulse = 60;  // recorded, but no weight
        store.days[2].health.wakeTime = At(2024, 5, 4, 7, 30);
        CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
        ASSERT_EQ(model.AddHealthCurve(0), CGraphModel::AddResult::Added);
        const CChartCurve& weight = *model.Chart().GetCurve(1);
        ASSERT_EQ(weight.points.size(), 2u);
        EXPECT_EQ(weight.points[0], (CChartPoint{store.days[0].date, 180}));
        EXPECT_EQ(weight.points[1], (CChartPoint{store.days[2].date, 179}));
        EXPECT_EQ(weight.label, "Weight");

        ASSERT_EQ(model.AddHealthCurve(5), CGraphModel::AddResult::Added);
        const CChartCurve& wake = *model.Chart().GetCurve(2);
        ASSERT_EQ(wake.points.size(), 1u);  // midnight is the entry's nothing
        EXPECT_EQ(wake.points[0].x, store.days[2].date);
        EXPECT_EQ(wake.points[0].y, LocalDateTime(2000, 1, 1, 7, 30, 0));
        EXPECT_TRUE(model.Chart().GetYAxis(2)->dateTime);
        EXPECT_EQ(model.Chart().GetYAxis(2)->displayFormat, "%I:%M:%S%p");
    }
}

TEST(GraphModel, VariableCurveSumsADayAndCountsARecordedZero)
{
    CDataStore store;
    FillStore(store);
    store.variableDefs = {Variable(1003, "Vitamin C")};
    store.days = {WeightDay(At(2024, 5, 2), 180), WeightDay(At(2024, 5, 3), 181), WeightDay(At(2024, 5, 4), 182)};
    store.days[0].health.values = {Value(1003, 250), Value(1003, 500), Value(1004, 9)};
    store.days[1].health.values = {Value(1003, 0)};
    CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
    ASSERT_EQ(model.AddHealthCurve(kFirstVariableCurve + 1003), CGraphModel::AddResult::Added);
    const CChartCurve& curve = *model.Chart().GetCurve(1);
    EXPECT_EQ(curve.label, "Vitamin C");
    EXPECT_EQ(curve.points, (std::vector<CChartPoint>{{store.days[0].date, 750}, {store.days[1].date, 0}}));
    EXPECT_EQ(model.AddHealthCurve(kFirstVariableCurve + 1005), CGraphModel::AddResult::NoData);
}

TEST(GraphModel, ExerciseCurveTakesTheLastSetThatReads)
{
    CDataStore store;
    FillStore(store);
    store.fields = {{1, "Reps", kFieldNumber}, {2, "Time", kFieldTime}};
    store.exercises = {{7, "Run", {1, 2}}};
    auto set = [](int number, std::initializer_list<CFieldValue> values) {
        CExerciseSet s;
        s.exercise = 7;
        s.setNumber = number;
        s.values = values;
        return s;
    };
    CDayRecord day2;
    day2.date = DayKey(At(2024, 5, 2));
    CWorkout morning;
    morning.time = At(2024, 5, 2, 7);
    morning.sets = {set(0, {{1, "10"}, {2, "7:30"}}), set(1, {{1, "99"}})};
    CWorkout evening;
    evening.time = At(2024, 5, 2, 19);
    evening.sets = {set(0, {{1, "12,5 reps"}}), set(0, {{1, "n/a"}})};
    day2.workouts = {morning, evening};
    CDayRecord day3;
    day3.date = DayKey(At(2024, 5, 3));
    CWorkout w3;
    w3.time = At(2024, 5, 3, 6);
    w3.sets = {set(0, {{1, ""}, {2, "6:05:09 PM"}})};
    day3.workouts = {w3};
    store.days = {day2, day3};

    CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
    ASSERT_EQ(model.AddExerciseCurve(7, 1, 1), CGraphModel::AddResult::Added);
    EXPECT_EQ(model.Chart().GetCurve(1)->points, (std::vector<CChartPoint>{{evening.time, 12.5}}));
    EXPECT_EQ(model.Chart().GetCurve(1)->label, "Run - Reps");
    ASSERT_EQ(model.AddExerciseCurve(7, 2, 1), CGraphModel::AddResult::Added);
    EXPECT_EQ(model.Chart().GetCurve(2)->points,
              (std::vector<CChartPoint>{{day2.date, static_cast<double>(LocalDateTime(2000, 1, 1, 7, 30, 0))},
                                        {day3.date, static_cast<double>(LocalDateTime(2000, 1, 1, 18, 5, 9))}}));
    EXPECT_TRUE(model.Chart().GetYAxis(2)->dateTime);
    EXPECT_EQ(model.Chart().GetYAxis(2)->displayFormat, "%H:%M:%S");
    EXPECT_EQ(model.AddExerciseCurve(7, 1, 3), CGraphModel::AddResult::NoData);
}

TEST(GraphModel, TypedNumbersAndTimesOfDay)
{
    struct NumberCase {
        const char* text;
        std::optional<double> value;
    } numbers[] = {{"12", 12},         {" 12.5 kg", 12.5},    {"12,5", 12.5},        {"-3", -3},         {"+4", 4},
                   {"", std::nullopt}, {"abc", std::nullopt}, {"inf", std::nullopt}, {".", std::nullopt}};
    for (const NumberCase& c : numbers)
        EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
    struct TimeCase {
        const char* text;
        std::optional<int> seconds;
    } times[] = {{"7:30", 27000},        {"07:30:00", 27000},        {"7:30 PM", 70200},      {"12:05 am", 300},
                 {"12:00 PM", 43200},    {"23:59:59", 86399},        {"24:00", std::nullopt}, {"7", std::nullopt},
                 {"7:61", std::nullopt}, {"13:00 PM", std::nullopt}, {"x", std::nullopt}};
    for (const TimeCase& c : times)
        EXPECT_EQ(ReadTimeOfDay(c.text), c.seconds) << c.text;
}

TEST(GraphModel, DietPlanDrawsThePlanLineAndTheWeightOnAxisOne)
{
    for (const char* name : {"America/New_York", "Europe/Berlin"}) {
        ScopedTimeZone zone(name);
        SCOPED_TRACE(name);
        CDataStore store;
        FillStore(store);
        CUserProfile& p = store.profile;
        p.changeWeight = 1;
        p.planStart = At(2024, 3, 20, 20);
        p.planEnd = At(2024, 5, 29, 20);
        p.planStartWeight = 200;
        p.planEndWeight = 190;
        CGraphModel model(store, At(2024, 6, 1));
        model.SetMode(GraphMode::DietPlan);
        // No weight yet: the plan line alone, and the line under the chart says so.
        ASSERT_EQ(model.Chart().CurveCount(), 2);
        EXPECT_EQ(model.Chart().GetCurve(1)->label, "Plan");
        EXPECT_EQ(model.TrendText(), StringResource(str::kNoWeightInPlan));
        EXPECT_TRUE(model.Controls().chart);
        EXPECT_FALSE(model.Controls().dates);

        for (int d = 0; d < 10; ++d)
            store.days.push_back(WeightDay(At(2024, 3, 21 + d), 200.0f - 0.5f * d));
        model.SetMode(GraphMode::DietPlan);
        const CChart& chart = model.Chart();
        ASSERT_EQ(chart.CurveCount(), 4);
        EXPECT_EQ(chart.GetCurve(1)->label, "Weight");
        EXPECT_EQ(chart.GetCurve(1)->points.size(), 10u);
        const CChartCurve& plan = *chart.GetCurve(2);
        EXPECT_EQ(plan.yAxis, 1);
        EXPECT_EQ(plan.colour, kPlanColour);
        EXPECT_EQ(plan.points, (std::vector<CChartPoint>{{DayKey(p.planStart), 200}, {DayKey(p.planEnd), 190}}));
        EXPECT_EQ(chart.GetCurve(3)->label, "Trend");
        EXPECT_EQ(chart.GetCurve(3)->yAxis, 1);
        EXPECT_EQ(chart.YAxisCount(), 2);
        EXPECT_EQ(chart.GetYAxis(1)->placement, AxisPlacement::Left);
        EXPECT_FALSE(chart.GetYAxis(1)->showMarker);
        EXPECT_FALSE(chart.GetYAxis(0)->visible);
        EXPECT_EQ(model.From(), p.planStart);
        EXPECT_EQ(model.To(), p.planEnd);
        EXPECT_NE(model.TrendText().find("190.0 lbs on "), std::string::npos) << model.TrendText();

        p.changeWeight = 0;
        model.SetMode(GraphMode::DietPlan);
        EXPECT_EQ(model.Message(), StringResource(str::kNoDietPlan));
        EXPECT_FALSE(model.Controls().chart);
    }
}

TEST(GraphModel, ChangeOfUserDropsTheCurvesAndStartsTheDatesAgain)
{
    CDataStore store;
    FillStore(store);
    store.days = {MealDay(At(2024, 5, 2), 500)};
    const Time now = At(2024, 6, 1);
    CGraphModel model(store, now);
    EXPECT_EQ(model.From(), store.days[0].date);
    ASSERT_EQ(model.AddNutrientCurve(208), CGraphModel::AddResult::Added);
    store.days = {MealDay(At(2023, 1, 2), 500)};
    model.ResetForUser(At(2024, 6, 2));
    EXPECT_EQ(model.Chart().CurveCount(), 1);
    EXPECT_EQ(model.From(), store.days[0].date);
    EXPECT_EQ(model.To(), At(2024, 6, 2));
    store.days.clear();
    model.ResetForUser(now);
    EXPECT_EQ(model.From(), now);
    EXPECT_FALSE(model.RangeValid());
}

TEST(GraphModel, ControlRulesFollowTheMode)
{
    CDataStore store;
    FillStore(store);
    CGraphModel model(store, At(2024, 6, 1));
    model.SetRange(At(2024, 5, 1), At(2024, 6, 1));
    CGraphControls c = model.Controls();
    EXPECT_TRUE(c.curveMenus && c.dates && c.legend && c.chart);
    EXPECT_FALSE(c.fitnessMenu || c.report);
    EXPECT_EQ(model.Chart().GetXAxis(0)->displayFormat, "%m/%d");
    store.profile.useMetric = 1;  // day first, as every other date
    model.ClearGraph();
    EXPECT_EQ(model.Chart().GetXAxis(0)->displayFormat, "%d/%m");
    store.exercises = {{1, "Run", {}}};
    EXPECT_TRUE(model.Controls().fitnessMenu);
    model.SetMode(GraphMode::NutrientGoals);
    c = model.Controls();
    EXPECT_TRUE(c.report && c.dates);
    EXPECT_FALSE(c.curveMenus || c.fitnessMenu || c.legend || c.chart);
}

TEST(GraphModel, CsvHasOneRowPerDateAndAColumnPerCurve)
{
    CDataStore store;
    FillStore(store);
    store.variableDefs = {Variable(1000, "Mood, \"evening\"")};
    store.days = {MealDay(At(2024, 5, 2), 1234.56), WeightDay(At(2024, 5, 3), 180.6f)};
    store.days[1].health.values = {Value(1000, 3)};
    store.days[1].health.wakeTime = At(2024, 5, 3, 6, 45);
    CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
    model.AddNutrientCurve(208);
    model.AddHealthCurve(kFirstVariableCurve + 1000);
    model.AddHealthCurve(0);
    model.AddHealthCurve(5);
    EXPECT_EQ(model.ExportCsv(), "Date,Energy,\"Mood, \"\"evening\"\"\",Weight,Wake Time\r\n"
                                 "2024-05-02,1234.56,,,\r\n"
                                 "2024-05-03,,3,180.6,06:45:00\r\n");
}
