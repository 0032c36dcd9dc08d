// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/DrawingArea.h"

#include <gtest/gtest.h>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "tests/network/NetworkTestMaps.h"

namespace {

// Pins the drawing area as the box around all symbols, rounded out to whole units and grown by 20
// on each side, or empty for an empty map.
TEST(DrawingArea, IsWhatIsDrawnWithAnEqualMarginOnEverySide)
{
    CNetworkEntityContainer map;
    EXPECT_EQ(DrawingArea::Of(map), CRect()) << "nothing drawn";

    // Edges between whole units go outwards.
    AddSymbol(map, 600, 500)->SetBounds(600.5, 500, 632, 544.25);
    EXPECT_EQ(DrawingArea::Of(map), CRect(580, 480, 652, 565));
    AddSymbol(map, 0, 0)->SetBounds(-40, 10, -8, 54);
    EXPECT_EQ(DrawingArea::Of(map), CRect(-60, -10, 652, 565));
    // Boxes keeps the order of insertion and leaves the margin out.
    EXPECT_EQ(DrawingArea::Boxes(map), (std::vector<CRect>{{600, 500, 632, 545}, {-40, 10, -8, 54}}));
}

}
