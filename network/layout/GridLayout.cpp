// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "network/layout/LayoutSpacing.h"

namespace {

// Places units row by row in a grid of roughly equal rows and columns. GridCorners sorts them by
// folded title, takes the size of each column and row from its largest unit plus the gap, and
// turns those sizes into offsets with running sums. Folding changes only the letters A to Z and
// leaves other characters as they are.
CString Folded(const CString& text)
{
    CString folded = text;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return folded;
}

}

std::vector<LayoutPoint> GridCorners(const LayoutUnits& units, const std::vector<int>& subset)
{
    // Units are numbered in drawing order, so the pair's number breaks ties of titles.
    std::vector<std::pair<CString, int>> titled;
    titled.reserve(subset.size());
    for (int unit : subset)
        titled.emplace_back(Folded(units.Title(unit)), unit);
    std::sort(titled.begin(), titled.end());
    std::vector<int> order;
    order.reserve(titled.size());
    for (const auto& [title, unit] : titled)
        order.push_back(unit);

    // Seven units give 3 columns (the root, 2.65, rounded up) and 3 rows. The floor of 1 keeps an
    // empty subset from dividing by zero below.
    const std::size_t columns = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(std::sqrt(order.size()))));
    const std::size_t rows = (order.size() + columns - 1) / columns;
    std::vector<double> columnLeft(columns + 1, 0.0);
    std::vector<double> rowTop(rows + 1, 0.0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The size of column c goes into slot c + 1, so that slot 0 stays zero and the sums below
        // make slot c its left edge.
        columnLeft[i % columns + 1] = std::max(columnLeft[i % columns + 1], units.Width(order[i]) + kLayoutGapX);
        rowTop[i / columns + 1] = std::max(rowTop[i / columns + 1], units.Height(order[i]) + kLayoutGapY);
    }
    for (std::size_t c = 0; c < columns; ++c)
        columnLeft[c + 1] += columnLeft[c];
    for (std::size_t r = 0; r < rows; ++r)
        rowTop[r + 1] += rowTop[r];

    std::vector<LayoutPoint> corners(units.Count());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t c = i % columns;
        // Without the trailing gap this is the widest unit's width; a unit 40 wide in a cell of
        // 100 moves right by 30.
        const double cell = columnLeft[c + 1] - columnLeft[c] - kLayoutGapX;
        corners[order[i]] = {columnLeft[c] + (cell - units.Width(order[i])) / 2.0, rowTop[i / columns]};
    }
    return corners;
}
