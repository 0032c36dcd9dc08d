// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Layout inputs made up for tests and benchmarks, and what a test checks of a result, computed
// its own way: by sorting boxes and walking the links, never through the layout's own code.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "network/layout/LayoutInput.h"

namespace LayoutMaps {

// A small generator of our own, so that the maps are the same on every machine.
class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : m_state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    // 0 .. bound - 1.
    int Below(int bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((m_state >> 33) % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t m_state;
};

inline LayoutNode Symbol(double x = 0.0, double y = 0.0, double titleWidth = 0.0)
{
    LayoutNode node;
    node.x = x;
    node.y = y;
    node.width = 32;
    node.height = 44;
    node.titleWidth = titleWidth;
    return node;
}

// A random tree of that many symbols, all piled on one spot, each linked to one made before
// it, and extraPercent more links between random pairs; every seventh title is wider than its
// symbol. Node 0 is the internet symbol.
inline LayoutInput Tree(int symbols, int extraPercent, std::uint64_t seed)
{
    Numbers numbers(seed);
    LayoutInput input;
    for (int i = 0; i < symbols; ++i) {
        LayoutNode node = Symbol(0, 0, i % 7 == 0 ? 40 + numbers.Below(80) : 0);
        node.title = "host-" + std::to_string(numbers.Below(symbols));
        input.nodes.push_back(node);
    }
    input.nodes[0].internet = true;
    for (int i = 1; i < symbols; ++i)
        input.links.emplace_back(numbers.Below(i), i);
    for (int i = 0; i < symbols * extraPercent / 100; ++i)
        input.links.emplace_back(numbers.Below(symbols), numbers.Below(symbols));
    return input;
}

struct Box {
    double left, top, right, bottom;
};

// Where a node stands at its position, its title included.
inline Box BoxAt(const LayoutNode& node, const LayoutPoint& at)
{
    const double overhang = std::max(0.0, node.titleWidth - node.width) / 2.0;
    return {at.x - overhang, at.y, at.x + node.width + overhang, at.y + node.height};
}

// The pairs of nodes whose boxes share some area, by a sweep from left to right.
inline std::vector<std::pair<int, int>> Overlaps(const LayoutInput& input, const std::vector<LayoutPoint>& at)
{
    std::vector<int> order(input.nodes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < order.size(); ++i)
        boxes.push_back(BoxAt(input.nodes[i], at[i]));
    std::sort(order.begin(), order.end(), [&](int a, int b) { return boxes[a].left < boxes[b].left; });
    std::vector<std::pair<int, int>> overlaps;
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size() && boxes[order[j]].left < boxes[order[i]].right; ++j) {
            const Box& a = boxes[order[i]];
            const Box& b = boxes[order[j]];
            if (a.top < b.bottom && b.top < a.bottom)
                overlaps.emplace_back(std::min(order[i], order[j]), std::max(order[i], order[j]));
        }
    return overlaps;
}

// The number of links between each node and the root; -1 where no link leads.
inline std::vector<int> LinkDistances(const LayoutInput& input, int root)
{
    std::vector<std::vector<int>> next(input.nodes.size());
    for (const auto& [a, b] : input.links) {
        next[a].push_back(b);
        next[b].push_back(a);
    }
    std::vector<int> distance(input.nodes.size(), -1);
    std::deque<int> queue{root};
    distance[root] = 0;
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        for (int neighbour : next[node])
            if (distance[neighbour] < 0) {
                distance[neighbour] = distance[node] + 1;
                queue.push_back(neighbour);
            }
    }
    return distance;
}

// Pairs of links that cross, each link a line between its nodes' centres; links that share a
// node do not count. A sweep over the lines' horizontal extents keeps this near the number of
// links for a layout that keeps its links short.
inline long long Crossings(const LayoutInput& input, const std::vector<LayoutPoint>& at)
{
    struct Line {
        double x1, y1, x2, y2;
        int a, b;
    };
    std::vector<Line> lines;
    for (const auto& [a, b] : input.links) {
        if (a == b)
            continue;
        double x1 = at[a].x + input.nodes[a].width / 2, y1 = at[a].y + input.nodes[a].height / 2;
        double x2 = at[b].x + input.nodes[b].width / 2, y2 = at[b].y + input.nodes[b].height / 2;
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        lines.push_back({x1, y1, x2, y2, a, b});
    }
    std::sort(lines.begin(), lines.end(), [](const Line& p, const Line& q) { return p.x1 < q.x1; });
    const auto side = [](const Line& l, double x, double y) {
        const double cross = (l.x2 - l.x1) * (y - l.y1) - (l.y2 - l.y1) * (x - l.x1);
        return (cross > 0) - (cross < 0);
    };
    long long crossings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size() && lines[j].x1 <= lines[i].x2; ++j) {
            const Line& p = lines[i];
            const Line& q = lines[j];
            if (p.a == q.a || p.a == q.b || p.b == q.a || p.b == q.b)
                continue;
            if (side(p, q.x1, q.y1) * side(p, q.x2, q.y2) < 0 && side(q, p.x1, p.y1) * side(q, p.x2, p.y2) < 0)
                ++crossings;
        }
    return crossings;
}

// The length of all links, centre to centre.
inline double LinkLength(const LayoutInput& input, const std::vector<LayoutPoint>& at)
{
    double length = 0.0;
    for (const auto& [a, b] : input.links)
        length += std::hypot(at[a].x + input.nodes[a].width / 2 - at[b].x - input.nodes[b].width / 2,
                             at[a].y + input.nodes[a].height / 2 - at[b].y - input.nodes[b].height / 2);
    return length;
}

}
