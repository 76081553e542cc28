// SPDX-License-Identifier: GPL-3.0-or-later
#include "health/health.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/daykey.h"
#include "data/healthvalues.h"
#include "data/usernames.h"
#include "health/dayrows.h"

// Keeps the logic of the health page apart from its widgets: mood names, height and measurement
// conversions, and a model that edits one day's entry. The model works on a copy. Reload fills
// working_ and form_ from the page date's entry, edits go into those two, and Store merges the
// form into the working entry and writes it back under the page date. Moving to another date
// therefore has to store first, as ChangeDate does. Until the first Reset or Reload there is no
// working entry, and Store and the calls that edit its values do nothing.
const std::array<const char*, kMoodCount> kMoodNames = {"Bad", "Poor", "OK", "Good", "Excellent"};

int MoodFromText(const std::string& text)
{
    // The result is the name's position in kMoodNames, so "good" gives 3; text that matches no
    // name counts as no mood.
    const std::string typed = TrimmedName(text);
    for (int mood = 0; mood < kMoodCount; ++mood)
        if (NamesEqualIgnoringCase(kMoodNames[mood], typed))
            return mood;
    return kNoMood;
}

CHeightBoxes HeightBoxes(float storedInches)
{
    // The whole feet come from a multiplication by the float nearest 1/12, as
    // they always have: 71.99 shows as 5 ft and 11.99 in.
    const float feet = std::trunc(storedInches * 0.083333336f);
    const float inches = static_cast<float>(std::fmod(static_cast<double>(storedInches), 12.0));
    return {feet, inches};
}

float StoredHeight(float feet, float inches)
{
    // The reverse of HeightBoxes: 5 ft and 11.5 in are stored as 71.5.
    return feet * 12.0f + inches;
}

// The first two numbers cover 0 to 13 once each, with -1 where a row has just one; the last runs
// from 0 to 9, one for each row. A row that is moved must keep its numbers.
const std::array<CMeasurementRow, kBodyGoalCount> kMeasurementRows = {{
    {"Neck:", 0, -1, 0},
    {"Shoulders:", 1, -1, 1},
    {"Chest:", 2, -1, 2},
    {"Stomach:", 3, -1, 3},
    {"Waist:", 4, -1, 4},
    {"Hips:", 5, -1, 5},
    {"Biceps:", 6, 7, 6},
    {"Forearms:", 8, 9, 7},
    {"Thighs:", 10, 11, 8},
    {"Calves:", 12, 13, 9},
}};

CMeasurements MeasurementsOf(const CHealthEntry& entry)
{
    CMeasurements values{};
    // The table holds pointers to members, and the measurements are a run in it starting at
    // kFirstMeasurementValue. Its order decides what each position means, here and in
    // SetMeasurements.
    for (int i = 0; i < kMeasurementCount; ++i)
        values[i] = entry.*kHealthValues[kFirstMeasurementValue + i].member;
    return values;
}

void SetMeasurements(CHealthEntry& entry, const CMeasurements& values)
{
    for (int i = 0; i < kMeasurementCount; ++i)
        entry.*kHealthValues[kFirstMeasurementValue + i].member = values[i];
}

CMeasurementsModel::CMeasurementsModel(const CHealthEntry& entry, const CUserProfile& profile)
    : values_(MeasurementsOf(entry)),
      goals_(profile.bodyGoals)
{
}

// ---- the page

CHealthModel::CHealthModel(CDataStore& store, Time now)
    : store_(store),
      pageDate_(now),
      metric_(store.profile.useMetric != 0)
{
}

void CHealthModel::Reset()
{
    working_.reset();
    // The unit setting is read again only here, so a change in the profile takes effect with the
    // next Reset.
    metric_ = store_.profile.useMetric != 0;
    Reload();
}

void CHealthModel::Reload(bool emptyTheDay)
{
    // Starting from an empty entry and form gives a date without a record a blank page, with
    // nothing left over from the date before.
    working_.emplace();
    form_ = CHealthForm{};
    if (CDayRecord* day = store_.FindDay(pageDate_)) {
        // Only the stored health entry is cleared; the day's record stays. The working copy is
        // already empty at this point.
        if (emptyTheDay)
            day->health.Reset();
        else
            ShowEntry(day->health);
    }
}

void CHealthModel::ShowEntry(const CHealthEntry& entry)
{
    *working_ = entry;
    CHealthForm f;
    if (metric_) {
        f.height = entry.height;
    } else {
        const CHeightBoxes boxes = HeightBoxes(entry.height);
        f.height = boxes.feet;
        f.inches = boxes.inches;
    }
    // Only plain page values pass through the form. Everything else stays in working_, which is
    // why Store writes onto that entry and does not build a new one.
    for (int i = 0; i < kFirstMeasurementValue; ++i)
        if (IsPlainPageValue(i))
            f.values[i] = entry.*kHealthValues[i].member;
    f.wakeTime = entry.wakeTime;
    // A stored mood outside the list shows as none, so it cannot index past kMoodNames.
    f.mood = entry.mood < kMoodCount ? entry.mood : kNoMood;
    form_ = f;
}

void CHealthModel::Store()
{
    if (!working_)
        return;
    CHealthEntry& e = *working_;
    const CHealthForm& f = form_;
    e.height = metric_ ? f.height : StoredHeight(f.height, f.inches);
    for (int i = 0; i < kFirstMeasurementValue; ++i)
        if (IsPlainPageValue(i))
            e.*kHealthValues[i].member = f.values[i];
    e.wakeTime = f.wakeTime;
    e.mood = static_cast<uint8_t>(f.mood >= 0 && f.mood < kMoodCount ? f.mood : kNoMood);

    // An empty entry is not written to a date without a record. Where a record exists it is
    // written even when empty, so that clearing the page also clears the stored values.
    if (!e.IsEmpty() || store_.FindDay(pageDate_))
        store_.DayOf(pageDate_).health = e;
    store_.PurgeVariableValues();
}

void CHealthModel::ChangeDate(Time date)
{
    // Store writes under pageDate_, so it has to run before the date changes; otherwise the edits
    // would land on the new day.
    Store();
    pageDate_ = date;
    Reload();
}

void CHealthModel::SelectEntry(Time dayKey)
{
    ChangeDate(dayKey);
}

bool CHealthModel::PreviousValues()
{
    if (!working_)
        return false;
    // Earlier by date, whatever the page date's time of day: the page date's
    // own entry never counts as its previous values.
    const Time today = DayKey(pageDate_);
    const CDayRecord* latest = nullptr;
    // The days may be sorted either way, so the whole list is searched for the latest date and its
    // order is not relied on.
    for (const CDayRecord& day : store_.days)
        if (day.date < today && (!latest || day.date > latest->date) && !day.health.IsEmpty())
            latest = &day;
    if (!latest)
        return false;
    // This replaces the whole working entry, measurements and variables included. The page date
    // stays, and the store is untouched until Store runs.
    ShowEntry(latest->health);
    return true;
}

void CHealthModel::DeleteEntry()
{
    Reload(true);
}

CHealthModel::CBmiCalc CHealthModel::CalcBmi()
{
    using Result = CBmiCalc::Result;
    const CHealthForm& f = form_;
    // Written as a negated comparison so that a height that is not a number also ends here. In
    // metric mode the inches are left out.
    if (!(f.height + (metric_ ? 0.0f : f.inches) > 0))
        return {};
    double bmi = 0;
    if (metric_) {
        const double metres = f.height * 0.01;
        // A height of 180 and a weight of 81 give 81 / 3.24, or 25.0.
        bmi = f.values[kWeightValue] / (metres * metres);
    } else {
        const double inches = f.height * 12.0 + f.inches;
        if (inches == 0)  // feet and inches that cancel out: no height after all
            return {};
        // A height of 5 ft 10 in is 70 inches; with a weight of 150 that gives 150 / 4900 * 705,
        // about 21.58.
        bmi = f.values[kWeightValue] / (inches * inches) * 705.0;
    }
    // A height too small to be one gives no finite index, or one far beyond
    // any person's: the box would show, or store, nonsense.
    if (!std::isfinite(bmi) || bmi < 0 || bmi >= kMaxBmi)
        return {Result::OutOfReach, {}};
    const std::string shown = FormatFixed(bmi, 1);
    // The form takes its value from the rounded text, so what is stored agrees with what is shown:
    // 21.58 is kept as 21.6.
    std::from_chars(shown.data(), shown.data() + shown.size(), form_.values[kBmiValue]);
    return {Result::Shown, shown};
}

void CHealthModel::SetMeasurements(const CMeasurementsModel& measurements)
{
    // The leading colons pick the free function; without them the name would find this method
    // itself, which takes other arguments.
    if (working_)
        ::SetMeasurements(*working_, measurements.Values());
}

CListRows CHealthModel::PreviousEntries(const CDateTextStyle& style) const
{
    return DayRows(store_.days, style, [](const CDayRecord& day) { return !day.health.IsEmpty(); });
}

int CHealthModel::SelectedEntry(const CListRows& rows, const CDateTextStyle& style) const
{
    return RowOfDate(rows, pageDate_, style);
}

bool CHealthModel::CanUsePreviousValues() const
{
    return !store_.days.empty();
}

// ---- user variables

CListRows CHealthModel::VariableRows(const CDateTextStyle& style) const
{
    CListRows rows;
    if (!working_)
        return rows;
    const std::vector<CVariableValue>& values = working_->values;
    for (size_t i = 0; i < values.size(); ++i) {
        const CVariableValue& v = values[i];
        // The cells follow the definition as it is now.
        const CVariableDef* def = store_.FindVariableDef(v.variable);
        if (!def)
            continue;
        // The row's key is the position in the entry's list and not the row number, since values
        // without a definition are skipped. If the second of three is skipped, the keys are 0 and
        // 2, which is what RemoveValue expects. A number of 0 shows as an empty cell.
        rows.push_back({static_cast<int64_t>(i),
                        {def->name, v.number != 0 ? FormatNumber(v.number, 5) : std::string(), v.text,
                         def->timeMode == 1 ? FormatTime(style, v.time) : std::string()}});
    }
    return rows;
}

CChoices CHealthModel::VariableChoices() const
{
    CChoices choices;
    for (const CVariableDef& def : store_.variableDefs)
        choices.push_back({def.id, def.name});
    return choices;
}

bool CHealthModel::CanAddVariable() const
{
    return !store_.variableDefs.empty();
}

CHealthModel::AddResult CHealthModel::AddVariable(int32_t variableId)
{
    const CVariableDef* def = store_.FindVariableDef(variableId);
    if (!working_ || !def)
        return AddResult::Nothing;
    // One mode other than 0 is enough to need an answer first. Nothing is added in that case; a
    // completed value comes in through AppendValue.
    if (def->numberMode != 0 || def->textMode != 0 || def->timeMode != 0)
        return AddResult::Ask;
    working_->values.push_back({def->id, def->number, def->text, def->time});
    return AddResult::Added;
}

void CHealthModel::AppendValue(const CVariableValue& value)
{
    if (working_)
        working_->values.push_back(value);
}

void CHealthModel::RemoveValue(int64_t position)
{
    // Values after the removed one move down a position, so rows made earlier no longer match and
    // have to be fetched again.
    if (working_ && position >= 0 && position < static_cast<int64_t>(working_->values.size()))
        working_->values.erase(working_->values.begin() + static_cast<std::ptrdiff_t>(position));
}
