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
// An axis that several curves share takes none of their colours.
constexpr ChartColour kSharedAxisColour = 0x404040;

// x is always a time value; y is a number, or a time value on an axis that
// shows dates or times of day.
struct CChartPoint {
    Time x = 0;
    double y = 0;
    bool operator==(const CChartPoint&) const = default;
};

enum class AxisPlacement { Left, Right };

// A value axis's span and ticks: low, low + step, ... high, each label with
// as many decimals as the step needs.
struct CAxisScale {
    double low = 0;
    double high = 1;
    double step = 1;
    int decimals = 0;
    int TickCount() const { return static_cast<int>((high - low) / step + 0.5) + 1; }
    bool operator==(const CAxisScale&) const = default;
};

// A span of values on at most maxTicks ticks (at least 2) at a step of 1, 2
// or 5 times a power of ten; an empty span is widened by 1 either way.
CAxisScale NiceScale(double low, double high, int maxTicks);

// A labelled tick of the date axis.
struct CChartTick {
    Time at = 0;
    std::string label;
    bool operator==(const CChartTick&) const = default;
};

// At most this many y axes beside the hidden one, and curves beside the
// date axis (each curve a colour of its own): more would not fit the page.
constexpr int kMaxChartAxes = 4;
constexpr int kMaxChartCurves = 9;

struct CChartAxis {
    std::string label;
    // Curves of one unit share an axis; empty for an axis of its own.
    std::string unit;
    // Worked out for the view (LayOutChart); value axes only.
    bool scaled = false;
    CAxisScale scale;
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
    // The date axis as laid out for the view (LayOutChart): its span and
    // ticks on whole local dates.
    Time xLow = 0;
    Time xHigh = 0;
    std::vector<CChartTick> xTicks;

    bool operator==(const CChart&) const = default;

private:
    std::vector<CChartCurve> curves_;
    std::vector<CChartAxis> xAxes_;
    std::vector<CChartAxis> yAxes_;
};
