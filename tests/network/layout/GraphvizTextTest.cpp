// SPDX-License-Identifier: GPL-3.0-or-later
// The DOT text a Graphviz layout is asked for, and the reading of its plain output: places in
// inches from the bottom-left, y up, become paper units from the top-left, y down.

#include <gtest/gtest.h>

#include "network/layout/GraphvizText.h"
#include "tests/network/layout/LayoutMaps.h"

using LayoutMaps::Symbol;

namespace {

// A path 0-1-2 piled at the origin; 2 has a title 86 wide, 2 and 3 are one group.
LayoutInput Path()
{
    LayoutInput input;
    input.nodes = {Symbol(), Symbol(), Symbol(0, 0, 86), Symbol(100, 0)};
    input.nodes[2].group = input.nodes[3].group = 5;
    input.links = {{0, 1}, {1, 2}, {1, 3}};
    return input;
}

}

TEST(GraphvizText, DotGivesEachUnitItsSizeInInchesAndEachLinkOnce)
{
    // The group is one box from the overhang of 2's title (-27) to 3's right edge (132).
    EXPECT_EQ(FormatLayoutDot(Path()), "graph tarnwick {\n"
                                       "graph [nodesep=0.3333, ranksep=0.6667, overlap=prism, sep=\"+12\", splines=false];\n"
                                       "node [shape=box, fixedsize=true, label=\"\"];\n"
                                       "u0 [width=0.4444, height=0.6111];\n"
                                       "u1 [width=0.4444, height=0.6111];\n"
                                       "u2 [width=2.2083, height=0.6111];\n"
                                       "u0 -- u1;\n"
                                       "u1 -- u2;\n"
                                       "u1 -- u2;\n"
                                       "}\n");
}

TEST(GraphvizText, PlainPlacesBecomePaperPlaces)
{
    // Centres 43 across and 22, 102, 182 down (the drawing is 2.8333 inches high); the block is
    // then put where the piled symbols were, which the paper's left edge stops at 0.
    LayoutInput input;
    input.nodes = {Symbol(), Symbol(), Symbol(0, 0, 86)};
    input.links = {{0, 1}, {1, 2}};
    const GraphvizLayout read = ReadPlainLayout(input, "graph 1 1.1944 2.8333\n"
                                                       "node u0 0.59722 2.5278 0.44444 0.61111 \"\" solid box black lightgrey\n"
                                                       "node u1 0.59722 1.4167 0.44444 0.61111 \"a \\\"b\\\" c\" solid box black lightgrey\n"
                                                       "node u2 0.59722 0.30556 1.1944 0.61111 \"\" solid box black lightgrey\n"
                                                       "edge u0 u1 4 0.59722 2.2179 0.59722 2.0638 0.59722 1.876 0.59722 1.7225 solid black\n"
                                                       "stop\n");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.result.positions, (std::vector<LayoutPoint>{{27, 0}, {27, 80}, {27, 160}}));
}

TEST(GraphvizText, MalformedOutputIsAnErrorNeverACrash)
{
    const struct {
        const char* output;
        const char* error;
    } cases[] = {
        {"", "the output holds no layout"},
        {"Error: syntax error in line 1\n", "line 1 should give the size of the drawing"},
        {"graph 1 2\nstop\n", "line 1 should give the size of the drawing"},
        {"graph 1 2 nan\nstop\n", "line 1 should give the size of the drawing"},
        {"graph 1 2 2\nnode u0 1x 1 0.4 0.6\nstop\n", "line 2 is not the place of a symbol"},
        {"graph 1 2 2\nnode u7 1 1 0.4 0.6\nstop\n", "line 2 is not the place of a symbol"},
        {"graph 1 2 2\nnode \"u0\n", "line 2 is not the place of a symbol"},
        {"graph 1 2 2\nnode u0 1\n", "line 2 is not the place of a symbol"},
        {"graph 1 2 2\nnode u0 1 1 0.4 0.6\nnode u0 1 1 0.4 0.6\nstop\n", "line 3 places a symbol a second time"},
        {"graph 1 2 2\nnode u0 1 1 0.4 0.6\nstop\n", "the output gives no place to 1 of 2 symbols"},
        {"graph 1 2 2\nnode u0 1 1 0.4 0.6\nnode u1 2 2 0.4 0.6\n", "the output ends early"},
        {"graph 1 2 2\nnode u0 1 1 0.4 0.6\nnode u1 2 2 0.4 0.6\nwhat\nstop\n", "line 4 is not part of a layout"},
        {"graph 1 2 2\nnode u0 1 1 0.4 0.6\nnode u1 1 1 0.4 0.6\nstop\n", "it put symbols on top of one another"},
    };
    LayoutInput input;
    input.nodes = {Symbol(), Symbol()};
    for (const auto& c : cases)
        EXPECT_EQ(ReadPlainLayout(input, c.output).error, c.error) << c.output;
}

TEST(GraphvizText, PlacesRoundedByGraphvizStillDoNotOverlap)
{
    // Five digits far from the origin: centres 0.01 inch apart stand for boxes 0.44 inch wide
    // that Graphviz kept apart; the block is spread until they part.
    LayoutInput input;
    input.nodes = {Symbol(), Symbol()};
    const GraphvizLayout read = ReadPlainLayout(input, "graph 1 2000 2\nnode u0 1000.0 1 0.44 0.61\n"
                                                       "node u1 1000.3 1 0.44 0.61\nstop\n");
    ASSERT_EQ(read.error, "");
    EXPECT_TRUE(LayoutMaps::Overlaps(input, read.result.positions).empty());
}
