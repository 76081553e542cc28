// SPDX-License-Identifier: GPL-3.0-or-later
// The Health page without its widgets: the health entry of one date, edited
// in a copy of its own and written back into the day when the page stores.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "controls/choice.h"
#include "controls/rows.h"
#include "data/datetext.h"
#include "data/healthvalues.h"
#include "data/records.h"

class CDataStore;

// The five moods, in the order of their numbers.
constexpr int kMoodCount = 5;
extern const std::array<const char*, kMoodCount> kMoodNames;
// The mood of a typed text that names none of the five; files hold it too.
constexpr int kNoMood = 255;
// The mood a text names (blanks around it and letter case do not count), or
// kNoMood.
int MoodFromText(const std::string& text);

// A stored height in inches as the two boxes show it in imperial mode.
struct CHeightBoxes {
    float feet = 0;
    float inches = 0;
};
CHeightBoxes HeightBoxes(float storedInches);
float StoredHeight(float feet, float inches);

// What the page's boxes hold, each as the page last showed or read it. In
// metric mode `height` is centimetres and `inches` is unused.
struct CHealthForm {
    float height = 0;  // feet, or centimetres
    float inches = 0;
    // The values with a plain number box of their own, by their position in
    // kHealthValues (IsPlainPageValue); the others are unused here.
    std::array<float, kFirstMeasurementValue> values{};
    Time wakeTime = MidnightTime();
    int mood = 2;  // 0 to 4, or kNoMood
    bool operator==(const CHealthForm&) const = default;
};
// The values the page shows in a plain number box: all before the body
// measurements but the height (feet and inches) and the wake time.
constexpr bool IsPlainPageValue(int index)
{
    return index >= 0 && index < kFirstMeasurementValue && index != kHeightValue && index != kWakeTimeValue;
}

// The fourteen body measurements, in the order the Measurements dialog shows
// them: six single ones, then left and right of each limb.
constexpr int kMeasurementCount = 14;
using CMeasurements = std::array<float, kMeasurementCount>;
CMeasurements MeasurementsOf(const CHealthEntry& entry);
void SetMeasurements(CHealthEntry& entry, const CMeasurements& values);

// One row of the Measurements dialog: a single measurement (`right` is -1) or
// a left and right pair, and the body goal shown beside it.
struct CMeasurementRow {
    const char* label;
    int left;   // position in CMeasurements; the only one of a single row
    int right;  // position in CMeasurements, or -1
    int goal;   // position in CUserProfile::bodyGoals
};
extern const std::array<CMeasurementRow, kBodyGoalCount> kMeasurementRows;

// The Measurements dialog's copy of an entry's measurements: the entry is
// written only when the dialog is closed with "OK".
class CMeasurementsModel {
public:
    CMeasurementsModel(const CHealthEntry& entry, const CUserProfile& profile);

    float Value(int position) const { return values_[position]; }
    void SetValue(int position, float value) { values_[position] = value; }
    const CMeasurements& Values() const { return values_; }
    float Goal(int goal) const { return goals_[goal]; }

private:
    CMeasurements values_;
    std::array<float, kBodyGoalCount> goals_;
};

class CHealthModel {
public:
    // The page date starts at `now`, with its time of day.
    explicit CHealthModel(CDataStore& store, Time now = CurrentTime());

    Time PageDate() const { return pageDate_; }
    // Whether heights are centimetres: taken from the profile at every reset.
    bool Metric() const { return metric_; }
    // The copy of the page date's entry being edited; none before the first
    // load.
    const CHealthEntry* Working() const { return working_ ? &*working_ : nullptr; }

    const CHealthForm& Form() const { return form_; }
    // What the boxes hold now; read before every operation that stores or
    // calculates.
    void SetForm(const CHealthForm& form) { form_ = form; }

    // Drops the working entry without storing it, takes the mode, loads.
    void Reset();
    // Writes the working entry into the page date's day. A day is made only
    // for an entry that holds something; an existing day takes the entry even
    // when it is empty.
    void Store();
    // The date picker moved: the entry goes under the date shown before, then
    // the new date's entry is loaded.
    void ChangeDate(Time date);
    // A row of PreviousEntries (its key): stored, then that day is shown.
    void SelectEntry(Time dayKey);
    // Copies the latest non-empty entry dated before the page date (by date,
    // whatever its time of day) into the working entry; false when there is
    // none. The store changes at the next Store.
    bool PreviousValues();
    // After the person confirmed: the page date's entry is emptied in the
    // store, its day kept, and nothing typed is stored.
    void DeleteEntry();
    // What "Calc" gives: the BMI box's new text ("%.1f"), which also becomes
    // the BMI field; nothing without a height; a refusal, the BMI field kept,
    // when the height and weight give no index a person could have (not
    // finite, negative, or kMaxBmi and above: a unit or a digit typed wrong).
    struct CBmiCalc {
        enum class Result { Shown, NoHeight, OutOfReach } result = Result::NoHeight;
        std::string text;
        bool operator==(const CBmiCalc&) const = default;
    };
    static constexpr double kMaxBmi = 1000;
    CBmiCalc CalcBmi();
    // "OK" in the Measurements dialog.
    void SetMeasurements(const CMeasurementsModel& measurements);

    // The days, in stored order, whose entry holds something.
    CListRows PreviousEntries(const CDateTextStyle& style) const;
    // The first of those rows whose long date is the page date's, or -1.
    int SelectedEntry(const CListRows& rows, const CDateTextStyle& style) const;
    // " << Previous Values" needs a day to copy from.
    bool CanUsePreviousValues() const;

    // ---- user variables
    // The values of the working entry whose variable is defined, keyed by
    // their position in the entry: name, number, text and time.
    CListRows VariableRows(const CDateTextStyle& style) const;
    // The definitions "Add" offers, in the store's order.
    CChoices VariableChoices() const;
    bool CanAddVariable() const;
    enum class AddResult { Added, Ask, Nothing };
    // A variable whose three values are all fixed is added at once; any other
    // asks for its values (then AppendValue).
    AddResult AddVariable(int32_t variableId);
    void AppendValue(const CVariableValue& value);
    // Removes the value at this position of the working entry.
    void RemoveValue(int64_t position);

private:
    // Replaces the working entry by the page date's (nothing is stored first);
    // emptyTheDay (Delete Entry) empties that day's entry instead.
    void Reload(bool emptyTheDay = false);
    void ShowEntry(const CHealthEntry& entry);

    CDataStore& store_;
    Time pageDate_;
    bool metric_;
    std::optional<CHealthEntry> working_;
    CHealthForm form_;
};
