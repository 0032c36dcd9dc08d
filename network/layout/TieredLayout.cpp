// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/TieredLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "network/layout/LayoutSpacing.h"
#include "network/layout/LayoutWalk.h"
#include "network/layout/ShelfPacking.h"

namespace {

// Enough to settle the order of most rows; more sweeps rarely change it.
constexpr int kSweeps = 4;

class ComponentTiers {
public:
    ComponentTiers(const LayoutUnits& units, const LayoutWalk& walk, std::span<const int> order,
                   std::vector<double>& place, std::vector<LayoutPoint>& corners)
        : m_units(units), m_depth(walk.depth), m_rows(order.begin(), order.end()), m_place(place), m_corners(corners)
    {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (i == 0 || m_depth[m_rows[i]] != m_depth[m_rows[i - 1]])
                m_rowStart.push_back(static_cast<int>(i));
        m_rowStart.push_back(static_cast<int>(m_rows.size()));
    }

    void Order()
    {
        for (int row = 0; row < RowCount(); ++row)
            Renumber(row);
        std::vector<double> weight(m_place.size());
        for (int sweep = 0; sweep < kSweeps; ++sweep) {
            const bool down = sweep % 2 == 0;
            for (int step = 1; step < RowCount(); ++step) {
                const int row = down ? step : RowCount() - 1 - step;
                const int towards = down ? -1 : 1;
                for (int unit : Row(row)) {
                    const double mean = MeanPlace(unit, m_depth[unit] + towards);
                    weight[unit] = std::isnan(mean) ? m_place[unit] : mean;
                }
                const auto row_ = Row(row);
                std::sort(row_.begin(), row_.end(), [&](int a, int b) {
                    return weight[a] != weight[b] ? weight[a] < weight[b] : m_place[a] < m_place[b];
                });
                Renumber(row);
            }
        }
    }

    // Places the rows under one another; gives the block the component takes.
    LayoutBox Place()
    {
        double lineWidth = 0.0;
        for (int unit : m_rows)
            lineWidth += m_units.Width(unit) + kLayoutGapX;
        // A row wraps when it grows wider than about a square of the component's units would be.
        const double meanPitch = lineWidth / static_cast<double>(m_rows.size());
        const double widest = std::max(10.0, 1.5 * std::sqrt(static_cast<double>(m_rows.size()))) * meanPitch;
        double top = 0.0;
        bool aboveIsOneLine = false;
        LayoutBox block{0.0, 0.0, 0.0, 0.0};
        bool first = true;
        for (int row = 0; row < RowCount(); ++row) {
            const auto units = Row(row);
            std::size_t begin = 0;
            const bool oneLine = Fits(units, 0, widest) == units.size();
            while (begin < units.size()) {
                const std::size_t end = Fits(units, begin, widest);
                const auto line = units.subspan(begin, end - begin);
                if (oneLine && aboveIsOneLine)
                    PlaceUnderParents(line, top);
                else
                    PlaceCentred(line, top);
                double height = 0.0;
                for (int unit : line) {
                    height = std::max(height, m_units.Height(unit));
                    const LayoutBox box{m_corners[unit].x, top, m_corners[unit].x + m_units.Width(unit),
                                        top + m_units.Height(unit)};
                    block = first ? box : block.United(box);
                    first = false;
                }
                top += height + kLayoutGapY;
                begin = end;
            }
            aboveIsOneLine = oneLine;
        }
        return block;
    }

private:
    int RowCount() const { return static_cast<int>(m_rowStart.size()) - 1; }
    std::span<int> Row(int row) { return {m_rows.data() + m_rowStart[row], m_rows.data() + m_rowStart[row + 1]}; }

    void Renumber(int row)
    {
        double i = 0.0;
        for (int unit : Row(row))
            m_place[unit] = i++;
    }

    // The mean place of the unit's neighbours at that depth; NaN when it has none there.
    double MeanPlace(int unit, int depth) const
    {
        double sum = 0.0;
        int count = 0;
        for (int neighbour : m_units.Neighbours(unit))
            if (m_depth[neighbour] == depth && m_place[neighbour] >= 0.0) {
                sum += m_place[neighbour];
                ++count;
            }
        return count > 0 ? sum / count : std::nan("");
    }

    // One past the last unit from begin that fits in a line that wide; at least one.
    std::size_t Fits(std::span<const int> units, std::size_t begin, double widest) const
    {
        double width = 0.0;
        std::size_t end = begin;
        while (end < units.size() && (end == begin || width + m_units.Width(units[end]) <= widest)) {
            width += m_units.Width(units[end]) + kLayoutGapX;
            ++end;
        }
        return end;
    }

    void PlaceCentred(std::span<const int> line, double top)
    {
        double width = -kLayoutGapX;
        for (int unit : line)
            width += m_units.Width(unit) + kLayoutGapX;
        double left = -width / 2.0;
        for (int unit : line) {
            m_corners[unit] = {left, top};
            left += m_units.Width(unit) + kLayoutGapX;
        }
    }

    // Each unit as close under the middle of its neighbours in the line above as the order and
    // the gaps allow; the line then shifts so that on the whole it leans neither way.
    void PlaceUnderParents(std::span<const int> line, double top)
    {
        double left = -std::numeric_limits<double>::infinity();
        double lean = 0.0;
        int leaning = 0;
        for (int unit : line) {
            const double width = m_units.Width(unit);
            double sum = 0.0;
            int count = 0;
            for (int neighbour : m_units.Neighbours(unit))
                if (m_depth[neighbour] == m_depth[unit] - 1) {
                    sum += m_corners[neighbour].x + m_units.Width(neighbour) / 2.0;
                    ++count;
                }
            const double wanted = count > 0 ? sum / count - width / 2.0 : std::isinf(left) ? 0.0 : left;
            const double at = std::max(wanted, left);
            if (count > 0) {
                lean += wanted - at;
                ++leaning;
            }
            m_corners[unit] = {at, top};
            left = at + width + kLayoutGapX;
        }
        const double shift = leaning > 0 ? lean / leaning : 0.0;
        for (int unit : line)
            m_corners[unit].x += shift;
    }

    const LayoutUnits& m_units;
    const std::vector<int>& m_depth;
    std::vector<int> m_rows;
    std::vector<int> m_rowStart;
    std::vector<double>& m_place;
    std::vector<LayoutPoint>& m_corners;
};

}

std::vector<LayoutPoint> TieredCorners(const LayoutUnits& units, const std::vector<int>& subset)
{
    const LayoutWalk walk = WalkBreadthFirst(units, subset);
    std::vector<LayoutPoint> corners(units.Count());
    // A unit's place in its row; -1 for a unit not yet numbered, which orders nothing.
    std::vector<double> place(units.Count(), -1.0);
    std::vector<LayoutBox> blocks;
    for (std::size_t c = 0; c + 1 < walk.componentStart.size(); ++c) {
        const std::span<const int> order(walk.order.data() + walk.componentStart[c],
                                         walk.order.data() + walk.componentStart[c + 1]);
        ComponentTiers tiers(units, walk, order, place, corners);
        tiers.Order();
        blocks.push_back(tiers.Place());
    }
    const std::vector<LayoutPoint> at = PackShelves(blocks);
    for (std::size_t c = 0; c + 1 < walk.componentStart.size(); ++c)
        for (int i = walk.componentStart[c]; i < walk.componentStart[c + 1]; ++i) {
            const int unit = walk.order[i];
            corners[unit] = {corners[unit].x + at[c].x - blocks[c].left, corners[unit].y + at[c].y - blocks[c].top};
        }
    return corners;
}
