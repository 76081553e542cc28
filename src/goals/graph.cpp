// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/graph.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "data/csvtext.h"
#include "data/datastore.h"
#include "data/datetext.h"
#include "data/daykey.h"
#include "data/healthvalues.h"
#include "data/strings.h"
#include "diet/nutrients.h"

namespace {

// Days since 1970-01-01 to a proleptic Gregorian date.
void CivilFromDays(int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

std::string SkipBlanks(const std::string& text)
{
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    size_t end = text.size();
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(start, end - start);
}

std::string WeightText(const CUserProfile& profile, double weight)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", weight);
    return StringResource(profile.useMetric ? str::kWeightKilograms : str::kWeightPounds, {number});
}

}  // namespace

std::optional<double> ReadLeadingNumber(const std::string& text)
{
    std::string t = SkipBlanks(text);
    std::replace(t.begin(), t.end(), ',', '.');
    const char* begin = t.data();
    if (!t.empty() && t[0] == '+')
        ++begin;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
    if (error != std::errc() || end == begin || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadTimeOfDay(const std::string& text)
{
    const std::string t = SkipBlanks(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    size_t i = 0;
    while (count < 3) {
        const size_t start = i;
        int value = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - start < 2)
            value = value * 10 + (t[i++] - '0');
        if (i == start)
            return std::nullopt;
        parts[count++] = value;
        if (i < t.size() && t[i] == ':' && count < 3) {
            ++i;
            continue;
        }
        break;
    }
    if (count < 2)
        return std::nullopt;
    std::string suffix = SkipBlanks(t.substr(i));
    for (char& c : suffix)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int hour = parts[0];
    if (suffix == "AM" || suffix == "PM") {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (suffix == "PM" ? 12 : 0);
    } else if (!suffix.empty()) {
        return std::nullopt;
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return hour * 3600 + parts[1] * 60 + parts[2];
}

Time DayKeyOfLocalDay(int localDay)
{
    int year = 0, month = 0, day = 0;
    CivilFromDays(localDay, year, month, day);
    return DayKey(LocalDateTime(year, month, day, 12, 0, 0));
}

Time TimeOfDayPoint(int secondsAfterMidnight)
{
    return LocalDateTime(2000, 1, 1, secondsAfterMidnight / 3600, secondsAfterMidnight / 60 % 60,
                         secondsAfterMidnight % 60);
}

// ---- the model

CGraphModel::CGraphModel(const CDataStore& store, Time now) : store_(store)
{
    ResetForUser(now);
}

void CGraphModel::ResetForUser(Time now)
{
    from_ = now;
    for (const CDayRecord& day : store_.days)
        from_ = std::min(from_, day.date);
    to_ = now;
    SetMode(mode_);
}

CGraphControls CGraphModel::Controls() const
{
    CGraphControls c;
    c.curveMenus = mode_ == GraphMode::Advanced;
    c.fitnessMenu = c.curveMenus && !store_.exercises.empty();
    c.dates = mode_ != GraphMode::DietPlan;
    c.legend = mode_ != GraphMode::NutrientGoals;
    c.report = mode_ == GraphMode::NutrientGoals;
    c.chart = !c.report && rangeValid_ && chart_.CurveCount() > 0 && message_.empty();
    if (mode_ == GraphMode::DietPlan)
        c.chart = ShownCurves() > 0;
    return c;
}

void CGraphModel::SetMode(GraphMode mode)
{
    mode_ = mode;
    if (mode_ == GraphMode::DietPlan)
        ShowDietPlan();
    else
        ClearGraph();
}

void CGraphModel::SetRange(Time from, Time to)
{
    if (mode_ == GraphMode::DietPlan)
        return;  // the plan's dates rule
    from_ = from;
    to_ = to;
    ClearGraph();
}

void CGraphModel::ClearGraph()
{
    chart_.ResetAll();
    message_.clear();
    trendText_.clear();
    BuildDateAxis();
}

bool CGraphModel::BuildDateAxis()
{
    firstDay_ = LocalDayNumber(from_);
    lastDay_ = LocalDayNumber(to_);
    rangeValid_ = lastDay_ > firstDay_;
    if (!rangeValid_) {
        message_ = StringResource(str::kGraphRangeInvalid);
        return false;
    }
    std::vector<CChartPoint> points;
    points.reserve(static_cast<size_t>(lastDay_ - firstDay_));
    for (int d = firstDay_; d < lastDay_; ++d)
        points.push_back({DayKeyOfLocalDay(d + 1), 0});
    CChartCurve& curve = chart_.SetData(std::move(points), 0, 0, 0, false);
    curve.visible = false;
    CChartAxis& x = *chart_.GetXAxis(0);
    x.showMarker = false;
    x.label = StringResource(str::kDateAxis);
    x.dateTime = true;
    x.displayFormat = store_.profile.useMetric ? "%d/%m" : "%m/%d";
    x.showGrid = true;
    CChartAxis& y = *chart_.GetYAxis(0);
    y.gridColour = curve.colour;
    y.colour = curve.colour;
    y.showGrid = false;
    chart_.innerColour = kChartWhite;
    return true;
}

bool CGraphModel::InRange(const CDayRecord& day) const
{
    const int d = LocalDayNumber(day.date);
    return d >= firstDay_ && d <= lastDay_;
}

CGraphModel::AddResult CGraphModel::AddCurve(std::vector<CChartPoint> points, const std::string& label)
{
    if (!rangeValid_)
        return AddResult::BadRange;
    if (points.empty())
        return AddResult::NoData;
    std::stable_sort(points.begin(), points.end(),
                     [](const CChartPoint& a, const CChartPoint& b) { return a.x < b.x; });
    const int k = chart_.CurveCount();
    CChartCurve& curve = chart_.SetData(std::move(points), k, 0, k, true);
    curve.label = label;
    CChartAxis& y = *chart_.GetYAxis(k);
    y.gridColour = curve.colour;
    y.colour = curve.colour;
    y.showGrid = false;
    if (k > 0)
        chart_.GetYAxis(0)->visible = false;
    chart_.innerColour = kChartWhite;
    return AddResult::Added;
}

CGraphModel::AddResult CGraphModel::AddNutrientCurve(int number)
{
    std::vector<CChartPoint> points;
    if (rangeValid_)
        for (const CDayRecord& day : store_.days)
            if (!day.meals.empty() && InRange(day))
                points.push_back({day.date, NutrientValue(store_, day, number)});
    return AddCurve(std::move(points), store_.NutrientName(CDataStore::NutrientOrder::Stored, number));
}

CGraphModel::AddResult CGraphModel::AddHealthCurve(int index)
{
    std::vector<CChartPoint> points;
    std::string label;
    const bool variable = index >= kFirstVariableCurve;
    if (variable) {
        const int32_t id = index - kFirstVariableCurve;
        if (const CVariableDef* def = store_.FindVariableDef(id))
            label = def->name;
        if (rangeValid_)
            for (const CDayRecord& day : store_.days) {
                if (!InRange(day))
                    continue;
                double sum = 0;
                bool recorded = false;
                for (const CVariableValue& v : day.health.values)
                    if (v.variable == id) {
                        sum += v.number;
                        recorded = true;
                    }
                if (recorded)
                    points.push_back({day.date, sum});
            }
    } else {
        if (index < 0 || index >= kHealthValueCount)
            return AddResult::NoData;
        label = StringResource(str::kFirstHealthVariable + index);
        const bool timeOfDay = kHealthValues[index].unit == HealthUnit::TimeOfDay;
        if (rangeValid_)
            for (const CDayRecord& day : store_.days) {
                if (!InRange(day) || day.health.IsEmpty())
                    continue;
                // 0 is what an entry holds where nothing was recorded.
                const double value = HealthValueOf(day.health, index);
                if (value == 0)
                    continue;
                points.push_back(
                    {day.date, timeOfDay ? static_cast<double>(TimeOfDayPoint(static_cast<int>(value))) : value});
            }
        const AddResult result = AddCurve(std::move(points), label);
        if (result == AddResult::Added && timeOfDay) {
            CChartAxis& y = *chart_.GetYAxis(chart_.CurveCount() - 1);
            y.dateTime = true;
            y.displayFormat = store_.profile.useMetric ? "%H:%M:%S" : "%I:%M:%S%p";
        }
        return result;
    }
    return AddCurve(std::move(points), label);
}

CGraphModel::AddResult CGraphModel::AddExerciseCurve(int32_t exercise, int32_t field, int setNumber)
{
    const CExerciseField* def = store_.FindField(field);
    const CExercise* ex = store_.FindExercise(exercise);
    const bool timeField = def && def->type == kFieldTime;
    std::vector<CChartPoint> points;
    if (rangeValid_ && def && def->type != kFieldText)
        for (const CDayRecord& day : store_.days) {
            if (!InRange(day))
                continue;
            std::optional<CChartPoint> last;
            for (const CWorkout& w : day.workouts)
                for (const CExerciseSet& s : w.sets) {
                    if (s.exercise != exercise || s.setNumber != setNumber - 1)
                        continue;
                    const std::string& text = s.ValueOf(field);
                    if (text.empty())
                        continue;
                    if (timeField) {
                        if (const auto seconds = ReadTimeOfDay(text))
                            last = CChartPoint{day.date, static_cast<double>(TimeOfDayPoint(*seconds))};
                    } else if (const auto number = ReadLeadingNumber(text)) {
                        last = CChartPoint{w.time, *number};
                    }
                }
            if (last)
                points.push_back(*last);
        }
    const std::string label = (ex ? ex->name : std::string()) + " - " + store_.FieldName(field);
    const AddResult result = AddCurve(std::move(points), label);
    if (result == AddResult::Added && timeField) {
        CChartAxis& y = *chart_.GetYAxis(chart_.CurveCount() - 1);
        y.dateTime = true;
        y.displayFormat = "%H:%M:%S";
    }
    return result;
}

void CGraphModel::ShowDietPlan()
{
    const CUserProfile& profile = store_.profile;
    from_ = profile.planStart;
    to_ = profile.planEnd;
    ClearGraph();
    if (profile.changeWeight == 0) {
        message_ = StringResource(str::kNoDietPlan);
        return;
    }
    if (!rangeValid_)
        return;
    const AddResult weights = AddHealthCurve(0);
    std::vector<CChartPoint> plan = {{DayKey(profile.planStart), profile.planStartWeight},
                                     {DayKey(profile.planEnd), profile.planEndWeight}};
    const int k = chart_.CurveCount();
    CChartCurve& line = chart_.SetData(std::move(plan), k, 0, 1, true);
    line.label = StringResource(str::kPlanCurve);
    line.colour = kPlanColour;
    CChartAxis& y = *chart_.GetYAxis(1);
    y.placement = AxisPlacement::Left;
    y.showMarker = false;
    if (weights != AddResult::Added) {
        // The plan line alone: its axis takes its colour.
        y.colour = y.gridColour = kPlanColour;
        y.showGrid = false;
        chart_.GetYAxis(0)->visible = false;
        trendText_ = StringResource(str::kNoWeightInPlan);
        return;
    }
    chart_.innerColour = kChartWhite;

    std::vector<CChartPoint> trend = WeightTrend(chart_.GetCurve(1)->points);
    const CTrendForecast forecast = ForecastTrend(trend, profile.planStartWeight, profile.planEndWeight);
    const int t = chart_.CurveCount();
    CChartCurve& trendCurve = chart_.SetData(std::move(trend), t, 0, 1, true);
    trendCurve.label = StringResource(str::kTrendCurve);
    const std::string end = WeightText(profile, profile.planEndWeight);
    switch (forecast.kind) {
    case CTrendForecast::Kind::TooFew: trendText_ = StringResource(str::kTrendTooFew, {end}); break;
    case CTrendForecast::Kind::Reached: trendText_ = StringResource(str::kTrendReached, {end}); break;
    case CTrendForecast::Kind::MovingAway: trendText_ = StringResource(str::kTrendMovingAway, {end}); break;
    case CTrendForecast::Kind::TooSlow: trendText_ = StringResource(str::kTrendTooSlow, {end}); break;
    case CTrendForecast::Kind::Reaches:
        trendText_ =
            StringResource(str::kTrendReaches, {end, FormatDate(DateTextStyle(profile), forecast.date, true, true)});
        break;
    }
}

// ---- CSV

namespace {

std::string IsoDate(Time t)
{
    const std::tm tm = LocalTime(t);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

std::string CsvValue(double y, bool timeOfDay)
{
    char text[48];
    if (timeOfDay) {
        const std::tm tm = LocalTime(static_cast<int64_t>(y));
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
        return text;
    }
    std::snprintf(text, sizeof text, "%.3f", y);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

std::string ChartCsv(const CChart& chart)
{
    std::vector<const CChartCurve*> curves;
    std::vector<std::string> header = {StringResource(str::kDateAxis)};
    for (int k = 1; k < chart.CurveCount(); ++k) {
        const CChartCurve* c = chart.GetCurve(k);
        if (!c->visible)
            continue;
        curves.push_back(c);
        header.push_back(c->label);
    }
    // Local date -> one cell per curve.
    std::map<int, std::vector<std::string>> rows;
    for (size_t i = 0; i < curves.size(); ++i) {
        const CChartAxis* axis = chart.GetYAxis(curves[i]->yAxis);
        const bool timeOfDay = axis && axis->dateTime;
        for (const CChartPoint& p : curves[i]->points) {
            std::vector<std::string>& row = rows[LocalDayNumber(p.x)];
            row.resize(curves.size());
            row[i] = CsvValue(p.y, timeOfDay);
        }
    }
    std::string out;
    AppendCsvRow(out, header);
    for (auto& [day, cells] : rows) {
        cells.insert(cells.begin(), IsoDate(DayKeyOfLocalDay(day)));
        AppendCsvRow(out, cells);
    }
    return out;
}

std::string ReportCsv(const CGoalReport& report)
{
    std::string out;
    AppendCsvRow(out, {StringResource(str::kReportNutrientColumn), StringResource(str::kReportAverageColumn),
                       StringResource(str::kReportGoalColumn), StringResource(str::kReportNetColumn)});
    for (const CListRow& row : report.rows)
        AppendCsvRow(out, row.cells);
    return out;
}

std::string CGraphModel::ExportCsv() const
{
    if (mode_ == GraphMode::NutrientGoals)
        return ReportCsv(Report());
    return ChartCsv(chart_);
}
