// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "network/layout/LayoutBox.h"
#include "network/layout/LayoutInput.h"
#include "platform/CString.h"

// What a layout moves: each symbol that may move on its own, and each group as one rigid block
// of its members as they stand now. A unit's box holds its members with their titles; the links
// between units are kept as adjacency lists in link order, and the links from a unit to a node
// that stays apart from them.
class LayoutUnits {
public:
    struct OutsideLink {
        int unit;
        int node;
    };

    explicit LayoutUnits(const LayoutInput& input);

    int Count() const { return static_cast<int>(m_box.size()); }
    // Two or more symbols are not fixed (a selection of one stays as it is) and a unit may move.
    bool MovesAnything() const { return m_freeNodes >= 2 && !m_box.empty(); }
    double Width(int unit) const { return m_box[unit].Width(); }
    double Height(int unit) const { return m_box[unit].Height(); }
    // Where the unit stands now.
    const LayoutBox& Box(int unit) const { return m_box[unit]; }
    // Its first member in drawing order: what breaks every tie. Units are numbered in this order.
    int Key(int unit) const { return m_members[m_firstMember[unit]]; }
    bool HasInternet(int unit) const { return m_internet[unit]; }
    const CString& Title(int unit) const;
    std::span<const int> Neighbours(int unit) const;
    const std::vector<OutsideLink>& OutsideLinks() const { return m_outside; }
    // The boxes of the nodes that stay, titles included, in drawing order.
    const std::vector<LayoutBox>& StayingBoxes() const { return m_staying; }
    // The box of any node as it stands now.
    LayoutBox NodeBox(int node) const;

    // Every node where it lands once each unit's box has its top-left corner at the given point
    // (whole paper units, so that members of a block keep their distances), and the paper that
    // holds them all.
    LayoutResult Result(const std::vector<LayoutPoint>& unitCorners) const;
    // Every node where it stands now.
    LayoutResult Unchanged() const;

private:
    // The paper that holds every node at its position.
    void Measure(LayoutResult& result) const;

    std::span<const int> Members(int unit) const
    {
        return {m_members.data() + m_firstMember[unit], m_members.data() + m_firstMember[unit + 1]};
    }

    const LayoutInput& m_input;
    // By unit: where it stands now, its members with their titles; and whether one of them is
    // the internet symbol.
    std::vector<LayoutBox> m_box;
    std::vector<char> m_internet;
    std::vector<int> m_firstMember;
    std::vector<int> m_members;
    std::vector<int> m_unitOf;
    std::vector<int> m_firstNeighbour;
    std::vector<int> m_neighbours;
    std::vector<OutsideLink> m_outside;
    std::vector<LayoutBox> m_staying;
    int m_freeNodes = 0;
};
