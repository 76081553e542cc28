// SPDX-License-Identifier: GPL-3.0-or-later
// A chart as a description: curves of time-valued points on numbered axes,
// kept by value. The Graphs page fills it; a view draws and prints it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"

// Colours are 0xRRGGBB.
using ChartColour = uint32_t;
constexpr ChartColour kChartWhite = 0xFFFFFF;
constexpr ChartColour kPlanColour = 0x0000FF;

// x is always a time value; y is a number, or a time value on an axis that
// shows dates or times of day.
struct CChartPoint {
    Time x = 0;
    double y = 0;
    bool operator==(const CChartPoint&) const = default;
};

enum class AxisPlacement { Left, Right };

struct CChartAxis {
    std::string label;
    // strftime-like: %Y %m %d %H %I %M %S %p.
    std::string displayFormat;
    bool dateTime = false;
    bool showGrid = true;
    ChartColour gridColour = 0xC0C0C0;
    ChartColour colour = 0x000000;
    bool showMarker = true;
    AxisPlacement placement = AxisPlacement::Left;
    bool autoscale = true;
    bool visible = true;
    bool operator==(const CChartAxis&) const = default;
};

struct CChartCurve {
    std::vector<CChartPoint> points;
    std::string label;
    bool visible = true;
    ChartColour colour = 0;
    int xAxis = 0;
    int yAxis = 0;
    bool operator==(const CChartCurve&) const = default;
};

// The colour a curve of this index gets: a fixed palette, repeating.
ChartColour CurveColour(int curveIndex);

class CChart {
public:
    // Creates or replaces curve `curve` with these points (curves before it
    // are made empty if missing), and the axes it names. An axis made here
    // takes `autoscale`; y axes alternate sides, odd ones on the left.
    CChartCurve& SetData(std::vector<CChartPoint> points, int curve, int xAxis, int yAxis, bool autoscale);
    // Nullptr for an index that does not exist.
    CChartCurve* GetCurve(int curve);
    const CChartCurve* GetCurve(int curve) const;
    CChartAxis* GetXAxis(int axis);
    const CChartAxis* GetXAxis(int axis) const;
    CChartAxis* GetYAxis(int axis);
    const CChartAxis* GetYAxis(int axis) const;
    // Removes every curve and axis.
    void ResetAll();

    int CurveCount() const { return static_cast<int>(curves_.size()); }
    int XAxisCount() const { return static_cast<int>(xAxes_.size()); }
    int YAxisCount() const { return static_cast<int>(yAxes_.size()); }
    const std::vector<CChartCurve>& Curves() const { return curves_; }

    ChartColour innerColour = kChartWhite;
    bool showLegend = true;

    bool operator==(const CChart&) const = default;

private:
    std::vector<CChartCurve> curves_;
    std::vector<CChartAxis> xAxes_;
    std::vector<CChartAxis> yAxes_;
};
