// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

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
    // The box must be the one the item was inserted with.
    void Remove(std::uint32_t item, const PaperBox& box);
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
    };

    CellRange Cells(const PaperBox& box) const;
    // Calls change on every list that holds, or is to hold, an item with the box.
    template <class Change>
    void ChangeListsOf(const PaperBox& box, Change change);
    static bool IsWide(const CellRange& range);
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_columns + x; }
    int Column(long long x) const;
    int Row(long long y) const;

    long long m_originX = 0;
    long long m_originY = 0;
    long long m_cellSize = 1;
    int m_columns = 1;
    int m_rows = 1;
    std::vector<SlotList> m_cells = std::vector<SlotList>(1);
    SlotList m_wide;
};
