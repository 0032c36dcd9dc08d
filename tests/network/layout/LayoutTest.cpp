// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts on small maps whose every position is worked out by hand (symbols 32 x 44, gaps of
// 24 across and 48 down, 64 between blocks), and their promises on generated maps.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "network/layout/Layout.h"
#include "tests/network/layout/LayoutMaps.h"

using LayoutMaps::Symbol;

namespace {

LayoutInput Map(std::vector<LayoutNode> nodes, std::vector<std::pair<int, int>> links)
{
    LayoutInput input;
    input.nodes = std::move(nodes);
    input.links = std::move(links);
    return input;
}

std::vector<LayoutPoint> Places(const LayoutInput& input, LayoutKind kind)
{
    return ComputeLayout(input, kind).positions;
}

using Points = std::vector<LayoutPoint>;

}

TEST(Layout, TieredPathOfThreeHangsTheEndsUnderTheMiddle)
{
    // The middle symbol has the most links: it is the root, the two ends share the row below,
    // centred under it.
    const LayoutInput input = Map({Symbol(), Symbol(), Symbol()}, {{0, 1}, {1, 2}});
    const LayoutResult result = ComputeLayout(input, LayoutKind::Tiered);
    EXPECT_EQ(result.positions, (Points{{0, 92}, {28, 0}, {56, 92}}));
    EXPECT_EQ(result.width, 56 + 32 + 20);
    EXPECT_EQ(result.height, 92 + 44 + 20);
}

TEST(Layout, TieredStarStartsAtTheInternetSymbol)
{
    // The hub has the most links, but the internet symbol (a leaf) is the root.
    std::vector<LayoutNode> nodes(5, Symbol());
    nodes[3].internet = true;
    const LayoutInput input = Map(nodes, {{0, 1}, {0, 2}, {0, 3}, {0, 4}});
    EXPECT_EQ(Places(input, LayoutKind::Tiered), (Points{{56, 92}, {0, 184}, {56, 184}, {56, 0}, {112, 184}}));
}

TEST(Layout, TieredComponentsStandSideBySideAndWrapIntoShelves)
{
    // Two pairs and a lone symbol: the pairs on the first shelf, the lone one on a second.
    const LayoutInput input = Map(std::vector<LayoutNode>(5, Symbol()), {{0, 1}, {2, 3}});
    EXPECT_EQ(Places(input, LayoutKind::Tiered), (Points{{0, 0}, {0, 92}, {96, 0}, {96, 92}, {0, 200}}));
}

TEST(Layout, GridKeepsAGroupAsOneBlockInTitleOrder)
{
    // Nodes 0 and 1 are one group (72 wide): it takes one cell, named by its first member's title.
    std::vector<LayoutNode> nodes{Symbol(100, 100), Symbol(140, 100), Symbol(0, 300), Symbol(50, 300)};
    nodes[0].group = nodes[1].group = 7;
    nodes[0].title = "a";
    nodes[1].title = "Z";
    nodes[2].title = "B";
    nodes[3].title = "c";
    EXPECT_EQ(Places(Map(nodes, {}), LayoutKind::Grid), (Points{{0, 100}, {40, 100}, {96, 100}, {20, 192}}));
}

TEST(Layout, GridOrdersTitlesWithoutCaseThenByDrawingOrder)
{
    std::vector<LayoutNode> nodes(4, Symbol());
    nodes[0].title = "b";
    nodes[1].title = "A";
    nodes[2].title = "a";
    nodes[3].title = "B";
    // Order 1, 2, 0, 3 in two columns of 56.
    EXPECT_EQ(Places(Map(nodes, {}), LayoutKind::Grid), (Points{{0, 92}, {0, 0}, {56, 0}, {56, 92}}));
}

TEST(Layout, WideTitlesTakeTheirRoomAndNothingGoesOffThePaper)
{
    // Titles 100 wide on symbols 32 wide: cells 124 apart, each symbol 34 in from its title's edge.
    const LayoutInput input = Map({Symbol(0, 0, 100), Symbol(0, 0, 100)}, {});
    EXPECT_EQ(Places(input, LayoutKind::Grid), (Points{{34, 0}, {158, 0}}));
}

TEST(Layout, OutsideNeighboursPullTheBlockButNeverMove)
{
    // a-b laid out, a linked to F, which stays: the block goes to F and then just below it.
    std::vector<LayoutNode> nodes{Symbol(), Symbol(), Symbol(400, 0)};
    nodes[2].fixed = true;
    EXPECT_EQ(Places(Map(nodes, {{0, 1}, {0, 2}}), LayoutKind::Tiered), (Points{{400, 92}, {400, 184}, {400, 0}}));
}

TEST(Layout, OnlyNewSymbolsGoNextToWhatTheyLinkTo)
{
    // P was placed; N1 links to P, N2 to N1, N3 to nothing. N1 and N2 hang below P; N3, alone,
    // stays where it was, clear of them.
    std::vector<LayoutNode> nodes{Symbol(100, 100), Symbol(), Symbol(), Symbol()};
    for (int i = 1; i < 4; ++i)
        nodes[i].placed = false;
    LayoutInput input = Map(nodes, {{1, 0}, {2, 1}});
    input.onlyNew = true;
    EXPECT_EQ(Places(input, LayoutKind::Tiered), (Points{{100, 100}, {100, 192}, {100, 284}, {0, 0}}));
}

TEST(Layout, FewerThanTwoFreeSymbolsMoveNothing)
{
    std::vector<LayoutNode> nodes{Symbol(5.5, 7), Symbol(300, 0), Symbol(0, 0)};
    nodes[1].fixed = nodes[2].fixed = true;
    for (LayoutKind kind : {LayoutKind::Tiered, LayoutKind::Grid, LayoutKind::Circle}) {
        EXPECT_EQ(Places(Map(nodes, {{0, 1}}), kind), (Points{{5.5, 7}, {300, 0}, {0, 0}}));
        EXPECT_TRUE(Places(Map({}, {}), kind).empty());
    }
}

TEST(Layout, CircleGoesAroundTheCentreInLinkOrder)
{
    // The path 0-2-1-3: the walk starts at 1 (most links, first in drawing order) and goes
    // 1, 2, 0, then back to 3; they stand on the circle in that order, at equal distances from
    // where the centre of the piled symbols was.
    const LayoutInput input = Map(std::vector<LayoutNode>(4, Symbol(200, 200)), {{0, 2}, {2, 1}, {1, 3}});
    const Points at = Places(input, LayoutKind::Circle);
    std::vector<std::pair<double, int>> byAngle;
    double radius = -1;
    for (int i = 0; i < 4; ++i) {
        const double dx = at[i].x + 16 - 216;
        const double dy = at[i].y + 22 - 222;
        if (radius < 0)
            radius = std::hypot(dx, dy);
        EXPECT_NEAR(std::hypot(dx, dy), radius, 1.5);
        byAngle.emplace_back(std::atan2(dy, dx), i);
    }
    std::sort(byAngle.begin(), byAngle.end());
    std::vector<int> order;
    for (const auto& [angle, i] : byAngle)
        order.push_back(i);
    std::rotate(order.begin(), std::find(order.begin(), order.end(), 1), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 3}));
    EXPECT_TRUE(LayoutMaps::Overlaps(input, at).empty());
}

// Generated maps: a random tree with 3% extra links, in the three layouts, whole and in part.
class LayoutOnGeneratedMaps : public testing::TestWithParam<std::tuple<LayoutKind, int>> {
};

TEST_P(LayoutOnGeneratedMaps, NoOverlapAndTheSameResultTwice)
{
    const auto [kind, seed] = GetParam();
    LayoutInput input = LayoutMaps::Tree(600, 3, seed);
    // Some groups: every 50th symbol with the next one, 100 to its right (titles included).
    for (int i = 10; i + 1 < 600; i += 50) {
        input.nodes[i].group = input.nodes[i + 1].group = i;
        input.nodes[i + 1].x = 100;
    }
    const LayoutResult first = ComputeLayout(input, kind);
    EXPECT_TRUE(LayoutMaps::Overlaps(input, first.positions).empty());
    const LayoutResult second = ComputeLayout(input, kind);
    EXPECT_EQ(first.positions, second.positions);
    for (int i = 10; i + 1 < 600; i += 50)
        EXPECT_EQ((LayoutPoint{first.positions[i + 1].x - first.positions[i].x, first.positions[i + 1].y - first.positions[i].y}),
                  (LayoutPoint{100, 0}))
            << "group " << i << " kept together";
    for (std::size_t i = 0; i < input.nodes.size(); ++i) {
        const LayoutMaps::Box box = LayoutMaps::BoxAt(input.nodes[i], first.positions[i]);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, first.width);
        EXPECT_LE(box.bottom, first.height);
    }
}

TEST_P(LayoutOnGeneratedMaps, WhatStaysStaysAndNothingLandsOnIt)
{
    const auto [kind, seed] = GetParam();
    // Every third symbol stays, spread on a grid; the rest are piled on one of them.
    LayoutInput input = LayoutMaps::Tree(400, 3, seed);
    for (int i = 0; i < 400; i += 3) {
        input.nodes[i].fixed = true;
        input.nodes[i].x = 150.0 * (i % 30);
        input.nodes[i].y = 100.0 * (i / 30);
    }
    const LayoutResult result = ComputeLayout(input, kind);
    for (int i = 0; i < 400; i += 3)
        EXPECT_EQ(result.positions[i], (LayoutPoint{input.nodes[i].x, input.nodes[i].y}));
    EXPECT_TRUE(LayoutMaps::Overlaps(input, result.positions).empty());
}

TEST_P(LayoutOnGeneratedMaps, OnlyNewKeepsThePlacedAndOverlapsNothing)
{
    const auto [kind, seed] = GetParam();
    LayoutInput input = LayoutMaps::Tree(400, 3, seed);
    input.onlyNew = true;
    for (int i = 0; i < 400; ++i) {
        input.nodes[i].placed = i % 4 == 0;
        input.nodes[i].x = input.nodes[i].placed ? 160.0 * (i % 40) : 20.0;
        input.nodes[i].y = input.nodes[i].placed ? 90.0 * (i / 40) : 20.0;
    }
    const LayoutResult result = ComputeLayout(input, kind);
    for (int i = 0; i < 400; i += 4)
        EXPECT_EQ(result.positions[i], (LayoutPoint{input.nodes[i].x, input.nodes[i].y}));
    EXPECT_TRUE(LayoutMaps::Overlaps(input, result.positions).empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LayoutOnGeneratedMaps,
                         testing::Combine(testing::Values(LayoutKind::Tiered, LayoutKind::Grid, LayoutKind::Circle),
                                          testing::Values(1, 2, 3)));

TEST(Layout, TieredRowsFollowTheLinkDistanceFromTheRoot)
{
    // Rows are bands of one link distance (a wide one wraps into several lines of its own):
    // the root is alone at the top, and every symbol lies wholly below every symbol nearer the
    // root, so that every link of the tree goes from one band to the next.
    for (int seed : {4, 5, 6}) {
        const LayoutInput input = LayoutMaps::Tree(1000, 0, seed);
        const Points at = Places(input, LayoutKind::Tiered);
        const std::vector<int> distance = LayoutMaps::LinkDistances(input, 0);
        std::vector<double> bandTop(1000, 1e300), bandBottom(1000, -1e300);
        for (int i = 0; i < 1000; ++i) {
            bandTop[distance[i]] = std::min(bandTop[distance[i]], at[i].y);
            bandBottom[distance[i]] = std::max(bandBottom[distance[i]], at[i].y + 44);
        }
        for (int i = 1; i < 1000; ++i)
            EXPECT_LT(at[0].y, at[i].y);
        for (int d = 1; d < 1000 && bandBottom[d] > -1e300; ++d)
            EXPECT_LT(bandBottom[d - 1], bandTop[d]) << "distance " << d;
        EXPECT_TRUE(LayoutMaps::Overlaps(input, at).empty());
    }
}

TEST(Layout, AWideRowWrapsIntoLinesBelowItsParents)
{
    // A hub with 2,000 leaves: the leaves' row wraps into lines of at most 300 symbols (56 apart),
    // all of them below the hub, none on another.
    std::vector<LayoutNode> nodes(2001, Symbol());
    std::vector<std::pair<int, int>> links;
    for (int i = 1; i <= 2000; ++i)
        links.emplace_back(0, i);
    const LayoutInput input = Map(nodes, links);
    const LayoutResult result = ComputeLayout(input, LayoutKind::Tiered);
    EXPECT_LE(result.width, 300 * 56 + 20);
    std::set<double> lines;
    for (int i = 1; i <= 2000; ++i) {
        EXPECT_GT(result.positions[i].y, result.positions[0].y);
        lines.insert(result.positions[i].y);
    }
    EXPECT_EQ(lines.size(), 7u);
    EXPECT_TRUE(LayoutMaps::Overlaps(input, result.positions).empty());
}
