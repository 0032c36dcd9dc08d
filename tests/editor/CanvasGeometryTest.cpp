// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "editor/CanvasGeometry.h"
#include "model/DiagramConstants.h"
#include "tests/editor/PrintTypes.h"

using namespace CanvasGeometry;

// Checks the arithmetic between window pixels and paper units, grid snapping and handle placement,
// with tables of inputs and expected results. The functions take plain numbers, so no window or
// canvas is needed.
TEST(CanvasGeometry, RoundAddsHalfAndTruncatesTowardZero)
{
    const struct {
        double value;
        int expected;
    } cases[] = {{0.0, 0}, {0.49, 0}, {0.5, 1}, {1.7, 2}, {-0.2, 0}, {-0.5, 0}, {-1.7, -1}, {-2.6, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << c.value;
}

TEST(CanvasGeometry, RoundKeepsHugeValuesInRange)
{
    // Converting a double outside the int range is undefined in C++, so such values have to be
    // clamped before the cast.
    EXPECT_EQ(Round(1e20), INT_MAX);
    EXPECT_EQ(Round(-1e20), INT_MIN);
    EXPECT_EQ(Round(std::numeric_limits<double>::infinity()), INT_MAX);
}

TEST(CanvasGeometry, WindowToPaperAtSeveralZoomsAndScrollPositions)
{
    // The scroll is added before dividing by the zoom: (10 + 30) / 0.5 = 80. Halves follow Round,
    // so -3 / 2 = -1.5 becomes -1.
    const struct {
        int window, scroll;
        double zoom;
        int expected;
    } cases[] = {
        {-3, 0, 2.0, -1}, {5, 0, 2.0, 3},  {100, 0, 1.0, 100}, {100, 50, 1.0, 150}, {10, 30, 0.5, 80},
        {7, 0, 1.5, 5},   {0, 0, 0.3, 0},  {-10, 0, 1.0, -9},
        // At zoom 0 the conversion divides by one zoom step instead.
        {1, 0, 0.0, 100}, {-1, 0, 0.0, -99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowToPaper(c.window, c.scroll, c.zoom), c.expected)
            << c.window << " scrolled " << c.scroll << " at " << c.zoom;
}

TEST(CanvasGeometry, PaperToWindowSubtractsTheScrollBeforeRounding)
{
    // Order matters for 1 at zoom 0.3 scrolled by 1: 0.3 - 1 = -0.7 rounds to 0, whereas rounding
    // 0.3 first would give -1.
    const struct {
        double paper;
        double zoom;
        int scroll;
        int expected;
    } cases[] = {{10, 1.0, 0, 10}, {10, 1.5, 0, 15}, {10, 1.5, 3, 12}, {7, 0.3, 0, 2},
                 {1, 0.3, 1, 0},  {3, 0.5, 10, -8}, {5, 0.0, 4, -3}};
    for (const auto& c : cases)
        EXPECT_EQ(PaperToWindow(c.paper, c.zoom, c.scroll), c.expected) << c.paper << " at " << c.zoom;
    EXPECT_EQ(PaperToZoomed(7, 0.3), 2);
    EXPECT_EQ(PaperToZoomed(-7, 0.3), -1);
}

TEST(CanvasGeometry, SnapGoesToTheNearestGridLine)
{
    // The results match adding half a grid step and truncating toward zero: 12 + 4 = 16 stays 16,
    // and -13 + 4 = -9 becomes -8.
    const struct {
        int value, grid, expected;
    } cases[] = {{12, 8, 16}, {11, 8, 8}, {-5, 8, 0}, {-13, 8, -8}, {0, 8, 0}, {4, 8, 8}, {15, 10, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(Snap(c.value, c.grid), c.expected) << c.value << " on " << c.grid;
}

TEST(CanvasGeometry, PaperHandlesSitOnTheCornersAndEdgeMiddles)
{
    // Handles are centred on their point: the middle of 800 is 400, and an 8 pixel handle spans
    // 396 to 404.
    const struct {
        int code;
        CRect expected;
    } cases[] = {
        {HIT_TOPLEFT, {-4, -4, 4, 4}},         {HIT_TOPMIDDLE, {396, -4, 404, 4}},
        {HIT_TOPRIGHT, {796, -4, 804, 4}},     {HIT_BOTTOMLEFT, {-4, 596, 4, 604}},
        {HIT_BOTTOMMIDDLE, {396, 596, 404, 604}}, {HIT_BOTTOMRIGHT, {796, 596, 804, 604}},
        {HIT_LEFTMIDDLE, {-4, 296, 4, 304}},   {HIT_RIGHTMIDDLE, {796, 296, 804, 304}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaperHandleRect(c.code, 800, 600, CSize(8, 8)), c.expected) << c.code;
    // Odd sizes lose a pixel, as the integer halves do.
    EXPECT_EQ(PaperHandleRect(HIT_BOTTOMMIDDLE, 801, 601, CSize(7, 7)), CRect(397, 598, 403, 604));
}
