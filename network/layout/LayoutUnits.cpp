// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/LayoutUnits.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "network/layout/LayoutSpacing.h"

// Sorts the nodes into those that stay and numbered units that move, then builds flat tables of
// each unit's members and neighbours. Arrangements read these tables and hand back one corner per
// unit, which Result turns into a place for every node. The input is held by reference, so it must
// outlive this object and keep its nodes unchanged.
LayoutUnits::LayoutUnits(const LayoutInput& input) : m_input(input)
{
    const auto& nodes = input.nodes;
    const auto moves = [&](const LayoutNode& node) { return !node.fixed && !(input.onlyNew && node.placed); };
    // A group with one member that stays keeps all its members where they are: it is one block.
    std::unordered_map<int, bool> groupStays;
    // Free nodes are counted whether or not they may move: with onlyNew, three placed symbols and
    // one new one count as 4, so the single new unit can still be laid out.
    for (const LayoutNode& node : nodes) {
        if (!node.fixed)
            ++m_freeNodes;
        if (node.group != 0)
            groupStays[node.group] = groupStays[node.group] || !moves(node);
    }
    std::unordered_map<int, int> groupUnit;
    m_unitOf.assign(nodes.size(), -1);
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        const LayoutNode& node = nodes[i];
        // A node that stays keeps -1 in m_unitOf, which the passes below use to tell it from the
        // members of units.
        if (!moves(node) || (node.group != 0 && groupStays[node.group])) {
            m_staying.push_back(NodeBox(i));
            continue;
        }
        int unit = static_cast<int>(m_box.size());
        // The first member of a group claims the next number and later ones get that same number
        // back. A unit equal to m_box.size() is therefore new and needs its own entry.
        if (node.group != 0)
            unit = groupUnit.emplace(node.group, unit).first->second;
        m_unitOf[i] = unit;
        if (unit == static_cast<int>(m_box.size())) {
            m_box.push_back(NodeBox(i));
            m_internet.push_back(node.internet);
        } else {
            m_box[unit] = m_box[unit].United(NodeBox(i));
            m_internet[unit] = m_internet[unit] || node.internet;
        }
    }
    // The members of each unit in drawing order, unit after unit.
    m_firstMember.assign(m_box.size() + 1, 0);
    for (int unit : m_unitOf)
        if (unit >= 0)
            ++m_firstMember[unit + 1];
    // Units with 2, 1 and 3 members turn the counts into 0, 2, 3, 6: unit u owns the slots from
    // entry u up to entry u + 1.
    for (std::size_t u = 0; u < m_box.size(); ++u)
        m_firstMember[u + 1] += m_firstMember[u];
    m_members.resize(m_firstMember.back());
    std::vector<int> nextMember(m_firstMember.begin(), m_firstMember.end() - 1);
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
        if (m_unitOf[i] >= 0)
            m_members[nextMember[m_unitOf[i]]++] = i;

    const int count = static_cast<int>(nodes.size());
    std::vector<std::pair<int, int>> edges;
    edges.reserve(input.links.size());
    for (const auto& [a, b] : input.links) {
        // Links to indexes outside the nodes are dropped here, since m_unitOf is read without a
        // check below.
        if (a < 0 || b < 0 || a >= count || b >= count)
            continue;
        const int ua = m_unitOf[a];
        const int ub = m_unitOf[b];
        // Links within one unit or between two staying nodes match no branch and are left out.
        // Repeated links are kept, so a neighbour can be listed twice and count twice.
        if (ua >= 0 && ub >= 0 && ua != ub)
            edges.emplace_back(ua, ub);
        else if (ua >= 0 && ub < 0)
            m_outside.push_back({ua, b});
        else if (ub >= 0 && ua < 0)
            m_outside.push_back({ub, a});
    }
    m_firstNeighbour.assign(m_box.size() + 1, 0);
    for (const auto& [a, b] : edges) {
        ++m_firstNeighbour[a + 1];
        ++m_firstNeighbour[b + 1];
    }
    for (std::size_t u = 0; u < m_box.size(); ++u)
        m_firstNeighbour[u + 1] += m_firstNeighbour[u];
    // Each edge is stored from both ends, hence twice the room.
    m_neighbours.resize(edges.size() * 2);
    std::vector<int> next(m_firstNeighbour.begin(), m_firstNeighbour.end() - 1);
    for (const auto& [a, b] : edges) {
        m_neighbours[next[a]++] = b;
        m_neighbours[next[b]++] = a;
    }
}

const CString& LayoutUnits::Title(int unit) const { return m_input.nodes[Key(unit)].title; }

std::span<const int> LayoutUnits::Neighbours(int unit) const
{
    return {m_neighbours.data() + m_firstNeighbour[unit],
            static_cast<std::size_t>(m_firstNeighbour[unit + 1] - m_firstNeighbour[unit])};
}

LayoutBox LayoutUnits::NodeBox(int node) const
{
    const LayoutNode& n = m_input.nodes[node];
    // A title 100 wide under a symbol 60 wide sticks out 20 on each side.
    const double overhang = std::max(0.0, n.titleWidth - n.width) / 2.0;
    return {n.x - overhang, n.y, n.x + n.width + overhang, n.y + n.height};
}

LayoutResult LayoutUnits::Result(const std::vector<LayoutPoint>& unitCorners) const
{
    LayoutResult result;
    result.positions.reserve(m_input.nodes.size());
    // Starting from the present places leaves the nodes that stay exactly where they are, without
    // rounding.
    for (const LayoutNode& node : m_input.nodes)
        result.positions.push_back({node.x, node.y});
    for (int u = 0; u < Count(); ++u) {
        const LayoutBox& box = m_box[u];
        for (int member : Members(u)) {
            const LayoutNode& node = m_input.nodes[member];
            // The corner is that of the box with titles, so the node's offset within the box is
            // added: corner 10, box left 80 and node x 100 put the symbol at 30.
            result.positions[member] = {std::round(unitCorners[u].x + node.x - box.left),
                                        std::round(unitCorners[u].y + node.y - box.top)};
        }
    }
    Measure(result);
    return result;
}

void LayoutUnits::Measure(LayoutResult& result) const
{
    // The size grows from zero, so nodes left of or above the origin add nothing, and an input
    // without nodes still gets the margin.
    for (std::size_t i = 0; i < m_input.nodes.size(); ++i) {
        const LayoutNode& node = m_input.nodes[i];
        const double overhang = std::max(0.0, node.titleWidth - node.width) / 2.0;
        result.width = std::max(result.width, result.positions[i].x + node.width + overhang);
        result.height = std::max(result.height, result.positions[i].y + node.height);
    }
    result.width = std::ceil(result.width + kLayoutPaperMargin);
    result.height = std::ceil(result.height + kLayoutPaperMargin);
}

LayoutResult LayoutUnits::Unchanged() const
{
    LayoutResult result;
    result.positions.reserve(m_input.nodes.size());
    for (const LayoutNode& node : m_input.nodes)
        result.positions.push_back({node.x, node.y});
    Measure(result);
    return result;
}
