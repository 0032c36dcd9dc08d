// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/LinkGeometry.h"

#include <algorithm>
#include <cmath>

#include "model/EntityGeometry.h"

namespace LinkGeometry {

CPoint LabelCentre(CPoint start, CPoint end)
{
    return CPoint(static_cast<int>((static_cast<long long>(start.x) + end.x) / 2),
                  static_cast<int>((static_cast<long long>(start.y) + end.y) / 2));
}

CRect LabelBox(CPoint centre, std::size_t bytes, int fontHeight)
{
    // Half the int range at most, so that the box's width and height stay ints.
    constexpr double kMaxHalf = 1 << 29;
    const double height = std::min<double>(std::max(fontHeight, 0), kMaxHalf);
    const double halfWidth = std::min(static_cast<double>(bytes) * height, kMaxHalf);
    return CRect(TruncateToInt(centre.x - halfWidth), TruncateToInt(centre.y - height),
                 TruncateToInt(centre.x + halfWidth), TruncateToInt(centre.y + height));
}

double DistanceToSegment(CPoint point, CPoint a, CPoint b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double px = static_cast<double>(point.x) - a.x;
    const double py = static_cast<double>(point.y) - a.y;
    const double length = dx * dx + dy * dy;
    const double along = length == 0 ? 0.0 : std::clamp((px * dx + py * dy) / length, 0.0, 1.0);
    return std::hypot(px - along * dx, py - along * dy);
}

}  // namespace LinkGeometry
