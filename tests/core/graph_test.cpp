// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/datetext.h"
#include "data/daykey.h"
#include "data/strings.h"
#include "goals/chart.h"
#include "goals/graph.h"
#include "goalstestdata.h"

using goalstest::FillStore;
using goalstest::MealDay;
using goalstest::WeightDay;

namespace {

// Builds a local time in whatever zone is in force at the moment of the call, so a test that sets
// a zone must do so before its first call here. The default hour of 8 puts days made without an
// hour in mid-morning.
Time At(int year, int month, int day, int hour = 8, int minute = 0)
{
    return LocalDateTime(year, month, day, hour, minute, 0);
}

// Sets the id and the name alone; every other member keeps the default of CVariableDef.
CVariableDef Variable(int32_t id, const char* name)
{
    CVariableDef def;
    def.id = id;
    def.name = name;
    return def;
}

// One recorded number for a variable. A day can hold several of these with the same id, which the
// summing test relies on.
CVariableValue Value(int32_t id, float number)
{
    CVariableValue v;
    v.variable = id;
    v.number = number;
    return v;
}

// Passes the end of the range as the model's "today" as well, then sets the range. No mode is set,
// so the tests rely on a new model starting in Advanced mode. The model goes on reading the store
// it was given, so the store must outlive the returned model.
CGraphModel Advanced(const CDataStore& store, Time from, Time to)
{
    CGraphModel model(store, to);
    model.SetRange(from, to);
    return model;
}

}  // namespace

// SetData takes the points, the curve index, the x axis, the y axis and the autoscale flag, in
// that order. The test writes to indexes with gaps to show that the chart grows to fit them.
TEST(Chart, SetDataKeepsCurvesAndAxesByValue)
{
    CChart chart;
    chart.SetData({{10, 1}}, 0, 0, 0, false);
    chart.SetData({{10, 2}, {20, 3}}, 2, 0, 3, true);
    // Writing curve 2 straight after curve 0 makes the count 3, and naming y axis 3 makes four y
    // axes, while both calls share x axis 0.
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
    // The palette has nine colours for the curves from 1 upwards, so index 10 comes back to the
    // colour of index 1. This is why a tenth shown curve is refused in a later test.
    EXPECT_EQ(CurveColour(1), CurveColour(10));
    EXPECT_NE(CurveColour(1), kPlanColour);
    EXPECT_EQ(chart.GetYAxis(1)->placement, AxisPlacement::Left);
    EXPECT_EQ(chart.GetYAxis(2)->placement, AxisPlacement::Right);
    EXPECT_EQ(chart.GetYAxis(3)->placement, AxisPlacement::Left);
    // Replacing a curve keeps its colour and takes the new points.
    chart.GetCurve(2)->label = "x";
    chart.SetData({{5, 5}}, 2, 0, 2, true);
    // The two old points of curve 2 are gone, not added to, and the curve has moved from y axis 3
    // to y axis 2.
    EXPECT_EQ(chart.GetCurve(2)->points, (std::vector<CChartPoint>{{5, 5}}));
    EXPECT_EQ(chart.GetCurve(2)->yAxis, 2);
    // An index past the end or below zero gives null and creates nothing, so callers must test the
    // pointer before using it.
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
    // The dates are all in 2024. axisPoints is the number of dates after the first one: 30 March
    // to 2 April gives 3, for 31 March, 1 April and 2 April.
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
        // The zone has to be set before the store is filled and before At is called, because both
        // the range and the day keys depend on it.
        ScopedTimeZone zone(c.zone);
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.fromMonth) + "/" + std::to_string(c.fromDay));
        CDataStore store;
        FillStore(store);
        const Time to = At(2024, c.toMonth, c.toDay, c.toHour);
        CGraphModel model = Advanced(store, At(2024, c.fromMonth, c.fromDay, c.fromHour), to);
        EXPECT_EQ(model.RangeValid(), c.valid);
        // A range that does not reach a later date gives the message, refuses curves with BadRange
        // and switches the chart off. The axis checks below hold only for a valid range, so the
        // loop moves on.
        if (!c.valid) {
            EXPECT_EQ(model.Message(), StringResource(str::kGraphRangeInvalid));
            EXPECT_EQ(model.AddNutrientCurve(208), CGraphModel::AddResult::BadRange);
            EXPECT_FALSE(model.Controls().chart);
            continue;
        }
        // Curve 0 is not data: it is an invisible curve that carries the dates of the range.
        // Curves added by the user therefore start at index 1 throughout these tests.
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
        // The two hours lie on either side of midday, so in each zone one run picks the range
        // early in the local day and the other late.
        for (int hour : {8, 20}) {
            ScopedTimeZone zone(name);
            SCOPED_TRACE(std::string(name) + " " + std::to_string(hour));
            CDataStore store;
            FillStore(store);
            // 30 March to 1 April spans Berlin's spring change.
            store.days = {MealDay(At(2024, 3, 29, 12), 100), MealDay(At(2024, 3, 30, 23, 30), 300),
                          MealDay(At(2024, 4, 1, 0, 30), 200), MealDay(At(2024, 4, 2, 0, 30), 900)};
            // The meals of 29 March and 2 April lie one date outside the range, with values 100
            // and 900 that would show at once if either end slipped. The meal of 30 March at 23:30
            // is later than either start hour, and that of 1 April at 00:30 is earlier than either
            // end hour, yet both count.
            CGraphModel model = Advanced(store, At(2024, 3, 30, hour), At(2024, 4, 1, hour));
            ASSERT_EQ(model.AddNutrientCurve(208), CGraphModel::AddResult::Added);
            const CChartCurve& curve = *model.Chart().GetCurve(1);
            ASSERT_EQ(curve.points.size(), 2u);
            // The meal was stored as 300 / 100 = 3 portions of a food with 100 kcal, so the curve
            // has to multiply back to 300.
            EXPECT_DOUBLE_EQ(curve.points[0].y, 300);
            EXPECT_DOUBLE_EQ(curve.points[1].y, 200);
            EXPECT_EQ(curve.label, "Energy");
        }
    }
}

// Energy is in kcal, protein in g and weight in lbs. No two share a unit, so each curve opens an
// axis of its own and curve k lands on axis k.
TEST(GraphModel, ThreeCurvesOnThreeAxesHideAxisZero)
{
    CDataStore store;
    FillStore(store);
    store.days = {MealDay(At(2024, 5, 2), 500), MealDay(At(2024, 5, 3), 700)};
    // Weight is set on the first day alone; a single recorded value is enough for a health curve
    // to be added.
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
        // An axis with one curve takes that curve's colour, which ties the scale to its line.
        EXPECT_EQ(chart.GetYAxis(k)->colour, chart.GetCurve(k)->colour);
        EXPECT_FALSE(chart.GetYAxis(k)->showGrid);
    }
    // Axis 0 is shown while the chart is empty and hidden once curves bring their own axes.
    EXPECT_FALSE(chart.GetYAxis(0)->visible);
    EXPECT_EQ(model.ShownCurves(), 3);
    EXPECT_TRUE(model.Controls().chart);
    // Nothing to draw adds nothing; a change of range drops the curves.
    EXPECT_EQ(model.AddHealthCurve(7), CGraphModel::AddResult::NoData);
    EXPECT_EQ(model.Chart().CurveCount(), 4);
    model.SetRange(At(2024, 5, 1), At(2024, 5, 8));
    // The one curve left is the hidden date curve, built again for the new range.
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
        // The middle day is given a weight of 0, which stands for "not recorded". It must be left
        // out, giving two points from three days.
        store.days = {WeightDay(At(2024, 5, 2), 180), WeightDay(At(2024, 5, 3), 0), WeightDay(At(2024, 5, 4), 179)};
        // The pulse makes this a real health entry, so the day cannot be skipped merely for being
        // empty; the weight itself has to be checked.
        store.days[1].health.pulse = 60;  // recorded, but no weight
        store.days[2].health.wakeTime = At(2024, 5, 4, 7, 30);
        CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
        ASSERT_EQ(model.AddHealthCurve(0), CGraphModel::AddResult::Added);
        const CChartCurve& weight = *model.Chart().GetCurve(1);
        ASSERT_EQ(weight.points.size(), 2u);
        EXPECT_EQ(weight.points[0], (CChartPoint{store.days[0].date, 180}));
        EXPECT_EQ(weight.points[1], (CChartPoint{store.days[2].date, 179}));
        EXPECT_EQ(weight.label, "Weight");

        // Curve 5 is the wake time and becomes the second curve, on an axis of its own that shows
        // times instead of numbers.
        ASSERT_EQ(model.AddHealthCurve(5), CGraphModel::AddResult::Added);
        const CChartCurve& wake = *model.Chart().GetCurve(2);
        ASSERT_EQ(wake.points.size(), 1u);  // midnight is the entry's nothing
        EXPECT_EQ(wake.points[0].x, store.days[2].date);
        // The stored value lies on 4 May 2024, but the point is moved to 1 January 2000 with the
        // same local clock time. With one common date, wake times of different days can be
        // compared by height.
        EXPECT_EQ(wake.points[0].y, LocalDateTime(2000, 1, 1, 7, 30, 0));
        EXPECT_TRUE(model.Chart().GetYAxis(2)->dateTime);
        EXPECT_EQ(model.Chart().GetYAxis(2)->displayFormat, "%I:%M%p");
    }
}

// Weight treats 0 as nothing recorded, but a variable has an entry for each recording, so an entry
// of 0 is a real value and gives a point.
TEST(GraphModel, VariableCurveSumsADayAndCountsARecordedZero)
{
    CDataStore store;
    FillStore(store);
    store.variableDefs = {Variable(1003, "Vitamin C")};
    store.days = {WeightDay(At(2024, 5, 2), 180), WeightDay(At(2024, 5, 3), 181), WeightDay(At(2024, 5, 4), 182)};
    // The two entries for 1003 add up to 250 + 500 = 750. The entry for 1004 belongs to another
    // variable and must not be counted.
    store.days[0].health.values = {Value(1003, 250), Value(1003, 500), Value(1004, 9)};
    store.days[1].health.values = {Value(1003, 0)};
    CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
    // Variables share one numbering with the built-in health curves: a variable's curve number is
    // its id added to kFirstVariableCurve.
    ASSERT_EQ(model.AddHealthCurve(kFirstVariableCurve + 1003), CGraphModel::AddResult::Added);
    const CChartCurve& curve = *model.Chart().GetCurve(1);
    EXPECT_EQ(curve.label, "Vitamin C");
    // 4 May has a weight but no entry for this variable, so it gives no point, unlike 3 May with
    // its recorded 0.
    EXPECT_EQ(curve.points, (std::vector<CChartPoint>{{store.days[0].date, 750}, {store.days[1].date, 0}}));
    EXPECT_EQ(model.AddHealthCurve(kFirstVariableCurve + 1005), CGraphModel::AddResult::NoData);
}

// The last argument of AddExerciseCurve counts sets from one, while setNumber counts from zero.
// Asking for set 1 therefore reads the sets with setNumber 0 and passes over the "99" of the
// second set.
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
    // On 2 May the candidates in order are "10", "12,5 reps" and "n/a". The last does not read as
    // a number, so 12.5 wins, placed at the time of its own workout. On 3 May the text is empty,
    // so that day gives no point.
    EXPECT_EQ(model.Chart().GetCurve(1)->points, (std::vector<CChartPoint>{{evening.time, 12.5}}));
    EXPECT_EQ(model.Chart().GetCurve(1)->label, "Run - Reps");
    ASSERT_EQ(model.AddExerciseCurve(7, 2, 1), CGraphModel::AddResult::Added);
    // A time field is placed on the day's key, not at the workout's time. The evening sets of 2
    // May hold no time field, so the 7:30 of the morning stands; 6:05:09 PM becomes 18:05:09 on
    // the common date of 1 January 2000.
    EXPECT_EQ(model.Chart().GetCurve(2)->points,
              (std::vector<CChartPoint>{{day2.date, static_cast<double>(LocalDateTime(2000, 1, 1, 7, 30, 0))},
                                        {day3.date, static_cast<double>(LocalDateTime(2000, 1, 1, 18, 5, 9))}}));
    EXPECT_TRUE(model.Chart().GetYAxis(2)->dateTime);
    EXPECT_EQ(model.Chart().GetYAxis(2)->displayFormat, "%H:%M:%S");
    // Set 3 was never done, so there is nothing to draw.
    EXPECT_EQ(model.AddExerciseCurve(7, 1, 3), CGraphModel::AddResult::NoData);
}

TEST(GraphModel, TypedNumbersAndTimesOfDay)
{
    // The number is read from the start of the text, after blanks, and a unit behind it is
    // ignored. Either a point or a comma marks the decimals. Text without digits gives no value,
    // and that includes "inf", which the standard conversion functions would accept as a number.
    struct NumberCase {
        const char* text;
        std::optional<double> value;
    } numbers[] = {{"12", 12},         {" 12.5 kg", 12.5},    {"12,5", 12.5},        {"-3", -3},         {"+4", 4},
                   {"", std::nullopt}, {"abc", std::nullopt}, {"inf", std::nullopt}, {".", std::nullopt}};
    for (const NumberCase& c : numbers)
        EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
    // Results are seconds since midnight: 7:30 is 7 * 3600 + 30 * 60 = 27000, and PM adds 43200 to
    // give 70200. Twelve o'clock is the special case, with 12:05 am giving 300 and 12:00 PM giving
    // 43200. Minutes are required, 24:00 is out of range, and an hour above 12 cannot go with PM.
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
        // Both plan times are at 20:00, so the line's ends match the day keys checked below only
        // if the times are reduced to their local dates.
        p.planStart = At(2024, 3, 20, 20);
        p.planEnd = At(2024, 5, 29, 20);
        p.planStartWeight = 200;
        p.planEndWeight = 190;
        CGraphModel model(store, At(2024, 3, 31));  // the day after the last weight
        model.SetMode(GraphMode::DietPlan);
        // No weight yet: the plan line alone, and the line under the chart says so.
        ASSERT_EQ(model.Chart().CurveCount(), 2);
        EXPECT_EQ(model.Chart().GetCurve(1)->label, "Plan");
        EXPECT_EQ(model.TrendText(), StringResource(str::kNoWeightInPlan));
        EXPECT_TRUE(model.Controls().chart);
        EXPECT_FALSE(model.Controls().dates);

        // Ten daily weights from 200.0 on 21 March to 195.5 on 30 March, falling half a pound a
        // day. On that straight line the goal of 190 lies 20 days after the first weight, on 10
        // April.
        for (int d = 0; d < 10; ++d)
            store.days.push_back(WeightDay(At(2024, 3, 21 + d), 200.0f - 0.5f * d));
        // Setting the mode again, even to the one already in force, builds the curves anew.
        // Without this call the chart would not show the weights just added to the store.
        model.SetMode(GraphMode::DietPlan);
        const CChart& chart = model.Chart();
        ASSERT_EQ(chart.CurveCount(), 4);
        EXPECT_EQ(chart.GetCurve(1)->label, "Weight");
        EXPECT_EQ(chart.GetCurve(1)->points.size(), 10u);
        // With weights present they come first, so the plan moves from curve 1 to curve 2 and the
        // trend follows as curve 3. All three share axis 1, since they are weights on one scale.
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
        // Three months on without a weight: the 28 days count back from today.
        model.SetToday(At(2024, 6, 30));
        model.SetMode(GraphMode::DietPlan);
        // Counting 28 days back from 30 June reaches the start of June, and the last weight is
        // from 30 March. No weight is left for a trend, so the text names the goal without a date.
        EXPECT_EQ(model.TrendText(), StringResource(str::kTrendTooFew, {"190.0 lbs"}));
        model.SetToday(At(2024, 3, 31));

        // Clearing this one flag switches the plan off, although its dates and weights are still
        // in the profile.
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
    // A new model starts its range at the first recorded day and ends it at the time it was given
    // as today.
    EXPECT_EQ(model.From(), store.days[0].date);
    ASSERT_EQ(model.AddNutrientCurve(208), CGraphModel::AddResult::Added);
    store.days = {MealDay(At(2023, 1, 2), 500)};
    // The store already holds the other user's days when this is called. The reset reads the new
    // first day from it, so the store must be changed first.
    model.ResetForUser(At(2024, 6, 2));
    EXPECT_EQ(model.Chart().CurveCount(), 1);
    EXPECT_EQ(model.From(), store.days[0].date);
    EXPECT_EQ(model.To(), At(2024, 6, 2));
    store.days.clear();
    model.ResetForUser(now);
    // Without any days both ends fall on today. That is a single date, so the range is not valid
    // for a chart.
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
    // The fitness menu is off because the store has no exercises yet; the report belongs to the
    // goals mode.
    EXPECT_FALSE(c.fitnessMenu || c.report);
    EXPECT_EQ(model.Chart().GetXAxis(0)->displayFormat, "%m/%d");
    store.profile.useMetric = 1;  // day first, as every other date
    // The date format is fixed when the date axis is built, so the change to metric shows only
    // after the graph has been cleared and built again.
    model.ClearGraph();
    EXPECT_EQ(model.Chart().GetXAxis(0)->displayFormat, "%d/%m");
    store.exercises = {{1, "Run", {}}};
    // Unlike the axis format, the controls are worked out from the store on each call, so the new
    // exercise counts without a rebuild.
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
    // The comma and the quotes in the name force the CSV heading to be put in quotes, with each
    // inner quote doubled.
    store.variableDefs = {Variable(1000, "Mood, \"evening\"")};
    store.days = {MealDay(At(2024, 5, 2), 1234.56), WeightDay(At(2024, 5, 3), 180.6f)};
    store.days[1].health.values = {Value(1000, 3)};
    store.days[1].health.wakeTime = At(2024, 5, 3, 6, 45);
    CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
    model.AddNutrientCurve(208);
    model.AddHealthCurve(kFirstVariableCurve + 1000);
    model.AddHealthCurve(0);
    model.AddHealthCurve(5);
    // Columns stand in the order the curves were added. The range covers nine dates, but a row is
    // written just for the two that have a value, and a missing value is an empty cell, not 0. The
    // weight is stored as a float and must still be written as 180.6, without the digits of its
    // binary form.
    EXPECT_EQ(model.ExportCsv(), "Date,Energy,\"Mood, \"\"evening\"\"\",Weight,Wake Time\r\n"
                                 "2024-05-02,1234.56,,,\r\n"
                                 "2024-05-03,,3,180.6,06:45:00\r\n");
}

TEST(GraphModel, ALookAtThePlanKeepsTheChosenRange)
{
    CDataStore store;
    FillStore(store);
    CUserProfile& p = store.profile;
    const Time from = At(2024, 4, 2), to = At(2024, 5, 9);
    // shownFrom and shownTo are the range expected while the plan is on view. Without a plan that
    // is the user's own range, but a plan with reversed dates still shows its dates, so that the
    // message can be understood.
    struct Case {
        const char* what;
        int changeWeight;
        Time planStart, planEnd;
        Time shownFrom, shownTo;  // in Diet Plan and Progress
        int message;
    } cases[] = {
        {"a plan in force", 1, At(2024, 1, 1), At(2024, 3, 1), At(2024, 1, 1), At(2024, 3, 1), 0},
        {"no plan, dates 0", 0, 0, 0, from, to, str::kNoDietPlan},
        {"a plan ending before it starts", 1, At(2024, 3, 1), At(2024, 2, 1), At(2024, 3, 1), At(2024, 2, 1),
         str::kPlanDatesInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.changeWeight = c.changeWeight;
        p.planStart = c.planStart;
        p.planEnd = c.planEnd;
        CGraphModel model(store, At(2024, 6, 1));
        model.SetRange(from, to);
        model.SetMode(GraphMode::DietPlan);
        EXPECT_EQ(model.From(), c.shownFrom);
        EXPECT_EQ(model.To(), c.shownTo);
        if (c.message) {
            // The message for reversed dates has the plan's dates filled in, so the first 20
            // characters are compared with the same text built from empty ones.
            EXPECT_EQ(model.Message().substr(0, 20), StringResource(c.message, {"", ""}).substr(0, 20));
        }
        for (GraphMode back : {GraphMode::Advanced, GraphMode::NutrientGoals}) {
            // The second pass starts in Advanced, where the first one ended, so the plan has to be
            // entered again before each way back.
            model.SetMode(GraphMode::DietPlan);
            model.SetRange(At(2020, 1, 1), At(2020, 2, 1));  // the disabled pickers change nothing
            model.SetMode(back);
            // Neither the plan's dates nor the 2020 dates may replace the range chosen before the
            // plan was opened.
            EXPECT_EQ(model.From(), from);
            EXPECT_EQ(model.To(), to);
            EXPECT_TRUE(model.RangeValid());
            EXPECT_EQ(model.Message(), "");
        }
    }
    // The message names the plan's dates.
    p.changeWeight = 1;
    p.planStart = At(2024, 3, 1);
    p.planEnd = At(2024, 2, 1);
    CGraphModel model(store, At(2024, 6, 1));
    model.SetMode(GraphMode::DietPlan);
    EXPECT_NE(model.Message().find("Thursday, February 01, 2024"), std::string::npos) << model.Message();
}

TEST(GraphModel, WakeTimeRecordedIsDecidedOnTheStoredValue)
{
    // Day keys and "none" as another zone writes them.
    struct Written {
        Time key, none, wake;  // wake: 00:00 on the day's own date there
    };
    // Works the times out as a program running in the given zone would store them. They come back
    // as plain numbers, so they keep that zone's meaning when they are read in New York below.
    const auto writtenIn = [](const char* zone) {
        ScopedTimeZone there(zone);
        return Written{DayKey(At(2024, 5, 4)), LocalDateTime(2000, 1, 1, 0, 0, 0), LocalDateTime(2000, 1, 1, 7, 0, 0)};
    };
    const Written utc = writtenIn("UTC");
    // Berlin is two hours ahead of UTC on 4 May but one hour ahead on 1 January. An offset taken
    // from the day key alone would thus miss this "none" by an hour.
    const Written berlin = writtenIn("Europe/Berlin");  // its summer hour on the day, not on 1 January
    ScopedTimeZone zone("America/New_York");
    const Time here = DayKey(At(2024, 5, 4));
    // The clock time read here cannot decide the matter. The "none" of UTC reads 19:00 in New York
    // yet means nothing recorded, while 05:00 in UTC reads midnight in New York yet was recorded.
    // A midnight on the day's own date counts too, as "none" is written on 1 January 2000.
    struct Case {
        const char* what;
        Time key, stored;
        bool recorded;
    } cases[] = {
        {"none, here", here, LocalDateTime(2000, 1, 1, 0, 0, 0), false},
        {"07:30, here", here, LocalDateTime(2000, 1, 1, 7, 30, 0), true},
        {"midnight on the day's date, here", here, LocalDateTime(2024, 5, 4, 0, 0, 0), true},
        {"none, from UTC (19:00 here)", utc.key, utc.none, false},
        {"07:00 in UTC", utc.key, utc.wake, true},
        {"05:00 in UTC, midnight here", utc.key, utc.none + 5 * 3600, true},
        {"none, from Berlin in summer", berlin.key, berlin.none, false},
        {"07:00 in Berlin", berlin.key, berlin.wake, true},
    };
    for (const Case& c : cases) {
        CDayRecord day;
        day.date = c.key;
        day.health.wakeTime = c.stored;
        EXPECT_EQ(WakeTimeRecorded(day), c.recorded) << c.what;
    }
    // On the chart: the midnight of here is a point, UTC's "none" is not.
    CDataStore store;
    FillStore(store);
    store.days = {WeightDay(At(2024, 5, 2), 180), WeightDay(At(2024, 5, 4), 179)};
    store.days[0].health.wakeTime = LocalDateTime(2024, 5, 2, 0, 0, 0);
    // The second day gets both its key and its wake time from UTC, as if the whole record had been
    // written there.
    store.days[1].date = utc.key;
    store.days[1].health.wakeTime = utc.none;
    CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
    ASSERT_EQ(model.AddHealthCurve(5), CGraphModel::AddResult::Added);
    // The recorded midnight is drawn at 0 seconds into the day, so a point at the very bottom of
    // the scale is still a point.
    EXPECT_EQ(model.Chart().GetCurve(1)->points,
              (std::vector<CChartPoint>{{store.days[0].date, static_cast<double>(TimeOfDayPoint(0))}}));
}

TEST(Chart, NiceScaleTakesTheDecimalsItsStepNeeds)
{
    // Each scale must use at most six ticks. For 180 to 181 a step of 0.2 gives exactly six, where
    // 0.1 would need eleven. For 0.0012 to 0.0019 the step of 0.0002 needs four decimals, or
    // neighbouring labels would read the same.
    struct Case {
        double low, high;
        CAxisScale scale;
    } cases[] = {
        {0.049, 0.217, {0.0, 0.25, 0.05, 2}},
        {180, 181, {180, 181, 0.2, 1}},
        {0, 2000, {0, 2000, 500, 0}},
        {1234, 5678, {1000, 6000, 1000, 0}},
        {-3.2, -0.4, {-4, 0, 1, 0}},        // 0, not -0
        {0.003, 0.003, {-1, 1.5, 0.5, 1}},  // one value: widened by 1
        {0.0012, 0.0019, {0.0012, 0.002, 0.0002, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
        const CAxisScale s = NiceScale(c.low, c.high, 6);
        // Compared with a small tolerance because steps such as 0.05 have no exact binary form,
        // and their multiples carry a rounding error.
        EXPECT_NEAR(s.low, c.scale.low, 1e-12);
        EXPECT_NEAR(s.high, c.scale.high, 1e-12);
        EXPECT_NEAR(s.step, c.scale.step, 1e-12);
        EXPECT_EQ(s.decimals, c.scale.decimals);
        EXPECT_LE(s.TickCount(), 6);
        // Negative zero compares equal to zero, so the checks above cannot see it, but it would be
        // printed as "-0" on the axis.
        EXPECT_FALSE(std::signbit(s.high));
    }
}

TEST(GraphModel, DateTicksFallOnWholeLocalDatesWithTheYear)
{
    ScopedTimeZone zone("America/New_York");
    const CDateTextStyle us{false, false};
    // Noon is well away from the clock changes at night, so the day number is that of the date
    // asked for.
    const auto day = [](int y, int m, int d) { return LocalDayNumber(LocalDateTime(y, m, d, 12, 0, 0)); };
    const auto labels = [](const std::vector<CChartTick>& ticks) {
        std::vector<std::string> out;
        for (const CChartTick& t : ticks)
            out.push_back(t.label);
        return out;
    };
    // The step grows until the ticks fit: 1 May to 20 June is 51 days, and weekly steps give
    // exactly 8. For 2024 from 15 January every month would give 11 ticks, so every second month
    // is taken, and January is left out because its first day lies before the range. In day labels
    // the year stands on the first tick and again where a new year begins.
    struct Case {
        const char* what;
        int first, last, maxTicks;
        std::vector<std::string> labels;
    } cases[] = {
        {"across the March change, every day",
         day(2024, 3, 8),
         day(2024, 3, 12),
         8,
         {"3/8/2024", "3/9", "3/10", "3/11", "3/12"}},
        {"across a new year, every 2 days",
         day(2023, 12, 28),
         day(2024, 1, 3),
         4,
         {"12/28/2023", "12/30", "1/1/2024", "1/3"}},
        {"two months, weekly",
         day(2024, 5, 1),
         day(2024, 6, 20),
         8,
         {"5/1/2024", "5/8", "5/15", "5/22", "5/29", "6/5", "6/12", "6/19"}},
        {"a year, months", day(2024, 1, 15), day(2024, 12, 31), 6, {"3/2024", "5/2024", "7/2024", "9/2024", "11/2024"}},
        {"ten years, years", day(2015, 6, 1), day(2025, 5, 31), 6, {"2016", "2018", "2020", "2022", "2024"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<CChartTick> ticks = DateTicks(c.first, c.last, us, c.maxTicks);
        EXPECT_EQ(labels(ticks), c.labels);
        // The night of the March change makes one local day 23 hours long, so ticks spaced by a
        // fixed 86400 seconds would drift off the keys here.
        for (const CChartTick& t : ticks)
            EXPECT_EQ(t.at, DayKey(t.at));  // a date's own key: its points sit on it
    }
    // Metric dates are day first.
    EXPECT_EQ(labels(DateTicks(day(2024, 3, 9), day(2024, 3, 10), {true, false}, 8)),
              (std::vector<std::string>{"9/3/2024", "10/3"}));
}

TEST(GraphModel, CurvesOfOneUnitShareAnAxisAndTheChartIsBounded)
{
    CDataStore store;
    FillStore(store);
    store.nutrientDefs.push_back({204, "g", "Fat"});
    store.nutrientDefs.push_back({305, "mg", "Iron"});
    store.variableDefs = {Variable(1001, "Mood"), Variable(1002, "Steps")};
    store.days = {MealDay(At(2024, 5, 2), 500), MealDay(At(2024, 5, 3), 700)};
    // Every quantity is filled in on both days, so a refusal in the steps below comes from a limit
    // on axes or curves and not from missing data.
    for (CDayRecord& d : store.days) {
        d.health.weight = 180;
        d.health.waist = 34;
        d.health.neck = 15;
        d.health.systolic = 120;
        d.health.diastolic = 80;
        d.health.pulse = 60;
        d.health.leftBicep = d.health.rightBicep = d.health.leftForearm = 12;
        d.health.values = {Value(1001, 3), Value(1002, 9000)};
    }
    CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
    using R = CGraphModel::AddResult;
    // The steps run in order on one model. Protein, waist, systolic and weight open the four axes;
    // after that a curve is accepted only if an axis already has its kind. That is why the left
    // bicep still goes in after pulse, iron and the variable were refused.
    struct Step {
        int health;  // or -nutrient number
        R result;
        int axis;
    } steps[] = {
        {-203, R::Added, 1},                              // protein, g
        {-204, R::Added, 1},                              // fat, g: the same axis
        {15, R::Added, 2},                                // waist, in.
        {11, R::Added, 2},                                // neck, in.
        {7, R::Added, 3},                                 // systolic
        {8, R::Added, 3},                                 // diastolic: blood pressure too
        {0, R::Added, 4},                                 // weight
        {6, R::TooManyAxes, 0},                           // pulse would be a fifth scale
        {-305, R::TooManyAxes, 0},                        // iron, mg
        {kFirstVariableCurve + 1001, R::TooManyAxes, 0},  // a variable has an axis of its own
        {17, R::Added, 2},                                // left bicep, in.
        {18, R::Added, 2},                                // the ninth curve
        {19, R::TooManyCurves, 0},                        // a tenth would repeat a colour
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.health);
        // The count includes the hidden curve 0, so it is also the index the next curve will get.
        // After a refusal it must be unchanged.
        const int before = model.Chart().CurveCount();
        EXPECT_EQ(s.health < 0 ? model.AddNutrientCurve(-s.health) : model.AddHealthCurve(s.health), s.result);
        if (s.result != R::Added) {
            EXPECT_EQ(model.Chart().CurveCount(), before);
            continue;
        }
        EXPECT_EQ(model.Chart().GetCurve(before)->yAxis, s.axis);
    }
    const CChart& chart = model.Chart();
    EXPECT_EQ(model.ShownCurves(), kMaxChartCurves);
    // The limit counts the axes that carry curves; the extra one is the hidden axis 0.
    EXPECT_EQ(chart.YAxisCount(), kMaxChartAxes + 1);
    EXPECT_EQ(chart.GetYAxis(1)->label, "g");
    EXPECT_EQ(chart.GetYAxis(2)->label, "in.");
    EXPECT_EQ(chart.GetYAxis(3)->label, "Blood pressure");
    EXPECT_EQ(chart.GetYAxis(4)->label, "lbs");
    // An axis used by several curves takes a neutral colour, as it could match just one of them.
    // Weight was the seventh curve added and is alone on axis 4, so it keeps its own.
    EXPECT_EQ(chart.GetYAxis(1)->colour, kSharedAxisColour);          // two curves
    EXPECT_EQ(chart.GetYAxis(4)->colour, chart.GetCurve(7)->colour);  // weight's own
    // Clear makes room again; a lone variable's axis is titled with its name.
    model.ClearGraph();
    ASSERT_EQ(model.AddHealthCurve(kFirstVariableCurve + 1002), R::Added);
    EXPECT_EQ(model.Chart().GetYAxis(1)->label, "Steps");
}

TEST(GraphModel, LayOutChartScalesEachAxisOverItsCurves)
{
    CDataStore store;
    FillStore(store);
    store.days = {WeightDay(At(2024, 5, 2), 180.4f), WeightDay(At(2024, 5, 5), 181.2f)};
    store.days[0].health.waist = 34;
    store.days[1].health.waist = 36;
    CGraphModel model = Advanced(store, At(2024, 5, 1), At(2024, 5, 9));
    ASSERT_EQ(model.AddHealthCurve(0), CGraphModel::AddResult::Added);
    ASSERT_EQ(model.AddHealthCurve(15), CGraphModel::AddResult::Added);
    CChart& chart = model.Chart();
    // Works on the chart inside the model, through the reference, and writes the scales and the
    // date ticks into it. The curves must be added first, since each scale is taken from their
    // points.
    LayOutChart(chart, {false, false}, 12);
    ASSERT_TRUE(chart.GetYAxis(1)->scaled);
    // The weights are floats, and 180.4 and 181.2 are not exact in that type, hence the tolerance.
    // The waist values are whole numbers and can be compared exactly.
    EXPECT_NEAR(chart.GetYAxis(1)->scale.low, 180.4, 1e-4);
    EXPECT_NEAR(chart.GetYAxis(1)->scale.high, 181.2, 1e-4);
    EXPECT_EQ(chart.GetYAxis(1)->scale.decimals, 1);
    EXPECT_EQ(chart.GetYAxis(2)->scale.low, 34);
    EXPECT_EQ(chart.GetYAxis(2)->scale.high, 36);
    // The date axis: the hidden curve's days 5/2 to 5/9, one tick a date.
    ASSERT_EQ(chart.xTicks.size(), 8u);
    EXPECT_EQ(chart.xTicks.front().label, "5/2/2024");
    EXPECT_EQ(chart.xTicks.front().at, store.days[0].date);
    // Half a day beyond them, for the labels centred on them.
    EXPECT_EQ(chart.xLow, store.days[0].date - 43200);
    EXPECT_EQ(chart.xHigh, DayKey(At(2024, 5, 9)) + 43200);
}

TEST(GraphModel, TheReportTakesOneDateAndSaysWhenTheRangeIsReversed)
{
    CDataStore store;
    FillStore(store);
    store.days = {MealDay(At(2024, 5, 2), 500)};
    // Goals are matched to the nutrient list by position, so there has to be one for every
    // nutrient in it.
    store.profile.goals.assign(store.nutrientList.size(), 10.0f);
    CGraphModel model(store, At(2024, 6, 1));
    model.SetMode(GraphMode::NutrientGoals);
    // The report accepts a range within one date, which the chart refuses. A day without meals is
    // no error: it gives no message, just the NoMeals status. Reversed dates give that status too,
    // and the message tells the two apart.
    struct Case {
        Time from, to;
        int message;  // 0: the report's own
        CGoalReport::Status status;
    } cases[] = {
        {At(2024, 5, 2, 8), At(2024, 5, 2, 20), 0, CGoalReport::Status::Filled},
        {At(2024, 5, 3), At(2024, 5, 3), 0, CGoalReport::Status::NoMeals},
        {At(2024, 5, 3), At(2024, 5, 2), str::kReportRangeReversed, CGoalReport::Status::NoMeals},
    };
    for (const Case& c : cases) {
        model.SetRange(c.from, c.to);
        EXPECT_EQ(model.Message(), c.message ? StringResource(c.message) : std::string()) << c.from;
        EXPECT_EQ(model.Report().status, c.status) << c.from;
    }
    // The chart still needs two dates.
    model.SetMode(GraphMode::Advanced);
    model.SetRange(At(2024, 5, 2), At(2024, 5, 2));
    EXPECT_EQ(model.Message(), StringResource(str::kGraphRangeInvalid));
}

TEST(GraphModel, ThePlanCsvEndsWithTheForecast)
{
    CDataStore store;
    FillStore(store);
    CUserProfile& p = store.profile;
    p.changeWeight = 1;
    p.planStart = At(2024, 3, 20);
    p.planEnd = At(2024, 5, 29);
    p.planStartWeight = 200;
    p.planEndWeight = 190;
    // The same falling weights as in the diet plan test, enough for the forecast sentence to be
    // written.
    for (int d = 0; d < 10; ++d)
        store.days.push_back(WeightDay(At(2024, 3, 21 + d), 200.0f - 0.5f * d));
    CGraphModel model(store, At(2024, 3, 31));
    model.SetMode(GraphMode::DietPlan);
    // An empty sentence would let the comparison below pass on a last line that says nothing.
    ASSERT_FALSE(model.TrendText().empty());
    const std::string csv = model.ExportCsv();
    const std::string last = "Trend,\"" + model.TrendText() + "\"\r\n";  // its comma is quoted
    // The sizes are unsigned, so the subtraction below would wrap round for a CSV shorter than the
    // expected line, and substr would throw.
    ASSERT_GE(csv.size(), last.size());
    EXPECT_EQ(csv.substr(csv.size() - last.size()), last) << csv;
    EXPECT_EQ(csv.substr(0, 22), "Date,Weight,Plan,Trend");
    // Not in the other modes.
    const std::string sentence = model.TrendText();
    model.SetMode(GraphMode::Advanced);
    // The weight curve gives the export some rows, so the sentence is looked for in a file with
    // content.
    model.AddHealthCurve(0);
    EXPECT_EQ(model.ExportCsv().find(sentence), std::string::npos);
}
