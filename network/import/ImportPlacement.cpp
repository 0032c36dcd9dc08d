// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/ImportPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"

namespace {

// A new symbol's size, as a click on the canvas makes it, and the cell it takes with room for
// its title and a gap on every side.
constexpr int kWidth = 32;
constexpr int kHeight = 44;
constexpr int kPitchX = 96;
constexpr int kPitchY = 88;

struct Cell {
    int x = 0;
    int y = 0;
};

std::int64_t Key(Cell cell)
{
    return (static_cast<std::int64_t>(cell.x) << 32) | static_cast<std::uint32_t>(cell.y);
}

class CellGrid {
public:
    void Occupy(Cell cell) { m_taken.insert(Key(cell)); }
    bool IsFree(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && !m_taken.count(Key(cell)); }

    // Every cell the rectangle touches, with a cell's gap around it.
    void OccupyRect(double left, double top, double right, double bottom)
    {
        const int x0 = static_cast<int>(std::floor(left / kPitchX)) - 1;
        const int x1 = static_cast<int>(std::floor(right / kPitchX)) + 1;
        const int y0 = static_cast<int>(std::floor(top / kPitchY)) - 1;
        const int y1 = static_cast<int>(std::floor(bottom / kPitchY));
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                Occupy({x, y});
    }

    // The free cell nearest the centre, ring by ring from the given one outwards (which it
    // moves past rings found full, so a busy hub costs no search twice); below first.
    Cell NearestFree(Cell centre, int& ring) const
    {
        for (ring = std::max(ring, 1);; ++ring) {
            for (int step = 0; step < 8 * ring; ++step) {
                const Cell cell = OnRing(centre, ring, step);
                if (IsFree(cell))
                    return cell;
            }
        }
    }

private:
    // The cells of a square ring in a fixed order: along the bottom, up the right, along the
    // top, down the left.
    static Cell OnRing(Cell c, int r, int step)
    {
        const int side = 2 * r;
        const int along = step % side;
        switch (step / side) {
        case 0: return {c.x - r + along, c.y + r};
        case 1: return {c.x + r, c.y + r - along};
        case 2: return {c.x + r - along, c.y - r};
        default: return {c.x - r, c.y - r + along};
        }
    }

    std::unordered_set<std::int64_t> m_taken;
};

Cell CellOf(const CDiagramEntity& entity)
{
    return {static_cast<int>(std::floor((entity.GetLeft() + entity.GetRight()) / 2 / kPitchX)),
            static_cast<int>(std::floor((entity.GetTop() + entity.GetBottom()) / 2 / kPitchY))};
}

}  // namespace

void PlaceImportedSymbols(CNetworkEntityContainer& map, const std::vector<CNetworkSymbol*>& symbols,
                          const std::vector<std::pair<CNetworkSymbol*, CNetworkSymbol*>>& links)
{
    if (symbols.empty())
        return;
    CellGrid grid;
    double bottom = 0;
    for (int i = 0; i < map.GetSize(); ++i) {
        const CDiagramEntity* entity = map.GetAt(i);
        grid.OccupyRect(entity->GetLeft(), entity->GetTop(), entity->GetRight(), entity->GetBottom());
        bottom = std::max(bottom, entity->GetBottom());
    }
    std::unordered_set<const CNetworkSymbol*> unplaced(symbols.begin(), symbols.end());
    std::unordered_map<const CNetworkSymbol*, std::vector<CNetworkSymbol*>> neighbours;
    for (const auto& [from, to] : links) {
        neighbours[from].push_back(to);
        neighbours[to].push_back(from);
    }
    std::unordered_map<const CNetworkSymbol*, Cell> cellOf;
    std::unordered_map<const CNetworkSymbol*, int> ringOf;
    std::deque<const CNetworkSymbol*> walk;
    auto place = [&](CNetworkSymbol* symbol, Cell cell) {
        grid.Occupy(cell);
        cellOf[symbol] = cell;
        unplaced.erase(symbol);
        const double left = cell.x * kPitchX + (kPitchX - kWidth) / 2;
        const double top = cell.y * kPitchY + 8;
        symbol->SetBounds(left, top, left + kWidth, top + kHeight);
        walk.push_back(symbol);
    };
    auto walkOut = [&] {
        while (!walk.empty()) {
            const CNetworkSymbol* from = walk.front();
            walk.pop_front();
            for (CNetworkSymbol* next : neighbours[from])
                if (unplaced.count(next))
                    place(next, grid.NearestFree(cellOf.at(from), ringOf[from]));
        }
    };
    // Out from the map's own symbols first, in the order the links name them.
    for (const auto& [from, to] : links)
        for (const CNetworkSymbol* end : {from, to})
            if (!unplaced.count(end) && !cellOf.count(end)) {
                cellOf[end] = CellOf(*end);
                walk.push_back(end);
            }
    walkOut();
    // What links to nothing on the map starts below it, each part beside the one before.
    int ring = 0;
    const Cell below = {0, static_cast<int>(std::ceil(bottom / kPitchY)) + (map.GetSize() > 0 ? 1 : 0)};
    for (CNetworkSymbol* symbol : symbols)
        if (unplaced.count(symbol)) {
            place(symbol, grid.IsFree(below) ? below : grid.NearestFree(below, ring));
            walkOut();
        }
    double right = 0;
    double lowest = 0;
    for (const CNetworkSymbol* symbol : symbols) {
        right = std::max(right, symbol->GetRight());
        lowest = std::max(lowest, symbol->GetBottom());
    }
    const CSize paper = map.GetPaperSize();
    map.SetPaperSize(CSize(std::max<int>(paper.cx, static_cast<int>(right) + kPitchX),
                           std::max<int>(paper.cy, static_cast<int>(lowest) + kPitchY)));
}
