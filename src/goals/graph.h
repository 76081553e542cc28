// SPDX-License-Identifier: GPL-3.0-or-later
// The Graphs page without its widgets: the range of dates, the mode, and the
// curves of nutrients, health values, user variables and exercise fields as
// a chart description.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "goals/chart.h"
#include "goals/goalreport.h"
#include "goals/trend.h"

class CDataStore;
struct CDateTextStyle;

enum class GraphMode { NutrientGoals, DietPlan, Advanced };

// Health curves are numbered 0 to 24 (the recordable values) or 1000 plus a
// variable's id.
constexpr int kFirstVariableCurve = 1000;

// Which controls the page enables and shows.
struct CGraphControls {
    bool curveMenus = false;  // "Nutrient", "Health" and "Clear"
    bool fitnessMenu = false;
    bool dates = false;
    bool legend = false;
    bool chart = false;
    bool report = false;  // the report list and its footnote
};

// A time of day typed as h:mm or h:mm:ss, with AM or PM or without, as
// seconds after midnight; nothing when it reads as no time.
std::optional<int> ReadTimeOfDay(const std::string& text);
// A number as far as it reads ("12.5 kg" is 12.5, a comma is a decimal
// point); nothing when it does not start with one.
std::optional<double> ReadLeadingNumber(const std::string& text);
// Whether the day's wake time was recorded, decided on the stored value: an
// entry keeps 2000-01-01 00:00 of the zone it was written in for "none",
// and the day's key tells that zone.
bool WakeTimeRecorded(const CDayRecord& day);
// The day key of a local date counted as LocalDayNumber counts it.
Time DayKeyOfLocalDay(int localDay);
// A time of day as a point of 2000-01-01, as time fields chart it.
Time TimeOfDayPoint(int secondsAfterMidnight);

class CGraphModel {
public:
    // The dates start at the earliest day of the user (or now) and now.
    explicit CGraphModel(const CDataStore& store, Time now = CurrentTime());

    // A change of user: every curve goes, the dates start again (from the
    // user's earliest day to now), the mode stays and is shown afresh.
    void ResetForUser(Time now = CurrentTime());
    // The day the trend's forecast counts back from; the page sets it each
    // time it is shown.
    void SetToday(Time now);

    GraphMode Mode() const { return mode_; }
    // The dates shown: the plan's in Diet Plan and Progress when a plan is
    // in force, else the range the person chose.
    Time From() const { return from_; }
    Time To() const { return to_; }
    // The range the person chose, kept across a look at the plan.
    Time ChosenFrom() const { return chosenFrom_; }
    Time ChosenTo() const { return chosenTo_; }
    const CChart& Chart() const { return chart_; }
    CChart& Chart() { return chart_; }
    // Whether the range holds at least two dates; when it does not, the
    // message line says so instead of the chart.
    bool RangeValid() const { return rangeValid_; }
    // Curves beside the hidden date axis.
    int ShownCurves() const { return chart_.CurveCount() > 0 ? chart_.CurveCount() - 1 : 0; }

    CGraphControls Controls() const;

    // A mode change or a date change drops the curves and rebuilds the date
    // axis; Diet Plan and Progress then charts the plan over the plan's
    // dates, and the other modes take back the chosen range.
    void SetMode(GraphMode mode);
    void SetRange(Time from, Time to);
    // "Clear": every curve goes, the date axis is built again.
    void ClearGraph();

    // TooManyCurves and TooManyAxes: the chart is full (kMaxChartCurves,
    // kMaxChartAxes); nothing is added.
    enum class AddResult { Added, NoData, BadRange, TooManyCurves, TooManyAxes };
    AddResult AddNutrientCurve(int number);
    AddResult AddHealthCurve(int index);
    // One point per date: the last set of the day with this (1-based) set
    // number whose field value reads as a number or time.
    AddResult AddExerciseCurve(int32_t exercise, int32_t field, int setNumber);

    // What the message line shows in the current mode; empty when nothing.
    const std::string& Message() const { return message_; }
    // Diet Plan and Progress: where the weight trend is heading; empty
    // otherwise.
    const std::string& TrendText() const { return trendText_; }

    CGoalReport Report() const { return FillGoalReport(store_, from_, to_); }

    // What is shown as CSV: the report's rows in Nutrient Goals, else one
    // row per date with a column per curve; in Diet Plan and Progress the
    // trend's sentence follows in a last row, after "Trend".
    std::string ExportCsv() const;

private:
    bool BuildDateAxis();
    // unit: curves of one unit share an axis, titled axisTitle; an empty
    // unit gives the curve an axis of its own, titled with its label.
    AddResult AddCurve(std::vector<CChartPoint> points, const std::string& label, const std::string& unit,
                       const std::string& axisTitle);
    void ShowDietPlan();
    bool InRange(const CDayRecord& day) const;

    const CDataStore& store_;
    GraphMode mode_ = GraphMode::Advanced;
    Time from_ = 0;
    Time to_ = 0;
    Time now_ = 0;
    Time chosenFrom_ = 0;
    Time chosenTo_ = 0;
    int firstDay_ = 0;
    int lastDay_ = 0;
    bool rangeValid_ = false;
    CChart chart_;
    std::string message_;
    std::string trendText_;
};

// Ticks of the date axis on whole local dates from firstDay to lastDay (as
// LocalDayNumber counts them), at most maxTicks: every day or every 2, 3, 7
// or 14 days from the first; else the first of every 1, 2, 3 or 6 months;
// else 1 January of every 1, 2, 5, 10, ... years. Dates are short dates with
// the year on the first tick and on the first of each new year; months read
// month/year, years the year.
std::vector<CChartTick> DateTicks(int firstDay, int lastDay, const CDateTextStyle& style, int maxTicks);
// Works out what the view draws: the date axis's span and ticks, and the
// scale of every value axis over the points of its drawn curves.
void LayOutChart(CChart& chart, const CDateTextStyle& style, int maxDateTicks, int maxValueTicks = 6);

// The chart's curves as CSV: "Date" and each curve's label, then one row per
// local date that any curve has a point on, ISO dates, "." decimals.
std::string ChartCsv(const CChart& chart);
// The report's rows under their headings.
std::string ReportCsv(const CGoalReport& report);
