// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SpatialGrid.h"

#include <algorithm>
#include <cmath>

#include "network/FaultedMemory.h"

namespace {

// A box covering more cells than this is kept aside: inserting it would cost more than meeting it
// in every query.
constexpr long long kMostCells = 64;
// Past this many cells a grid costs more memory than its queries save.
constexpr long long kCellLimit = 1 << 22;
// The shortest cell edge in paper units; a small or crowded extent gets fewer cells than items
// rather than finer ones.
constexpr long long kSmallestCell = 16;


}

void SpatialGrid::Reset(const PaperBox& extent, std::size_t expectedItems)
{
    // The box is closed, hence the added 1; an empty box, such as the default one, comes to 0 and
    // is raised to 1.
    const long long width = std::max(1LL, extent.right - extent.left + 1);
    const long long height = std::max(1LL, extent.bottom - extent.top + 1);
    const double cells = static_cast<double>(std::clamp<long long>(static_cast<long long>(expectedItems), 1, kCellLimit));
    // The edge of a square holding one item's share of the area: 1000 by 1000 units for 100 items
    // gives cells of 100. The factor 1.0 makes the product a double, so a huge extent does not
    // overflow it.
    long long size = std::max(kSmallestCell, static_cast<long long>(std::ceil(std::sqrt(width * 1.0 * height / cells))));
    // A long, flat extent can need far more cells than items. Doubling the edge bounds the count
    // before the columns and rows are narrowed to int.
    while ((width / size + 1) * (height / size + 1) > kCellLimit)
        size *= 2;
    m_originX = extent.left;
    m_originY = extent.top;
    m_cellSize = size;
    m_columns = static_cast<int>(width / size + 1);
    m_rows = static_cast<int>(height / size + 1);
    // The lists keep what they hold on the heap: a grid laid anew over much the same items, as
    // when most of them moved, allocates nothing.
    for (SlotList& cell : m_cells)
        cell.clear();
    ReserveFaultedIn(m_cells, static_cast<std::size_t>(m_columns) * m_rows);
    m_cells.resize(static_cast<std::size_t>(m_columns) * m_rows);
    m_wide.clear();
}

// Positions outside the grid are clamped to the first or last column, as Row does for rows, so the
// result can always be used as an index.
int SpatialGrid::Column(long long x) const
{
    if (x <= m_originX)
        return 0;
    return static_cast<int>(std::min<long long>((x - m_originX) / m_cellSize, m_columns - 1));
}

int SpatialGrid::Row(long long y) const
{
    if (y <= m_originY)
        return 0;
    return static_cast<int>(std::min<long long>((y - m_originY) / m_cellSize, m_rows - 1));
}

SpatialGrid::CellRange SpatialGrid::Cells(const PaperBox& box) const
{
    return CellRange{Column(box.left), Row(box.top), Column(box.right), Row(box.bottom)};
}

bool SpatialGrid::IsWide(const CellRange& range)
{
    // A box over 8 by 8 cells makes 64 and stays in the cells; 9 by 8 makes 72 and is kept aside.
    // A range whose right and bottom are -1 counts 0 and is not wide.
    return (range.right - range.left + 1LL) * (range.bottom - range.top + 1LL) > kMostCells;
}

// Insert and Remove both choose their lists here, so an item leaves exactly the lists it entered,
// provided the box is the same and the grid has not been reset between.
template <class Change>
void SpatialGrid::ChangeListsOf(const PaperBox& box, Change change)
{
    const CellRange range = Cells(box);
    if (IsWide(range)) {
        change(m_wide);
        return;
    }
    for (int y = range.top; y <= range.bottom; ++y)
        for (int x = range.left; x <= range.right; ++x)
            change(m_cells[Index(x, y)]);
}

void SpatialGrid::Insert(std::uint32_t item, const PaperBox& box)
{
    ChangeListsOf(box, [item](SlotList& items) { items.push_back(item); });
}

void SpatialGrid::Remove(std::uint32_t item, const PaperBox& box)
{
    ChangeListsOf(box, [item](SlotList& items) { items.Erase(item); });
}

void SpatialGrid::Move(std::uint32_t item, const PaperBox& from, const PaperBox& to)
{
    if (SameCells(from, to))
        return;
    Remove(item, from);
    Insert(item, to);
}

bool SpatialGrid::CoversAll(const PaperBox& area) const
{
    // The border cells also hold what lies beyond the extent, so an area reaching all four borders
    // misses no item.
    const CellRange range = Cells(area);
    return range.left == 0 && range.top == 0 && range.right == m_columns - 1 && range.bottom == m_rows - 1;
}

bool SpatialGrid::Spans(const PaperBox& extent) const
{
    // With origin 0, cells of 100 and 11 columns, the left edge may go down to -100 and the right
    // edge up to 1199.
    return extent.left >= m_originX - m_cellSize && extent.top >= m_originY - m_cellSize &&
           extent.right < m_originX + (m_columns + 1LL) * m_cellSize &&
           extent.bottom < m_originY + (m_rows + 1LL) * m_cellSize;
}
