// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/graph.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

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
    // Moves day 0 to 0000-03-01, so that a leap day is the last day of its counted year and month
    // lengths follow one formula. For z = 0 this gives era 4, yearOfEra 369, dayOfYear 306 and mp
    // 10, which is 1970-01-01.
    z += 719468;
    // An era is 400 years, or 146097 days. Division truncates toward zero, so negative days are
    // shifted first to round down.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the year that began in March, so they belong to the next calendar
    // year.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

std::string SkipBlanks(const std::string& text)
{
    // Trims both ends. The casts matter because isspace is undefined for negative char values.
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

// Which curves of health values share an axis, and its title: weights, lengths
// and the two blood pressures; every other value has an axis of its own.
std::pair<std::string, std::string> HealthUnitOf(int index, bool metric)
{
    // The first string is the key by which AddCurve finds an axis to share, the second that axis's
    // title. An empty key gives the curve its own axis, titled with its label.
    switch (kHealthValues[index].unit) {
    case HealthUnit::Weight: return {"weight", StringResource(metric ? str::kKilogramsAxis : str::kPoundsAxis)};
    case HealthUnit::Length: return {"length", StringResource(metric ? str::kCentimetresAxis : str::kInchesAxis)};
    case HealthUnit::TimeOfDay: return {"time of day", StringResource(str::kFirstHealthVariable + index)};
    case HealthUnit::Plain: break;
    }
    if (index == kSystolicValue || index == kDiastolicValue)
        return {"blood pressure", StringResource(str::kBloodPressureAxis)};
    return {};
}

// 2000-01-01 00:00 UTC: the date an entry's wake time is kept on.
constexpr Time kWakeDateUtc = 946684800;

}  // namespace

bool WakeTimeRecorded(const CDayRecord& day)
{
    const Time stored = day.health.wakeTime;
    // A date that is its own day key here was written in this zone, so "none" is this zone's
    // midnight of 2000-01-01.
    if (DayKey(day.date) == day.date)  // written in this zone
        return stored != LocalDateTime(2000, 1, 1, 0, 0, 0);
    // Written in another zone: its day keys are 01:00 there, which gives that
    // zone's offset on the day, and so (give or take its summer hour) the
    // midnight it keeps for "none".
    const int64_t key = day.date;
    // The second modulo keeps the result within 0 to 86399 for keys before 1970.
    const int64_t intoDay = ((key % 86400) + 86400) % 86400;
    // A key written at UTC+2 is 23:00 UTC, so intoDay is 82800 and the offset comes to -79200;
    // adding a day below gives 7200, which is +2 h.
    int64_t offset = 3600 - intoDay;
    if (offset <= -12 * 3600)  // +12 h and -12 h give one key: the inhabited one
        offset += 86400;
    const int64_t midnight = kWakeDateUtc - offset;
    // The offset was taken on the entry's day, but the stored midnight is one in January. A July
    // entry from a zone at +2 h in summer and +1 h in winter therefore holds midnight + 3600.
    return stored != midnight && stored != midnight - 3600 && stored != midnight + 3600;
}

std::optional<double> ReadLeadingNumber(const std::string& text)
{
    std::string t = SkipBlanks(text);
    // A comma counts as a decimal point, so "12,5 kg" reads as 12.5; text after the number is
    // ignored.
    std::replace(t.begin(), t.end(), ',', '.');
    const char* begin = t.data();
    // from_chars does not accept a leading plus sign, so it is stepped over.
    if (!t.empty() && t[0] == '+')
        ++begin;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
    // from_chars also reads "inf" and "nan", which cannot be plotted; isfinite turns them away.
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
    // Reads hours, minutes and optional seconds. "7:30 pm" stops after two parts with " pm" left
    // for the suffix, and gives 19 * 3600 + 30 * 60 = 70200.
    while (count < 3) {
        const size_t start = i;
        int value = 0;
        // At most two digits a part: "123:00" stops at the 3 with a single part and is refused.
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - start < 2)
            value = value * 10 + (t[i++] - '0');
        // Also catches a colon with nothing after it, as in "7:".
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
        // 12 becomes 0 before the afternoon's 12 is added, so 12:15 AM is 0:15 and 12:15 PM stays
        // 12:15.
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
    // Noon keeps clear of clock changes around midnight, so the key belongs to the date meant.
    return DayKey(LocalDateTime(year, month, day, 12, 0, 0));
}

Time TimeOfDayPoint(int secondsAfterMidnight)
{
    // Puts every time of day on one fixed date, so that the points of different days compare by
    // clock time alone. It is built as local time because CsvValue reads it back with LocalTime.
    // 27015 seconds become 7:30:15.
    return LocalDateTime(2000, 1, 1, secondsAfterMidnight / 3600, secondsAfterMidnight / 60 % 60,
                         secondsAfterMidnight % 60);
}

// ---- the model

CGraphModel::CGraphModel(const CDataStore& store, Time now) : store_(store)
{
    ResetForUser(now);
}

void CGraphModel::SetToday(Time now)
{
    // Redraws nothing: the new time is used the next time ShowDietPlan makes its forecast.
    now_ = now;
}

void CGraphModel::ResetForUser(Time now)
{
    now_ = now;
    // The range runs from the earliest entry to now. Without earlier entries both ends are now, a
    // single date, which BuildDateAxis does not accept for a chart.
    chosenFrom_ = now;
    for (const CDayRecord& day : store_.days)
        chosenFrom_ = std::min(chosenFrom_, day.date);
    chosenTo_ = now;
    // Entering the current mode again clears the graph and rebuilds it over the new range.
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
    // In plan mode the shown curves alone decide, in place of the range and message test above.
    if (mode_ == GraphMode::DietPlan)
        c.chart = ShownCurves() > 0;
    return c;
}

void CGraphModel::SetMode(GraphMode mode)
{
    mode_ = mode;
    // from_ and to_ are the range in force, which ShowDietPlan replaces with the plan's dates. The
    // chosen pair is kept apart, so that leaving plan mode brings the user's range back.
    from_ = chosenFrom_;
    to_ = chosenTo_;
    if (mode_ == GraphMode::DietPlan)
        ShowDietPlan();
    else
        ClearGraph();
}

void CGraphModel::SetRange(Time from, Time to)
{
    if (mode_ == GraphMode::DietPlan)
        return;  // the plan's dates rule
    from_ = chosenFrom_ = from;
    to_ = chosenTo_ = to;
    ClearGraph();
}

void CGraphModel::ClearGraph()
{
    chart_.ResetAll();
    // Cleared before BuildDateAxis, which may leave the reason for an unusable range here.
    message_.clear();
    trendText_.clear();
    BuildDateAxis();
    if (mode_ == GraphMode::NutrientGoals) {
        // The report counts both ends: one date is a range, and an empty
        // report says its own reason.
        message_.clear();
        // Replaces the chart's stricter rule, under which one date is no range, with a test for
        // reversed ends only.
        if (lastDay_ < firstDay_)
            message_ = StringResource(str::kReportRangeReversed);
    }
}

bool CGraphModel::BuildDateAxis()
{
    // Every later AddCurve depends on this: it sets the day bounds InRange tests and the
    // rangeValid_ flag, and makes curve 0 with X axis 0 and Y axis 0.
    firstDay_ = LocalDayNumber(from_);
    lastDay_ = LocalDayNumber(to_);
    rangeValid_ = lastDay_ > firstDay_;
    if (!rangeValid_) {
        message_ = StringResource(str::kGraphRangeInvalid);
        return false;
    }
    std::vector<CChartPoint> points;
    points.reserve(static_cast<size_t>(lastDay_ - firstDay_));
    // One point for each date after the first up to the last: days 100 to 103 give 101, 102 and
    // 103.
    for (int d = firstDay_; d < lastDay_; ++d)
        points.push_back({DayKeyOfLocalDay(d + 1), 0});
    CChartCurve& curve = chart_.SetData(std::move(points), 0, 0, 0, false);
    // The curve is there to carry the date axis. LayOutChart still counts its points for the time
    // span, while value scales leave it out and ChartCsv starts at curve 1.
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
    // Compares local dates, so the time of day in from_ and to_ does not matter and both end dates
    // are included.
    const int d = LocalDayNumber(day.date);
    return d >= firstDay_ && d <= lastDay_;
}

CGraphModel::AddResult CGraphModel::AddCurve(std::vector<CChartPoint> points, const std::string& label,
                                             const std::string& unit, const std::string& axisTitle)
{
    // All refusals come before the chart is touched, so any result but Added leaves it as it was.
    // Their order decides which reason is given: a curve without data is NoData even when the
    // chart is full.
    if (!rangeValid_)
        return AddResult::BadRange;
    if (points.empty())
        return AddResult::NoData;
    if (ShownCurves() >= kMaxChartCurves)
        return AddResult::TooManyCurves;
    int axis = -1;
    // Starts at 1 because Y axis 0 belongs to the hidden date curve. An empty unit skips the
    // search and so never shares.
    for (int a = 1; a < chart_.YAxisCount() && !unit.empty(); ++a)
        if (chart_.GetYAxis(a)->unit == unit)
            axis = a;
    // Only a curve that needs a new axis can fail here; one that shares is still taken when the
    // axes are used up. Axis 0 is not counted.
    if (axis < 0 && chart_.YAxisCount() - 1 >= kMaxChartAxes)
        return AddResult::TooManyAxes;
    const bool shared = axis >= 0;
    if (!shared)
        axis = std::max(chart_.YAxisCount(), 1);
    // Exercise points carry workout times and may come out of order. The stable sort keeps points
    // of equal time in the order given.
    std::stable_sort(points.begin(), points.end(),
                     [](const CChartPoint& a, const CChartPoint& b) { return a.x < b.x; });
    // The next free index. The date curve holds 0, so the first curve added is 1.
    const int k = chart_.CurveCount();
    CChartCurve& curve = chart_.SetData(std::move(points), k, 0, axis, true);
    curve.label = label;
    CChartAxis& y = *chart_.GetYAxis(axis);
    if (shared) {
        // Several curves: the axis takes a colour of none of them.
        y.gridColour = y.colour = kSharedAxisColour;
    } else {
        y.unit = unit;
        // Without a unit the axis serves this curve alone and can bear its name.
        y.label = unit.empty() ? label : axisTitle;
        y.gridColour = curve.colour;
        y.colour = curve.colour;
        y.showGrid = false;
    }
    // With a real curve present, the date curve's own value axis has nothing to show.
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
    // Derived nutrients have no unit: each takes an axis of its own.
    std::string unit;
    for (const CNutrientDef& def : store_.nutrientDefs)
        if (def.number == number)
            unit = def.unit;
    // The prefix keeps nutrient units apart from the keys of health values and exercise fields, so
    // a nutrient never shares their axis.
    return AddCurve(std::move(points), store_.NutrientName(CDataStore::NutrientOrder::Stored, number),
                    unit.empty() ? std::string() : "nutrient " + unit, unit);
}

CGraphModel::AddResult CGraphModel::AddHealthCurve(int index)
{
    std::vector<CChartPoint> points;
    std::string label;
    // One index covers two kinds: below kFirstVariableCurve it is a position in kHealthValues,
    // from there on a variable's id plus that constant.
    const bool variable = index >= kFirstVariableCurve;
    if (variable) {
        const int32_t id = index - kFirstVariableCurve;
        if (const CVariableDef* def = store_.FindVariableDef(id))
            label = def->name;
        if (rangeValid_)
            for (const CDayRecord& day : store_.days) {
                if (!InRange(day))
                    continue;
                // Several values of one variable on a day are added up. The flag, not the sum,
                // decides whether there is a point, so a recorded 0 is drawn, unlike the 0 of a
                // health value below.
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
        // Must come before kHealthValues is indexed.
        if (index < 0 || index >= kHealthValueCount)
            return AddResult::NoData;
        label = StringResource(str::kFirstHealthVariable + index);
        const bool timeOfDay = kHealthValues[index].unit == HealthUnit::TimeOfDay;
        if (rangeValid_)
            for (const CDayRecord& day : store_.days) {
                if (!InRange(day) || day.health.IsEmpty())
                    continue;
                if (timeOfDay) {
                    // A wake time needs its own test, since midnight is stored for "none" and a
                    // plain comparison with 0 would not find it.
                    if (WakeTimeRecorded(day))
                        points.push_back({day.date, static_cast<double>(TimeOfDayPoint(
                                                        static_cast<int>(HealthValueOf(day.health, index))))});
                    continue;
                }
                // 0 is what an entry holds where nothing was recorded.
                const double value = HealthValueOf(day.health, index);
                if (value != 0)
                    points.push_back({day.date, value});
            }
        const auto [unit, title] = HealthUnitOf(index, store_.profile.useMetric != 0);
        const AddResult result = AddCurve(std::move(points), label, unit, title);
        if (result == AddResult::Added && timeOfDay) {
            // The curve just added is the last one. Without the check for Added, this would change
            // the axis of some other curve.
            CChartAxis& y = *chart_.GetYAxis(chart_.GetCurve(chart_.CurveCount() - 1)->yAxis);
            y.dateTime = true;
            // Minutes are what a wake time is read to; seconds would crowd the axis.
            y.displayFormat = store_.profile.useMetric ? "%H:%M" : "%I:%M%p";
        }
        return result;
    }
    return AddCurve(std::move(points), label, std::string(), std::string());
}

CGraphModel::AddResult CGraphModel::AddExerciseCurve(int32_t exercise, int32_t field, int setNumber)
{
    const CExerciseField* def = store_.FindField(field);
    const CExercise* ex = store_.FindExercise(exercise);
    const bool timeField = def && def->type == kFieldTime;
    std::vector<CChartPoint> points;
    // An unknown field or a text field leaves the points empty, which AddCurve answers with
    // NoData.
    if (rangeValid_ && def && def->type != kFieldText)
        for (const CDayRecord& day : store_.days) {
            if (!InRange(day))
                continue;
            // A day gives at most one point: each later matching set with a readable value
            // replaces the one before, while empty or unreadable text leaves it standing.
            std::optional<CChartPoint> last;
            for (const CWorkout& w : day.workouts)
                for (const CExerciseSet& s : w.sets) {
                    // setNumber counts from 1, the stored sets from 0.
                    if (s.exercise != exercise || s.setNumber != setNumber - 1)
                        continue;
                    const std::string& text = s.ValueOf(field);
                    if (text.empty())
                        continue;
                    if (timeField) {
                        if (const auto seconds = ReadTimeOfDay(text))
                            last = CChartPoint{day.date, static_cast<double>(TimeOfDayPoint(*seconds))};
                    } else if (const auto number = ReadLeadingNumber(text)) {
                        // Numbers are placed at the workout's time, times of day at the day's
                        // date.
                        last = CChartPoint{w.time, *number};
                    }
                }
            if (last)
                points.push_back(*last);
        }
    const std::string label = (ex ? ex->name : std::string()) + " - " + store_.FieldName(field);
    // One field of several exercises shares an axis.
    const AddResult result =
        AddCurve(std::move(points), label, "field " + std::to_string(field), store_.FieldName(field));
    if (result == AddResult::Added && timeField) {
        CChartAxis& y = *chart_.GetYAxis(chart_.GetCurve(chart_.CurveCount() - 1)->yAxis);
        y.dateTime = true;
        y.displayFormat = "%H:%M:%S";
    }
    return result;
}

void CGraphModel::ShowDietPlan()
{
    const CUserProfile& profile = store_.profile;
    if (profile.changeWeight == 0) {
        // No plan: the pickers keep showing the chosen range.
        ClearGraph();
        // Written after ClearGraph, which empties the message or puts its own there.
        message_ = StringResource(str::kNoDietPlan);
        return;
    }
    // Only the range in force changes; chosenFrom_ and chosenTo_ keep what the user picked.
    // ClearGraph must follow, as it builds the date axis from these two.
    from_ = profile.planStart;
    to_ = profile.planEnd;
    ClearGraph();
    if (!rangeValid_) {
        // The pickers are disabled here: the plan is what needs mending.
        const CDateTextStyle style = DateTextStyle(profile);
        message_ = StringResource(str::kPlanDatesInvalid, {FormatDate(style, profile.planStart, true, true),
                                                           FormatDate(style, profile.planEnd, true, true)});
        return;
    }
    // Added right after ClearGraph, so when there are weights they become curve 1 on Y axis 1. The
    // code below relies on both numbers.
    const AddResult weights = AddHealthCurve(0);
    std::vector<CChartPoint> plan = {{DayKey(profile.planStart), profile.planStartWeight},
                                     {DayKey(profile.planEnd), profile.planEndWeight}};
    const int k = chart_.CurveCount();
    // The plan line is curve 2 beside the weights, or curve 1 without them, and is on Y axis 1 in
    // both cases, so that the two can be compared.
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

    // Curve 1 is the weight curve only because the case without weights has returned above; there
    // it would be the plan line.
    std::vector<CChartPoint> trend = WeightTrend(chart_.GetCurve(1)->points);
    // Must run before the trend's points are moved into the chart below.
    const CTrendForecast forecast = ForecastTrend(trend, profile.planStartWeight, profile.planEndWeight, now_);
    const int t = chart_.CurveCount();
    CChartCurve& trendCurve = chart_.SetData(std::move(trend), t, 0, 1, true);
    trendCurve.label = StringResource(str::kTrendCurve);
    const std::string end = WeightText(profile, profile.planEndWeight);
    switch (forecast.kind) {
    case CTrendForecast::Kind::TooFew: trendText_ = StringResource(str::kTrendTooFew, {end}); break;
    case CTrendForecast::Kind::Reached: trendText_ = StringResource(str::kTrendReached, {end}); break;
    case CTrendForecast::Kind::MovingAway: trendText_ = StringResource(str::kTrendMovingAway, {end}); break;
    case CTrendForecast::Kind::TooSlow: trendText_ = StringResource(str::kTrendTooSlow, {end}); break;
    case CTrendForecast::Kind::Overdue: trendText_ = StringResource(str::kTrendOverdue, {end}); break;
    case CTrendForecast::Kind::Reaches:
        trendText_ =
            StringResource(str::kTrendReaches, {end, FormatDate(DateTextStyle(profile), forecast.date, true, true)});
        break;
    }
}

// ---- the chart's layout

std::vector<CChartTick> DateTicks(int firstDay, int lastDay, const CDateTextStyle& style, int maxTicks)
{
    std::vector<CChartTick> ticks;
    if (lastDay < firstDay)
        return ticks;
    maxTicks = std::max(maxTicks, 2);
    int lastYear = 0;
    const auto dateTick = [&](int d) {
        int year = 0, month = 0, day = 0;
        CivilFromDays(d, year, month, day);
        const Time at = DayKeyOfLocalDay(d);
        // The flag is true for the first tick and for the first tick of each later year.
        ticks.push_back({at, FormatDate(style, at, ticks.empty() || year != lastYear, false)});
        lastYear = year;
    };
    // Days.
    for (int step : {1, 2, 3, 7, 14})
        if ((lastDay - firstDay) / step + 1 <= maxTicks) {
            // The first step that fits is the finest. For 30 days and at most 10 ticks, steps 1, 2
            // and 3 would need 31, 16 and 11 ticks, so weekly ticks are used, 5 of them.
            for (int d = firstDay; d <= lastDay; d += step)
                dateTick(d);
            return ticks;
        }
    int fy = 0, fm = 0, fd = 0, endYear = 0, endMonth = 0, endDay = 0;
    CivilFromDays(firstDay, fy, fm, fd);
    CivilFromDays(lastDay, endYear, endMonth, endDay);
    // Months: the first of a month on or after the first day, counted in months.
    const int64_t startMonths = fy * 12LL + (fm - 1) + (fd > 1 ? 1 : 0);
    const int64_t endMonths = endYear * 12LL + (endMonth - 1);
    for (int step : {1, 2, 3, 6}) {
        // Rounds up to a multiple of the step. All four steps divide 12, so the ticks fall on the
        // same months each year: step 3 gives January, April, July and October.
        const int64_t first = (startMonths + step - 1) / step * step;
        // A range with no first of a month in it cannot be labelled this way and moves on to the
        // years.
        if (first > endMonths || (endMonths - first) / step + 1 > maxTicks)
            continue;
        for (int64_t m = first; m <= endMonths; m += step) {
            const int year = static_cast<int>(m / 12), month = static_cast<int>(m % 12) + 1;
            const Time at = DayKey(LocalDateTime(year, month, 1, 12, 0, 0));
            ticks.push_back({at, std::to_string(month) + "/" + std::to_string(year)});
        }
        return ticks;
    }
    // Years.
    const int startYear = fm == 1 && fd == 1 ? fy : fy + 1;
    // Tries 1, 2, 5, 10, 20, 50 and so on until the ticks fit. For 2001 to 2023 and at most 10
    // ticks, steps 1 and 2 need 23 and 11, so 5 gives 2005, 2010, 2015 and 2020.
    for (int step = 1;; step *= 10)
        for (int m : {1, 2, 5}) {
            const int s = step * m;
            const int first = (startYear + s - 1) / s * s;
            // When no multiple of the step lies in the range, the search ends with an empty list,
            // which LayOutChart allows for.
            if (first <= endYear && (endYear - first) / s + 1 > maxTicks)
                continue;
            for (int y = first; y <= endYear; y += s)
                ticks.push_back({DayKey(LocalDateTime(y, 1, 1, 12, 0, 0)), std::to_string(y)});
            return ticks;
        }
}

void LayOutChart(CChart& chart, const CDateTextStyle& style, int maxDateTicks, int maxValueTicks)
{
    bool any = false;
    Time low = 0, high = 0;
    // Hidden curves count too, so the date curve stretches the axis to the end of the range even
    // where the data stops earlier.
    for (const CChartCurve& c : chart.Curves())
        for (const CChartPoint& p : c.points) {
            low = any ? std::min(low, p.x) : p.x;
            high = any ? std::max(high, p.x) : p.x;
            any = true;
        }
    chart.xTicks.clear();
    // Returns before the value axes are looked at, so their scales stay as they were.
    if (!any) {
        chart.xLow = chart.xHigh = 0;
        return;
    }
    chart.xTicks = DateTicks(LocalDayNumber(low), LocalDayNumber(high), style, maxDateTicks);
    if (!chart.xTicks.empty()) {
        // Half a step beyond the first and last ticks, so that their labels,
        // centred on them, fit.
        const std::vector<CChartTick>& t = chart.xTicks;
        // Half the distance between the first two ticks, or half a day when there is just one.
        const Time half = (t.size() > 1 ? t[1].at - t[0].at : 86400) / 2;
        low = std::min(low, t.front().at - half);
        high = std::max(high, t.back().at + half);
    }
    // A single moment would give an axis of no width, so it gets half a day on each side.
    if (low == high) {
        low -= 43200;
        high += 43200;
    }
    chart.xLow = low;
    chart.xHigh = high;

    for (int a = 0; a < chart.YAxisCount(); ++a) {
        CChartAxis& axis = *chart.GetYAxis(a);
        // Reset first, so that a time-of-day axis or one without visible points does not keep an
        // earlier scale.
        axis.scaled = false;
        if (axis.dateTime)
            continue;
        bool found = false;
        double yLow = 0, yHigh = 0;
        for (const CChartCurve& c : chart.Curves())
            if (c.visible && c.yAxis == a)
                for (const CChartPoint& p : c.points) {
                    yLow = found ? std::min(yLow, p.y) : p.y;
                    yHigh = found ? std::max(yHigh, p.y) : p.y;
                    found = true;
                }
        if (!found)
            continue;
        axis.scale = NiceScale(yLow, yHigh, maxValueTicks);
        axis.scaled = true;
    }
}

// ---- CSV

namespace {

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
    // 72.500 becomes 72.5 and 100.000 becomes 100: the zeros end at the point, which is then
    // dropped, so zeros of the whole part remain.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A tiny negative value such as -0.0001 is rounded to "-0.000" and trimmed to "-0".
    return s == "-0" ? "0" : s;
}

}  // namespace

std::string ChartCsv(const CChart& chart)
{
    std::vector<const CChartCurve*> curves;
    std::vector<std::string> header = {StringResource(str::kDateAxis)};
    // Skips curve 0, the hidden date curve.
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
            // Gives the row a cell for each curve; those without a point on the date stay empty,
            // which keeps the columns in line.
            row.resize(curves.size());
            // Of several points on one date, the last one is written.
            row[i] = CsvValue(p.y, timeOfDay);
        }
    }
    std::string out;
    AppendCsvRow(out, header);
    for (auto& [day, cells] : rows) {
        // The date goes in front only now, so that the loop above could use the curve's index as
        // the cell's index.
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
    // FillGoalReport already puts the cells in the header's order of name, average, goal and net.
    for (const CListRow& row : report.rows)
        AppendCsvRow(out, row.cells);
    return out;
}

std::string CGraphModel::ExportCsv() const
{
    // This mode has no curves to write, so the report's rows are exported instead.
    if (mode_ == GraphMode::NutrientGoals)
        return ReportCsv(Report());
    std::string csv = ChartCsv(chart_);
    if (mode_ == GraphMode::DietPlan && !trendText_.empty())
        AppendCsvRow(csv, {StringResource(str::kTrendCurve), trendText_});  // the forecast, last
    return csv;
}
