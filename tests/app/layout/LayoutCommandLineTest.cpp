// SPDX-License-Identifier: GPL-3.0-or-later
// "tarnwick --layout tiered --export OUT MAP" as a person runs it: a tree of 1,000 symbols piled
// on one spot comes out in rows by link distance from the internet symbol, nothing overlapping,
// and the same bytes every time.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <set>

#include "network/CNetworkEntityContainer.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"
#include "tests/network/layout/LayoutMaps.h"

namespace {

constexpr int kSymbols = 1000;

// Symbol i is named "i"; 0 is the internet symbol; each links to one made before it.
std::string PiledTree()
{
    std::string map = "paper:800,600;\r\n";
    for (int i = 0; i < kSymbols; ++i)
        map += "network_symbol:400.000000,300.000000,432.000000,344.000000,host-" + std::to_string(i) + "," +
               std::to_string(i) + ",0," + (i == 0 ? "141" : "143") + ";\r\n";
    unsigned state = 7;
    for (int i = 1; i < kSymbols; ++i) {
        state = state * 1103515245u + 12345u;
        map += "network_link:" + std::to_string((state >> 8) % i) + "," + std::to_string(i) + ";\r\n";
    }
    return map;
}

// Runs the program to its end; its exit code.
int RunTarnwick(const QStringList& arguments)
{
    QProcess program;
    program.start(TARNWICK_PROGRAM, arguments);
    EXPECT_TRUE(program.waitForFinished(120000)) << "still running after two minutes";
    return program.exitCode();
}

}

TEST(LayoutCommandLine, ATreePiledOnOneSpotComesOutInRowsTheSameEveryTime)
{
    EnsureTestApplication();
    QTemporaryDir folder;
    const QString in = folder.filePath("in.map");
    WriteBytes(in, PiledTree());
    ASSERT_EQ(RunTarnwick({"--layout", "tiered", "--export", folder.filePath("out.map"), in}), 0);
    ASSERT_EQ(RunTarnwick({"--layout", "tiered", "--export", folder.filePath("again.map"), in}), 0);
    const std::string bytes = ReadBytes(folder.filePath("out.map"));
    EXPECT_EQ(ReadBytes(folder.filePath("again.map")), bytes);

    CNetworkEntityContainer map;
    ReadMapFile(map, bytes);
    ASSERT_EQ(map.GetSize(), kSymbols);
    std::vector<CRect> rect(kSymbols);
    for (int i = 0; i < kSymbols; ++i)
        rect[std::stoi(map.GetAt(i)->GetName())] = map.GetAt(i)->GetRect();
    for (int i = 0; i < kSymbols; ++i)
        for (int j = i + 1; j < kSymbols; ++j) {
            CRect meet;
            ASSERT_FALSE(meet.IntersectRect(rect[i], rect[j])) << i << " and " << j;
        }

    // The link distance of every symbol from the internet symbol, walking the links as read.
    LayoutInput links;
    links.nodes.resize(kSymbols);
    for (const auto& link : map.GetLinks())
        links.links.emplace_back(std::stoi(link->m_from), std::stoi(link->m_to));
    const std::vector<int> distance = LayoutMaps::LinkDistances(links, 0);
    // A row is the symbols with one top edge: each distance has one row, deeper rows lower, the
    // root alone in the top one; so every link of the tree goes from one row to the next.
    std::map<int, std::set<int>> topsOfDistance;
    for (int i = 0; i < kSymbols; ++i)
        topsOfDistance[distance[i]].insert(rect[i].top);
    int above = -1;
    for (const auto& [d, tops] : topsOfDistance) {
        ASSERT_EQ(tops.size(), 1u) << "distance " << d;
        EXPECT_GT(*tops.begin(), above) << "distance " << d;
        above = *tops.begin();
    }
    for (int i = 1; i < kSymbols; ++i)
        EXPECT_GT(rect[i].top, rect[0].top);
    for (int i = 1; i < kSymbols; ++i)
        EXPECT_EQ(std::abs(distance[i] - distance[std::stoi(map.GetLinks()[i - 1]->m_from)]), 1);
}
