// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An integer coordinate pair with offset, sum, difference and equality, usable in constant
// expressions: (5, 3) - (2, 1) gives (3, 2).
class CSize;

class CPoint {
public:
    int x = 0;
    int y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}

    constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
    constexpr bool operator==(const CPoint&) const = default;
    constexpr CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
};
