// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "network/interchange/ForeignGraph.h"

namespace {

// Checks how MapOfForeignGraph turns a graph of vertices and edges from elsewhere into a map of
// named symbols and links. Each test fills a ForeignGraph with vertices of 40 by 50 from this
// helper, changes by index the fields it is about, converts the graph once and reads the symbols
// back in the same order. The graphs are separate, but fresh symbol names come from a counter
// shared by the whole process, so tests compare such names and do not expect fixed ones.
ForeignVertex Vertex(std::string id, double x, double y)
{
    ForeignVertex vertex;
    vertex.id = std::move(id);
    vertex.x = x;
    vertex.y = y;
    vertex.width = 40;
    vertex.height = 50;
    return vertex;
}

TEST(ForeignGraphTest, OurNamesStayAndOthersGetFreshOnesPastThem)
{
    ForeignGraph graph;
    // The third vertex is left without a name and needs a fresh one, just like the second, whose
    // name is unusable.
    graph.vertices = {Vertex("a", 0, 0), Vertex("b", 100, 0), Vertex("c", 200, 0)};
    graph.vertices[0].name = "41";
    // A name that a link record cannot hold.
    graph.vertices[1].name = "x,y";
    const ForeignImport result = MapOfForeignGraph(graph, CSize(700, 500));
    ASSERT_EQ(result.map.symbols.size(), 3u);
    EXPECT_EQ(result.map.symbols[0].name, "41");
    // Fresh names from the process's counter, which earlier tests in the same process may have
    // moved far past the range of an int.
    EXPECT_GT(std::stoull(result.map.symbols[1].name), 41u);
    EXPECT_GT(std::stoull(result.map.symbols[2].name), std::stoull(result.map.symbols[1].name));
    EXPECT_EQ(result.map.paper, CSize(700, 500));
}

// Each vertex lacks what decided the one before it. The first keeps 999 although its kind says
// router; the second is matched without regard to case or outer spaces and wins over its router
// shape; the third has only the shape; the last has nothing and becomes a client.
TEST(ForeignGraphTest, KindFromOurNumberThenOurKindThenTheShapeThenClient)
{
    ForeignGraph graph;
    graph.vertices = {Vertex("a", 0, 0), Vertex("b", 0, 0), Vertex("c", 0, 0), Vertex("d", 0, 0)};
    graph.vertices[0].picture = 999;
    graph.vertices[0].kind = "router";
    graph.vertices[1].kind = " Firewall ";
    graph.vertices[1].style = "shape=mxgraph.cisco.routers.router;";
    graph.vertices[2].style = "shape=mxgraph.cisco.routers.router;";
    const ForeignImport result = MapOfForeignGraph(graph, CSize());
    ASSERT_EQ(result.map.symbols.size(), 4u);
    EXPECT_EQ(result.map.symbols[0].picture, 999);
    EXPECT_EQ(result.map.symbols[1].picture, 146);
    EXPECT_EQ(result.map.symbols[2].picture, 144);
    EXPECT_EQ(result.map.symbols[3].picture, 139);
}

TEST(ForeignGraphTest, EdgesJoiningNoTwoVerticesAreSkipped)
{
    ForeignGraph graph;
    graph.vertices = {Vertex("a", 0, 0), Vertex("b", 100, 0)};
    graph.vertices[0].name = "1";
    graph.vertices[1].name = "2";
    // Only the first edge joins two different known vertices: the second leads to an id that no
    // vertex has, and the third from b to itself.
    graph.edges = {{"a", "b", "up", "eth0", "ge-0/0/1"}, {"a", "missing", "", "", ""}, {"b", "b", "", "", ""}};
    graph.skipped = 2;
    const ForeignImport result = MapOfForeignGraph(graph, CSize());
    ASSERT_EQ(result.map.links.size(), 1u);
    // The link refers to the symbols by their names "1" and "2", no longer by the vertex ids "a"
    // and "b".
    EXPECT_EQ(result.map.links[0], (PlainLink{"1", "2", "up", "eth0", "ge-0/0/1"}));
    // The 2 already counted in the graph plus the 2 edges dropped here.
    EXPECT_EQ(result.skipped, 4u);
}

TEST(ForeignGraphTest, VerticesWithoutAPlaceGoToARowBelowTheOthers)
{
    ForeignGraph graph;
    // A default ForeignVertex has no place, unlike one from Vertex, which has one even at 0, 0.
    graph.vertices = {Vertex("a", 10, 300), ForeignVertex{}, ForeignVertex{}};
    graph.vertices[1].id = "b";
    graph.vertices[2].id = "c";
    const ForeignImport result = MapOfForeignGraph(graph, CSize());
    ASSERT_EQ(result.map.symbols.size(), 3u);
    // Below the lowest edge (300 + 50), one pitch further; the smallest symbol's size.
    EXPECT_EQ(result.map.symbols[1].left, 0.0);
    // 300 + 50 = 350 is the lowest edge, and a pitch of 80 makes 430; a height of 44 then ends at
    // 474.
    EXPECT_EQ(result.map.symbols[1].top, 430.0);
    EXPECT_EQ(result.map.symbols[1].right, 32.0);
    EXPECT_EQ(result.map.symbols[1].bottom, 474.0);
    // One pitch of 80 to the right of the first.
    EXPECT_EQ(result.map.symbols[2].left, 80.0);
}

TEST(ForeignGraphTest, LineEndsARecordCannotHoldBecomeSpaces)
{
    ForeignGraph graph;
    graph.vertices = {Vertex("a", 0, 0)};
    // A lone \n or \r becomes a space, while the pair \r\n is a line break that a title may hold
    // and stays.
    graph.vertices[0].title = "core\nrouter\rone\r\ntwo";
    graph.vertices[0].properties = {{"notes", "a\nb"}};
    const ForeignImport result = MapOfForeignGraph(graph, CSize());
    EXPECT_EQ(result.map.symbols[0].title, "core router one\r\ntwo");
    EXPECT_EQ(result.map.symbols[0].properties[0].second, "a b");
}

}
