// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/piechart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

// Turns slice values into whole-degree sweeps, stacks those into wedges and works out where the
// pie, its percentages and its legend go, in free functions that keep no state. A value is
// truncated to degrees once, when its slice is made; wedges and percentages both start from that
// integer, so they agree with each other. The pie square has to be found first, because the points
// on the circle, the test for a visible wedge and the centres of the percentages are all measured
// from it. The rotation enters only as the start of the first wedge.
CRgb ContrastingText(CRgb fill)
{
    const auto linear = [](uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(fill.red) + 0.7152 * linear(fill.green) + 0.0722 * linear(fill.blue);
    // Both ratios are lighter over darker, each with 0.05 added. Pure red has luminance 0.2126:
    // about 5.25 against black, 4.0 against white, so black.
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    return againstBlack >= againstWhite ? CRgb{0, 0, 0} : CRgb{255, 255, 255};
}

int SliceSweep(double value, bool percent)
{
    const double degrees = percent ? value * 3.6 : value;
    if (!(degrees > 0))  // also a value that is no number
        return 0;
    // The limit is tested before the cast, because converting a double beyond the range of int is
    // undefined. 33.3 percent is 119.88 degrees and gives 119.
    return degrees >= kMaxSliceSweep ? kMaxSliceSweep : static_cast<int>(degrees);
}

CPieSlice MakeSlice(CRgb fill, CRgb text, double value, std::string label, bool percent)
{
    return CPieSlice{fill, text, SliceSweep(value, percent), std::move(label)};
}

std::string SlicePercent(int sweep)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", sweep * (1 / 3.6));
    return text;
}

std::string SlicePercentText(int sweep)
{
    return sweep > kMinLabelledSweep ? SlicePercent(sweep) : std::string();
}

CPieRect PieSquare(int width, int height, int captionHeight)
{
    const int freeWidth = width - kPieRightMargin;
    const int freeHeight = height - (captionHeight > 0 ? 2 * captionHeight : 0);
    const int side = std::min(freeWidth, freeHeight);
    if (side <= 0)
        return {};
    return CPieRect{(freeWidth - side) / 2, height - side, side, side};
}

std::vector<CPieWedge> PieWedges(int rotation, const std::vector<CPieSlice>& slices)
{
    std::vector<CPieWedge> wedges;
    wedges.reserve(slices.size());
    int start = rotation;
    for (const CPieSlice& slice : slices) {
        wedges.push_back(CPieWedge{start, slice.sweep});
        start += slice.sweep;
    }
    return wedges;
}

CPiePoint PointOnCircle(const CPieRect& square, double angle, double fraction)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double radius = square.width / 2.0 * fraction;
    // Pixel rows count downwards, so the cosine is subtracted: angle 0 lands at the top, 90 at the
    // right.
    return CPiePoint{square.x + square.width / 2.0 + radius * std::sin(radians),
                     square.y + square.height / 2.0 - radius * std::cos(radians)};
}

bool WedgeIsDrawn(const CPieRect& square, const CPieWedge& wedge)
{
    const CPiePoint from = PointOnCircle(square, wedge.start);
    const CPiePoint to = PointOnCircle(square, wedge.start + wedge.sweep);
    return std::lround(from.x) != std::lround(to.x) || std::lround(from.y) != std::lround(to.y);
}

CPiePoint PercentCentre(const CPieRect& square, const CPieWedge& wedge)
{
    return PointOnCircle(square, wedge.start + wedge.sweep / 2.0, kLabelRadius);
}

CPieRect LegendBox(int clientWidth, int lineHeight, int line)
{
    return CPieRect{clientWidth - lineHeight, line * lineHeight, lineHeight, lineHeight};
}

int LegendTextRight(int clientWidth, int lineHeight)
{
    return clientWidth - lineHeight - kLegendTextGap;
}

int RotatedBy(int rotation, int dx)
{
    // The remainder keeps the sign of the sum: 10 turned by -30 gives -20, then 340. The wider
    // type keeps the sum from overflowing.
    const long long turned = (static_cast<long long>(rotation) + dx) % 360;
    return static_cast<int>(turned < 0 ? turned + 360 : turned);
}
