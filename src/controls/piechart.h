// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the pie chart control, without any drawing: slice sweeps,
// the angles of the wedges, where texts go and the layout of the pie square.
// Angles are in degrees, clockwise from the top of the circle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CRgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const CRgb&) const = default;
};

// Black or white, whichever contrasts more with the fill (by relative
// luminance): white on pure blue, black on green and on red.
CRgb ContrastingText(CRgb fill);

struct CPieSlice {
    CRgb fill;
    CRgb text;
    int sweep = 0;  // whole degrees, 0 to kMaxSliceSweep
    std::string label;
    bool operator==(const CPieSlice&) const = default;
};

// A full slice stops one degree short of the circle, so its wedge has two ends.
constexpr int kMaxSliceSweep = 359;
// Slices this wide or narrower carry no percentage.
constexpr int kMinLabelledSweep = 25;
// The right edge of the control is kept free of the pie (for the legend).
constexpr int kPieRightMargin = 50;
// The legend's text ends this far left of its colour box.
constexpr int kLegendTextGap = 3;
// Percentages are centred at this fraction of the radius.
constexpr double kLabelRadius = 0.6;

// A percentage becomes value × 3.6 degrees, any other value is degrees
// already; truncated to whole degrees and kept within 0 to 359 (a value that
// is no number gives 0).
int SliceSweep(double value, bool percent);
CPieSlice MakeSlice(CRgb fill, CRgb text, double value, std::string label, bool percent);

// A slice's share of the circle as written on it: "8%" for 28 degrees.
std::string SlicePercent(int sweep);
// The same for a slice wider than 25 degrees; empty otherwise.
std::string SlicePercentText(int sweep);

struct CPieRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CPieRect&) const = default;
};

// The pie's square in a client area: 50 pixels kept free at the right, twice
// the caption's height at the top (captionHeight 0: no caption), then the
// largest square that fits, on the bottom edge, centred across the width
// left beside the margin. Empty when nothing is left.
CPieRect PieSquare(int width, int height, int captionHeight);

struct CPieWedge {
    int start = 0;  // degrees clockwise from the top; may exceed 360
    int sweep = 0;
    bool operator==(const CPieWedge&) const = default;
};

// The wedges of the slices in order: the first starts at the rotation, each
// next one where the one before ends.
std::vector<CPieWedge> PieWedges(int rotation, const std::vector<CPieSlice>& slices);

struct CPiePoint {
    double x = 0;
    double y = 0;
};

// The point at `angle` degrees clockwise from the top, `fraction` of the
// radius away from the centre of the square.
CPiePoint PointOnCircle(const CPieRect& square, double angle, double fraction = 1.0);
// A wedge whose two ends on the circle fall on the same pixel is not drawn.
bool WedgeIsDrawn(const CPieRect& square, const CPieWedge& wedge);
// Where a wedge's percentage is centred: on its bisector, at 0.6 of the radius.
CPiePoint PercentCentre(const CPieRect& square, const CPieWedge& wedge);

// The colour box of legend line n (counting labelled slices from 0): a square
// of the label height at the control's top-right corner, n lines down.
CPieRect LegendBox(int clientWidth, int lineHeight, int line);
// The x where a legend line's right-aligned text ends.
int LegendTextRight(int clientWidth, int lineHeight);

// The rotation after the mouse moved dx pixels with the button held: one
// degree a pixel, kept within 0 to 359.
int RotatedBy(int rotation, int dx);
