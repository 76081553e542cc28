// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/daykey.h"
#include "data/strings.h"
#include "goals/bodygoals.h"
#include "goals/dietplanner.h"
#include "scopedzone.h"

namespace {

// Checks how a weight plan becomes a daily calorie change, and how body goals are turned into
// texts and read back. CalculatePlan gives the days, the size of the change and the texts, or
// nothing when PlanProblem finds a fault. AcceptPlan puts the plan into a profile along with the
// signed change, negative for a loss. Days are counted between local dates, so the tests build
// their times with LocalDateTime. The arithmetic rests on 3500 calories a pound.
CDietPlan Plan(Time start, Time end, double from, double to)
{
    return {start, end, from, to};
}

}  // namespace

// 10 pounds at 3500 calories each make 35000, and over 70 days that is 500 a day. Across a spring
// clock change the span is an hour short of 70 full days, so dividing the seconds by 86400 and
// cutting off would give 69.
TEST(DietPlanner, TenPoundsInSeventyDaysIsFiveHundredADayInEveryZone)
{
    struct Case {
        const char* zone;
        int startMonth, startDay, endMonth, endDay, hour;
    };
    // Spring and autumn clock changes fall inside the plans where the zone
    // has them; the plans start and end at the same local clock time.
    const Case cases[] = {
        {"America/New_York", 3, 1, 5, 10, 8},    {"America/New_York", 3, 1, 5, 10, 20},
        {"America/New_York", 10, 1, 12, 10, 20}, {"Europe/Berlin", 3, 1, 5, 10, 0},
        {"Europe/Berlin", 3, 1, 5, 10, 23},      {"Europe/Berlin", 10, 1, 12, 10, 12},
        {"Asia/Tokyo", 3, 1, 5, 10, 8},          {"Asia/Tokyo", 3, 1, 5, 10, 20},
    };
    for (const Case& c : cases) {
        // The zone has to be set before the times are built, because LocalDateTime and the day
        // count both depend on it.
        ScopedTimeZone zone(c.zone);
        const Time start = LocalDateTime(2024, c.startMonth, c.startDay, c.hour, 0, 0);
        const Time end = LocalDateTime(2024, c.endMonth, c.endDay, c.hour, 0, 0);
        const auto details = CalculatePlan(Plan(start, end, 200, 190), false);
        ASSERT_TRUE(details) << c.zone << " " << c.hour;
        EXPECT_EQ(details->days, 70) << c.zone << " " << c.hour;
        EXPECT_EQ(details->dailyChange, 500) << c.zone << " " << c.hour;
        EXPECT_EQ(details->planText, "You wish to diet from 200.0 to 190.0 pounds in 70 days.\n"
                                     "This requires a daily change of 500 calories.");
        EXPECT_EQ(details->difficultyText, StringResource(700));

        CUserProfile profile;
        ASSERT_TRUE(AcceptPlan(profile, Plan(start, end, 200, 190)));
        // The profile keeps the direction in the sign, while dailyChange above is the bare size.
        EXPECT_EQ(profile.planCalories, -500.0f) << c.zone << " " << c.hour;
        EXPECT_EQ(profile.changeWeight, 1);
        EXPECT_EQ(StoredPlan(profile), Plan(start, end, 200, 190));
    }
}

TEST(DietPlanner, DifficultyByWholeDailyChange)
{
    struct Case {
        int change;
        int imperial, metric;
    };
    // The upper limits belong to the easier band: 500 is still easy and 1000 still in the middle.
    // The metric texts follow the same limits with their own ids.
    const Case cases[] = {{0, 700, 703}, {500, 700, 703}, {501, 701, 704}, {1000, 701, 704}, {1001, 702, 705}};
    for (const Case& c : cases) {
        EXPECT_EQ(DifficultyTextId(c.change, false), c.imperial) << c.change;
        EXPECT_EQ(DifficultyTextId(c.change, true), c.metric) << c.change;
    }
    // The whole change, not the exact one, is rated: 500.9 a day is easy.
    const Time start = LocalDateTime(2024, 6, 1, 12, 0, 0);
    // The target is worked back from the change: 500.9 x 7 / 3500 is about 1.0018 pounds in a
    // week. Rating the exact 500.9 would give the middle text.
    const auto details = CalculatePlan(Plan(start, start + 7 * 86400, 10, 10 - 500.9 * 7 / 3500), false);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->dailyChange, 500);
    EXPECT_EQ(details->difficultyText, StringResource(700));
}

// One kilogram is 2.2046 pounds, so the change is 3500 x 2.2046 / 7, about 1102.3 a day and over
// the limit of 1000. The details show it cut to 1102, but the profile keeps the fraction.
TEST(DietPlanner, MetricKilogramInAWeekIsACrashDiet)
{
    const Time start = LocalDateTime(2024, 6, 1, 9, 0, 0);
    const CDietPlan plan = Plan(start, start + 7 * 86400, 80, 79);
    const auto details = CalculatePlan(plan, true);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->dailyChange, 1102);
    EXPECT_EQ(details->planText, "You wish to diet from 80.0 to 79.0 kg in 7 days.\n"
                                 "This requires a daily change of 1102 calories.");
    EXPECT_EQ(details->difficultyText, StringResource(705));
    CUserProfile profile;
    // AcceptPlan has no unit argument and takes the unit from the profile, so this must be set
    // before the call.
    profile.useMetric = 1;
    ASSERT_TRUE(AcceptPlan(profile, plan));
    EXPECT_FLOAT_EQ(profile.planCalories, static_cast<float>(-3500 * 2.2046 / 7));
}

TEST(DietPlanner, AGainAsksForTheSameChangeUpward)
{
    const Time start = LocalDateTime(2024, 1, 1, 12, 0, 0);
    const Time end = LocalDateTime(2024, 3, 11, 12, 0, 0);  // 70 days
    const auto loss = CalculatePlan(Plan(start, end, 200, 190), false);
    const auto gain = CalculatePlan(Plan(start, end, 190, 200), false);
    ASSERT_TRUE(loss && gain);
    EXPECT_EQ(gain->dailyChange, loss->dailyChange);
    EXPECT_EQ(gain->difficultyText, loss->difficultyText);
    CUserProfile profile;
    ASSERT_TRUE(AcceptPlan(profile, Plan(start, end, 190, 200)));
    EXPECT_EQ(profile.planCalories, 500.0f);
}

TEST(DietPlanner, AnEndNotAfterTheStartDateIsRefusedAndNothingStored)
{
    // 23:00 to 01:00 the next morning is one day; 01:00 to 23:00 of one day is none.
    const Time morning = LocalDateTime(2024, 6, 1, 1, 0, 0);
    const Time evening = LocalDateTime(2024, 6, 1, 23, 0, 0);
    EXPECT_FALSE(CalculatePlan(Plan(morning, evening, 200, 190), false));
    EXPECT_FALSE(CalculatePlan(Plan(evening, morning, 200, 190), false));
    EXPECT_FALSE(CalculatePlan(Plan(evening, morning - 30 * 86400, 200, 190), false));
    EXPECT_FALSE(CalculatePlan(Plan(morning, evening, 200, 200), false));
    // Only two hours pass, from 23:00 to 01:00, but the date changes once, so this counts as one
    // day.
    const auto overnight = CalculatePlan(Plan(evening, morning + 86400, 200, 199), false);
    ASSERT_TRUE(overnight);
    EXPECT_EQ(overnight->days, 1);

    CUserProfile profile;
    profile.planCalories = -250;
    const CUserProfile before = profile;
    EXPECT_FALSE(AcceptPlan(profile, Plan(morning, evening, 200, 190)));
    EXPECT_FALSE(AcceptPlan(profile, Plan(evening, morning - 30 * 86400, 200, 190)));
    // Comparing the whole profile shows that a refused plan leaves the earlier -250 and the other
    // fields alone.
    EXPECT_EQ(profile, before);
}

TEST(DietPlanner, WeightsTooFarApartForADailyChangeSaySo)
{
    const Time start = LocalDateTime(2024, 6, 1, 12, 0, 0);
    struct Case {
        int days;
        double from, to;
        bool metric;
        int problem;
    };
    // Losing 9999999 pounds in one day needs about 35 billion calories, more than a 32-bit int
    // holds; over 1000 days it is about 35 million and passes. The case with 0 days shows that the
    // dates are checked before the size of the change.
    const Case cases[] = {
        {1, 9999999, 0, false, str::kPlanChangeTooLarge},
        {1, 0, 9999999, true, str::kPlanChangeTooLarge},
        {0, 9999999, 0, false, str::kEndBeforeStart},
        {-3, 200, 190, false, str::kEndBeforeStart},
        {1000, 9999999, 0, false, 0},
        {70, 200, 190, false, 0},
    };
    for (const Case& c : cases) {
        const CDietPlan plan = Plan(start, start + c.days * 86400, c.from, c.to);
        EXPECT_EQ(PlanProblem(plan, c.metric), c.problem) << c.days << " " << c.from;
        EXPECT_EQ(CalculatePlan(plan, c.metric).has_value(), c.problem == 0) << c.days << " " << c.from;
    }
}

TEST(DietPlanner, EqualWeightsAskForNoChange)
{
    const Time start = LocalDateTime(2024, 6, 1, 12, 0, 0);
    const auto details = CalculatePlan(Plan(start, start + 10 * 86400, 150, 150), false);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->dailyChange, 0);
    EXPECT_EQ(details->planText, "You wish to diet from 150.0 to 150.0 pounds in 10 days.\n"
                                 "This requires a daily change of 0 calories.");
    EXPECT_EQ(details->difficultyText, StringResource(700));
    // An earlier plan's change no longer holds.
    CUserProfile profile;
    profile.planCalories = -500;
    ASSERT_TRUE(AcceptPlan(profile, Plan(start, start + 10 * 86400, 150, 150)));
    EXPECT_EQ(profile.planCalories, 0.0f);
    // Negating a change of zero would give -0.0, which compares equal to 0.0, so the sign needs a
    // check of its own.
    EXPECT_FALSE(std::signbit(profile.planCalories));
}

TEST(BodyGoals, RoundTripAndReading)
{
    CUserProfile profile;
    profile.bodyGoals = {15, 48.5f, 42, 0, 32, 38, 14.25f, 0, 22, 15};
    const CBodyGoalTexts texts = BodyGoalTexts(profile);
    EXPECT_EQ(texts[0], "15");
    EXPECT_EQ(texts[1], "48.5");
    EXPECT_EQ(texts[3], "");  // no goal
    const auto before = profile.bodyGoals;
    // An empty result means that the texts were stored; otherwise it holds the index of the field
    // that could not be read.
    EXPECT_EQ(StoreBodyGoals(profile, texts), std::nullopt);
    EXPECT_EQ(profile.bodyGoals, before);

    CBodyGoalTexts typed = texts;
    typed[2] = "12.5";
    // A blank field clears the goal to 0, the value shown as an empty text above.
    typed[5] = "";
    typed[6] = " 14 ";
    EXPECT_EQ(StoreBodyGoals(profile, typed), std::nullopt);
    EXPECT_EQ(profile.bodyGoals[2], 12.5f);
    EXPECT_EQ(profile.bodyGoals[5], 0.0f);
    EXPECT_EQ(profile.bodyGoals[6], 14.0f);
}

// Field 7 is the bad one and fields 0 to 6 are valid, so goal 0 still being 10 shows that all
// texts are read before any goal is written. Negative numbers, "nan" and values too large for a
// float are refused like plain words.
TEST(BodyGoals, AFieldThatIsNoNumberStoresNothing)
{
    for (const char* bad : {"12.5.1", "abc", "-3", "1e300", "nan", "12,5x"}) {
        CUserProfile profile;
        profile.bodyGoals.fill(10);
        CBodyGoalTexts typed;
        typed.fill("20");
        typed[7] = bad;
        EXPECT_EQ(StoreBodyGoals(profile, typed), 7) << bad;
        EXPECT_EQ(profile.bodyGoals[0], 10.0f) << bad;
    }
}
