// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/daykey.h"
#include "goals/trend.h"

namespace {
Time Day(int n)
{
    return LocalDateTime(2024, 5, 1, 1, 0, 0) + n * 86400;
}
}  // namespace

TEST(WeightTrend, EachWeightMovesItATenthOfTheWay)
{
    const std::vector<CChartPoint> trend = WeightTrend({{Day(0), 200}, {Day(3), 190}, {Day(4), 190}});
    ASSERT_EQ(trend.size(), 3u);
    EXPECT_DOUBLE_EQ(trend[0].y, 200);
    EXPECT_DOUBLE_EQ(trend[1].y, 199);
    EXPECT_DOUBLE_EQ(trend[2].y, 198.1);
    EXPECT_EQ(trend[1].x, Day(3));
    EXPECT_TRUE(WeightTrend({}).empty());
}

TEST(WeightTrend, ForecastAtTheSlopeOfTheLast28Days)
{
    // A trend falling 0.1 a day; the older points, falling fast, are outside the window.
    std::vector<CChartPoint> trend;
    for (int d = 0; d < 10; ++d)
        trend.push_back({Day(d), 250.0 - 3 * d});
    for (int d = 10; d <= 50; ++d)
        trend.push_back({Day(d), 200.0 - 0.1 * (d - 10)});
    const double last = trend.back().y;  // 196
    struct Case {
        double start, end;
        CTrendForecast::Kind kind;
        int days;
    } cases[] = {
        {200, 190, CTrendForecast::Kind::Reaches, 60},
        {200, 196.5, CTrendForecast::Kind::Reached, 0},
        {190, 200, CTrendForecast::Kind::MovingAway, 0},
        {200, -400, CTrendForecast::Kind::TooSlow, 0},  // after 2038
    };
    for (const Case& c : cases) {
        const CTrendForecast f = ForecastTrend(trend, c.start, c.end, Day(50));
        EXPECT_EQ(f.kind, c.kind) << c.end;
        EXPECT_NEAR(f.slopePerDay == 0 ? -0.1 : f.slopePerDay, -0.1, 1e-9) << c.end;
        if (c.kind == CTrendForecast::Kind::Reaches) {
            EXPECT_NEAR(f.date, trend.back().x + c.days * 86400.0, 60) << last;
        }
    }
    // Too few weights in the window.
    const std::vector<CChartPoint> few = {{Day(0), 200}, {Day(30), 199}, {Day(40), 198}, {Day(50), 197}};
    EXPECT_EQ(ForecastTrend(few, 200, 190, Day(50)).kind, CTrendForecast::Kind::TooFew);
    EXPECT_EQ(ForecastTrend({}, 200, 190, Day(50)).kind, CTrendForecast::Kind::TooFew);
}

TEST(WeightTrend, TheWindowEndsTodayAndNoForecastLiesInThePast)
{
    // Forty days falling 0.1 a day, the last on day 39.
    std::vector<CChartPoint> trend;
    for (int d = 0; d < 40; ++d)
        trend.push_back({Day(d), 200.0 - 0.1 * d});
    struct Case {
        int today;
        double end;
        CTrendForecast::Kind kind;
        int day;  // Reaches: when
    } cases[] = {
        {39, 190, CTrendForecast::Kind::Reaches, 100}, {45, 195.5, CTrendForecast::Kind::Reaches, 45},  // due today
        {45, 195.8, CTrendForecast::Kind::Overdue, 0},                                                  // due on day 42
        {60, 190, CTrendForecast::Kind::Reaches, 100},  // 7 weights in the window
        {64, 190, CTrendForecast::Kind::TooFew, 0},     // 3 weights in the window
        {130, 190, CTrendForecast::Kind::TooFew, 0},    // three months without a weight
        {20, 190, CTrendForecast::Kind::Reaches, 100},  // the later weights are not counted yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        const CTrendForecast f = ForecastTrend(trend, 200, c.end, Day(c.today));
        EXPECT_EQ(f.kind, c.kind);
        if (c.kind == CTrendForecast::Kind::Reaches) {
            EXPECT_NEAR(f.date, Day(c.day), 60);
        }
    }
}
