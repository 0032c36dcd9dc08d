// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/LabelPlacement.h"

#include <gtest/gtest.h>

namespace {

using LabelPlacement::Label;

TEST(LabelPlacement, ALabelMovesAlongItsLineOffSymbolsAndApartFromTheLabelsBeforeIt)
{
    // A line along y = 0 from x 0 to 100, boxes 20 wide and 10 high: at tenth t the box spans
    // x 100t - 10 to 100t + 10.
    const Label along{{0, 0}, {100, 0}, {10, 5}};
    struct Case {
        const char* what;
        std::vector<Label> labels;
        std::vector<CRect> obstacles;
        std::vector<CPoint> expected;
    };
    const Case cases[] = {
        {"a free middle", {along}, {}, {{50, 0}}},
        // 0.4 (box 30..50) and 0.6 (50..70) meet the symbol at 40..60; 0.3 (20..40) only touches it.
        {"a symbol on the middle", {along}, {{40, -20, 60, 20}}, {{30, 0}}},
        {"a symbol that only touches the middle's box", {along}, {{60, -5, 80, 5}}, {{50, 0}}},
        {"no free point: the middle", {along}, {{-100, -100, 200, 100}}, {{50, 0}}},
        // The second line 4 below: its middle box (40..60, -1..9) meets the first label's
        // (40..60, -5..5), as 0.4 and 0.6 do; 0.3 only touches it.
        {"two labels side by side", {along, {{0, 4}, {100, 4}, {10, 5}}}, {}, {{50, 0}, {30, 4}}},
        // Middle (5, 2), its 2.5 truncated; 0.4 at (4, 2) and 0.6 at (6, 3) meet the symbol at
        // 4..6 x 2..3; 0.3 at (3, 1.5 rounded to 2) spans x 2..4 and only touches it.
        {"a slanting line", {{{0, 0}, {10, 5}, {1, 1}}}, {{4, 2, 6, 3}}, {{3, 2}}},
        // 0.5, 0.4, 0.6 and 0.3 meet the symbol at 25..85; 0.7 (60..80) does too; 0.2 (10..30) also;
        // 0.8 (70..90) too; 0.1 spans 0..20 and is free.
        {"a wide symbol", {along}, {{25, -5, 85, 5}}, {{10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LabelPlacement::Place(c.labels, c.obstacles), c.expected);
    }
}

}
