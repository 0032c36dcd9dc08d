// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/LinkGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

CSize LabelHalfSize(std::size_t bytes, int fontHeight)
{
    const double height = std::max(fontHeight, 0);
    return CSize(TruncateToInt(std::ceil(static_cast<double>(bytes) * height * 0.3)), TruncateToInt(std::ceil(height * 0.6)));
}

namespace {

// How far along the ray from start, in lengths of the step, it leaves the range low .. high of one
// axis; 0 when start is outside it already, "never" when the ray runs along the axis.
double Leaves(double start, double step, double low, double high)
{
    if (start <= low || start >= high)
        return 0.0;
    if (step > 0)
        return (high - start) / step;
    if (step < 0)
        return (low - start) / step;
    return std::numeric_limits<double>::infinity();
}

}

CPoint EndLabelCentre(CPoint start, CPoint end, const CRect& symbol, CSize halfLabel)
{
    constexpr double kAlong = 0.15;
    constexpr double kAtMost = 0.5;
    // A pixel of paper between the symbol and the label's box.
    constexpr double kGap = 1.0;
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    // The centres of labels that touch the rectangle fill it grown by the half size.
    const double clearX = Leaves(start.x, dx, static_cast<double>(symbol.left) - halfLabel.cx - kGap,
                                 static_cast<double>(symbol.right) + halfLabel.cx + kGap);
    const double clearY = Leaves(start.y, dy, static_cast<double>(symbol.top) - halfLabel.cy - kGap,
                                 static_cast<double>(symbol.bottom) + halfLabel.cy + kGap);
    const double along = std::min(std::max(kAlong, std::min(clearX, clearY)), kAtMost);
    return CPoint(RoundToInt(start.x + along * dx), RoundToInt(start.y + along * dy));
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
