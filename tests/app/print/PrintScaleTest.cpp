// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/print/PrintScale.h"

TEST(PrintScale, IsTheWholeRatioOfPrinterToScreen)
{
    struct Case {
        int printer, screen;
        double scale;
    };
    const Case cases[] = {{600, 96, 6.0}, {300, 96, 3.0}, {1200, 96, 12.0}, {96, 96, 1.0},
                          // a printer coarser than the screen: the exact ratio, never 0
                          {72, 96, 0.75},
                          // no known resolution: as on the screen
                          {600, 0, 1.0}, {0, 96, 1.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PrintScale(c.printer, c.screen), c.scale) << c.printer << " / " << c.screen;
}
