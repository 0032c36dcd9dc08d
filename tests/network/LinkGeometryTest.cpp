// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>

#include "network/LinkGeometry.h"

using namespace LinkGeometry;

TEST(LinkGeometry, TheLabelCentreIsTheMiddleOfTheLine)
{
    EXPECT_EQ(LabelCentre(CPoint(26, 33), CPoint(100, 50)), CPoint(63, 41));
    EXPECT_EQ(LabelCentre(CPoint(100, 50), CPoint(26, 33)), CPoint(63, 41));
    EXPECT_EQ(LabelCentre(CPoint(52, 66), CPoint(200, 100)), CPoint(126, 83));
    EXPECT_EQ(LabelCentre(CPoint(-5, 0), CPoint(0, -3)), CPoint(-2, -1));
    // Ends at the far ends of the int range do not overflow.
    EXPECT_EQ(LabelCentre(CPoint(INT_MAX, INT_MIN), CPoint(INT_MAX, INT_MIN)), CPoint(INT_MAX, INT_MIN));
}

TEST(LinkGeometry, TheLabelBoxIsTwiceTheHeightHighAndTwiceTheHeightPerByteWide)
{
    // "1 Gbit/s", 8 bytes, at 10 pixels: 160 x 20 around (63, 41).
    EXPECT_EQ(LabelBox(CPoint(63, 41), 8, 10), CRect(-17, 31, 143, 51));
    EXPECT_EQ(LabelBox(CPoint(126, 83), 8, 20), CRect(-34, 63, 286, 103));
    EXPECT_EQ(LabelBox(CPoint(0, 0), 1, 0), CRect(0, 0, 0, 0));
    // A huge label far out: each half stops at 2^29, the edges at the int range.
    EXPECT_EQ(LabelBox(CPoint(INT_MAX - 10, 0), 100000000, 100), CRect(INT_MAX - 10 - (1 << 29), -100, INT_MAX, 100));
}

TEST(LinkGeometry, DistanceToTheSegmentMeasuresToTheNearestPointOfIt)
{
    struct Case {
        CPoint point;
        CPoint a;
        CPoint b;
        double distance;
    };
    const Case cases[] = {
        {{5, 3}, {0, 0}, {10, 0}, 3.0},       // above the middle
        {{-3, 4}, {0, 0}, {10, 0}, 5.0},      // beyond the first end: to that end
        {{13, -4}, {0, 0}, {10, 0}, 5.0},     // beyond the second end
        {{3, 4}, {0, 0}, {0, 0}, 5.0},        // a segment that is a point
        {{0, 10}, {0, 0}, {10, 10}, 7.0710678118654755},  // off a diagonal: 10 / sqrt(2)
        {{7, 7}, {10, 10}, {0, 0}, 0.0},      // on it
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(DistanceToSegment(c.point, c.a, c.b), c.distance)
            << c.point.x << "," << c.point.y << " to " << c.a.x << "," << c.a.y << "-" << c.b.x << "," << c.b.y;
}
