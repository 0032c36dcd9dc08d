// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include "platform/CString.h"

// One symbol as a layout sees it, in paper units. The place is the top-left corner of the
// symbol's rectangle; the title is centred under it and may be wider than it.
struct LayoutNode {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    // The width of its title as drawn; only a title wider than the symbol takes room.
    double titleWidth = 0.0;
    // Outside what is laid out: it never moves, and what is laid out keeps clear of it.
    bool fixed = false;
    // A layout or a drag has put it where it is; "only new symbols" keeps it there.
    bool placed = true;
    // Symbols with the same number other than 0 move together as one rigid block.
    int group = 0;
    // The internet symbol is the root a tiered layout prefers.
    bool internet = false;
    CString title;
};

// The symbols in drawing order and the links between them as pairs of indexes into the nodes.
struct LayoutInput {
    std::vector<LayoutNode> nodes;
    std::vector<std::pair<int, int>> links;
    // Lay out only the symbols not yet placed, next to what they link to.
    bool onlyNew = false;
};

struct LayoutPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const LayoutPoint&) const = default;
};

struct LayoutResult {
    // One per node, the top-left corner of its rectangle; the nodes that stay keep theirs.
    std::vector<LayoutPoint> positions;
    // The paper it needs, from the paper's origin, to hold every node with its title.
    double width = 0.0;
    double height = 0.0;
};

enum class LayoutKind { Tiered, Grid, Circle };
