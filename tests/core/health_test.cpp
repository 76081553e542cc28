// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "controls/numbertext.h"
#include "data/datastore.h"
#include "data/daykey.h"
#include "health/health.h"
#include "healthtestdata.h"

using healthtest::Listed;
using healthtest::May;
using healthtest::Type;
using healthtest::Variable;

namespace {
constexpr CDateTextStyle kStyle{};

CDayRecord Day(Time t, float weight)
{
    CDayRecord day;
    day.date = DayKey(t);
    day.health.weight = weight;
    return day;
}

}  // namespace

TEST(HealthModel, OnlyAnEntryThatHoldsSomethingMakesADay)
{
    CDataStore store;
    CHealthModel model(store, May(1, 9));
    model.Reset();
    model.ChangeDate(May(2, 9));  // nothing typed
    // Mood and wake-up time alone (a typed mood that is none of the five too)
    // leave the entry empty.
    for (int mood : {4, kNoMood}) {
        Type(model, [mood](CHealthForm& f) {
            f.mood = mood;
            f.wakeTime = May(2, 6);
        });
        model.ChangeDate(May(3, 9));
        model.ChangeDate(May(2, 9));
    }
    EXPECT_TRUE(store.days.empty());

    Type(model, [](CHealthForm& f) {
        f.values[kWeightValue] = 150;
        f.mood = kNoMood;
    });
    model.ChangeDate(May(3, 9));
    ASSERT_EQ(store.days.size(), 1u);
    EXPECT_EQ(store.days[0].date, DayKey(May(2, 9)));
    EXPECT_EQ(store.days[0].health.weight, 150);
    EXPECT_EQ(store.days[0].health.mood, kNoMood);
    EXPECT_EQ(model.Form(), CHealthForm{});

    // Back on that date the mood shows as no selection; emptied, the day stays
    // with an empty entry and leaves the list.
    model.ChangeDate(May(2, 9));
    EXPECT_EQ(model.Form().mood, kNoMood);
    EXPECT_EQ(Listed(model), std::vector<std::string>{"Thursday, May 02, 2024"});
    EXPECT_EQ(model.SelectedEntry(model.PreviousEntries(kStyle), kStyle), 0);
    Type(model, [](CHealthForm& f) { f.values[kWeightValue] = 0; });
    model.Store();
    ASSERT_EQ(store.days.size(), 1u);
    EXPECT_TRUE(store.days[0].health.IsEmpty());
    EXPECT_TRUE(Listed(model).empty());
}

TEST(HealthModel, MoodFromText)
{
    const std::pair<const char*, int> cases[] = {
        {"Bad", 0}, {"Excellent", 4}, {" good ", 3}, {"OK", 2}, {"Great", kNoMood}, {"", kNoMood}, {"Goo", kNoMood},
    };
    for (const auto& [text, mood] : cases)
        EXPECT_EQ(MoodFromText(text), mood) << text;
}

TEST(HealthModel, HeightInFeetAndInches)
{
    const struct {
        float stored, feet, inches;
        const char* inchesShown;
    } cases[] = {
        {70, 5, 10, "10"}, {71.5f, 5, 11.5f, "11.5"}, {71.99f, 5, 11.99f, "11.99"}, {72, 6, 0, "0"}, {0, 0, 0, "0"},
    };
    for (const auto& c : cases) {
        const CHeightBoxes boxes = HeightBoxes(c.stored);
        EXPECT_EQ(boxes.feet, c.feet) << c.stored;
        EXPECT_FLOAT_EQ(boxes.inches, c.inches) << c.stored;
        EXPECT_EQ(FormatNumber(boxes.inches), c.inchesShown) << c.stored;
    }
    EXPECT_EQ(StoredHeight(5, 10), 70);
    EXPECT_EQ(StoredHeight(5, 11.5f), 71.5f);
}

TEST(HealthModel, SwitchingUnitsShowsTheSameStoredNumbers)
{
    CDataStore store;
    store.days.push_back(Day(May(1, 9), 150));
    store.days[0].health.height = 70;
    CHealthModel model(store, May(1, 9));
    model.Reset();
    EXPECT_FALSE(model.Metric());
    EXPECT_EQ(model.Form().height, 5);
    EXPECT_EQ(model.Form().inches, 10);
    EXPECT_EQ(model.Form().values[kWeightValue], 150);

    store.profile.useMetric = 1;
    model.Reset();
    EXPECT_TRUE(model.Metric());
    EXPECT_EQ(model.Form().height, 70);
    EXPECT_EQ(model.Form().inches, 0);
    EXPECT_EQ(model.Form().values[kWeightValue], 150);
    Type(model, [](CHealthForm& f) { f.height = 178; });
    model.Store();
    EXPECT_EQ(store.days[0].health.height, 178);
}

TEST(HealthModel, BodyMassIndex)
{
    using Result = CHealthModel::CBmiCalc::Result;
    const struct {
        bool metric;
        float height, inches, weight;
        std::optional<std::string> shown;
        Result result = Result::Shown;
    } cases[] = {
        {false, 5, 10, 150, "21.6"},  // 150 / 70² × 705 = 21.58
        {true, 178, 0, 70, "22.1"},   // 70 / 1.78² = 22.09
        {false, 0, 0, 150, std::nullopt, Result::NoHeight},
        {true, 0, 0, 70, std::nullopt, Result::NoHeight},
        {false, 5, 10, 0, "0.0"},
        // A height too small to be one: nothing a person could have, and
        // nothing the box would keep.
        {true, 1e-30f, 0, 70, std::nullopt, Result::OutOfReach},
        {true, 1e-20f, 0, 70, std::nullopt, Result::OutOfReach},
        {true, 20, 0, 4000, std::nullopt, Result::OutOfReach},  // 4000 / 0.2² = 100000
        {false, 0, 1, -70, std::nullopt, Result::OutOfReach},
        {true, 30, 0, 89.9f, "998.9"},
    };
    for (const auto& c : cases) {
        CDataStore store;
        store.profile.useMetric = c.metric;
        CHealthModel model(store, May(1, 9));
        model.Reset();
        Type(model, [&c](CHealthForm& f) {
            f.height = c.height;
            f.inches = c.inches;
            f.values[kWeightValue] = c.weight;
            f.values[kBmiValue] = 30;  // typed before: stays when there is no height
        });
        const CHealthModel::CBmiCalc calc = model.CalcBmi();
        EXPECT_EQ(calc.result, c.result) << c.height;
        EXPECT_EQ(calc.text, c.shown.value_or("")) << c.height;
        EXPECT_EQ(model.Form().values[kBmiValue], c.shown ? std::stof(*c.shown) : 30.0f);
    }

    // The one-decimal value is what the next store keeps.
    CDataStore store;
    CHealthModel model(store, May(1, 9));
    model.Reset();
    Type(model, [](CHealthForm& f) {
        f.height = 5;
        f.inches = 10;
        f.values[kWeightValue] = 150;
    });
    model.CalcBmi();
    model.Store();
    ASSERT_EQ(store.days.size(), 1u);
    EXPECT_EQ(store.days[0].health.height, 70);
    EXPECT_EQ(store.days[0].health.bmi, 21.6f);
}

TEST(HealthModel, DeletingAnEntryKeepsTheRestOfTheDay)
{
    CDataStore store;
    store.variableDefs.push_back(Variable(1000, "Zinc", 0, 15));
    store.days.push_back(Day(May(1, 9), 150));
    store.days[0].health.values.push_back({1000, 15, "", 0});
    store.days[0].meals.push_back(CMeal{May(1, 9), 0, {{100, 1.5f}}});
    store.days[0].workouts.emplace_back();
    store.days[0].journal[2] = "Salad";
    store.days.push_back(Day(May(2, 9), 151));
    CHealthModel model(store, May(1, 9));
    model.Reset();
    Type(model, [](CHealthForm& f) { f.values[kWeightValue] = 149; });  // typed, then deleted: not stored

    model.DeleteEntry();
    const CDayRecord& day = store.days[0];
    EXPECT_TRUE(day.health.IsEmpty());
    EXPECT_TRUE(day.health.values.empty());
    EXPECT_EQ(day.meals.size(), 1u);
    EXPECT_EQ(day.workouts.size(), 1u);
    EXPECT_EQ(day.journal[2], "Salad");
    EXPECT_EQ(model.Form(), CHealthForm{});
    EXPECT_EQ(Listed(model), std::vector<std::string>{"Thursday, May 02, 2024"});
    model.ChangeDate(May(2, 9));
    EXPECT_TRUE(store.days[0].health.IsEmpty());
    EXPECT_EQ(model.Form().values[kWeightValue], 151);
}

TEST(HealthModel, PreviousValuesTakeTheLatestEarlierEntry)
{
    CDataStore store;
    store.variableDefs.push_back(Variable(1000, "Zinc", 0, 15));
    store.days.push_back(Day(May(1, 9), 150));
    store.days.push_back(Day(May(3, 9), 153));
    store.days.push_back(Day(May(2, 9), 152));
    store.days[2].health.values.push_back({1000, 15, "", 0});
    store.days[2].health.neck = 16;
    store.days.push_back(Day(May(2, 9), 999));  // the same key again: the first in stored order counts
    store.days.push_back(CDayRecord{});         // empty entries never count
    store.days.back().date = DayKey(May(2, 20));

    // Whatever the time of day the page opened at, its own date's entry is
    // never the previous one, and what was typed gives way to May 2's.
    for (const Time opened : {LocalDateTime(2024, 5, 3, 0, 30, 0), LocalDateTime(2024, 5, 3, 9, 30, 0),
                              LocalDateTime(2024, 5, 3, 23, 59, 0), DayKey(May(3, 9))}) {
        CHealthModel at(store, opened);
        at.Reset();
        EXPECT_EQ(at.Form().values[kWeightValue], 153);
        Type(at, [](CHealthForm& f) { f.values[kWeightValue] = 140; });
        ASSERT_TRUE(at.PreviousValues());
        EXPECT_EQ(at.Form().values[kWeightValue], 152) << FormatTime(kStyle, opened);
    }

    // Chosen in the list, the page date is the day key: the same dates count.
    CHealthModel model(store, May(3, 9));
    model.Reset();
    model.SelectEntry(DayKey(May(3, 9)));
    ASSERT_TRUE(model.PreviousValues());
    EXPECT_EQ(model.Form().values[kWeightValue], 152);
    EXPECT_EQ(model.Working()->neck, 16);
    EXPECT_EQ(model.Working()->values.size(), 1u);
    EXPECT_EQ(store.days[1].health.weight, 153);  // the store changes at the next store
    model.Store();
    EXPECT_EQ(store.days[1].health.weight, 152);
    EXPECT_EQ(store.days[1].health.values.size(), 1u);

    model.SelectEntry(DayKey(May(1, 9)));
    Type(model, [](CHealthForm& f) { f.values[kWeightValue] = 148; });
    EXPECT_FALSE(model.PreviousValues());
    EXPECT_EQ(model.Form().values[kWeightValue], 148);
}

// Showing a date and leaving it writes back what was stored, to the last bit.
TEST(HealthModel, AnEntryOnlyShownIsStoredBackExactly)
{
    for (const float value : {123.4567f, 1e-7f}) {
        for (const bool metric : {false, true}) {
            CDataStore store;
            store.profile.useMetric = metric;
            CDayRecord day = Day(May(2, 9), value);
            CHealthEntry& e = day.health;
            e.height = e.bmi = e.bodyFat = e.sleep = e.pulse = e.systolic = e.diastolic = e.vo2Max = e.temperature =
                e.neck = value;
            store.days.push_back(day);
            const CHealthEntry before = store.days[0].health;
            CHealthModel model(store, May(2, 9));
            model.Reset();
            model.Store();
            EXPECT_EQ(store.days[0].health, before) << value << (metric ? " cm" : " in");
        }
    }
}

// A date added later to the store, such as one in 1960, is listed in its
// place among the others: newest first, whatever the stored order.
TEST(HealthModel, PreviousEntriesAreNewestFirst)
{
    CDataStore store;
    store.days = {Day(May(2, 9), 150), Day(May(9, 9), 149), Day(LocalDateTime(1960, 7, 4, 12, 0, 0), 120),
                  Day(May(5, 9), 151)};
    store.days.push_back(CDayRecord{});  // an empty entry is not listed
    store.days.back().date = DayKey(May(7, 9));
    CHealthModel model(store, May(5, 9));
    model.Reset();
    EXPECT_EQ(Listed(model), (std::vector<std::string>{"Thursday, May 09, 2024", "Sunday, May 05, 2024",
                                                       "Thursday, May 02, 2024", "Monday, July 04, 1960"}));
    EXPECT_EQ(model.SelectedEntry(model.PreviousEntries(kStyle), kStyle), 1);
    EXPECT_EQ(model.PreviousEntries(kStyle)[3].key, DayKey(LocalDateTime(1960, 7, 4, 12, 0, 0)));
    EXPECT_EQ(store.days[2].health.weight, 120);  // the store keeps its order
}

TEST(HealthModel, MeasurementsReachTheEntryOnlyOnOk)
{
    CDataStore store;
    store.profile.bodyGoals = {15.5f, 48, 42, 33, 34, 38, 15, 12, 23, 15.5f};
    store.days.push_back(Day(May(1, 9), 150));
    store.days[0].health.neck = 16;
    store.days[0].health.leftCalf = 14;
    store.days[0].health.rightCalf = 14.5f;
    CHealthModel model(store, May(1, 9));
    model.Reset();

    CMeasurementsModel cancelled(*model.Working(), store.profile);
    EXPECT_EQ(cancelled.Value(0), 16);
    EXPECT_EQ(cancelled.Value(12), 14);
    EXPECT_EQ(cancelled.Value(13), 14.5f);
    EXPECT_EQ(cancelled.Goal(kMeasurementRows[9].goal), 15.5f);
    cancelled.SetValue(0, 99);  // closed with "Cancel": never given to the page
    EXPECT_EQ(model.Working()->neck, 16);

    CMeasurementsModel accepted(*model.Working(), store.profile);
    accepted.SetValue(0, 15.75f);
    accepted.SetValue(kMeasurementRows[6].right, 14.25f);
    model.SetMeasurements(accepted);
    EXPECT_EQ(model.Working()->neck, 15.75f);
    EXPECT_EQ(model.Working()->rightBicep, 14.25f);
    EXPECT_EQ(store.days[0].health.neck, 16);
    model.Store();
    EXPECT_EQ(store.days[0].health.neck, 15.75f);
    EXPECT_EQ(store.days[0].health.rightBicep, 14.25f);
    EXPECT_EQ(store.days[0].health.leftCalf, 14);
    EXPECT_EQ(store.profile.bodyGoals[0], 15.5f);
}

TEST(HealthModel, VariableRowsFollowTheDefinitionsAsTheyAreNow)
{
    CDataStore store;
    store.variableDefs = {Variable(1000, "Iron", 0, 500, "mg"), Variable(1001, "Coffee", 1), Variable(1002, "Gone", 1)};
    const Time eight = LocalDateTime(2024, 5, 1, 8, 5, 0);
    store.days.push_back(Day(May(1, 9), 150));
    store.days[0].health.values = {{1001, 12.3456789f, "espresso", eight}, {1001, 0, "", eight}};
    store.days.push_back(Day(May(2, 9), 150));
    store.days[1].health.values = {{1001, 2, "", eight}};
    CHealthModel model(store, May(1, 9));
    model.Reset();
    EXPECT_EQ(model.VariableRows(kStyle),
              (CListRows{{0, {"Coffee", "12.346", "espresso", "8:05 AM"}}, {1, {"Coffee", "", "", "8:05 AM"}}}));

    // A variable with its three values fixed is added with no dialog.
    model.AppendValue({1002, 1, "", eight});
    EXPECT_EQ(model.AddVariable(1000), CHealthModel::AddResult::Added);
    EXPECT_EQ(model.VariableRows(kStyle).back(), (CListRow{3, {"Iron", "500", "mg", ""}}));
    EXPECT_EQ(model.AddVariable(1001), CHealthModel::AddResult::Ask);
    EXPECT_EQ(model.AddVariable(4711), CHealthModel::AddResult::Nothing);
    EXPECT_EQ(model.Working()->values.size(), 4u);

    // Changing the time mode to "Ignore" blanks the Time cells on every date.
    store.variableDefs[1].timeMode = 0;
    for (auto [date, coffees] : {std::pair{May(1, 9), 2}, std::pair{May(2, 9), 1}}) {
        model.ChangeDate(date);
        int coffeeRows = 0;
        for (const CListRow& row : model.VariableRows(kStyle)) {
            if (row.cells[0] == "Coffee") {
                ++coffeeRows;
                EXPECT_EQ(row.cells[3], "") << FormatDate(kStyle, date, true, false);
            }
        }
        EXPECT_EQ(coffeeRows, coffees) << FormatDate(kStyle, date, true, false);
    }

    // A value whose definition is gone is not listed; the rows keep their
    // positions in the entry, so the row after it removes the right value.
    model.ChangeDate(May(1, 9));
    store.variableDefs.pop_back();
    const CListRows rows = model.VariableRows(kStyle);
    ASSERT_EQ(rows.size(), 3u);
    model.RemoveValue(rows[2].key);
    EXPECT_EQ(model.Working()->values.size(), 3u);
    EXPECT_EQ(model.VariableRows(kStyle),
              (CListRows{{0, {"Coffee", "12.346", "espresso", ""}}, {1, {"Coffee", "", "", ""}}}));
    model.Store();  // the value of the deleted variable is purged right after
    EXPECT_EQ(store.days[0].health.values.size(), 2u);
}
