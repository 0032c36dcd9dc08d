// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

// A rectangle of paper units with its right and bottom edges exclusive.
struct LayoutBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    double CentreX() const { return (left + right) / 2.0; }
    double CentreY() const { return (top + bottom) / 2.0; }
    LayoutBox Moved(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Shares some area with the other box, or comes closer to it than the margin.
    bool Meets(const LayoutBox& other, double margin = 0.0) const
    {
        return left < other.right + margin && other.left < right + margin && top < other.bottom + margin &&
               other.top < bottom + margin;
    }
    LayoutBox United(const LayoutBox& other) const
    {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};
