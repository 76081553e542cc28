// SPDX-License-Identifier: GPL-3.0-or-later
// The weight trend: a smoothed weight, and when it reaches the plan's end
// weight at its recent pace.
#pragma once

#include <vector>

#include "goals/chart.h"

// How many weights of the last 28 days a forecast needs.
constexpr int kTrendWindowDays = 28;
constexpr int kMinTrendWeights = 4;

// Points sorted by x: each weight moves the trend a tenth of the way to it.
std::vector<CChartPoint> WeightTrend(const std::vector<CChartPoint>& weights);

struct CTrendForecast {
    // Overdue: at its pace the trend would have reached the end weight before
    // today, so no date of the past is given as a forecast.
    enum class Kind { TooFew, Reached, MovingAway, TooSlow, Reaches, Overdue };
    Kind kind = Kind::TooFew;
    Time date = 0;           // Reaches: when
    double slopePerDay = 0;  // the least-squares slope of the window
};

// The trend's least-squares slope over the 28 local dates ending today,
// carried on from its last point of those dates to the end weight (points
// after today are not counted). A plan that loses (start above end) has
// reached its end weight once the trend is at or below it; one that gains,
// at or above.
CTrendForecast ForecastTrend(const std::vector<CChartPoint>& trend, double startWeight, double endWeight, Time today);
