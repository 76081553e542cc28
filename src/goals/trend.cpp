// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/trend.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "data/daykey.h"

// Smooths a series of weights and projects the smoothed line on to an end weight. The trend starts
// at the first weight itself, so 80 followed by 81 gives 80 and 80.1, and no weights give no
// points. ForecastTrend takes such a trend with x ascending, fits a line through its recent
// points, and leaves at the first test that settles the kind.
std::vector<CChartPoint> WeightTrend(const std::vector<CChartPoint>& weights)
{
    std::vector<CChartPoint> trend;
    trend.reserve(weights.size());
    double value = 0;
    for (const CChartPoint& w : weights) {
        value = trend.empty() ? w.y : value + 0.1 * (w.y - value);
        trend.push_back({w.x, value});
    }
    return trend;
}

CTrendForecast ForecastTrend(const std::vector<CChartPoint>& trend, double startWeight, double endWeight, Time today)
{
    CTrendForecast forecast;
    const int todayNumber = LocalDayNumber(today);
    auto end = trend.end();
    // With x ascending, the points after today form a tail, so dropping from the end is enough.
    // When nothing is left the kind stays TooFew.
    while (end != trend.begin() && LocalDayNumber(std::prev(end)->x) > todayNumber)
        --end;
    if (end == trend.begin())
        return forecast;
    const CChartPoint& last = *std::prev(end);
    const double gap = endWeight - last.y;
    const bool reached = startWeight > endWeight   ? last.y <= endWeight
                         : startWeight < endWeight ? last.y >= endWeight
                                                   : std::fabs(gap) < 0.05;
    if (reached) {
        forecast.kind = CTrendForecast::Kind::Reached;
        return forecast;
    }

    // Days measured from the last point keep the sums small.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (auto it = std::make_reverse_iterator(end); it != trend.rend(); ++it) {
        // With today as day 100, days 73 to 100 count. Walking back from the newest point lets the
        // first older one end the loop.
        if (LocalDayNumber(it->x) <= todayNumber - kTrendWindowDays)
            break;
        const double x = (static_cast<double>(it->x) - last.x) / 86400.0;
        n += 1;
        sx += x;
        sy += it->y;
        sxx += x * x;
        sxy += x * it->y;
    }
    // Zero when the points all share one time, which would leave the slope dividing by zero.
    const double spread = n * sxx - sx * sx;
    if (n < kMinTrendWeights || spread <= 0)
        return forecast;  // too few
    forecast.slopePerDay = (n * sxy - sx * sy) / spread;
    // Opposite signs lead away from the end weight. A flat slope also stops here, so the division
    // below never meets zero.
    if (forecast.slopePerDay * gap <= 0) {
        forecast.kind = CTrendForecast::Kind::MovingAway;
        return forecast;
    }
    // A gap of -2 at a slope of -0.1 per day lands 20 days after the last point.
    const double when = last.x + gap / forecast.slopePerDay * 86400.0;
    // Tested while still a double, because converting a value that Time cannot hold is undefined.
    if (when > std::numeric_limits<Time>::max()) {
        forecast.kind = CTrendForecast::Kind::TooSlow;
        return forecast;
    }
    forecast.date = static_cast<Time>(when);
    // The last point can be days old, so the computed date can fall before today.
    forecast.kind =
        LocalDayNumber(forecast.date) < todayNumber ? CTrendForecast::Kind::Overdue : CTrendForecast::Kind::Reaches;
    return forecast;
}
