// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <limits>

// The smallest and largest of the horizontal and of the vertical bounds of some objects. A NaN
// bound is passed over, as a walk that starts from a number passes over it; with no object, the
// smallest are +infinity and the largest -infinity.
struct SelectionExtent {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void Include(double left, double top, double right, double bottom)
    {
        minX = std::min({minX, left, right});
        maxX = std::max({maxX, left, right});
        minY = std::min({minY, top, bottom});
        maxY = std::max({maxY, top, bottom});
    }
    void Include(const SelectionExtent& other) { Include(other.minX, other.minY, other.maxX, other.maxY); }
};
