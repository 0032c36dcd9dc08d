// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/RestraintGeometry.h"

#include <algorithm>
#include <cmath>

namespace RestraintGeometry {

// Tests and corrects positions against the limits of an area, changing the caller's coordinates in
// place. Each axis is handled on its own, and the order of the tests decides which limit wins when
// both cannot be met.
bool IsOutside(const CRect& area, int x, int y)
{
    // If left lies beyond right, every x fails one of the tests, so a reversed area has no inside.
    return x < area.left || y < area.top || x > area.right || y > area.bottom;
}

void ClampPoint(const CRect& area, double& x, double& y)
{
    // The minimum is taken last, so the right limit wins: with left 100 and right 50, an x of 70
    // goes to 100 and then to 50.
    x = std::min(std::max(x, static_cast<double>(area.left)), static_cast<double>(area.right));
    y = std::min(std::max(y, static_cast<double>(area.top)), static_cast<double>(area.bottom));
}

void ShiftRectInto(const CRect& area, double& left, double& top, double& right, double& bottom)
{
    const double w = std::fabs(right - left);
    const double h = std::fabs(bottom - top);
    const double l = area.left;
    const double t = area.top;
    const double r = area.right;
    const double b = area.bottom;
    // The checks on right < l, bottom < t, left > r and top > b catch reversed rectangles.
    if (left < l) { left = l; right = l + w; }
    if (top < t) { top = t; bottom = t + h; }
    if (right < l) { right = l; left = l + w; }
    if (bottom < t) { bottom = t; top = t + h; }
    // Must follow the left checks: in an area from 0 to 100, -10 to 140 first becomes 0 to 150,
    // then -50 to 100.
    if (right > r) { right = r; left = r - w; }
    if (bottom > b) { bottom = b; top = b - h; }
    if (left > r) { left = r; right = r - w; }
    if (top > b) { top = b; bottom = b - h; }
}

void CorrectOffset(const CRect& area, const SelectionExtent& movedBox, double& dx, double& dy)
{
    if (movedBox.minX < area.left)
        dx += area.left - movedBox.minX;
    if (movedBox.minY < area.top)
        dy += area.top - movedBox.minY;
    // The box is not updated between the tests: -10 to 130 in an area from 0 to 100 adds 10 and
    // takes off 30.
    if (movedBox.maxX > area.right)
        dx -= movedBox.maxX - area.right;
    if (movedBox.maxY > area.bottom)
        dy -= movedBox.maxY - area.bottom;
}

}  // namespace RestraintGeometry
