// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/piechart.h"

namespace {

// Pins down the pie chart's geometry as plain numbers, with nothing drawn. A value becomes a
// whole-degree sweep, and the percentage label is worked out from that sweep rather than from the
// value, so both roundings have to fit together. The other tests cover the pie's square, the
// wedges and points on its circle, the legend, the rotation and the label colour.
TEST(PieChart, SweepsAreWholeDegreesCappedBelowAFullCircle)
{
    struct Case {
        double value;
        bool percent;
        int sweep;
    };
    // A percentage is multiplied by 3.6 and cut off, not rounded: 8 gives 28.8 and so 28. Negative
    // values and NaN give no slice at all.
    const Case cases[] = {
        {100, true, 359},                                         // a full pie leaves a one-degree gap
        {7, true, 25},                                            // 25.2 truncated
        {8, true, 28},     {50, true, 180},   {99.9, false, 99},  // already degrees
        {400, false, 359}, {360, false, 359}, {-5, true, 0},     {std::numeric_limits<double>::quiet_NaN(), true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SliceSweep(c.value, c.percent), c.sweep) << c.value << (c.percent ? " %" : " degrees");
}

TEST(PieChart, OnlySlicesWiderThan25DegreesShowTheirPercentage)
{
    // The limit is exclusive: 7 % becomes 25 degrees and stays unlabelled. Going back is rounded,
    // so 28 / 3.6 = 7.78 reads 8% and the capped 359 still reads 100%.
    EXPECT_EQ(SlicePercentText(SliceSweep(7, true)), "");
    EXPECT_EQ(SlicePercentText(SliceSweep(8, true)), "8%");
    EXPECT_EQ(SlicePercentText(25), "");
    EXPECT_EQ(SlicePercentText(26), "7%");
    EXPECT_EQ(SlicePercentText(180), "50%");
    EXPECT_EQ(SlicePercentText(359), "100%");
}

TEST(PieChart, TheSquareSitsOnTheBottomEdgeLeftOfTheMargin)
{
    struct Case {
        int width, height, captionHeight;
        CPieRect square;
    };
    // The side is the smaller of width less 50 and height less twice the caption. For 300 x 150
    // with caption 15 that is min(250, 120) = 120, so x is (250 - 120) / 2 = 65 and y is 150 - 120
    // = 30.
    const Case cases[] = {
        {200, 150, 0, {0, 0, 150, 150}},     // the height decides
        {300, 150, 15, {65, 30, 120, 120}},  // the caption takes twice its height
        {150, 200, 0, {0, 100, 100, 100}},   // the width decides: on the bottom edge
        {300, 150, 0, {50, 0, 150, 150}},    // centred in the 250 pixels beside the margin
        {50, 100, 0, {}},                    // nothing left
        {120, 20, 15, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PieSquare(c.width, c.height, c.captionHeight), c.square)
            << c.width << " x " << c.height << ", caption " << c.captionHeight;
}

TEST(PieChart, WedgesRunClockwiseFromTheRotation)
{
    // Each wedge starts where the last one ended: 30 + 100 = 130, then 130 + 200 = 330. The sweeps
    // add up to 359, which leaves one degree open.
    const std::vector<CPieSlice> slices = {{{}, {}, 100, "a"}, {{}, {}, 200, "b"}, {{}, {}, 59, "c"}};
    EXPECT_EQ(PieWedges(30, slices), (std::vector<CPieWedge>{{30, 100}, {130, 200}, {330, 59}}));

    const CPieRect square{0, 0, 100, 100};
    struct Case {
        double angle;
        double x, y;
    };
    // Zero is at the top, y grows downwards, and 450 lands on the same point as 90.
    const Case points[] = {{0, 50, 0}, {90, 100, 50}, {180, 50, 100}, {270, 0, 50}, {450, 100, 50}};
    for (const Case& c : points) {
        const CPiePoint p = PointOnCircle(square, c.angle);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.angle;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.angle;
    }
    // A percentage sits on the wedge's bisector at 0.6 of the radius.
    const CPiePoint centre = PercentCentre(square, CPieWedge{0, 180});
    EXPECT_NEAR(centre.x, 80, 1e-9);
    EXPECT_NEAR(centre.y, 50, 1e-9);
}

TEST(PieChart, AWedgeWhoseEndsMeetIsNotDrawn)
{
    // At radius 75 one degree spans about 1.3 pixels, at radius 5 only about 0.09. A sweep of 359
    // leaves the same gap as a sweep of 1.
    EXPECT_FALSE(WedgeIsDrawn({0, 0, 150, 150}, {10, 0}));
    EXPECT_TRUE(WedgeIsDrawn({0, 0, 150, 150}, {0, 359}));
    EXPECT_TRUE(WedgeIsDrawn({0, 0, 150, 150}, {0, 1}));
    EXPECT_FALSE(WedgeIsDrawn({0, 0, 10, 10}, {0, 1}));  // less than a pixel apart
}

TEST(PieChart, LegendLinesStackDownTheTopRightCorner)
{
    EXPECT_EQ(LegendBox(200, 13, 0), (CPieRect{187, 0, 13, 13}));
    EXPECT_EQ(LegendBox(200, 13, 2), (CPieRect{187, 26, 13, 13}));
    EXPECT_EQ(LegendTextRight(200, 13), 184);
}

TEST(PieChart, DraggingTurnsOneDegreeAPixel)
{
    EXPECT_EQ(RotatedBy(0, 15), 15);
    EXPECT_EQ(RotatedBy(350, 20), 10);
    EXPECT_EQ(RotatedBy(5, -10), 355);
    EXPECT_EQ(RotatedBy(0, 725), 5);
    // The result stays in 0 to 359 even after several turns backwards, where C++'s % alone would
    // give -5.
    EXPECT_EQ(RotatedBy(0, -3605), 355);
}

}  // namespace

TEST(PieChart, PercentagesAreWrittenInWhicheverOfBlackAndWhiteReadsBetter)
{
    // The three pure colours have the same channel sum, yet only blue gets white text, so the
    // choice must weigh the channels differently.
    const std::vector<std::pair<CRgb, CRgb>> cases = {
        {{0, 0, 255}, {255, 255, 255}}, {{0, 255, 0}, {0, 0, 0}},     {{255, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {255, 255, 255}},   {{255, 255, 255}, {0, 0, 0}}, {{128, 128, 128}, {0, 0, 0}},
    };
    for (const auto& [fill, text] : cases)
        EXPECT_EQ(ContrastingText(fill), text) << int(fill.red) << "," << int(fill.green) << "," << int(fill.blue);
}
