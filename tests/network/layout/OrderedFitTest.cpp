// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes in a fixed order as near their wanted places as their widths and the gap allow.

#include <gtest/gtest.h>

#include <vector>

#include "network/layout/OrderedFit.h"

TEST(OrderedFit, BoxesThatWantTheSamePlaceShareTheDifference)
{
    const struct {
        std::vector<double> width, wanted, weight;
        double gap;
        std::vector<double> left;
    } cases[] = {
        // Room enough: each where it wants.
        {{10, 10}, {0, 50}, {1, 1}, 5, {0, 50}},
        // The first two both want 0: they split the 15 they need; the third is free.
        {{10, 10, 10}, {0, 0, 30}, {1, 1, 1}, 5, {-7.5, 7.5, 30}},
        // The heavier box gives way less: a quarter of the 10 each way.
        {{10, 10}, {0, 0}, {3, 1}, 0, {-2.5, 7.5}},
        // Order before wishes: the second wants to be left of the first.
        {{10, 10}, {20, 0}, {1, 1}, 0, {5, 15}},
        {{}, {}, {}, 5, {}},
    };
    for (const auto& c : cases) {
        std::vector<double> left(c.width.size());
        FitInOrder(c.width, c.wanted, c.weight, c.gap, left);
        EXPECT_EQ(left, c.left);
    }
}
