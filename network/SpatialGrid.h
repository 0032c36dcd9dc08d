// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "network/FaultedMemory.h"
#include "network/ParallelRanges.h"
#include "network/SlotList.h"

// A closed rectangle of paper units, wide enough for any edge an object may hold.
struct PaperBox {
    long long left = 0;
    long long top = 0;
    long long right = -1;
    long long bottom = -1;

    bool Meets(const PaperBox& other) const
    {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
    bool operator==(const PaperBox&) const = default;
};

// Items (small numbers) by the boxes they occupy, in a uniform grid of square cells laid over an
// extent. A box beyond the extent lands in the border cells, and one that would cover very many
// cells is kept aside, where every query meets it: a query may find more than it asked for, never
// less.
class SpatialGrid {
public:
    // Empties the grid and lays about one cell per expected item over the extent.
    void Reset(const PaperBox& extent, std::size_t expectedItems);
    void Insert(std::uint32_t item, const PaperBox& box);
    // Inserts the items 0 .. count - 1 as Insert does them one after the other, boxOf(item) giving
    // the box of each, or none for an item to leave out. For a large grid filled at once: the
    // cells are worked out for all items on every core, and each core fills a band of rows.
    // boxOf is called from several threads at once.
    template <class BoxOf>
    void InsertAll(std::size_t count, BoxOf boxOf);
    // The box must be the one the item was inserted with.
    void Remove(std::uint32_t item, const PaperBox& box);
    // An item with the one box is held in the same lists as with the other: moving it from one to
    // the other changes nothing in the grid.
    bool SameCells(const PaperBox& a, const PaperBox& b) const { return Cells(a) == Cells(b); }
    // From the box the item was inserted with to another; nothing to do when they meet the same cells.
    void Move(std::uint32_t item, const PaperBox& from, const PaperBox& to);
    // The extent lies over the cells laid, give or take a cell on each side, so that boxes within
    // it crowd no border cell: moving a few of them costs less than laying the grid anew.
    bool Spans(const PaperBox& extent) const;
    // The area meets every cell, so a walk over all items costs no more than a query.
    bool CoversAll(const PaperBox& area) const;

    // Calls visit(item) for every item of a cell the area meets and every item kept aside; an
    // item that covers several cells may come more than once.
    template <class Visit>
    void ForEachNear(const PaperBox& area, Visit visit) const
    {
        const CellRange range = Cells(area);
        for (int y = range.top; y <= range.bottom; ++y)
            for (int x = range.left; x <= range.right; ++x)
                for (std::uint32_t item : m_cells[Index(x, y)])
                    visit(item);
        for (std::uint32_t item : m_wide)
            visit(item);
    }

private:
    struct CellRange {
        int left;
        int top;
        int right;
        int bottom;

        bool operator==(const CellRange&) const = default;
    };

    CellRange Cells(const PaperBox& box) const;
    // Calls change on every list that holds, or is to hold, an item with the box.
    template <class Change>
    void ChangeListsOf(const PaperBox& box, Change change);
    static bool IsWide(const CellRange& range);
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_columns + x; }
    int Column(long long x) const;
    int Row(long long y) const;

    // Fewer items than this are inserted on the calling thread.
    static constexpr std::size_t kShortestBulk = 4096;
    // The fewest items for which a band of rows is filled by a thread of its own.
    static constexpr std::size_t kItemsPerBand = 32768;

    long long m_originX = 0;
    long long m_originY = 0;
    long long m_cellSize = 1;
    int m_columns = 1;
    int m_rows = 1;
    std::vector<SlotList> m_cells = std::vector<SlotList>(1);
    SlotList m_wide;
};

template <class BoxOf>
void SpatialGrid::InsertAll(std::size_t count, BoxOf boxOf)
{
    // An item left out, or kept aside, covers no row: each band passes over it at one look.
    constexpr CellRange kNoCells{0, 0, -1, -1};
    std::vector<CellRange> cells;
    ReserveFaultedIn(cells, count);
    cells.resize(count);
    const ParallelRanges items(count, kShortestBulk);
    std::vector<std::vector<std::uint32_t>> wide(items.size());
    items.Run([&](std::size_t range, std::size_t begin, std::size_t end) {
        for (std::size_t item = begin; item < end; ++item) {
            const PaperBox* box = boxOf(item);
            cells[item] = box ? Cells(*box) : kNoCells;
            if (IsWide(cells[item])) {
                wide[range].push_back(static_cast<std::uint32_t>(item));
                cells[item] = kNoCells;
            }
        }
    });
    for (const std::vector<std::uint32_t>& range : wide)
        for (std::uint32_t item : range)
            m_wide.push_back(item);
    // Each band passes over every item, so a band is worth a thread of its own only for a share of
    // many items.
    const std::size_t rows = static_cast<std::size_t>(m_rows);
    const ParallelRanges bands(rows, std::max<std::size_t>(1, rows / std::max<std::size_t>(1, count / kItemsPerBand)));
    bands.Run([&](std::size_t, std::size_t top, std::size_t bottom) {
        for (std::size_t item = 0; item < count; ++item) {
            const CellRange& range = cells[item];
            const int first = std::max(range.top, static_cast<int>(top));
            const int last = std::min(range.bottom, static_cast<int>(bottom) - 1);
            for (int y = first; y <= last; ++y)
                for (int x = range.left; x <= range.right; ++x)
                    m_cells[Index(x, y)].push_back(static_cast<std::uint32_t>(item));
        }
    });
}
