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

    GraphMode Mode() const { return mode_; }
    Time From() const { return from_; }
    Time To() const { return to_; }
    const CChart& Chart() const { return chart_; }
    CChart& Chart() { return chart_; }
    // Whether the range holds at least two dates; when it does not, the
    // message line says so instead of the chart.
    bool RangeValid() const { return rangeValid_; }
    // Curves beside the hidden date axis.
    int ShownCurves() const { return chart_.CurveCount() > 0 ? chart_.CurveCount() - 1 : 0; }

    CGraphControls Controls() const;

    // A mode change or a date change drops the curves and rebuilds the date
    // axis; Diet Plan and Progress then charts the plan.
    void SetMode(GraphMode mode);
    void SetRange(Time from, Time to);
    // "Clear": every curve goes, the date axis is built again.
    void ClearGraph();

    enum class AddResult { Added, NoData, BadRange };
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
    // row per date with a column per curve.
    std::string ExportCsv() const;

private:
    bool BuildDateAxis();
    AddResult AddCurve(std::vector<CChartPoint> points, const std::string& label);
    void ShowDietPlan();
    bool InRange(const CDayRecord& day) const;

    const CDataStore& store_;
    GraphMode mode_ = GraphMode::Advanced;
    Time from_ = 0;
    Time to_ = 0;
    int firstDay_ = 0;
    int lastDay_ = 0;
    bool rangeValid_ = false;
    CChart chart_;
    std::string message_;
    std::string trendText_;
};

// The chart's curves as CSV: "Date" and each curve's label, then one row per
// local date that any curve has a point on, ISO dates, "." decimals.
std::string ChartCsv(const CChart& chart);
// The report's rows under their headings.
std::string ReportCsv(const CGoalReport& report);
