// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/TieredLayout.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "network/layout/LayoutSpacing.h"
#include "network/layout/LayoutWalk.h"
#include "network/layout/OrderedFit.h"
#include "network/layout/ShelfPacking.h"

namespace {

// Enough to settle the order of most rows; more sweeps rarely change it, and a component of a
// million symbols takes fewer. Odd numbers, so that the last sweep goes down and every row ends
// ordered by the row above it.
constexpr int kSweeps = 5;
constexpr int kLargeSweeps = 3;
// Passes that move symbols toward their neighbours, alternately down and up: many on a map a
// person reads whole, fewer where a million symbols would make them slow.
constexpr int kStraightenings = 16;
constexpr int kLargeStraightenings = 4;
constexpr std::size_t kLarge = 200000;
// How much a symbol with no neighbour in the rows beside it holds to its place.
constexpr double kLoneWeight = 0.01;
// A row wraps beyond this many symbols' widths, or more on a large component: wide enough that
// its links stay short, never kilometres.
constexpr double kShortestWrap = 300.0;
constexpr double kWrapPerRoot = 4.0;

// One component in rows. Its units are numbered in the order of the walk, which puts the
// neighbours of a unit near it, and it keeps only the links between neighbouring rows, so that
// the sweeps and passes over a million symbols read memory mostly in order.
class ComponentTiers {
public:
    ComponentTiers(const LayoutUnits& units, const std::vector<int>& depth, std::span<const int> order,
                   std::vector<int>& numberOf)
        : m_order(order)
    {
        const std::size_t count = order.size();
        for (std::size_t i = 0; i < count; ++i)
            numberOf[order[i]] = static_cast<int>(i);
        m_depth.resize(count);
        m_width.resize(count);
        m_height.resize(count);
        m_first.reserve(count + 1);
        for (std::size_t i = 0; i < count; ++i) {
            const int unit = order[i];
            m_depth[i] = depth[unit];
            m_width[i] = units.Width(unit);
            m_height[i] = units.Height(unit);
            m_first.push_back(static_cast<int>(m_next.size()));
            for (int neighbour : units.Neighbours(unit))
                if (std::abs(depth[neighbour] - depth[unit]) == 1)
                    m_next.push_back(numberOf[neighbour]);
        }
        m_first.push_back(static_cast<int>(m_next.size()));
        m_rows.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            m_rows[i] = static_cast<int>(i);
            if (i == 0 || m_depth[i] != m_depth[i - 1])
                m_rowStart.push_back(static_cast<int>(i));
        }
        m_rowStart.push_back(static_cast<int>(count));
        m_place.resize(count);
        m_left.resize(count);
        m_top.resize(count);
    }

    // Orders each row by the mean place of its neighbours in the row above (going down) or below
    // (going up); ties keep their order.
    void Order()
    {
        for (int row = 0; row < RowCount(); ++row)
            Renumber(row);
        std::vector<double> weight(m_place.size());
        const int sweeps = m_order.size() > kLarge ? kLargeSweeps : kSweeps;
        for (int sweep = 0; sweep < sweeps; ++sweep) {
            const int towards = sweep % 2 == 0 ? -1 : 1;
            for (int step = 1; step < RowCount(); ++step) {
                const int row = towards < 0 ? step : RowCount() - 1 - step;
                const auto units = Row(row);
                for (int i : units) {
                    double sum = 0.0;
                    int count = 0;
                    for (int j : Next(i))
                        if (m_depth[j] == m_depth[i] + towards) {
                            sum += m_place[j];
                            ++count;
                        }
                    weight[i] = count > 0 ? sum / count : m_place[i];
                }
                std::sort(units.begin(), units.end(), [&](int a, int b) {
                    return weight[a] != weight[b] ? weight[a] < weight[b] : m_place[a] < m_place[b];
                });
                Renumber(row);
            }
        }
    }

    // Places the rows under one another, each wrapped into lines when it is too wide, then moves
    // each unit toward its neighbours in the rows next to it. Gives the corners of the units (by
    // unit) and the block the component takes.
    LayoutBox Place(std::vector<LayoutPoint>& corners)
    {
        double lineWidth = 0.0;
        for (double width : m_width)
            lineWidth += width + kLayoutGapX;
        const double meanPitch = lineWidth / static_cast<double>(m_width.size());
        const double widest =
            std::max(kShortestWrap, kWrapPerRoot * std::sqrt(static_cast<double>(m_width.size()))) * meanPitch;
        std::vector<std::span<const int>> lines;
        double top = 0.0;
        for (int row = 0; row < RowCount(); ++row) {
            const auto units = Row(row);
            for (std::size_t begin = 0; begin < units.size();) {
                const std::size_t end = Fits(units, begin, widest);
                const auto line = units.subspan(begin, end - begin);
                lines.push_back(line);
                PlaceCentred(line, top);
                double height = 0.0;
                for (int i : line)
                    height = std::max(height, m_height[i]);
                top += height + kLayoutGapY;
                begin = end;
            }
        }
        const int passes = m_order.size() > kLarge ? kLargeStraightenings : kStraightenings;
        for (int pass = 0; pass < passes; ++pass)
            for (std::size_t i = 0; i < lines.size(); ++i)
                Straighten(lines[pass % 2 == 0 ? i : lines.size() - 1 - i]);

        LayoutBox block{m_left[0], m_top[0], m_left[0] + m_width[0], m_top[0] + m_height[0]};
        for (std::size_t i = 0; i < m_order.size(); ++i) {
            corners[m_order[i]] = {m_left[i], m_top[i]};
            block = block.United({m_left[i], m_top[i], m_left[i] + m_width[i], m_top[i] + m_height[i]});
        }
        return block;
    }

private:
    int RowCount() const { return static_cast<int>(m_rowStart.size()) - 1; }
    std::span<int> Row(int row) { return {m_rows.data() + m_rowStart[row], m_rows.data() + m_rowStart[row + 1]}; }
    std::span<const int> Next(int i) const { return {m_next.data() + m_first[i], m_next.data() + m_first[i + 1]}; }

    void Renumber(int row)
    {
        double place = 0.0;
        for (int i : Row(row))
            m_place[i] = place++;
    }

    // One past the last unit from begin that fits in a line that wide; at least one.
    std::size_t Fits(std::span<const int> units, std::size_t begin, double widest) const
    {
        double width = 0.0;
        std::size_t end = begin;
        while (end < units.size() && (end == begin || width + m_width[units[end]] <= widest)) {
            width += m_width[units[end]] + kLayoutGapX;
            ++end;
        }
        return end;
    }

    void PlaceCentred(std::span<const int> line, double top)
    {
        double width = -kLayoutGapX;
        for (int i : line)
            width += m_width[i] + kLayoutGapX;
        double left = -width / 2.0;
        for (int i : line) {
            m_left[i] = left;
            m_top[i] = top;
            left += m_width[i] + kLayoutGapX;
        }
    }

    // Each unit of the line as near the middle of its neighbours in the rows above and below as
    // the order and the gaps allow; a unit with none there stays near where it is.
    void Straighten(std::span<const int> line)
    {
        m_lineWidth.clear();
        m_wanted.clear();
        m_weight.clear();
        for (int i : line) {
            double sum = 0.0;
            const auto next = Next(i);
            for (int j : next)
                sum += m_left[j] + m_width[j] / 2.0;
            m_lineWidth.push_back(m_width[i]);
            m_wanted.push_back(next.empty() ? m_left[i] : sum / static_cast<double>(next.size()) - m_width[i] / 2.0);
            m_weight.push_back(next.empty() ? kLoneWeight : static_cast<double>(next.size()));
        }
        m_fitted.resize(line.size());
        FitInOrder(m_lineWidth, m_wanted, m_weight, kLayoutGapX, m_fitted);
        for (std::size_t k = 0; k < line.size(); ++k)
            m_left[line[k]] = m_fitted[k];
    }

    std::span<const int> m_order;
    std::vector<int> m_depth;
    std::vector<double> m_width;
    std::vector<double> m_height;
    // The neighbours in the rows above and below, by number.
    std::vector<int> m_first;
    std::vector<int> m_next;
    std::vector<int> m_rows;
    std::vector<int> m_rowStart;
    std::vector<double> m_place;
    std::vector<double> m_left;
    std::vector<double> m_top;
    std::vector<double> m_lineWidth;
    std::vector<double> m_wanted;
    std::vector<double> m_weight;
    std::vector<double> m_fitted;
};

}

std::vector<LayoutPoint> TieredCorners(const LayoutUnits& units, const std::vector<int>& subset)
{
    const LayoutWalk walk = WalkBreadthFirst(units, subset);
    std::vector<LayoutPoint> corners(units.Count());
    std::vector<int> numberOf(units.Count(), -1);
    std::vector<LayoutBox> blocks;
    for (std::size_t c = 0; c + 1 < walk.componentStart.size(); ++c) {
        const std::span<const int> order(walk.order.data() + walk.componentStart[c],
                                         walk.order.data() + walk.componentStart[c + 1]);
        ComponentTiers tiers(units, walk.depth, order, numberOf);
        tiers.Order();
        blocks.push_back(tiers.Place(corners));
    }
    const std::vector<LayoutPoint> at = PackShelves(blocks);
    for (std::size_t c = 0; c + 1 < walk.componentStart.size(); ++c)
        for (int i = walk.componentStart[c]; i < walk.componentStart[c + 1]; ++i) {
            const int unit = walk.order[i];
            corners[unit] = {corners[unit].x + at[c].x - blocks[c].left, corners[unit].y + at[c].y - blocks[c].top};
        }
    return corners;
}
