// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/LayoutWalk.h"

#include <algorithm>
#include <cstdint>

namespace {

// The subset, best root first. Units are numbered in drawing order, so the number breaks ties;
// one sort of packed keys is much faster than comparing the units themselves.
std::vector<int> RootOrder(const LayoutUnits& units, const std::vector<int>& subset)
{
    std::vector<std::uint64_t> keys;
    keys.reserve(subset.size());
    for (int unit : subset) {
        // Subtracting from the maximum makes more links sort first. The cap keeps the value within
        // 31 bits, clear of the internet bit above it.
        const std::uint64_t fewerLinks = 0x7fffffffULL - std::min<std::uint64_t>(units.Neighbours(unit).size(), 0x7fffffffULL);
        // From the top down: one bit that is 0 for an internet unit, 31 bits of inverted link
        // count, 32 bits of unit number. Unit 5 with 3 links and no internet symbol packs as 1,
        // 0x7ffffffc, 5.
        keys.push_back((units.HasInternet(unit) ? 0ULL : 1ULL << 63) | fewerLinks << 32 | static_cast<std::uint32_t>(unit));
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int> order;
    order.reserve(keys.size());
    for (std::uint64_t key : keys)
        order.push_back(static_cast<int>(key & 0xffffffffULL));
    return order;
}

// Outside stops a walk at links that lead out of the subset; Waiting turns to Visited once, when
// the unit enters the order.
enum class Seen : char { Outside, Waiting, Visited };

}

LayoutWalk WalkBreadthFirst(const LayoutUnits& units, const std::vector<int>& subset)
{
    LayoutWalk walk;
    std::vector<Seen> seen(units.Count(), Seen::Outside);
    for (int unit : subset)
        seen[unit] = Seen::Waiting;
    walk.depth.assign(units.Count(), -1);
    walk.order.reserve(subset.size());
    for (int root : RootOrder(units, subset)) {
        // A unit already reached from a better root belongs to that root's component.
        if (seen[root] != Seen::Waiting)
            continue;
        walk.componentStart.push_back(static_cast<int>(walk.order.size()));
        seen[root] = Seen::Visited;
        walk.depth[root] = 0;
        walk.order.push_back(root);
        // The order doubles as the queue: it grows while this loop runs, so the loop goes by index
        // and compares with the current size.
        for (std::size_t next = walk.order.size() - 1; next < walk.order.size(); ++next) {
            const int unit = walk.order[next];
            for (int neighbour : units.Neighbours(unit)) {
                if (seen[neighbour] != Seen::Waiting)
                    continue;
                // Marking on entry rather than on visit keeps a unit with two links to the queue
                // from entering twice, and its first depth is the shortest.
                seen[neighbour] = Seen::Visited;
                walk.depth[neighbour] = walk.depth[unit] + 1;
                walk.order.push_back(neighbour);
            }
        }
    }
    walk.componentStart.push_back(static_cast<int>(walk.order.size()));
    return walk;
}

// Uses its own stack, so a long chain of units does not deepen the call stack; depth stays empty.
// With links A-B, A-C and B-D it gives A, B, D, C where the breadth-first walk gives A, B, C, D.
LayoutWalk WalkDepthFirst(const LayoutUnits& units, const std::vector<int>& subset)
{
    LayoutWalk walk;
    std::vector<Seen> seen(units.Count(), Seen::Outside);
    for (int unit : subset)
        seen[unit] = Seen::Waiting;
    walk.order.reserve(subset.size());
    // Each entry: a unit and how many of its neighbours have been looked at.
    std::vector<std::pair<int, std::size_t>> stack;
    for (int root : RootOrder(units, subset)) {
        if (seen[root] != Seen::Waiting)
            continue;
        walk.componentStart.push_back(static_cast<int>(walk.order.size()));
        seen[root] = Seen::Visited;
        walk.order.push_back(root);
        stack.emplace_back(root, 0);
        while (!stack.empty()) {
            // These references point into the stack, so they must not be used after the pop or the
            // emplace_back below, which may move its entries. The count is therefore advanced
            // first.
            auto& [unit, looked] = stack.back();
            const auto neighbours = units.Neighbours(unit);
            if (looked == neighbours.size()) {
                stack.pop_back();
                continue;
            }
            const int neighbour = neighbours[looked++];
            if (seen[neighbour] != Seen::Waiting)
                continue;
            seen[neighbour] = Seen::Visited;
            walk.order.push_back(neighbour);
            stack.emplace_back(neighbour, 0);
        }
    }
    // Component k runs from entry k to entry k + 1; an empty subset leaves a single 0.
    walk.componentStart.push_back(static_cast<int>(walk.order.size()));
    return walk;
}
