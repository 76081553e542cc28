// SPDX-License-Identifier: GPL-3.0-or-later
#include "goals/chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {
// Curve 0, the hidden date axis, takes the grey; blue is left to the plan line.
constexpr std::array<ChartColour, 10> kPalette = {
    0x808080, 0xC62828, 0x2E7D32, 0xEF6C00, 0x6A1B9A, 0x00838F, 0x8D6E63, 0xAD1457, 0x827717, 0x283593,
};

// The pointer leads into the vector, so it holds only until the list grows or is cleared.
template <typename T>
T* At(std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}
template <typename T>
const T* At(const std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}
}  // namespace

ChartColour CurveColour(int curveIndex)
{
    if (curveIndex <= 0)
        return kPalette[0];
    // Wraps over the nine colours after the grey: curve 9 takes entry 9, and curve 10 gives 1 + 9
    // % 9 = 1, the first colour again.
    return kPalette[1 + (curveIndex - 1) % (kPalette.size() - 1)];
}

// Tries steps in rising order and takes the first whose rounded-out ends fit the intervals. For 0
// to 97 on 6 ticks, raw is 19.4 and the search starts at 10: that needs 10 intervals, while 20
// needs 5, giving 0 to 100 by 20.
CAxisScale NiceScale(double low, double high, int maxTicks)
{
    CAxisScale scale;
    // Infinity or NaN gives no usable step, so the default scale of 0 to 1 is returned.
    if (!std::isfinite(low) || !std::isfinite(high))
        return scale;
    if (low > high)
        std::swap(low, high);
    if (low == high) {
        low -= 1;
        high += 1;
    }
    // At least one interval, so the division below is never by zero.
    const int intervals = std::max(maxTicks, 2) - 1;
    const double raw = (high - low) / intervals;
    int exponent = static_cast<int>(std::floor(std::log10(raw)));
    double step = 0;
    for (;; ++exponent) {
        const double power = std::pow(10.0, exponent);
        for (double m : {1.0, 2.0, 5.0}) {
            step = m * power;
            // Values read from floats miss a tick by a few millionths of it.
            const double first = std::floor(low / step + 1e-4) * step;
            const double last = std::ceil(high / step - 1e-4) * step;
            if ((last - first) / step <= intervals + 1e-9) {
                scale.low = first == 0 ? 0.0 : first;  // never "-0.0"
                scale.high = last == 0 ? 0.0 : last;
                scale.step = step;
                // The exponent gives the decimals: a step of 0.05 is 5 times 10^-2 and needs 2, a
                // step of 20 needs none.
                scale.decimals = std::max(0, -exponent);
                return scale;
            }
        }
    }
}

// Negative indexes count as 0. The reference returned leads into curves_, so a later call that
// adds a curve, or ResetAll, makes it invalid.
CChartCurve& CChart::SetData(std::vector<CChartPoint> points, int curve, int xAxis, int yAxis, bool autoscale)
{
    curve = std::max(curve, 0);
    xAxis = std::max(xAxis, 0);
    yAxis = std::max(yAxis, 0);
    while (static_cast<int>(xAxes_.size()) <= xAxis) {
        CChartAxis axis;
        axis.autoscale = autoscale;
        xAxes_.push_back(axis);
    }
    while (static_cast<int>(yAxes_.size()) <= yAxis) {
        CChartAxis axis;
        axis.autoscale = autoscale;
        // The size before the push is the new axis's index: axis 0 goes right, 1 left, 2 right.
        axis.placement = yAxes_.size() % 2 == 1 ? AxisPlacement::Left : AxisPlacement::Right;
        yAxes_.push_back(axis);
    }
    while (static_cast<int>(curves_.size()) <= curve) {
        CChartCurve made;
        made.colour = CurveColour(static_cast<int>(curves_.size()));
        curves_.push_back(std::move(made));
    }
    // Only points and axes are replaced; a curve that existed before keeps its label, colour and
    // visibility.
    CChartCurve& c = curves_[curve];
    c.points = std::move(points);
    c.xAxis = xAxis;
    c.yAxis = yAxis;
    return c;
}

CChartCurve* CChart::GetCurve(int curve)
{
    return At(curves_, curve);
}
const CChartCurve* CChart::GetCurve(int curve) const
{
    return At(curves_, curve);
}
CChartAxis* CChart::GetXAxis(int axis)
{
    return At(xAxes_, axis);
}
const CChartAxis* CChart::GetXAxis(int axis) const
{
    return At(xAxes_, axis);
}
CChartAxis* CChart::GetYAxis(int axis)
{
    return At(yAxes_, axis);
}
const CChartAxis* CChart::GetYAxis(int axis) const
{
    return At(yAxes_, axis);
}

// innerColour and showLegend are settings of the chart rather than its contents, and stay as they
// are.
void CChart::ResetAll()
{
    xTicks.clear();
    xLow = xHigh = 0;
    curves_.clear();
    xAxes_.clear();
    yAxes_.clear();
}
