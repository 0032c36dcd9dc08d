// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "platform/qt/paint/QtPixelLine.h"

namespace {

// Checks which pixels a line covers when it is returned as rectangular runs: the start is
// included, the end is not, and a box may cut it. The runs are unfolded into a set of points, and
// a point met twice fails the test, so runs may not overlap. Fixed cases settle direction and box
// edges, random ones compare a boxed line with the whole line filtered by the same box, and the
// last uses coordinates near the limits of int.
std::set<std::pair<int, int>> Pixels(const std::vector<QRect>& runs)
{
    std::set<std::pair<int, int>> pixels;
    // QRect's right and bottom are the last pixels inside it, left + width - 1 for the right,
    // hence the inclusive loops.
    for (const QRect& run : runs)
        for (int y = run.top(); y <= run.bottom(); ++y)
            for (int x = run.left(); x <= run.right(); ++x)
                EXPECT_TRUE(pixels.emplace(x, y).second) << "pixel " << x << "," << y << " twice";
    return pixels;
}

// Wide enough to cut none of the lines drawn with it, whose coordinates stay within -60 to 60.
const CRect kEverything(-1000, -1000, 1000, 1000);

TEST(QtPixelLine, RunsFromTheStartUpToButNotIncludingTheEnd)
{
    EXPECT_EQ(QtPixelLine(CPoint(2, 5), CPoint(12, 5), kEverything), std::vector<QRect>{QRect(2, 5, 10, 1)});
    // Drawn backwards, the line keeps its start 12 and drops its end 2: pixels 3 to 12, still
    // given as one run from the left.
    EXPECT_EQ(QtPixelLine(CPoint(12, 5), CPoint(2, 5), kEverything), std::vector<QRect>{QRect(3, 5, 10, 1)});
    EXPECT_EQ(QtPixelLine(CPoint(4, 1), CPoint(4, 15), kEverything), std::vector<QRect>{QRect(4, 1, 1, 14)});
    EXPECT_EQ(Pixels(QtPixelLine(CPoint(1, 1), CPoint(4, 4), kEverything)),
              (std::set<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_TRUE(QtPixelLine(CPoint(3, 3), CPoint(3, 3), kEverything).empty());
}

TEST(QtPixelLine, LevelAndPlumbLinesAreCutToTheBox)
{
    // From 12 back to 2 the line covers 3 to 12, of which the box keeps 3 to 7.
    EXPECT_EQ(QtPixelLine(CPoint(12, 5), CPoint(2, 5), CRect(0, 0, 8, 10)), std::vector<QRect>{QRect(3, 5, 5, 1)});
    // From 15 up to 1: 2 to 15, of which 4 to 8.
    EXPECT_EQ(QtPixelLine(CPoint(4, 15), CPoint(4, 1), CRect(0, 4, 10, 9)), std::vector<QRect>{QRect(4, 4, 1, 5)});
    EXPECT_TRUE(QtPixelLine(CPoint(0, 20), CPoint(10, 20), CRect(0, 0, 10, 10)).empty());
    EXPECT_TRUE(QtPixelLine(CPoint(20, 0), CPoint(30, 0), CRect(0, 0, 10, 10)).empty());
}

TEST(QtPixelLine, ABoxKeepsExactlyThePixelsOfTheWholeLineThatLieInIt)
{
    // The fixed seed repeats the same 2000 lines and boxes on every run, so a failure can be
    // reproduced.
    std::mt19937 random(8);
    std::uniform_int_distribution<int> coordinate(-60, 60);
    for (int i = 0; i < 2000; ++i) {
        const CPoint a(coordinate(random), coordinate(random));
        const CPoint b(coordinate(random), coordinate(random));
        CRect box(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
        // The corners come in any order, so they are sorted first. A box of no width or height
        // stays possible and must keep no pixels.
        box.NormalizeRect();
        std::set<std::pair<int, int>> expected;
        for (const auto& [x, y] : Pixels(QtPixelLine(a, b, kEverything)))
            if (box.PtInRect(CPoint(x, y)))
                expected.emplace(x, y);
        EXPECT_EQ(Pixels(QtPixelLine(a, b, box)), expected)
            << a.x << "," << a.y << " to " << b.x << "," << b.y << " in " << box.left << "," << box.top << ","
            << box.right << "," << box.bottom;
    }
}

TEST(QtPixelLine, LinesAtTheEndsOfTheIntRangeDoNotOverflow)
{
    // The ends lie 4294966000 apart in x and in y, more than an int can hold, so even their
    // difference overflows 32-bit arithmetic.
    const CPoint far(2147483000, -2147483000);
    EXPECT_TRUE(QtPixelLine(far, CPoint(-2147483000, 2147483000), CRect(0, 0, 10, 10)).size() <= 10);
}

}
